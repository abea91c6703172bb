// libFuzzer target: the whole response pipeline (default brain, real skills and matching library)
// on typed text and on random contents of the files it reads. One input is parts split at NUL
// bytes: the typed lines, then the learned brain file, the appointments, the phone list, the
// phone book and one of the brain's data files. Launches, windows and commands are only recorded.
// A tag in typed text or in the user's files must never act: every launch must be one that a
// typed request, a learned mail address or the brain's own data explains.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "core/ScriptHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "skills/SkillChain.h"
#include "tests/support/SilentUi.h"

namespace {

namespace fs = std::filesystem;

class RecordingLauncher : public win::Launcher {
 public:
  bool startProgram(const std::string& program, const std::vector<std::string>&,
                    const std::string&) override {
    launches.push_back(program);
    return true;
  }
  bool openWithDefault(const std::string& target) override {
    launches.push_back(target);
    return true;
  }
  std::vector<std::string> launches;
};

class Host : public Assistant::LaunchHost {
 public:
  win::Launcher& launcher() override { return recorder; }
  void enableUnloader() override {}
  RecordingLauncher recorder;
};

class NoCommands : public core::CommandSink {
 public:
  void VelCommand(const std::string&) override {}
};

struct Program {
  Program()
      : folder(fs::temp_directory_path() / ("vel-pipeline-fuzz-" + std::to_string(::getpid()))), app(ui) {
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(assets / "vel5.bvp", folder / "vel5.bvp");
    fs::copy(assets / "DefBrain", folder / "DefBrain", fs::copy_options::recursive);
    fs::current_path(folder);
    app.shared.VelDir = folder.string() + "/";
    app.options.ScriptFile = "vel5.bvp";
    app.options.ScriptLanguage = "VBScript";
    app.options.VelsName = "Vel";
    app.options.LearnLevel = 50;
    app.localNow = [] {
      std::tm t{};
      t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 12, t.tm_hour = 9, t.tm_min = 41, t.tm_wday = 6;
      return t;
    };
    brain::registerBrainObjects(registry);
    app.setVelScript(core::makeVelScript(*ui, registry));
    app.setSkills(std::make_shared<Assistant::SkillChain>(host));
    app.setCommands(std::make_shared<NoCommands>());
  }

  fs::path folder;
  std::shared_ptr<testing_support::SilentUi> ui = std::make_shared<testing_support::SilentUi>();
  core::App app;
  com::Registry registry;
  Host host;
};

Program* program = nullptr;

void writeOrRemove(const fs::path& file, const std::string* content) {
  std::error_code ec;
  fs::remove(file, ec);
  if (content) std::ofstream(file, std::ios::binary) << *content;
}

}  // namespace

// Every input runs the brain script, which touches tens of thousands of counters: the fuzzer's
// weighing of rare features over all of them would take a large share of each run, so this target
// picks its next input the plain way, and inputs may be as long as what a user can type (a flag
// given on the command line still wins).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments;
  static char plainSchedule[] = "-entropic=0";
  // A typed line may be as long as the input box takes (32,767 characters), and the files beside it.
  static char longest[] = "-max_len=40000";
  arguments.assign(*argv, *argv + *argc);
  arguments.insert(arguments.begin() + 1, plainSchedule);
  arguments.insert(arguments.begin() + 1, longest);
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size() - 1);
  *argv = arguments.data();
  program = new Program();
  // The copy of the brain and the user's files go when the run ends (a crash keeps them).
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(program->folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts =
      vel::split(std::string_view(reinterpret_cast<const char*>(data), size), std::string_view("\0", 1));
  auto& app = program->app;
  app.options.UsersName = "Ann";
  app.conversation = {};
  app.followUps = {};
  app.shared.PendingHelpProgram.clear();
  app.shared.PendingHelpFile.clear();
  app.setBrain(std::make_shared<brain::Brain>());
  static const char* const kFiles[] = {"Annuser.brn", "apptmnts.dat", "userphone.dat", "PhoneBook.Dat",
                                       "DefBrain/hellodetect.brn"};
  for (size_t i = 0; i < std::size(kFiles); ++i)
    writeOrRemove(program->folder / kFiles[i], i + 1 < parts.size() ? &parts[i + 1] : nullptr);
  auto& launches = program->host.recorder.launches;
  launches.clear();
  int lines = 0;
  for (const auto& line : vel::split(parts.empty() ? std::string() : parts[0], "\n")) {
    if (++lines > 6) break;
    std::string input = line;
    std::string reply = BrivoVel::GetResponse(input);
    app.conversation.PrevSent = reply;
    // A launch needs a reason: a typed request to run or open something, a learned mail address,
    // or a launch pair that the brain's own data file holds.
    for (const auto& launched : launches) {
      bool asked = false;
      for (const char* verb : {"run", "open", "start", "go to", "take me to"})
        asked = asked || vel::containsNoCase(line, verb);
      bool brainSaid = parts.size() > 5 && vel::containsNoCase(parts[5], "<RUN");
      if (!asked && !brainSaid && !vel::startsWithNoCase(launched, "mailto:")) std::abort();
    }
    launches.clear();
  }
  return 0;
}
