// The chat bot's windows through their real widgets, offscreen: the sign-on window's load and
// checks, the settings it keeps, the options dialog, the activity log, the switches of the command
// line, and a sign-on to a TOC server of the test's own with the bot window that follows.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmBuddyList.h"
#include "aimbot/forms/frmOpt.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/SignOn.h"
#include "core/DateFormat.h"
#include "core/Passwords.h"
#include "gui/Text.h"
#include "platform/win/Launcher.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TocPeer.h"
#include "tests/support/WhenModal.h"

using namespace aimbot;

namespace {

// Fake launcher for the tests: it starts no program, records every target it is asked to open, and
// answers with the two flags the tests set. openAndWatch reports its outcome later through the
// event loop, as a desktop opener would.
struct NoLauncher : win::Launcher {
  std::vector<std::string> opened;
  bool opens = true;  // false: no program opens what it is given
  // Any attempt to start a program fails, whatever the arguments.
  bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return false;
  }
  // The target is recorded even when opens is false, so a test can check what was asked for as
  // well as what the app did after the refusal.
  bool openWithDefault(const std::string& target) override {
    opened.push_back(target);
    return opens;
  }
  // As the desktop's opener does: started, it may still fail later (a handler that cannot run).
  bool openerFails = false;
  // When openWithDefault refuses, ended(false) runs at once, before this returns. Otherwise the
  // result is queued with a zero timer, so it arrives only once events are processed. The ViewLog
  // test relies on this: no box is shown until its processEvents call.
  void openAndWatch(const std::string& target, std::function<void(bool opened)> ended) override {
    if (!openWithDefault(target)) return ended(false);
    // openerFails is captured by value when the call is made, so changing the flag afterwards does
    // not alter a report that is already queued.
    QTimer::singleShot(0, [ended, fails = openerFails] { ended(!fails); });
  }
};

// Fixture for the window tests. gtest builds a new one for each test, so every test gets its own
// settings home, program folder, recorded UI, launcher and in-memory secrets store.
class BotWindowsTest : public ::testing::Test {
 protected:
  // Every call builds a new BotApp on the same ui, launcher and store. Boxes from earlier apps
  // therefore stay in ui.boxes until a test clears them.
  std::unique_ptr<BotApp> start(const std::string& commandLine) {
    return std::make_unique<BotApp>(ui, launcher, CommandLine(commandLine), program.path(), secrets);
  }
  // Texts of the message boxes in the order they were shown. Comparing whole vectors also proves
  // that no extra box appeared.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui.boxes) texts.push_back(box.text);
    return texts;
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  testing_support::RecordingUi ui;
  NoLauncher launcher;
  // Shared with each app, so the test can still inspect and change the stored secrets while the
  // app holds the store.
  std::shared_ptr<settings_test::MemorySecrets> secrets = std::make_shared<settings_test::MemorySecrets>();
};

}  // namespace

// No brain file is written in this test. With only "-sn:x", sign-on is disabled and exactly one
// box explains why; the screen name still comes from the switch.
TEST_F(BotWindowsTest, NoBrainDisablesSignOnUnlessTheCommandLineIsLong) {
  {
    auto app = start("-sn:x");
    EXPECT_FALSE(app->signOnWindow()->cmdSignOn->isEnabled());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{SignOnForm::kNoBrainText});
    EXPECT_EQ(app->signOnWindow()->txtSN->text(), "x");
  }
  ui.boxes.clear();
  // With a script named by "-sp:", sign-on stays enabled and no box is shown, even though the
  // brain list has no selection (index -1).
  auto app = start("-sp:other.bvp");
  EXPECT_TRUE(app->signOnWindow()->cmdSignOn->isEnabled());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(app->signOnWindow()->Combo1->currentIndex(), -1);
}

