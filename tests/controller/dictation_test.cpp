// Dictating into the word pad: the pad's Begin Dictation sets up the character window's
// recogniser, a sentence played into a private sound server lands at the end of the pad's active
// document (keeping what was there and its formatting) rather than in the input box, and Stop
// Dictation turns the microphone off again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextCursor>

#include "base/WindowNames.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/forms/frmSR.h"
#include "controller/AssistantWindows.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "gui/QtUi.h"
#include "organizer/forms/PadWindows.h"
#include "organizer/forms/RichTextBox.h"
#include "organizer/forms/frmDocument.h"
#include "organizer/forms/frmMain.h"
#include "platform/brain/Brain.h"
#include "script/ScriptControl.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/QuietSkills.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/SpeechRecording.h"
#include "tests/support/TempDir.h"
#include "tests/support/WhenModal.h"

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
  std::shared_ptr<CharWindowService> charWindow = std::make_shared<CharWindowService>(*ui);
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
  auto startTheLetter = [&] {
    document.clear();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor(document.document()).insertText(QStringLiteral("Dear Ann, "), bold);
  };
  startTheLetter();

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

  // What an unclean playback brought is heard out and the letter begun again: a clean one is judged.
  ASSERT_TRUE(server.playCleanly(sentence, [&] {
    QTest::qWait(2000);
    startTheLetter();
  }));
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
  ASSERT_TRUE(server.playCleanly(sentence, {}));
  QTest::qWait(400);
  EXPECT_EQ(padText(), "Dear Ann, tell me a joke ");
  EXPECT_EQ(charForm()->skinUser->text(), "");
  document.document()->setModified(false);  // closing asks nothing
}

// A dictation phrase closes the pad it finds as the pad's own close does (asking about unsaved
// text) and opens a new one; the pad stays, text and all, when the user cancels the question.
TEST_F(Dictation, EachDictationPhraseOpensANewPadAfterThePadsOwnSaveQuestion) {
  struct NoCommands : core::CommandSink {
    void VelCommand(const std::string&) override {}
  };
  app.setSkills(std::make_shared<testing_support::QuietSkills>());
  app.setCommands(std::make_shared<NoCommands>());
  app.setBrain(std::make_shared<brain::Brain>());
  app.setVelScript(std::make_shared<script::ScriptControl>());
  const std::string padReply =
      "I will open my 'Vel Pad' application for you to dictate in. Select 'Begin Dictation' from the speech "
      "menu to begin.";
  struct Case {
    QMessageBox::StandardButton answer;
    bool replaced;
  };
  const Case cases[] = {{QMessageBox::Cancel, false}, {QMessageBox::No, true}};
  std::string input = "take a letter";
  ASSERT_EQ(BrivoVel::GetResponse(input), padReply);
  for (const auto& c : cases) {
    QPointer<frmMain> old = pad();
    ASSERT_NE(old, nullptr);
    old->ActiveForm()->rtfText->setPlainText(QStringLiteral("Dear Ann,"));
    old->ActiveForm()->rtfText->document()->setModified(true);
    QString asked;
    testing_support::whenModal<QMessageBox>([&asked, answer = c.answer](QMessageBox* box) {
      asked = box->text();
      box->button(answer)->click();
    });
    input = "Please BEGIN DICTATION";
    EXPECT_EQ(BrivoVel::GetResponse(input), padReply);
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Do you want to save the changes to ")))
        << asked.toStdString();
    ASSERT_NE(pad(), nullptr);
    EXPECT_TRUE(pad()->isVisible());
    EXPECT_EQ(old.isNull(), c.replaced) << c.answer;
    EXPECT_EQ(padText().isEmpty(), c.replaced) << c.answer;
  }
}

}  // namespace
