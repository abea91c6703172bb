// A launcher for tests: records what would be started or opened, and answers as told.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Launcher.h"

namespace testing_support {

struct Launch {
  std::string program;  // "open" for openWithDefault
  std::vector<std::string> arguments;
  std::string folder;
  bool operator==(const Launch&) const = default;
};

class RecordingLauncher : public win::Launcher {
 public:
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workFolder) override {
    launches.push_back({program, arguments, workFolder});
    return startSucceeds;
  }
  bool openWithDefault(const std::string& target) override {
    launches.push_back({"open", {target}, ""});
    return openSucceeds;
  }

  std::vector<Launch> launches;
  bool startSucceeds = true;
  bool openSucceeds = true;
};

}  // namespace testing_support