TEST_F(BotWindowsTest, SignOnChecksTheFieldsAndTheWindowKeepsItsSettings) {
  // Two brains. The stored Script "VEL5.BVP" differs from the file name only in case, yet it still
  // selects "Vel Five".
  program.write("vel5.bvp", "'Type=Brain\r\n'Name=Vel Five\r\n");
  program.write("other.bvp", "'Type=Brain\r\n'Name=Other\r\n");
  settings::save("Script", "VEL5.BVP");
  settings::save("Rem", "True");
  // With Rem "True", the password box is filled from the store under this key.
  secrets->secrets["Password/Vel AIM Bot 2.0"] = "kept";
  auto app = start("");
  frmSignOn* window = app->signOnWindow();
  EXPECT_EQ(window->Combo1->currentText(), "Vel Five");
  EXPECT_EQ(window->txtPassword->text(), "kept");
  EXPECT_TRUE(window->chkRemember->isChecked());
  // The fields are checked in order: the screen name first, then the password. Only one box
  // appears per click.
  window->cmdSignOn->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"You must enter a screen name."});
  window->txtSN->setText("My Bot");
  window->txtPassword->clear();
  window->cmdSignOn->click();
  EXPECT_EQ(boxTexts().back(), "You must enter a password.");

  // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
  // is emitted by hand to run the window's handler. Index 0 is "Other", which lists before "Vel
  // Five", and scriptPath follows it to other.bvp.
  window->Combo1->setCurrentIndex(0);
  emit window->Combo1->activated(0);
  EXPECT_EQ(window->scriptPath(), (program.path() / "other.bvp").string());
  window->txtPassword->setText("typed");
  window->chkRemember->setChecked(false);
  // Closing stores the screen name, the Remember flag, and the script as the plain file name.
  // Because Remember is off, the password is neither kept in the settings nor left in the store.
  window->Form_Unload();
  EXPECT_EQ(settings::get("SN"), "My Bot");
  EXPECT_EQ(settings::get("Rem"), "False");
  EXPECT_EQ(settings::get("Script"), "other.bvp");
  EXPECT_EQ(settings::get("Password"), "");
  EXPECT_TRUE(secrets->secrets.empty());  // not remembered: forgotten
}

// Closing writes the remembered password only when it changed: the store (which may take seconds,
// or ask the user first) is not asked for nothing.
TEST_F(BotWindowsTest, AnUnchangedRememberedPasswordIsNotWrittenAgain) {
  // A store that counts write calls and otherwise behaves like the in-memory one.
  struct CountingSecrets : settings_test::MemorySecrets {
    int writes = 0;
    keyring::SecretStatus write(const std::string& name, const std::string& value) override {
      ++writes;
      return MemorySecrets::write(name, value);
    }
  };
  auto store = std::make_shared<CountingSecrets>();
  store->secrets["Password/Vel AIM Bot 2.0"] = "kept";
  settings::save("Rem", "True");
  // Each row gives the password typed, the Remember flag, how many writes closing must make, and
  // what the store holds afterwards.
  const struct {
    const char* typed;
    bool remember;
    int writes;
    const char* stored;  // nullptr: none
  } cases[] = {{"kept", true, 0, "kept"}, {"new one", true, 1, "new one"}, {"new one", false, 1, nullptr}};
  for (const auto& c : cases) {
    // Only the counter is reset; the stored secrets carry over from the previous row.
    store->writes = 0;
    BotApp app(ui, launcher, CommandLine("-sp:vel5.bvp"), program.path(), store);
    frmSignOn* window = app.signOnWindow();
    // Shown so the test can check that Form_Unload hides it again.
    window->show();
    window->txtPassword->setText(c.typed);
    window->chkRemember->setChecked(c.remember);
    window->Form_Unload();
    EXPECT_FALSE(window->isVisible()) << c.typed;
    EXPECT_EQ(store->writes, c.writes) << c.typed;
    const auto kept = store->secrets.find("Password/Vel AIM Bot 2.0");
    // ASSERT stops the row before the next line could dereference an end iterator.
    ASSERT_EQ(kept != store->secrets.end(), c.stored != nullptr) << c.typed;
    if (c.stored) EXPECT_EQ(kept->second, c.stored) << c.typed;
  }
}

// Closing ends the program: a password the store does not keep (none reached, its question
// declined, its keyring locked) is told as not kept, not as kept until the program closes.
TEST_F(BotWindowsTest, APasswordTheStoreDoesNotKeepAtCloseIsToldAsNotKept) {
  // A store whose writes always return the chosen status and keep nothing.
  struct RefusingSecrets : settings_test::MemorySecrets {
    keyring::SecretStatus answer = keyring::SecretStatus::Unavailable;
    keyring::SecretStatus write(const std::string&, const std::string&) override { return answer; }
  };
  using When = core::Passwords::When;
  // Each refusal status is paired with the text core::Passwords builds for the program's end
  // (When::Ending).
  const struct {
    keyring::SecretStatus answer;
    std::string told;
  } cases[] = {
      {keyring::SecretStatus::Unavailable, core::Passwords::notRememberedText(kProgramTitle, When::Ending)},
      {keyring::SecretStatus::Declined, core::Passwords::declinedText(kProgramTitle, When::Ending)},
      {keyring::SecretStatus::Locked, core::Passwords::lockedText(kProgramTitle, When::Ending)},
  };
  for (const auto& c : cases) {
    ui.boxes.clear();
    auto store = std::make_shared<RefusingSecrets>();
    store->answer = c.answer;
    BotApp app(ui, launcher, CommandLine("-sp:vel5.bvp"), program.path(), store);
    frmSignOn* window = app.signOnWindow();
    window->txtPassword->setText("typed");
    window->chkRemember->setChecked(true);
    window->Form_Unload();
    // Exactly one box per refusal, with that status's own text.
    ASSERT_EQ(boxTexts(), std::vector<std::string>{c.told});
    const std::string& told = ui.boxes.front().text;
    // Whatever the cause, the ending text says the password was not kept. It never says the
    // password is kept until the program closes, and it ends by asking for it again next time.
    EXPECT_NE(told.find("password was not kept"), std::string::npos) << told;
    EXPECT_EQ(told.find("until it closes"), std::string::npos) << told;
    EXPECT_TRUE(told.ends_with("You will need to enter it again the next time you start Brivo Vel AIM Bot."))
        << told;
  }
}

