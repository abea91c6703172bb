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

// Records what a reminder pass does beyond the file. While it lives it stands for the character
// window and the voice of the application object's services.
class RecordingHost : public organizer::ReminderHost {
 public:
  RecordingHost() {
    // While the host lives, the same Window stands for both the character window and the voice;
    // m_window is set by its member initializer before this body runs.
    core::app().services.charWindow = m_window;
    core::app().services.voice = m_window;
  }
  ~RecordingHost() override {
    // Cleared so no service keeps pointing at a Window that reaches back into a host already
    // destroyed.
    core::app().services.charWindow = nullptr;
    core::app().services.voice = nullptr;
  }
  // Copying is deleted because the Window holds a reference to this host; a copy would keep
  // reporting into the original.
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  void startTrayAnimation() override { ++animations; }
  void VelCommand(const std::string& text) override { commands.push_back(text); }

  // Counters and records the tests read after a reminder pass.
  int animations = 0;
  int shows = 0;
  bool visible = false;
  std::string reply;
  std::vector<std::string> commands;
  std::vector<std::string> spoken;

 private:
  // Keeps no state of its own: every call reads or writes the owning host's fields.
  class Window : public core::CharacterWindow, public core::Voice {
   public:
    explicit Window(RecordingHost& host) : m_host(host) {}
    bool visible() override { return m_host.visible; }
    std::string replyText() override { return m_host.reply; }
    void show() override {
      m_host.visible = true;
      ++m_host.shows;
    }
    void setReplyText(const std::string& text) override { m_host.reply = text; }
    void SpeakVel(const std::string& text) override { m_host.spoken.push_back("SpeakVel " + text); }
    // Only "Speak" is handled and records its first argument; any other member returns false, and
    // an empty argument list makes at() throw.
    bool callFace(const std::string& member, const std::vector<std::string>& args) override {
      if (member != "Speak") return false;
      m_host.spoken.push_back("face " + args.at(0));
      return true;
    }
    void ChantStopSpeech() override {}
    bool isSpeaking() const override { return false; }
    void LoadSynthesis() override {}
    void UnloadSynthesis() override {}
    std::string engineId() override { return {}; }
    std::string voiceName() override { return {}; }

   private:
    RecordingHost& m_host;
  };
  std::shared_ptr<Window> m_window = std::make_shared<Window>(*this);
};

class OrganizerFixture : public ::testing::Test {
 protected:
  OrganizerFixture() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    // The path is used as it stands with a slash appended, with no CP1252 conversion.
    app.shared.VelDir = dir.path().string() + "/";
    app.shared.RemindersAllowed = true;
    // The brain object is real, so replies and written entries go through the real text handling.
    app.setBrain(std::make_shared<brain::Brain>());
    setNow(2026, 12, 12, 9, 41);  // a Saturday
  }
  void setNow(int year, int month, int day, int hour, int minute) {
    // Captures by value, so every call of localNow returns the same moment until setNow is called
    // again.
    app.localNow = [=] { return testing_support::localTime(year, month, day, hour, minute); };
  }
  std::string appointments() const { return dir.read("apptmnts.dat"); }

  // Declared before app so the folder exists first and is removed only after app is destroyed.
  testing_support::TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
};

}  // namespace organizer_test
