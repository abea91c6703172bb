// A program folder in a temporary folder holding a copy of the shipped default brain, with the
// real script host, brain object and text-matching library behind the response pipeline; a run
// started again in that folder through startDefaultBrain.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/PipelineServices.h"
#include "core/ResponsePipeline.h"
#include "core/ScriptHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "skills/AssistantLaunch.h"
#include "skills/SkillChain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QuietSkills.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

namespace brain_test {

inline const std::filesystem::path kAssets = std::filesystem::path(VEL_SOURCE_DIR) / "assets";

// Skills that never answer, so that every sentence reaches the brain.
using QuietSkills = testing_support::QuietSkills;

// Records the command texts and, like the program's command tags, takes a new user name.
class NameCommands : public core::CommandSink {
 public:
  void VelCommand(const std::string& commands) override {
    received.push_back(commands);
    const size_t open = vel::inStrNoCase(commands, "<CUSERNAME>");
    const size_t close = vel::inStrNoCase(commands, "</CUSERNAME>");
    if (open > 0 && close > open + 11) {
      std::string name = vel::trim(commands.substr(open + 10, close - open - 11));
      // A name that names the user's learned brain file "<name>user.brn" in 255 bytes.
      if (name.size() > 1 && vel::cp1252ToUtf8(name).size() + 8 <= 255) core::app().options.UsersName = name;
    }
  }
  std::vector<std::string> received;
};

// Starts the assistant's conversation in `app` as a run of the program in `folder` does: the
// default brain's options for the user "Ann", the brain object and a script host of its own.
inline void startDefaultBrain(core::App& app, vel::Ui& ui, com::Registry& registry,
                              const std::filesystem::path& folder) {
  app.shared.VelDir = folder.string() + "/";
  app.options.ScriptName = "Brivo Vel 5.0 Default Brain";
  app.options.ScriptFile = "vel5.bvp";
  app.options.ScriptLanguage = "VBScript";
  app.options.UsersName = "Ann";
  app.options.VelsName = "Vel";
  app.options.LearnLevel = 50;
  brain::registerBrainObjects(registry);
  app.setBrain(std::make_shared<brain::Brain>());
  app.setVelScript(core::makeVelScript(ui, registry));
}

class DefaultBrainTest : public ::testing::Test {
 protected:
  DefaultBrainTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    namespace fs = std::filesystem;
    fs::copy_file(kAssets / "vel5.bvp", folder / "vel5.bvp");
    fs::copy(kAssets / "DefBrain", folder / "DefBrain", fs::copy_options::recursive);
    m_here.enter(folder.path());
    startDefaultBrain(app, *ui, registry, folder.path());
    app.setSkills(std::make_shared<QuietSkills>());
    app.setCommands(commands);
    app.random.replace([] { return 0.99f; });  // pending yes/no pairs never nag
  }

  // One input as the character window hands it over to the application object of the run: the
  // reply becomes the previous sentence.
  std::string say(const std::string& text) {
    std::string input = text;
    std::string reply = BrivoVel::GetResponse(input);
    core::app().conversation.PrevSent = reply;
    transcript.push_back(text + " -> " + reply);
    return reply;
  }

  std::string allOf() const { return vel::join(transcript, "\n"); }

  testing_support::TempDir folder;
  std::shared_ptr<testing_support::RecordingUi> ui;
  std::shared_ptr<NameCommands> commands = std::make_shared<NameCommands>();
  com::Registry registry;
  core::App app;
  std::vector<std::string> transcript;

 private:
  testing_support::ScopedCurrentFolder m_here;
};

// Starts nothing: what would be launched is recorded.
class NoLaunchHost : public Assistant::LaunchHost {
 public:
  win::Launcher& launcher() override { return recorder; }
  void enableUnloader() override {}
  testing_support::RecordingLauncher recorder;
};

// The default brain behind the real skills, on Saturday, December 12, 2026 at 9:41 in the morning.
class SkillsAndBrainTest : public DefaultBrainTest {
 protected:
  SkillsAndBrainTest() {
    app.setSkills(std::make_shared<Assistant::SkillChain>(host));
    app.localNow = [] { return testing_support::localTime(2026, 12, 12, 9, 41); };
    app.shared.RemindersAllowed = true;
    app.random.replace([] { return 0.5f; });  // a pending question is not nagged about
    app.options.UsersName = "User";
  }

  // The assistant started again in the program folder for `user`, with nothing of the last run
  // but its files.
  struct Restarted {
    Restarted(SkillsAndBrainTest& test, const std::string& user) : app(test.ui) {
      startDefaultBrain(app, *test.ui, registry, test.folder.path());
      app.setSkills(std::make_shared<Assistant::SkillChain>(host));
      app.setCommands(test.commands);
      app.localNow = [] { return testing_support::localTime(2026, 12, 12, 9, 41); };
      app.random.replace([] { return 0.5f; });
      app.options.UsersName = user;
    }
    com::Registry registry;
    core::App app;
    NoLaunchHost host;
  };

  // The calendar file as it stands ("" when there is none).
  std::string calendar() { return vel::tryReadWholeFile(folder / "apptmnts.dat").value_or(""); }
  // The last record of the calendar, its three lines joined by '|'.
  std::string lastRecord() {
    const auto lines = vel::splitLines(calendar());
    if (lines.size() < 3) return std::string();
    return lines[lines.size() - 3] + "|" + lines[lines.size() - 2] + "|" + lines[lines.size() - 1];
  }

  NoLaunchHost host;
};

}  // namespace brain_test