// A plain password left in the settings by an older installation, which the store could not take
// at start: closing with Remember Password gives it to the store again (though the box still holds
// it unchanged), and once the store holds it the settings keep it no longer.
TEST_F(BotWindowsTest, APlainPasswordTheStoreMissedAtStartReachesTheStoreAtClose) {
  // A plaintext password left in the settings is offered to the store at start, but the store is
  // set to be unreachable here.
  settings::save("Password", "old plain");
  settings::save("Rem", "True");
  secrets->reachable = false;
  auto app = start("-sp:vel5.bvp");
  frmSignOn* window = app->signOnWindow();
  EXPECT_EQ(window->txtPassword->text(), "old plain");
  // Since the store refused it, the start-up box is the default-timing notRememberedText, and the
  // settings copy stays.
  EXPECT_EQ(settings::get("Password"), "old plain");  // kept where it was: the store did not take it
  EXPECT_EQ(boxTexts(), std::vector<std::string>{core::Passwords::notRememberedText(kProgramTitle)});
  // At close the store is reachable again. Even though the box text is unchanged, the password is
  // written to the store and the settings copy is cleared.
  secrets->reachable = true;
  window->Form_Unload();
  EXPECT_EQ(secrets->secrets["Password/Vel AIM Bot 2.0"], "old plain");
  EXPECT_EQ(settings::get("Password"), "");
}

TEST_F(BotWindowsTest, OptionsLoadAndStoreTheirSettings) {
  // Learn 26 should set the slider. Warn 3 should select warnOptions[2], the options being indexed
  // from zero.
  settings::save("Learn", "26");
  settings::save("UseLog", "true");  // only exactly "True" counts
  settings::save("Warn", "3");
  auto app = start("-sp:vel5.bvp");
  // This puts one entry in the warn list, so the test can see that accepting the dialog empties
  // it.
  app->bot().warnings().setWarnOption("3");
  app->bot().warnings().onWarned("10", "bob");
  ASSERT_FALSE(app->bot().warnings().warnList().empty());
  frmOpt dialog(*app);
  EXPECT_EQ(dialog.Slider1->value(), 26);
  EXPECT_EQ(dialog.lblLearnValue->text(), "26");  // the slider shows its value
  dialog.Slider1->setValue(50);
  EXPECT_EQ(dialog.lblLearnValue->text(), "50");
  dialog.Slider1->setValue(26);
  EXPECT_TRUE(dialog.warnOptions[2]->isChecked());
  EXPECT_TRUE(dialog.anonOptions[0]->isChecked());
  EXPECT_FALSE(dialog.Check1->isChecked());
  // The log path stays disabled until Check1 is ticked. It defaults to ChatLog.txt in the program
  // folder.
  EXPECT_FALSE(dialog.Text1->isEnabled());
  EXPECT_EQ(dialog.Text1->text().toStdString(), program.path().string() + "/ChatLog.txt");
  EXPECT_TRUE(dialog.Text2->toPlainText().startsWith("I am an artificial intelligence chatter bot"));
  // warnOptions[4] is stored as "5", matching the value-minus-one mapping seen on load.
  dialog.warnOptions[4]->setChecked(true);
  dialog.Check1->setChecked(true);
  EXPECT_TRUE(dialog.Text1->isEnabled());
  // Command1 accepts the dialog and stores every field. Learn is back at 26 after the detour to
  // 50.
  dialog.Command1->click();
  EXPECT_EQ(settings::get("Warn"), "5");
  EXPECT_EQ(settings::get("Learn"), "26");
  EXPECT_EQ(settings::get("AWarn"), "1");
  EXPECT_EQ(settings::get("UseLog"), "True");
  EXPECT_TRUE(app->bot().warnings().warnList().empty());
}

TEST_F(BotWindowsTest, TheActivityLogShowsMessagesAsPlainText) {
  auto app = start("-sp:vel5.bvp");
  // The first status line loads the bot window hidden.
  app->bot().LogStatus("Logging on.");
  // The message part holds markup and an ampersand. The log must show these literally rather than
  // render them.
  app->activity(BotHost::Entry::Incoming, "[9:41:00 AM] From alice: ", "<b>not bold</b> & <a href=x>y</a>");
  frmBuddyList* window = app->buddyList();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());  // loaded hidden by the first status line
  EXPECT_EQ(window->rtfDebug->toPlainText(),
            "Logging on.\n[9:41:00 AM] From alice: <b>not bold</b> & <a href=x>y</a>");
  // The window may not be shrunk below 433 by 367.
  EXPECT_GE(window->minimumWidth(), 433);
  EXPECT_GE(window->minimumHeight(), 367);
}

