// The first-run wizard through its real widgets: loading, every page, the choices and Finish.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/AssistantAgentPlugins.h"
#include "platform/speech/TtsControl.h"
#include "platform/win/modRegistry.h"
#include "setup/forms/FirstSetup.h"
#include "setup/logic/FirstSetupWriter.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/QuietSkills.h"
#include "tests/support/ScopedCurrentFolder.h"

namespace {

namespace fs = std::filesystem;

// A text-to-speech control with three voices of different kinds (the engine lists them ordered by
// language, not by name), recording what it is asked.
class VoiceRecorder : public speech::TtsControl {
 public:
  int GetResourceCount(int resource) override { return resource == speech::CSREngine ? 3 : 0; }
  speech::ChantResource GetResource(int, int index) override {
    ++fetched;
    speech::ChantResource r;
    const char* names[] = {"Cleo", "ben", "Ava"};
    const char* languages[] = {"de", "en-gb", "en-us"};
    r.Engine = names[index];
    r.Language = languages[index];
    r.ProductName = index == 0 ? "ViaVoice Outloud 4.0" : "eSpeak NG";
    r.API = index == 2 ? speech::CESAPI4TTS : speech::CESEspeakNG;
    r.Features = index == 2 ? 64 : 0;
    return r;
  }
  void RemoveResource(int, int) override {}
  void RegisterCallback(int) override {}
  void StartPlayback(const std::string& text) override { played.push_back(text); }
  void StopPlayback() override { ++stops; }
  std::string GetStringProperty(int) override { return engine; }
  void SetStringProperty(int, const std::string& value) override { engine = value; }
  std::string silentReason() override { return ""; }

  std::string engine = "Ava";
  std::vector<std::string> played;
  int stops = 0, fetched = 0;
};

class PageRecorder : public testing_support::QuietSkills {
 public:
  std::string RunProgram(const std::string& what) override {
    opened.push_back(what);
    return "";
  }
  std::vector<std::string> opened;
};

class FirstSetupTest : public settings_test::SettingsTest {
 protected:
  FirstSetupTest() {
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    for (const char* file : {"vel5.bvp", "default.bvp", "Midnight.bvp", "VelFaceAsst.bvp"})
      fs::copy_file(assets / file, program.path() / file);
    fs::create_directories(program.path() / "characters");
    for (const char* picture : {"Vel2D.png", "velstrt.jpg", "nopreview.jpg"})
      fs::copy_file(assets / "characters" / picture, program.path() / "characters" / picture);
    program.write("Robo.bvp",
                  "Type=Face\r\nName=Robo Butler MSAgent Character\r\nObject=Robo\r\nPreview=none.png\r\n"
                  "Startup=robostart.png\r\nBGColor=000000255\r\nAgentChar= true \r\n");
    program.write("Alt.bvp", "'Type=Brain\r\n'Name=Alternative Brain\r\n'Language=VBScript\r\n");
    app.shared.CharactersFolder = vel::utf8ToCp1252((program.path() / "characters").string()) + "/";
    app.shared.SkinsFolder = vel::utf8ToCp1252((program.path() / "skins").string()) + "/";
    app.setSkills(pages);
    link.tts = &voices;
    link.endProgram = [this] { ++ended; };
  }

  // The page panels shown: their numbers.
  static std::vector<int> shownPages(const FirstSetup& wizard) {
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i)
      if (wizard.xScreen[static_cast<size_t>(i)]->isVisibleTo(&wizard)) shown.push_back(i + 1);
    return shown;
  }
  static std::string gridName(const FirstSetup& wizard, int row) {
    return wizard.gridChar->model()->index(row - 1, 0).data().toString().toStdString();
  }
  // Saves each page's picture for the README gallery when the screenshot folder is given.
  static void grab(FirstSetup& wizard, int page) {
    const char* folder = std::getenv("VEL_SCREENSHOT_DIR");
    if (folder) wizard.grab().save(QString("%1/FirstSetup-%2.png").arg(folder).arg(page));
  }

  VoiceRecorder voices;
  std::shared_ptr<PageRecorder> pages = std::make_shared<PageRecorder>();
  FirstSetupLink link;
  int ended = 0;
};

