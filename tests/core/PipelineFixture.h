// A program folder in a temporary folder, an application object with the real brain object and
// script host, and recording skills and command tags, for tests of the response pipeline.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/PipelineServices.h"
#include "platform/brain/Brain.h"
#include "script/ScriptControl.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Skills that answer from a table and record what they were asked.
class RecordingSkills : public core::SkillServices {
 public:
  std::string RunProgram(const std::string& what) override { return record("RunProgram", what); }
  std::string RunCommand(std::string& input) override { return record("RunCommand", input); }
  std::string LearnPhone(std::string& s, const std::string&) override { return record("LearnPhone", s); }
  std::string CallPerson(std::string& s, const std::string&) override { return record("CallPerson", s); }
  std::string VelDialer(std::string& s, const std::string&) override { return record("VelDialer", s); }
  std::string LearnEmail(std::string& s) override { return record("LearnEmail", s); }
  std::string GetAppointment(std::string& s) override { return record("GetAppointment", s); }
  bool GetHelp(const std::string& file, const std::string& s) override {
    record("GetHelp", file + "|" + s);
    return helpShown;
  }
  std::string WindowsHelp(const std::string& s) override { return record("WindowsHelp", s); }

  std::map<std::string, std::string> answers;  // skill name -> its reply
  bool helpShown = true;                       // what GetHelp reports
  // Consulted before the table: an answer for a skill and its argument, or nothing.
  std::function<std::optional<std::string>(const std::string&, const std::string&)> responder;
  std::vector<std::pair<std::string, std::string>> calls;

  int count(const std::string& skill) const {
    int n = 0;
    for (const auto& call : calls) n += call.first == skill;
    return n;
  }

 private:
  std::string record(const std::string& skill, const std::string& argument) {
    calls.emplace_back(skill, argument);
    if (responder)
      if (auto answer = responder(skill, argument)) return *answer;
    auto it = answers.find(skill);
    return it == answers.end() ? std::string() : it->second;
  }
};

class RecordingCommands : public core::CommandSink {
 public:
  void VelCommand(const std::string& commands) override { received.push_back(commands); }
  std::vector<std::string> received;
};

class PipelineTest : public ::testing::Test {
 protected:
  PipelineTest()
      : ui(std::make_shared<RecordingUi>()),
        skills(std::make_shared<RecordingSkills>()),
        commands(std::make_shared<RecordingCommands>()),
        host(std::make_shared<script::ScriptControl>()),
        application(ui) {
    m_oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    application.shared.VelDir = folder.path().string() + "/";
    application.options.ScriptFile = "brain.bvp";
    application.options.ScriptLanguage = "VBScript";
    application.options.UsersName = "Ann";
    application.options.VelsName = "Vel";
    application.setBrain(std::make_shared<brain::Brain>());
    application.setVelScript(host);
    application.setSkills(skills);
    application.setCommands(commands);
  }
  ~PipelineTest() override { std::filesystem::current_path(m_oldFolder); }

  // Writes the brain script into the program folder.
  void brainScript(const std::string& code) { folder.write("brain.bvp", code); }
  // A brain whose GetResponse answers every sentence with the given VBScript expression.
  void brainAnswers(const std::string& expression) {
    brainScript(
        "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
        "  GetResponse = " +
        expression + "\r\nEnd Function\r\n");
  }
  // Random draws for the reply passes, in order.
  void draws(std::vector<float> values) { application.random.replace(fixedDraws(std::move(values))); }

  TempDir folder;
  std::shared_ptr<RecordingUi> ui;
  std::shared_ptr<RecordingSkills> skills;
  std::shared_ptr<RecordingCommands> commands;
  std::shared_ptr<script::ScriptControl> host;
  core::App application;

 private:
  std::filesystem::path m_oldFolder;
};

}  // namespace testing_support