TEST_F(BotWindowsTest, AnErrorLineCoversTheSignOnControlsWithTheCountdownUntilOk) {
  auto app = start("-sp:vel5.bvp");
  frmSignOn* window = app->signOnWindow();
  // Shown, because isVisible on the frames is true only while their window is visible.
  window->show();
  // An authorization error swaps the sign-on frame for the retry frame and starts a 600-second
  // countdown.
  app->bot().LogStatus("Authorization Error 980: Incorrect nickname or password.");
  EXPECT_TRUE(window->fraRetry->isVisible());
  EXPECT_FALSE(window->fraSignOn->isVisible());
  EXPECT_EQ(window->lblMessage->text(), "Authorization Error 980: Incorrect nickname or password.");
  EXPECT_EQ(window->lblRetry->text(), "Will retry in 600 seconds");
  EXPECT_TRUE(window->tmrRetry.isActive());
  // Each timer tick lowers the shown count by one: 600 becomes 599.
  window->tmrRetry_Timer();
  EXPECT_EQ(window->lblRetry->text(), "Will retry in 599 seconds");
  // Command3 ends the wait. It stops the window's timer and the bot's countdown and brings the
  // sign-on controls back.
  window->Command3->click();
  EXPECT_FALSE(window->tmrRetry.isActive());
  EXPECT_TRUE(window->fraSignOn->isVisible());
  EXPECT_FALSE(app->bot().countdown().running());
}

TEST_F(BotWindowsTest, OptionsShowCheckAndSaveTheServerWhichTheNextSignOnUses) {
  // Stored server settings fill the dialog. The authorizer fields, which are not stored here, show
  // login.oscar.aol.com and an empty port.
  settings::save("TocHost", "toc.example.net");
  settings::save("TocPort", "5191");
  auto app = start("-sp:vel5.bvp");
  {
    frmOpt dialog(*app);
    EXPECT_EQ(dialog.txtTocHost->text(), "toc.example.net");
    EXPECT_EQ(dialog.txtTocPort->text(), "5191");
    EXPECT_EQ(dialog.txtAuthHost->text(), "login.oscar.aol.com");
    EXPECT_EQ(dialog.txtAuthPort->text(), "");
  }
  // Each refused row gives the four server fields and the single box it must raise. The checks run
  // in the order TOC host, TOC port, authorizer host, authorizer port.
  const struct {
    const char *tocHost, *tocPort, *authHost, *authPort, *message;
  } refused[] = {
      {"my host", "5190", "auth", "", "The TOC server must be a host name, without blanks."},
      {"  ", "5190", "auth", "", "The TOC server must be a host name, without blanks."},
      {"toc", "0", "auth", "", "The TOC server's port must be a number from 1 to 65535."},
      {"toc", "65536", "auth", "", "The TOC server's port must be a number from 1 to 65535."},
      {"toc", "51x", "auth", "", "The TOC server's port must be a number from 1 to 65535."},
      {"toc", "", "auth", "", "The TOC server's port must be a number from 1 to 65535."},
      {"toc", "5190", "au th", "", "The authorizer must be a host name, without blanks."},
      {"toc", "5190", "auth", "99999",
       "The authorizer's port must be a number from 1 to 65535, or empty for any."},
  };
  for (const auto& c : refused) {
    ui.boxes.clear();
    frmOpt dialog(*app);
    // Setting a warn option as well proves a refusal stores nothing. Warn stays "" rather than
    // becoming "4".
    dialog.warnOptions[3]->setChecked(true);
    dialog.txtTocHost->setText(c.tocHost);
    dialog.txtTocPort->setText(c.tocPort);
    dialog.txtAuthHost->setText(c.authHost);
    dialog.txtAuthPort->setText(c.authPort);
    dialog.Command1->click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message}) << c.tocHost << " " << c.tocPort;
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Nothing of the dialog was stored.
    EXPECT_EQ(settings::get("TocHost"), "toc.example.net");
    EXPECT_EQ(settings::get("Warn"), "");
  }

  // Accepted values are stored trimmed, and a sign-on connects there.
  testing_support::TocPeer peer;
  ui.boxes.clear();
  {
    frmOpt dialog(*app);
    // The blanks around the host are trimmed before storing, so the sign-on below reaches
    // 127.0.0.1.
    dialog.txtTocHost->setText(" 127.0.0.1 ");
    dialog.txtTocPort->setText(QString::number(peer.port()));
    dialog.txtAuthHost->setText("auth.example.net");
    dialog.txtAuthPort->setText("4321");
    dialog.Command1->click();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(settings::get("TocHost"), "127.0.0.1");
  EXPECT_EQ(settings::get("TocPort"), std::to_string(peer.port()));
  EXPECT_EQ(settings::get("AuthPort"), "4321");
  frmSignOn* window = app->signOnWindow();
  window->txtSN->setText("My Bot");
  window->txtPassword->setText("secret");
  window->cmdSignOn->click();
  // waitFor polls until the lambda is true or it gives up, returning the outcome.
  ASSERT_TRUE(testing_support::waitFor([&] { return !peer.commands().empty(); }));
  // "My Bot" reaches the server as "mybot", lowercase and without the blank.
  EXPECT_EQ(peer.signOnName(), "mybot");
  // rfind with position 0 is a prefix test. The first command must begin with toc_signon and the
  // stored authorizer host and port.
  EXPECT_EQ(peer.commands().front().rfind("toc_signon auth.example.net 4321  mybot ", 0), 0u)
      << peer.commands().front();
}