// The speech reload that no control raises: the engines are fetched again and speech output is
// marked loaded, on any page.
TEST_F(FirstSetupTest, Command4ReloadsSpeechOutput) {
  FirstSetup wizard(app, link);
  app.shared.SynthesisLoaded = false;
  const int before = voices.fetched;
  wizard.Command4_Click();
  EXPECT_TRUE(app.shared.SynthesisLoaded);
  EXPECT_EQ(voices.fetched, before + 3);
  EXPECT_EQ(wizard.PageNumber, 0);
}

TEST_F(FirstSetupTest, OpensOnTheWelcomeViewWithTheDefaultsChosen) {
  FirstSetup wizard(app, link);
  wizard.show();
  grab(wizard, 0);
  EXPECT_EQ(wizard.windowTitle(), "Brivo Vel Assistant First Run Setup Wizard");
  EXPECT_EQ(wizard.size(), QSize(500, 400));
  EXPECT_TRUE(app.shared.WizardRunning);
  EXPECT_TRUE(shownPages(wizard).empty());
  EXPECT_FALSE(wizard.Command2->isEnabled());
  EXPECT_EQ(wizard.Command1->text(), "Next >");
  EXPECT_EQ(wizard.Command5->text(), "Cancel");
  // Characters by name, the agent's suffix left out; the shipped face is the default.
  ASSERT_EQ(wizard.gridChar->model()->rowCount(), 2);
  EXPECT_EQ(gridName(wizard, 1), "Robo Butler");
  EXPECT_EQ(gridName(wizard, 2), "Vel");
  EXPECT_EQ(wizard.gridChar->model()->index(0, 2).data().toString(), "X");
  EXPECT_EQ(wizard.gridChar->currentIndex().row(), 1);
  EXPECT_EQ(app.options.FaceClass, "VelFaceAsst.UVelFace");
  EXPECT_EQ(app.options.IntroBMP, "velstrt.jpg");
  EXPECT_FALSE(wizard.Picture1->pixmap().isNull());
  EXPECT_EQ(wizard.Text2->text(), "Vel");
  EXPECT_EQ(wizard.Text1->text(), "User");
  // The default brain and skin are selected; the voices carry their marks, by name.
  EXPECT_EQ(wizard.List1->currentIndex().data().toString(), "Brivo Vel 5.0 Default Brain");
  EXPECT_EQ(app.options.ScriptFile, "vel5.bvp");
  EXPECT_EQ(wizard.SkinList->currentIndex().data().toString(), "Brivo Default");
  EXPECT_EQ(app.options.SkinINI, "default.bvp");
  EXPECT_EQ(wizard.skinAuth->text(), "Author: Brivo");
  ASSERT_EQ(wizard.List2->model()->rowCount(), 3);
  EXPECT_EQ(wizard.List2->model()->index(0, 0).data().toString(), "Ava");
  EXPECT_EQ(wizard.List2->model()->index(1, 0).data().toString(), "ben (NO 2D Lip Sync)");
  EXPECT_EQ(wizard.List2->model()->index(2, 0).data().toString(), "Cleo (NO 3D Lip Sync)");
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "Config", "StartupAuto", ""), "TRUE");
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "VelPos", "WindowState", ""), "1");
}

// The notes on speech recognition name the assistant as the user called it on the names page.
// The agent character shipped in the characters folder, where the agent control loads it from, is
// described at start-up and offered to a new user.
TEST_F(FirstSetupTest, TheShippedAgentCharacterIsOffered) {
  fs::copy_file(fs::path(VEL_SOURCE_DIR) / "assets" / "characters" / "Pico.acs",
                program.path() / "characters" / "Pico.acs");
  {
    testing_support::ScopedCurrentFolder inProgram(program.path());
    Assistant::MakeAgentPlugins();
  }
  FirstSetup wizard(app, link);
  wizard.show();
  std::vector<std::string> names;
  for (int row = 1; row <= wizard.gridChar->model()->rowCount(); ++row)
    names.push_back(gridName(wizard, row));
  EXPECT_EQ(names, (std::vector<std::string>{"Pico", "Robo Butler", "Vel"}));
  wizard.gridChar->setCurrentIndex(wizard.gridChar->model()->index(0, 0));
  EXPECT_EQ(app.options.FaceClass, "Pico");
  EXPECT_TRUE(app.options.AgentChar);
}

