// Dictating into the word pad: the pad's Begin Dictation sets up the character window's
// recogniser, a sentence played into a private sound server lands at the end of the pad's active
// document (keeping what was there and its formatting) rather than in the input box, and Stop
// Dictation turns the microphone off again.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/forms/frmSR.h"
#include "controller/forms/CharWindowLink.h"
#include "controller/forms/ControllerWindows.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "organizer/forms/PadWindows.h"
#include "organizer/forms/RichTextBox.h"
#include "organizer/forms/frmDocument.h"
#include "organizer/forms/frmMain.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/SpeechRecording.h"
#include "tests/support/TempDir.h"

namespace {

class Dictation : public ::testing::Test {
 protected:
  Dictation() {
    ui->attach(app);
    takeDictation(*ui);
    app.services.recognition = charWindow;
    app.options.SREnabled = true;
  }
  ~Dictation() override { ui->unloadAll(); }

  static gui::WindowDirectory windows() { return assistantWindows(); }
  FrmAss* charForm() { return dynamic_cast<FrmAss*>(ui->window(vel::window::kFrmAss)); }
  frmMain* pad() { return qobject_cast<frmMain*>(ui->window(vel::window::kFrmMain)); }
  QString padText() { return pad()->ActiveForm()->rtfText->toPlainText(); }

  testing_support::ScopedConfigHome config;
  std::shared_ptr<gui::QtUi> ui = std::make_shared<gui::QtUi>(windows());
  core::App app{ui, "Brivo Vel Assistant"};
  std::shared_ptr<CharWindowLink> charWindow = std::make_shared<CharWindowLink>(*ui);
};

TEST_F(Dictation, SpokenWordsGoToTheEndOfThePadDocumentUntilDictationStops) {
  VEL_REQUIRE_SPEECH_RECORDINGS();
  testing_support::PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  const auto sentence = testing_support::speechRecording(dir.path(), "rms", "tell me a joke");
  ASSERT_FALSE(sentence.empty());

  // No pad window yet: a phrase has nowhere to go.
  EXPECT_FALSE(app.ui().appendDictation("lost"));

  ui->showWindow(vel::window::kFrmMain);
  ASSERT_NE(pad(), nullptr);
  ASSERT_NE(pad()->ActiveForm(), nullptr);
  organizer::RichTextBox& document = *pad()->ActiveForm()->rtfText;
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  QTextCursor(document.document()).insertText(QStringLiteral("Dear Ann, "), bold);

  pad()->button(QStringLiteral("Begin Dictation"))->trigger();
  ASSERT_NE(charForm(), nullptr) << "the character window is loaded to listen";
  EXPECT_FALSE(charForm()->isVisible()) << "but not shown";
  EXPECT_FALSE(charForm()->skinMic->isHidden());
  EXPECT_EQ(charForm()->skinTalk->text(), "Microphone is ON");
  EXPECT_TRUE(app.shared.DictationMode);
  auto* behaviour = charwin::FrmAssBehaviour::of(charForm());
  ASSERT_NE(behaviour, nullptr);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return behaviour->recognitionForm()->XChantSR1.microphoneOpen(); }, 15000));

  ASSERT_TRUE(server.play(sentence));
  ASSERT_TRUE(QTest::qWaitFor([&] { return padText() == "Dear Ann, tell me a joke "; }, 15000))
      << padText().toStdString();
  EXPECT_EQ(charForm()->skinUser->text(), "");
  QTextCursor start(document.document());
  start.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(start.charFormat().fontWeight(), QFont::Bold) << "what was there keeps its formatting";

  pad()->findChild<QAction*>(QStringLiteral("mnuStopDictation"))->trigger();
  EXPECT_TRUE(charForm()->skinMic->isHidden());
  EXPECT_EQ(charForm()->skinTalk->text(), "Microphone is OFF");
  EXPECT_FALSE(app.shared.DictationMode);
  ASSERT_TRUE(server.play(sentence));
  QTest::qWait(400);
  EXPECT_EQ(padText(), "Dear Ann, tell me a joke ");
  EXPECT_EQ(charForm()->skinUser->text(), "");
  document.document()->setModified(false);  // closing asks nothing
}

}  // namespace