TEST_F(BotWindowsTest, OptionsKeepTheLogPathAfterCancelAndRefuseATooLongProfile) {
  auto app = start("-sp:vel5.bvp");
  frmOpt dialog(*app);
  dialog.Text1->setText("/home/ann/chat.txt");
  // whenModal arranges for the next modal file dialog to be rejected, so the click does not block.
  // Cancelling leaves the typed path as it was.
  testing_support::whenModal<QFileDialog>([](QFileDialog* files) { files->reject(); });
  dialog.Command2->click();
  EXPECT_EQ(dialog.Text1->text(), "/home/ann/chat.txt");

  // 2100 plain letters are reported as 68 characters too long, so such a profile may hold 2032.
  // Nothing is stored while the profile is refused.
  dialog.Text2->setPlainText(QString(2100, 'p'));
  dialog.Command1->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The profile is 68 characters too long for the server. Please shorten it.");
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings::get("Profile"), "");
  // A short profile is accepted. The path typed before the cancelled file dialog is stored along
  // with it.
  dialog.Text2->setPlainText("Short and (fine).");
  dialog.Command1->click();
  EXPECT_EQ(settings::get("Profile"), "Short and (fine).");
  EXPECT_EQ(settings::get("LogFile"), "/home/ann/chat.txt");
}

TEST_F(BotWindowsTest, OptionsChangedDuringTheCountdownApplyToTheReconnect) {
  auto app = start("-sp:vel5.bvp");
  frmSignOn* window = app->signOnWindow();
  window->show();
  // A connection error starts the countdown and loads the bot window hidden. The bot's learning
  // level is then the default "1".
  app->bot().LogStatus("ERROR: 1 Connection refused");
  ASSERT_NE(app->buddyList(), nullptr);  // loaded hidden, with the settings of that moment
  EXPECT_EQ(app->bot().context().learn, "1");
  // Runs when showOptions opens the dialog modally: it moves the slider to 7 and accepts.
  testing_support::whenModal<frmOpt>([](frmOpt* dialog) {
    dialog->Slider1->setValue(7);
    dialog->Command1->click();
  });
  // After the dialog closes, both the stored setting and the running bot's context hold 7, so the
  // reconnect uses it.
  app->showOptions(window);
  EXPECT_EQ(settings::get("Learn"), "7");
  EXPECT_EQ(app->bot().context().learn, "7");
}

TEST_F(BotWindowsTest, EnterInTheScreenNameBoxSignsOnAndTheWindowsHaveTheBotsIcon) {
  auto app = start("-sp:vel5.bvp");
  frmSignOn* window = app->signOnWindow();
  window->show();
  // Enter in either box tries to sign on. The screen name is cleared each time, so the screen-name
  // box proves the attempt ran.
  for (QLineEdit* box : {window->txtSN, window->txtPassword}) {
    ui.boxes.clear();
    window->txtSN->clear();
    box->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"You must enter a screen name."})
        << box->objectName().toStdString();
  }
  EXPECT_FALSE(window->windowIcon().isNull());
  // The bot window gets the icon too once loaded.
  app->loadBotWindow();
  EXPECT_FALSE(app->buddyList()->windowIcon().isNull());
  // Choosing a brain tells what a brain may do.
  EXPECT_NE(window->Combo1->toolTip().toStdString().find("read, write and delete your files"),
            std::string::npos);
}