TEST_F(FirstSetupTest, TheRecognitionNotesNameTheAssistantAsTheUserCallsIt) {
  FirstSetup wizard(app, link);
  const std::pair<const char*, const char*> cases[] = {{"Robin", "Robin"}, {"  Ada ", "Ada"}, {"", "Vel"}};
  for (const auto& [typed, name] : cases) {
    wizard.Text2->setText(typed);
    const std::string notes = wizard.Label11->text().toStdString();
    EXPECT_EQ(notes, setup::recognitionNotes(name));
    for (const std::string& mention : {std::string("not by ") + name + ":", std::string(name) + "'s options"})
      EXPECT_NE(notes.find(mention), std::string::npos) << notes;
  }
  wizard.Text2->setText("Robin");
  EXPECT_EQ(wizard.Label11->text().toStdString().find("Vel"), std::string::npos);
}

TEST_F(FirstSetupTest, NextAndBackWalkThePages) {
  FirstSetup wizard(app, link);
  wizard.show();
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    wizard.Command1->click();
    EXPECT_EQ(wizard.PageNumber, page);
    EXPECT_EQ(shownPages(wizard), std::vector<int>{page});
    EXPECT_TRUE(wizard.Command2->isEnabled());
    EXPECT_EQ(wizard.Command1->text(), page == 6 ? "Finish" : "Next >");
    grab(wizard, page);
  }
  EXPECT_EQ(wizard.Label10->text().toStdString(), setup::kRecognitionIntro);
  wizard.Command2->click();
  EXPECT_EQ(wizard.Command1->text(), "Next >");
  // Each visit of the voice page puts the standard greeting back; voices are prepared once.
  wizard.Command2->click();
  wizard.Command2->click();
  EXPECT_EQ(wizard.PageNumber, 3);
  EXPECT_EQ(wizard.Text3->text(), "Hello <username>! I am <velname>.");
  wizard.Text3->setText("Hi there");
  wizard.Command2->click();
  wizard.Command1->click();
  EXPECT_EQ(wizard.Text3->text(), "Hello <username>! I am <velname>.");
  EXPECT_TRUE(app.shared.SynthesisLoaded);
  EXPECT_EQ(voices.fetched, 3 + 3);  // the list at load, the engines once on the first visit
  // Names left empty are refilled at the next page change, on any page.
  wizard.Text1->setText("  ");
  wizard.Text2->clear();
  wizard.Command2->click();
  EXPECT_EQ(wizard.Text1->text(), "User");
  EXPECT_EQ(wizard.Text2->text(), "Vel");
  wizard.Command2->click();
  wizard.Command2->click();
  EXPECT_EQ(wizard.PageNumber, 0);
  EXPECT_TRUE(shownPages(wizard).empty());
  EXPECT_FALSE(wizard.Command2->isEnabled());
}

TEST_F(FirstSetupTest, ChoosingACharacterABrainAndASkin) {
  FirstSetup wizard(app, link);
  wizard.show();
  wizard.Command1->click();
  wizard.gridChar->setCurrentIndex(wizard.gridChar->model()->index(0, 0));
  EXPECT_EQ(app.options.FaceClass, "Robo");
  EXPECT_EQ(app.options.IntroBMP, "robostart.png");
  EXPECT_EQ(app.options.BGColor, "000000255");
  EXPECT_TRUE(app.options.AgentChar);
  EXPECT_EQ(wizard.CharacterName, "Robo Butler MSAgent Character");
  EXPECT_EQ(wizard.Text2->text(), "Robo");
  EXPECT_FALSE(wizard.Picture1->pixmap().isNull());  // the "no preview" picture
  wizard.List1->setCurrentIndex(wizard.List1->model()->index(0, 0));
  EXPECT_EQ(app.options.ScriptName, "Alternative Brain");
  EXPECT_EQ(app.options.ScriptFile, "Alt.bvp");
  wizard.SkinList->setCurrentIndex(wizard.SkinList->model()->index(1, 0));
  EXPECT_EQ(app.options.SkinINI, "Midnight.bvp");
  EXPECT_EQ(wizard.skinDesc->text().toStdString(),
            "Description: A dark skin: the face on the right, soft blue light on deep slate.");
  wizard.Command1->click();
  wizard.Command1->click();
  wizard.Command1->click();
  wizard.Command1->click();
  wizard.Command6->click();
  EXPECT_EQ(pages->opened,
            std::vector<std::string>{"https://velasst.org/mywebvel/newaccount.html?FirstRun=True"});
}

