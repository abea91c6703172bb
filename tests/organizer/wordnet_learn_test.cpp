// The dictionary window and the learning window through their real widgets, over the real WordNet
// database and real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/Files.h"
#include "core/App.h"
#include "organizer/forms/frmLearn.h"
#include "organizer/forms/frmWordNet.h"
#include "organizer/logic/OrganizerHost.h"
#include "platform/brain/Brain.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

// Keeps each spoken text and counts character-window closes; every other host call is left to
// SilentHost.
class SpeechRecorder : public organizer::SilentHost {
 public:
  void SpeakVel(const std::string& text) override { spoken.push_back(text); }
  void closeCharWindow() override { ++charWindowClosed; }
  std::vector<std::string> spoken;
  int charWindowClosed = 0;
};

class WindowTest : public ::testing::Test {
 protected:
  // ui is declared before app, so it exists when app is built from it.
  WindowTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {}
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
  SpeechRecorder host;
};

using WordNetWindow = WindowTest;

TEST_F(WordNetWindow, LooksUpAndReplacesTheResult) {
  frmWordNet window(app, host);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Dictionary Lookup"));
  QStringList captions;
  // Command holds the eight buttons in this order; the double spaces are the captions exactly as
  // shown.
  for (QPushButton* button : window.Command) captions << button->text();
  EXPECT_EQ(captions, (QStringList{"Get Definition", "Get Synonyms", "Get Meronyms", "Get  Hypernyms",
                                   "Get  Hyponyms", "Get  Antonyms", "Get Sisters", "Pronounce"}));
  // The spaces around the word do not stop the lookup.
  window.Text1->setText(QStringLiteral(" ice cream "));
  // Command[1] is Get Synonyms and, further down, Command[0] is Get Definition; the definition
  // must replace the synonyms, not add to them.
  window.Command[1]->click();
  const QString synonyms = window.Text2->toPlainText();
  ASSERT_TRUE(ui->boxes.empty()) << ui->boxes[0].text;
  EXPECT_TRUE(synonyms.contains(QStringLiteral("ice cream"), Qt::CaseInsensitive)) << synonyms.toStdString();
  // Noun, verb, adjective and adverb answers, one line end between each: the last three are empty.
  EXPECT_TRUE(synonyms.endsWith(QStringLiteral("\n\n\n"))) << synonyms.toStdString();
  window.Command[0]->click();
  const QString definition = window.Text2->toPlainText();
  EXPECT_NE(definition, synonyms);
  EXPECT_FALSE(definition.endsWith(QStringLiteral("\n\n\n")));
}

TEST_F(WordNetWindow, PronounceSpeaksTheWordAsTyped) {
  frmWordNet window(app, host);
  // Pronounce with an empty box still speaks, and afterwards speaks the text untrimmed, spaces and
  // all.
  window.Command[7]->click();
  window.Text1->setText(QStringLiteral(" two  words "));
  window.Command[7]->click();
  EXPECT_EQ(host.spoken, (std::vector<std::string>{"", " two  words "}));
}

class LearnWindow : public WindowTest {
 protected:
  LearnWindow() {
    // VelDir ends with a slash; the learned answers file for user Ann appears directly in this
    // directory.
    app.shared.VelDir = dir.path().string() + "/";
    // LearnLevel 2 and ScriptFile name the setup used for learning; the script is written into the
    // directory so that file exists.
    app.options.LearnLevel = 2;
    app.options.UsersName = "Ann";
    app.options.ScriptFile = "vel5.bvp";
    app.setBrain(std::make_shared<brain::Brain>());
    dir.write("vel5.bvp", "'short");
  }
  testing_support::TempDir dir;
};

TEST_F(LearnWindow, LearnsTheChosenFileAndCloses) {
  frmLearn window(app, host);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Learn Knowledge From a Text File"));
  EXPECT_EQ(window.Check2->text(), QStringLiteral("Restrict learned data only to the current user: Ann"));
  // Check1 starts checked, and only Picture1 is shown before reading begins.
  EXPECT_TRUE(window.Check1->isChecked());
  EXPECT_TRUE(window.Picture1->isVisible());
  EXPECT_FALSE(window.Picture2->isVisible());

  // Without a file: the message, and the window stays as it was.
  window.Command1->click();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "Please select a file");
  EXPECT_TRUE(window.isVisible());

  // dir.write returns the path of the file it wrote, which becomes the chosen file.
  window.Text1->setText(
      QString::fromStdString(dir.write("facts.txt", "The sky is blue today. Grass is green!").string()));
  // Restricting to the current user sends the learned sentences to the file named after Ann.
  window.Check2->setChecked(true);
  window.Command1->click();
  // Once reading is done the window is hidden, and its title, progress and label keep their last
  // state: 100% and the final sentence.
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Brivo Vel is now reading, please wait..."));
  EXPECT_EQ(window.Label3->text(), QStringLiteral(" 100%"));
  EXPECT_DOUBLE_EQ(window.Progress1->fraction(), 1.0);
  EXPECT_EQ(window.Label1->text(), QStringLiteral("Currently Reading:  Grass is green!"));
  const std::string answers = vel::readWholeFile(dir / "Annusersent.brn");
  // The answers file starts with the first sentence, prefixed by '@' and followed by CRLF and a
  // space.
  EXPECT_EQ(answers.rfind("@The sky is blue today.\r\n ", 0), 0u) << answers;
  // Exactly one message is spoken, when reading has finished.
  EXPECT_EQ(host.spoken, std::vector<std::string>{"I have finished reading this text file. "});
}

TEST_F(LearnWindow, BecomingActiveClosesTheCharacterWindow) {
  frmLearn window(app, host);
  // The activation event is sent straight to the window, so it need not be shown, and the
  // character window is closed exactly once.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&window, &activate);
  EXPECT_EQ(host.charWindowClosed, 1);
}

}  // namespace