// A long session's status lines leave the newest lines in the activity log and nothing to undo.
TEST_F(BotWindowsTest, TheActivityLogKeepsTheNewestLinesOfALongSession) {
  // The peer is constructed before the settings are saved, so its port is known when the server
  // settings are written.
  testing_support::TocPeer peer;
  settings::save("TocHost", "127.0.0.1");
  settings::save("TocPort", std::to_string(peer.port()));
  auto app = start("-sp:vel5.bvp");
  app->signOn("My Bot", "secret");
  ASSERT_TRUE(testing_support::waitFor([&] { return app->buddyList() && app->buddyList()->isVisible(); }));
  QTextDocument* log = app->buddyList()->rtfDebug->document();
  const int lines = frmBuddyList::kActivityLines + 500;
  // Each of the server's error lines is logged (unknown messages would be logged once a minute).
  auto line = [](int i) {
    // The form in which the log shows the peer's "ERROR:901:line i" message, with the argument put
    // into the server's text.
    return "General Error 901: line " + QString::number(i) + " is not currently available.";
  };
  for (int i = 0; i < lines; ++i) peer.send("ERROR:901:line " + std::to_string(i));
  // A 30-second limit, since thousands of lines pass through the socket and the log.
  ASSERT_TRUE(testing_support::waitFor([&] { return log->lastBlock().text() == line(lines - 1); }, 30000))
      << log->lastBlock().text().toStdString();
  EXPECT_EQ(log->blockCount(), frmBuddyList::kActivityLines);
  EXPECT_EQ(log->firstBlock().text(), line(lines - frmBuddyList::kActivityLines));
  // Trimming the log must leave no undo history behind.
  EXPECT_FALSE(log->isUndoAvailable());
}

TEST_F(BotWindowsTest, TheDebugSwitchShowsTheCommandLineWithoutItsPasswordAndTheScript) {
  struct Case {
    std::string commandLine;
    std::vector<std::string> boxes;
  };
  // The full path of the script that the debug box ends with.
  const std::string script = (program.path() / "vel5.bvp").string();
  const std::vector<Case> cases{
      {"-debug -pw:hidden -sp:vel5.bvp", {"-debug -pw:******** -sp:vel5.bvp\r\n\r\n" + script}},
      {"-sp:vel5.bvp -debug", {"-sp:vel5.bvp -debug\r\n\r\n" + script}},
      {"-pw:hidden -sp:vel5.bvp", {}},
  };
  program.write("vel5.bvp", "'Type=Brain\r\n'Name=Vel Five\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    ui.boxes.clear();
    auto app = start(c.commandLine);
    app->signOnWindow();
    EXPECT_EQ(boxTexts(), c.boxes);
  }
}

// "-warnlogger" loads the permanent ignore list of the current folder; without it nobody is ignored.
TEST_F(BotWindowsTest, TheWarnLoggerSwitchLoadsTheIgnoreFileOfTheCurrentFolder) {
  // The ignore file sits in a separate current folder, not the program folder. Its names carry
  // blanks and CRLFs.
  testing_support::TempDir current;
  current.write("VelIgnore.dat", " olduser \r\n spammer \r\n");
  testing_support::ScopedCurrentFolder inCurrent(current.path());
  for (const bool logger : {true, false}) {
    SCOPED_TRACE(logger);
    auto app = start(logger ? "-warnlogger -sp:vel5.bvp" : "-sp:vel5.bvp");
    app->signOnWindow();
    Warnings& warnings = app->bot().warnings();
    // The names are in the ignore list only when -warnlogger was given.
    EXPECT_EQ(warnings.ignoreList().find("olduser") != std::string::npos, logger) << warnings.ignoreList();
    EXPECT_EQ(warnings.ignoreList().find("spammer") != std::string::npos, logger) << warnings.ignoreList();
    // onMessage is false for an ignored sender, so "spammer" is refused only when the list was
    // loaded. An unlisted name passes either way.
    EXPECT_EQ(warnings.onMessage("spammer"), !logger);
    EXPECT_TRUE(warnings.onMessage("friend"));
  }
}

// The learning level the brain gets: "-ln:" over the stored setting, the setting over the default.
TEST_F(BotWindowsTest, GetRemainingSplitsSecondsIntoDaysHoursMinutesAndSeconds) {
  // GetRemaining fills four string fields: days, hours, minutes and seconds.
  auto app = start("");
  frmSignOn* window = app->signOnWindow();
  struct Case {
    int32_t seconds;
    std::vector<std::string> parts;
  };
  // For example, 3661 is 3600 + 60 + 1, giving 0 days, 1 hour, 1 minute and 1 second. 86400 is
  // exactly one day.
  for (const Case& c : {Case{0, {"0", "0", "0", "0"}}, Case{59, {"0", "0", "0", "59"}},
                        Case{3661, {"0", "1", "1", "1"}}, Case{86400, {"1", "0", "0", "0"}},
                        Case{2 * 86400 + 23 * 3600 + 59 * 60 + 58, {"2", "23", "59", "58"}}}) {
    window->GetRemaining(c.seconds);
    EXPECT_EQ((std::vector<std::string>{window->RemainingDays, window->RemainingHours,
                                        window->RemainingMinutes, window->RemainingSeconds}),
              c.parts)
        << c.seconds;
  }
}

