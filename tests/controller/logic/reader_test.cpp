/*
 * Tests the reader that, on each monitor timer tick, looks at the window in front and at the
 * clipboard and speaks a dialog's text or a newly copied text through the host. FakeDesktop plays
 * both the window inspector and the clipboard source, and it counts its reads so tests can prove
 * when the reader did not ask. The front and tick helpers clear the host's recorded calls, fire
 * tmrMonitor_Timer once and return only what that tick said. The static dialogText rules are
 * checked alone first, then the timer path: a dialog read once on arrival, speech stopped on
 * leaving it, clipboard texts read once, and ticks skipped after a long text.
 */
#include <gtest/gtest.h>

#include <deque>

#include "controller/logic/Reader.h"
#include "tests/controller/logic/ControllerFixture.h"

namespace {

using controller_test::ControllerTest;

// A desktop whose window in front and clipboard the test sets.
class FakeDesktop : public controller::WindowInspector, public controller::ClipboardSource {
 public:
  std::string foregroundClass() override { return className; }
  // Counting here lets a test show that a dialog still in front is not read again (one read after
  // three ticks) and that nothing is read while dialog reading is off.
  std::vector<std::string> staticTexts() override {
    ++reads;
    return statics;
  }
  std::string fallbackText() override { return fallback; }
  // The count proves the three ticks after a long text never touch the clipboard.
  controller::ClipboardContent read() override {
    ++clipboardReads;
    return clipboard;
  }

  std::string className;
  std::vector<std::string> statics;
  std::string fallback;
  // Tests brace-initialise this with the text alone, or with the text and a flag that marks a
  // password manager's copy.
  controller::ClipboardContent clipboard;
  int reads = 0;
  int clipboardReads = 0;
};

class ReaderTest : public ControllerTest {
 protected:
  // Brings a window of the class to the front and ticks once; returns what was said.
  std::vector<std::string> front(const std::string& className) {
    desktop.className = className;
    return tick();
  }
  // Clearing first means the returned list holds only this tick's calls, so an empty vector means
  // nothing was said.
  std::vector<std::string> tick() {
    host.calls.clear();
    reader.tmrMonitor_Timer();
    return host.calls;
  }

