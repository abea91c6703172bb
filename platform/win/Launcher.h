// The one way the program starts other programs and opens addresses and documents. Tests
// substitute a recording launcher; the program uses SystemLauncher.
#pragma once

#include <string>
#include <vector>

namespace win {

// Texts are UTF-8 (file-system names and addresses as the desktop takes them).
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts `program` with `arguments`, detached, never through a shell. `workFolder` may be
  // empty (the current folder). False when the program could not be started.
  virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workFolder) = 0;
  // Opens an address (web page, mail address) or a document or folder with the desktop's
  // default handler. False when no handler could be started.
  virtual bool openWithDefault(const std::string& target) = 0;
};

// Starts programs with QProcess::startDetached and opens targets with xdg-open.
class SystemLauncher : public Launcher {
 public:
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workFolder) override;
  bool openWithDefault(const std::string& target) override;
};

}  // namespace win