TEST_F(BotWindowsTest, TheLearnSwitchOverridesTheStoredLearningLevel) {
  struct Case {
    const char* stored;  // "": none (an empty value reads as missing)
    const char* commandLine;
    const char* learn;
  };
  for (const Case& c : {Case{"26", "-ln:80 -sp:vel5.bvp", "80"}, Case{"26", "-sp:vel5.bvp", "26"},
                        Case{"", "-sp:vel5.bvp -ln:5", "5"}, Case{"", "-sp:vel5.bvp", "1"}}) {
    SCOPED_TRACE(c.commandLine);
    // Saving "" counts as no stored level, which is why the last row falls back to "1".
    settings::save("Learn", c.stored);
    auto app = start(c.commandLine);
    // The level reaches the bot's context when the bot window loads.
    app->loadBotWindow();
    EXPECT_EQ(app->bot().context().learn, c.learn);
  }
}

TEST_F(BotWindowsTest, ViewLogOpensTheConversationLogOnlyWhenThereIsOne) {
  auto app = start("-sp:vel5.bvp");
  frmOpt dialog(*app);
  // The path the dialog shows is the one the launcher must later receive.
  const std::string log = dialog.Text1->text().toStdString();
  dialog.Command3->click();
  // With no log file yet, a box explains this and the launcher is not called.
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"There is no conversation log to show yet."});
  EXPECT_TRUE(launcher.opened.empty());
  program.write("ChatLog.txt", "[9:41:00 AM] From alice: hi\r\n");
  ui.boxes.clear();
  dialog.Command3->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(launcher.opened, std::vector<std::string>{log});
  // Without a program for text files the user learns where the log is.
  launcher.opens = false;
  // If nothing opens text files, the box gives the log's full path instead.
  dialog.Command3->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "No program to show text files was found. The conversation log is " + log + "."});
  // A handler that is found but cannot run (a terminal program with no terminal) is told too.
  launcher.opens = true;
  // Here the opener starts but reports a failure later.
  launcher.openerFails = true;
  ui.boxes.clear();
  dialog.Command3->click();
  // At first nothing is shown, because the failure report is still queued. Processing events
  // delivers it, and the same path box appears.
  EXPECT_TRUE(ui.boxes.empty());
  QApplication::processEvents();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "No program to show text files was found. The conversation log is " + log + "."});
}

// On the first start (no brain chosen yet) the list shows the brain the assistant installed,
// which is the one a sign-on then runs.
TEST_F(BotWindowsTest, TheFirstStartChoosesTheInstalledBrain) {
  // aaa.bvp sorts before vel5.bvp, but the first start still picks vel5.bvp.
  program.write("aaa.bvp", "'Type=Brain\r\n'Name=First Found\r\n");
  program.write("vel5.bvp", "'Type=Brain\r\n'Name=Vel Five\r\n");
  {
    auto app = start("");
    EXPECT_EQ(app->signOnWindow()->Combo1->currentText(), "Vel Five");
    EXPECT_EQ(app->signOnWindow()->scriptPath(), (program.path() / "vel5.bvp").string());
    // Closing stores the chosen brain's file name, so the choice persists.
    app->signOnWindow()->Form_Unload();
  }
  EXPECT_EQ(settings::get("Script"), "vel5.bvp");
  // A brain chosen before stays chosen; so does the old default when it is there.
  settings::save("Script", "aaa.bvp");
  // The temporary app lives to the end of the full expression, so its window is valid while it is
  // read.
  EXPECT_EQ(start("")->signOnWindow()->Combo1->currentText(), "First Found");
  settings::save("Script", "");
  // With no stored choice, vel4.bvp wins over vel5.bvp once it is present.
  program.write("vel4.bvp", "'Type=Brain\r\n'Name=Vel Four\r\n");
  EXPECT_EQ(start("")->signOnWindow()->Combo1->currentText(), "Vel Four");
}

namespace {

// The bot signed on through its sign-on window to a TOC server of the test's own.
class SignedOnBotTest : public BotWindowsTest {
 protected:
  // The peer member already exists, so its port can go into the settings before any test starts an
  // app.
  void SetUp() override {
    program.write("vel5.bvp", "'Type=Brain\r\n'Name=Vel Five\r\n");
    settings::save("TocHost", "127.0.0.1");
    settings::save("TocPort", std::to_string(peer.port()));
  }
  // Signs on with the script the command line names; false when the server never saw it.
  bool signOn(const std::string& commandLine) {
    // Kept in a member so the app outlives this call and the test can keep using it.
    app = start(commandLine);
    frmSignOn* window = app->signOnWindow();
    window->txtSN->setText("My Bot");
    window->txtPassword->setText("secret");
    window->cmdSignOn->click();
    // Waits up to 10 seconds for both the server's sign-on and the bot window.
    return testing_support::waitFor([&] { return peer.signedOn() && app->buddyList(); }, 10000);
  }
  bool commandSent(const std::string& command) {
    return testing_support::waitFor([&] {
      // Looks for an exact match among every command the peer has received so far.
      const auto all = peer.commands();
      return std::find(all.begin(), all.end(), command) != all.end();
    });
  }

