// A fresh application object with its program folder in a temporary folder, a fixed clock, the
// real brain object and a recording reminder host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "organizer/logic/ReminderEngine.h"
#include "platform/brain/Brain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace organizer_test {

// Records what a reminder pass does beyond the file.
class RecordingHost : public organizer::ReminderHost {
 public:
  void startTrayAnimation() override { ++animations; }
  void VelCommand(const std::string& text) override { commands.push_back(text); }
  bool charWindowVisible() override { return visible; }
  std::string replyText() override { return reply; }
  void showCharWindow() override {
    visible = true;
    ++shows;
  }
  void setReplyText(const std::string& text) override { reply = text; }
  void SpeakVel(const std::string& text) override { spoken.push_back("SpeakVel " + text); }
  void faceSpeak(const std::string& text) override { spoken.push_back("face " + text); }

  int animations = 0;
  int shows = 0;
  bool visible = false;
  std::string reply;
  std::vector<std::string> commands;
  std::vector<std::string> spoken;
};

class OrganizerFixture : public ::testing::Test {
 protected:
  OrganizerFixture() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    app.shared.VelDir = dir.path().string() + "/";
    app.shared.RemindersAllowed = true;
    app.setBrain(std::make_shared<brain::Brain>());
    setNow(2026, 12, 12, 9, 41);  // a Saturday
  }
  void setNow(int year, int month, int day, int hour, int minute) {
    app.localNow = [=] { return testing_support::localTime(year, month, day, hour, minute); };
  }
  std::string appointments() const { return dir.read("apptmnts.dat"); }

  testing_support::TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
};

}  // namespace organizer_test