  FakeDesktop desktop;
  // The desktop is passed twice, as window inspector and as clipboard source. It is declared above
  // the reader, so it is built first.
  controller::Reader reader{app, desktop, desktop};
};

// This is a plain TEST because dialogText is static and needs no fixture.
TEST(DialogText, CollectsTheStaticTextsByTheRules) {
  struct Case {
    std::vector<std::string> statics;
    std::string text;
  };
  // For example, {"Name:", "  Size: 12 KB  ", "Ready" with a trailing NUL} gives "Name: Size: 12
  // KB Ready". Each text is trimmed, the NUL is dropped and single blanks join them. The "&in:"
  // labels of a save or open box become a fixed phrase.
  const Case cases[] = {
      // A message box: the empty icon field adds nothing, the message is read.
      {{"", "Do you want to save the changes?"}, "Do you want to save the changes?"},
      {{"Name:", "  Size: 12 KB  ", std::string("Ready\0", 6)}, "Name: Size: 12 KB Ready"},
      // Later texts with "%" are left out; the first one is kept.
      {{"50% done", "Copying", "73% of 12 files"}, "50% done Copying"},
      {{"Save &in:", "File &name:"}, "Save file as."},
      {{" Look &in: ", "Files of &type:"}, "Look in."},
      {{"Save in:", "x"}, "Save in: x"},
      {{"&Open this file?"}, "&Open this file?"},
      {{}, ""},
      {{"", "   "}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(controller::Reader::dialogText(c.statics), c.text) << c.text;
}

TEST_F(ReaderTest, ADialogIsReadOnceWhenItComesToTheFront) {
  app.options.ReadDialog = true;
  desktop.statics = {"", "Delete the &file?"};
  // A window that is not of the dialog class says nothing. It also makes the next call a fresh
  // arrival of a dialog.
  EXPECT_EQ(front("AT-SPI frame"), std::vector<std::string>{});
  // The access-key ampersand is removed from "Delete the &file?" before speaking.
  EXPECT_EQ(front(controller::kDialogClass), std::vector<std::string>{"SpeakVel Delete the file?"});
  EXPECT_TRUE(app.shared.DialogReading);
  // Still in front, and a dialog that follows it: not read again.
  EXPECT_EQ(tick(), std::vector<std::string>{});
  desktop.statics = {"Another question"};
  EXPECT_EQ(tick(), std::vector<std::string>{});
  EXPECT_EQ(desktop.reads, 1);
}

TEST_F(ReaderTest, WhatADialogIsReadAs) {
  struct Case {
    std::vector<std::string> statics;
    std::string fallback;
    std::string said;  // empty: nothing is said
  };
  // When the static texts give nothing, the fallback text is trimmed and its ampersand is dropped.
  // Buddy-list texts and blank-only texts are never said, and DialogReading then stays false.
  const Case cases[] = {
      {{"Save &in:"}, "", "Save file as."}, {{}, "  Office says &hello  ", "Office says hello"},
      {{"", ""}, "Fallback", "Fallback"},   {{"Buddy List: 3 online"}, "", ""},
      {{"Your buddy list: empty"}, "", ""}, {{"  "}, "", ""},
  };
  app.options.ReadDialog = true;
  for (const auto& c : cases) {
    desktop.statics = c.statics;
    desktop.fallback = c.fallback;
    // DialogReading is reset and another window is put in front first, so each case is a new
    // arrival of a dialog.
    app.shared.DialogReading = false;
    front("AT-SPI frame");
    const auto said = front(controller::kDialogClass);
    EXPECT_EQ(said,
              c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{"SpeakVel " + c.said})
        << c.fallback;
    EXPECT_EQ(app.shared.DialogReading, !c.said.empty()) << c.fallback;
  }
}

TEST_F(ReaderTest, TurningAwayFromADialogBeingReadStopsOnlyThatSpeech) {
  app.options.ReadDialog = true;
  desktop.statics = {"Really quit?"};
  front("AT-SPI frame");
  front(controller::kDialogClass);
  // Speaking is set by hand so the reader sees speech still running when the user turns away.
  app.shared.Speaking = true;
  EXPECT_EQ(front("AT-SPI frame"), std::vector<std::string>{"stopPlayback"});
  EXPECT_FALSE(app.shared.DialogReading);
  // Other speech goes on when the user turns to another window.
  EXPECT_EQ(front("AT-SPI terminal"), std::vector<std::string>{});
}

// Neither ReadDialog nor ReadClipboard is set in this test, so both reads stay at zero.
TEST_F(ReaderTest, NothingIsAskedOfTheDesktopWhileDialogsAreNotRead) {
  desktop.statics = {"Hello"};
  EXPECT_EQ(front(controller::kDialogClass), std::vector<std::string>{});
  EXPECT_EQ(desktop.reads, 0);
  EXPECT_EQ(desktop.clipboardReads, 0);
}

TEST_F(ReaderTest, NewClipboardTextsAreReadOnce) {
  desktop.clipboard = {"on the clipboard at start"};
  // The text present at start is remembered as seen, so it is not read once reading is switched
  // on.
  reader.rememberClipboard();
  app.options.ReadClipboard = true;
  EXPECT_EQ(tick(), std::vector<std::string>{});
  desktop.clipboard = {"Copied text"};
  EXPECT_EQ(tick(), std::vector<std::string>{"SpeakVel Copied text"});
  EXPECT_EQ(tick(), std::vector<std::string>{});
  // An emptied clipboard is handed to speech as an empty text.
  desktop.clipboard = {""};
  // The empty text gives "SpeakVel " with a trailing blank.
  EXPECT_EQ(tick(), std::vector<std::string>{"SpeakVel "});
  // A password manager's copy is taken as seen and never said.
  desktop.clipboard = {"s3cret!", true};
  EXPECT_EQ(tick(), std::vector<std::string>{});
  EXPECT_EQ(tick(), std::vector<std::string>{});
  desktop.clipboard = {"s3cret!", false};
  // The same text without the flag is still not said, because the flagged copy already counted as
  // seen.
  EXPECT_EQ(tick(), std::vector<std::string>{});
}

TEST_F(ReaderTest, SwitchingClipboardReadingOnReadsATextNotSeenYet) {
  reader.rememberClipboard();
  desktop.clipboard = {"copied while reading was off"};
  // While reading is off the new text is not marked as seen, so switching reading on reads it on
  // the next tick.
  EXPECT_EQ(tick(), std::vector<std::string>{});
  app.options.ReadClipboard = true;
  EXPECT_EQ(tick(), std::vector<std::string>{"SpeakVel copied while reading was off"});
}

TEST_F(ReaderTest, ALongClipboardTextMakesTheNextThreeTicksSkipTheClipboard) {
  app.options.ReadClipboard = true;
  // This text is one character over kLongClipboardText, so the tick reads it and the skip begins.
  desktop.clipboard = {std::string(controller::kLongClipboardText + 1, 'x')};
  tick();
  EXPECT_EQ(desktop.clipboardReads, 1);
  desktop.clipboard = {"short"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(), std::vector<std::string>{});
  EXPECT_EQ(desktop.clipboardReads, 1);
  EXPECT_EQ(tick(), std::vector<std::string>{"SpeakVel short"});
  // A text of exactly the limit is no long text.
  desktop.clipboard = {std::string(controller::kLongClipboardText, 'y')};
  tick();
  desktop.clipboard = {"next"};
  EXPECT_EQ(tick(), std::vector<std::string>{"SpeakVel next"});
}

}  // namespace