  testing_support::TocPeer peer;
  // Declared after peer, so the app is destroyed before the server is.
  std::unique_ptr<BotApp> app;
};

}  // namespace

// A script that is not in the program folder gives way to the first brain there, and the bot
// window says so.
TEST_F(SignedOnBotTest, AMissingScriptGivesWayToTheFirstBrainOfTheFolder) {
  // Only vel5.bvp is in the program folder, so it is the first brain and replaces the missing
  // script.
  ASSERT_TRUE(signOn("-sp:missing.bvp")) << testing::PrintToString(peer.commands());
  EXPECT_EQ(app->bot().context().scriptPath, (program.path() / "vel5.bvp").string());
  EXPECT_TRUE(app->buddyList()->rtfDebug->toPlainText().contains(
      "The brain script missing.bvp was not found, so the brain Vel Five (vel5.bvp) answers instead."))
      << app->buddyList()->rtfDebug->toPlainText().toStdString();
}

TEST_F(SignedOnBotTest, UnloadSelfClosesTheBotWindowAsTheUserDoes) {
  ASSERT_TRUE(signOn("-sp:vel5.bvp")) << testing::PrintToString(peer.commands());
  // Closing the window this way brings back the sign-on window, as the user's own close does.
  app->buddyList()->UnloadSelf();
  // The bot window goes away asynchronously, hence the wait.
  EXPECT_TRUE(testing_support::waitFor([&] { return app->buddyList() == nullptr; }));
  EXPECT_TRUE(app->signOnWindow()->isVisible());
}

TEST_F(SignedOnBotTest, SendImSendsTheTypedMessageToTheTypedScreenNameAndShowsIt) {
  ASSERT_TRUE(signOn("-sp:vel5.bvp")) << testing::PrintToString(peer.commands());
  EXPECT_EQ(app->bot().context().scriptPath, (program.path() / "vel5.bvp").string());
  frmBuddyList* window = app->buddyList();
  window->txtSN->setText("chatfan");
  window->txtMessage->setText("Hello (there) $friend");
  window->Command1->click();
  // The text is wrapped in <HTML> and quoted, with parentheses and dollar signs escaped by
  // backslashes. The log below shows it unescaped.
  EXPECT_TRUE(commandSent("toc_send_im chatfan \"<HTML>Hello \\(there\\) \\$friend</HTML>\""))
      << testing::PrintToString(peer.commands());
  EXPECT_TRUE(window->rtfDebug->toPlainText().contains("To chatfan: Hello (there) $friend"))
      << window->rtfDebug->toPlainText().toStdString();
}

// The activity log shows messages as their partner reads them (character references decoded), and
// the day each session began.
TEST_F(SignedOnBotTest, TheLogShowsTheSessionsDayAndDecodedText) {
  ASSERT_TRUE(signOn("-sp:vel5.bvp")) << testing::PrintToString(peer.commands());
  frmBuddyList* window = app->buddyList();
  // The tags and the named and decimal references are decoded. The hex reference, the unknown
  // entity and the bare ampersand stay as written.
  peer.sendInstantMessage("alice",
                          "<B>Tom &amp; Jerry &lt;3 &quot;caf&#233;&quot; &#x263A; &bogus; & more</B>");
  const QString incoming = "From alice: Tom & Jerry <3 \"caf\u00e9\" &#x263A; &bogus; & more";
  EXPECT_TRUE(testing_support::waitFor([&] { return window->rtfDebug->toPlainText().contains(incoming); }))
      << window->rtfDebug->toPlainText().toStdString();
  window->txtSN->setText("alice");
  // Outgoing text is decoded the same way: "&amp;" is shown as "&".
  window->txtMessage->setText("Fish &amp; chips");
  window->Command1->click();
  EXPECT_TRUE(window->rtfDebug->toPlainText().contains("To alice: Fish & chips"));
  // The log's first line names the day in the "Long Date" format, then the time.
  const std::string day = core::formatDate(aimbot::localNow(), "Long Date");
  EXPECT_TRUE(
      window->rtfDebug->toPlainText().startsWith(gui::toQString("Session started on " + day + " at ")))
      << window->rtfDebug->toPlainText().toStdString();
}