// The voice of the desktop's language is chosen; a choice takes effect once the engine settled,
// without holding the window: keys pressed meanwhile reach the list at once.
TEST_F(FirstSetupTest, AVoiceIsChosenWithoutHoldingTheWindowAndTriedWithTheNamesFilledIn) {
  struct Case {
    const char* locale;
    int row;
  };
  for (const Case c :
       {Case{"en_GB", 1}, Case{"en_US", 0}, Case{"en_AU", 0}, Case{"de_AT", 2}, Case{"fr_FR", -1}}) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(c.locale));
    FirstSetup wizard(app, link);
    EXPECT_EQ(wizard.List2->currentIndex().row(), c.row);
  }
  QLocale::setDefault(QLocale::c());
  voices.engine = "";
  FirstSetup wizard(app, link);
  wizard.show();
  wizard.Text1->setText("Ann");
  for (int i = 0; i < 3; ++i) wizard.Command1->click();
  wizard.List2->setFocus();
  QElapsedTimer clock;
  clock.start();
  QTest::keyClick(wizard.List2, Qt::Key_Down);
  QTest::keyClick(wizard.List2, Qt::Key_Down);
  EXPECT_EQ(wizard.List2->currentIndex().row(), 2);
  EXPECT_LT(clock.elapsed(), 400);
  EXPECT_EQ(voices.engine, "");
  QTRY_COMPARE(voices.engine, std::string("Cleo"));
  EXPECT_EQ(voices.stops, 1);  // one change for the keys pressed in a row
  // A choice still waiting is taken before the voice is tried.
  wizard.List2->setCurrentIndex(wizard.List2->model()->index(1, 0));
  wizard.Command3->click();
  EXPECT_EQ(voices.engine, "ben");
  EXPECT_EQ(voices.played, std::vector<std::string>{"Hello Ann! I am Vel."});
}

// Enter goes on to the next page whichever button has the focus, and Finish on the last page; the
// wizard is a window with a title bar like any dialog.
TEST_F(FirstSetupTest, EnterGoesOnAndNeverCancels) {
  FirstSetup wizard(app, link);
  wizard.show();
  EXPECT_FALSE(wizard.windowFlags() & Qt::FramelessWindowHint);
  for (QPushButton* focused : {wizard.Command5, wizard.Command1, wizard.Command5, wizard.Command2}) {
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
  }
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(wizard.PageNumber, 4);
  wizard.Command5->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(wizard.Command5, Qt::Key_Enter);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_FALSE(wizard.isVisible());
}

TEST_F(FirstSetupTest, FinishWritesTheSettingsAndCloses) {
  FirstSetup wizard(app, link);
  wizard.show();
  wizard.Text1->setText(" Ann ");
  wizard.Check7->setChecked(true);
  for (int i = 0; i < 5; ++i) wizard.Command1->click();
  wizard.webUser->setText("annie");
  wizard.WebPass->setText("hidden1");
  EXPECT_EQ(wizard.WebPass->echoMode(), QLineEdit::Password);
  wizard.Command1->click();
  wizard.Command1->click();
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_FALSE(app.shared.WizardRunning);
  const std::string ini = readIni();
  for (const char* line : {"UsersName=Ann\r\n", "VelsName=Vel\r\n", "FaceClass=VelFaceAsst.UVelFace\r\n",
                           "TheGreeting=Hello <username>! I am <velname>.\r\n", "VulgarFilter=TRUE\r\n",
                           "SkinINI=default.bvp\r\n", "myWebVelEnabled=TRUE\r\n", "myWebVelPass=\r\n",
                           "AgentChar=False\r\n", "VoiceName=Ava\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  EXPECT_EQ(vel::readWholeFile(program.path() / "Ann.vla"), ini);
  EXPECT_EQ(secrets->secrets.size(), 1u);
  EXPECT_EQ(ended, 0);
}

TEST_F(FirstSetupTest, AFailedWriteKeepsTheWizardOpenAndCancelEndsTheProgram) {
  fs::create_directories(program.path() / "User.vla");  // a folder where the user's file goes
  FirstSetup wizard(app, link);
  wizard.show();
  for (int i = 0; i < 7; ++i) wizard.Command1->click();
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_EQ(wizard.PageNumber, 6);
  EXPECT_EQ(shownPages(wizard), std::vector<int>{6});
  ASSERT_EQ(ui->boxes.size(), 1u);
  wizard.Command5->click();
  EXPECT_EQ(ended, 1);
}

}  // namespace
