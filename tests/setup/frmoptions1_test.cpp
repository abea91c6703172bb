// The options dialog through its real widgets: opening and filling from the settings and a program
// folder of descriptions, the pages and their timer, the switches that act at once, the choices,
// the buttons, Apply, OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <optional>

#include "base/Files.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "core/AssistantAgentPlugins.h"
#include "core/KeywordRecord.h"
#include "core/SettingsFiles.h"
#include "gui/Text.h"
#include "gui/WindowDirectory.h"
#include "organizer/forms/OrganizerWindows.h"
#include "platform/speech/TextToSpeech.h"
#include "platform/win/IniFile.h"
#include "platform/win/modRegistry.h"
#include "script/ScriptControl.h"
#include "setup/forms/ChoiceControls.h"
#include "setup/forms/UiOptionsHost.h"
#include "tests/setup/OptionsFixture.h"
#include "tests/support/ScopedCurrentFolder.h"

namespace {

using options_test::OptionsTest;

// Reads one value from the application's Config key in the registry, so a test can check what a
// switch's handler wrote there at once, before any Apply or OK.
std::string registryValue(const char* key) {
  return modRegistry::GetRegSetting(core::kRegistryApplication, "Config", key);
}

// Options set away from their defaults, together with a program folder holding two faces, two
// brains, two skins, a bare REX.HTR character file and two pictures. The tests below check each
// page against these values.
class FilledOptionsTest : public OptionsTest {
 protected:
  FilledOptionsTest() {
    core::Options& o = app.options;
    o.UsersName = "Ann";
    o.VelsName = "Vel";
    // Shown in Text4 as "3".
    o.ModemPort = 3;
    o.PopServer = "pop.example.net";
    o.PopUser = "ann";
    o.PopPass = "mail-secret";
    o.PopEnabled = true;
    o.myWebVelUser = "annweb";
    o.myWebVelPass = "web-secret";
    // Leaves chkInternet clear, so the web account name and Command12 start disabled.
    o.myWebVelEnabled = false;
    o.TheGreeting = "Hello there";
    // The chained assignment sets all six switches to true. The StartupAuto and ReadClipboard
    // handlers then write "TRUE" to the registry while the dialog fills.
    o.UpdateDB = o.SayDate = o.VulgarFilter = o.SREnabled = o.StartupAuto = o.ReadClipboard = true;
    // Slider2 shows 25, on its range of 0 to 50 with a page step of 5.
    o.LearnLevel = 25;
    // Matches the size button labelled "125%", Option[3].
    o.SkinSize = 1.25f;
    // The spaces and the lower case are on purpose. The dialog still selects the Vel row and
    // stores the face's own spelling, "VelFaceAsst.UVelFace". So the match trims and ignores case.
    o.FaceClass = " velfaceasst.uvelface ";
    // Matched without regard to case against vel5.bvp, and stored as "vel5.bvp".
    o.ScriptFile = "VEL5.BVP";
    o.SkinINI = "night.bvp";
    // A face description with its preview, start-up picture and background colour. Choosing it
    // copies these three into the options.
    program.write("vel.bvp",
                  "Type=Face\r\nName=Vel\r\nObject=VelFaceAsst.UVelFace\r\nPreview=vel.png\r\n"
                  "Startup=velstart.png\r\nBGColor=000064128\r\n");
    // The grid shows this face as "Merlin", without the " MSAgent Character" suffix. It has no
    // Preview line, so choosing it leaves FacePrvw empty.
    program.write("merlin.bvp",
                  "Type=Face\r\nName=Merlin MSAgent Character\r\nObject=Merlin\r\nAgentChar=True\r\n");
    // Brain descriptions keep their keys on lines that open with an apostrophe. The list reads
    // them from there.
    program.write("vel5.bvp", "'Type=Brain\r\n'Name=Default Brain\r\n'Language=VBScript\r\n");
    program.write("other.bvp", "'Type=Brain\r\n'Name=Other Brain\r\n'Language=VBScript\r\n");
    // SkinPic=DEFAULT makes the preview show the built-in skin picture from the resources, not a
    // file.
    program.write("default.bvp",
                  "Type=Skin\r\nName=Brivo Default\r\nAuthor=Brivo\r\nAbout=Built in\r\nSkinPic=DEFAULT\r\n");
    program.write("night.bvp",
                  "Type=Skin\r\nName=Night\r\nAuthor=Ann\r\nAbout=Dark\r\nSkinPic=night.png\r\n");
    // An empty file is enough for a character. It is listed as "Rex" with an "X" in column 1.
    // Choosing it sets FaceClass "REX.HTR" and FacePrvw "Rex.jpg".
    program.write("characters/REX.HTR", "");
    // Vel's preview, expected back unchanged at 60×60.
    picture("characters/vel.png", 60, 60);
    // The skin preview shows at 281×67: a third of 843×200, with 66.67 rounded to 67.
    picture("skins/night.png", 843, 200);
  }
};

// The dialog should open on the first tab (index 0) with every page filled from
// FilledOptionsTest's values. Choosing the current entries writes their canonical spellings back
// into the options.
TEST_F(FilledOptionsTest, OpeningFillsEveryPageFromTheSettings) {
  auto d = open();
  EXPECT_EQ(d->windowTitle(), "Brivo Vel Assistant Options");
  ASSERT_EQ(d->tbsOptions->count(), 7);
  EXPECT_EQ(d->tbsOptions->tabText(4), "Speech");
  EXPECT_EQ(d->tbsOptions->tabToolTip(2), "Choose a Character/Face for Vel");
  EXPECT_EQ(d->tbsOptions->currentIndex(), 0);
  // General
  EXPECT_EQ(d->Text1->text(), "Ann");
  EXPECT_EQ(d->Text2->text(), "Vel");
  EXPECT_EQ(d->Text4->text(), "3");
  EXPECT_FALSE(d->Check5->isChecked());
  EXPECT_TRUE(d->Check8->isChecked());
  EXPECT_FALSE(d->Check12->isChecked());
  EXPECT_TRUE(d->Option[3]->isChecked());
  EXPECT_EQ(d->Option[3]->text(), "125%");
  // Brain
  ASSERT_EQ(d->Combo1->model()->rowCount(), 2);
  EXPECT_EQ(d->Combo1->currentIndex().data().toString(), "Default Brain");
  EXPECT_EQ(app.options.ScriptName, "Default Brain");
  EXPECT_EQ(app.options.ScriptFile, "vel5.bvp");
  EXPECT_EQ(app.options.ScriptLanguage, "VBScript");
  EXPECT_EQ(d->Slider2->value(), 25);
  EXPECT_EQ(d->Slider2->maximum(), 50);
  EXPECT_EQ(d->Slider2->pageStep(), 5);
  EXPECT_TRUE(d->Check7->isChecked());
  // Character: sorted by name, the current face selected and taken over.
  ASSERT_EQ(d->gridChar->model()->rowCount(), 3);
  EXPECT_EQ(d->gridChar->model()->index(0, 0).data().toString(), "Merlin");
  EXPECT_EQ(d->gridChar->model()->index(1, 0).data().toString(), "Rex");
  EXPECT_EQ(d->gridChar->model()->index(1, 1).data().toString(), "X");
  EXPECT_EQ(d->gridChar->model()->index(2, 0).data().toString(), "Vel");
  EXPECT_EQ(d->gridChar->currentIndex().row(), 2);
  EXPECT_EQ(app.options.FaceClass, "VelFaceAsst.UVelFace");
  EXPECT_EQ(app.options.IntroBMP, "velstart.png");
  EXPECT_EQ(app.options.BGColor, "000064128");
  EXPECT_EQ(d->Picture1->pixmap().size(), QSize(60, 60));
  // Skin
  ASSERT_EQ(d->SkinList->model()->rowCount(), 2);
  EXPECT_EQ(d->SkinList->currentIndex().data().toString(), "Night");
  EXPECT_EQ(d->skinDesc->text(), "Description: Dark");
  EXPECT_EQ(d->skinAuth->text(), "Author: Ann");
  EXPECT_EQ(d->imgSkinPrev->size(), QSize(281, 67));
  // Speech
  EXPECT_FALSE(d->Check6->isChecked());
  EXPECT_TRUE(d->SR->isChecked());
  EXPECT_EQ(d->List1->model()->rowCount(), 0);
  // Internet
  EXPECT_EQ(d->Text5->text(), "pop.example.net");
  EXPECT_EQ(d->Text7->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d->WebPass->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(d->Check9->isChecked());
  EXPECT_FALSE(d->chkInternet->isChecked());
  EXPECT_FALSE(d->WebUser->isEnabled());
  EXPECT_FALSE(d->Command12->isEnabled());
  // Startup
  EXPECT_TRUE(d->StartupYes->isChecked());
  EXPECT_TRUE(d->Check1->isChecked());
  EXPECT_FALSE(d->Check2->isChecked());
  EXPECT_EQ(d->Text3->text(), "Hello there");
  EXPECT_TRUE(d->Check3->isChecked());
  EXPECT_FALSE(d->Check4->isChecked());
  // The fill ran the switches' handlers: the registry holds what they wrote again.
  EXPECT_EQ(registryValue("StartupAuto"), "TRUE");
  EXPECT_EQ(registryValue("ReadClipboard"), "TRUE");
  EXPECT_EQ(commands->calls, std::vector<std::string>{"<script>script_unload</script>"});
  EXPECT_TRUE(host->called("unloadCharWindow"));
}

// The agent character shipped in the characters folder, where the agent control loads it from, is
// described at start-up and offered on the Character page.
TEST_F(OptionsTest, TheShippedAgentCharacterIsOffered) {
  // The whole characters folder from the assets, the agent file included, goes into the program
  // folder.
  std::filesystem::copy(std::filesystem::path(VEL_SOURCE_DIR) / "assets" / "characters",
                        program / "characters", std::filesystem::copy_options::recursive);
  {
    // MakeAgentPlugins runs with the program folder as the current folder. The scoped object
    // restores the previous folder when the block ends.
    testing_support::ScopedCurrentFolder inProgram(program.path());
    Assistant::MakeAgentPlugins();
  }
  auto d = open();
  std::vector<std::string> names;
  for (int row = 0; row < d->gridChar->model()->rowCount(); ++row)
    names.push_back(d->gridChar->model()->index(row, 0).data().toString().toStdString());
  // The agent's row is looked up by name, not by position, so other characters from the assets may
  // sort around it.
  const auto pico = std::find(names.begin(), names.end(), "Pico");
  ASSERT_NE(pico, names.end()) << vel::join(names, ", ");
  const int row = int(pico - names.begin());
  EXPECT_EQ(d->gridChar->model()->index(row, 2).data().toString(), "X");  // detachable
  d->gridChar->selectRow(row);
  EXPECT_EQ(app.options.FaceClass, "Pico");
  EXPECT_TRUE(app.options.AgentChar);
}

// With no descriptions in the folder the three lists stay empty, and the stored face, brain and
// skin are kept as they are. The size is a different case. 0.9 matches no size button, so
// Option[7] ends up checked, and its handler sets SkinSize to 10.0.
TEST_F(OptionsTest, AnEmptyFolderLeavesTheChoicesAlone) {
  app.options.FaceClass = "Keep.Face";
  app.options.ScriptFile = "keep.bvp";
  app.options.SkinINI = "keep.bvp";
  app.options.SkinSize = 0.9f;
  auto d = open();
  EXPECT_EQ(d->gridChar->model()->rowCount(), 0);
  EXPECT_EQ(d->Combo1->model()->rowCount(), 0);
  EXPECT_EQ(d->SkinList->model()->rowCount(), 0);
  EXPECT_EQ(app.options.FaceClass, "Keep.Face");
  EXPECT_EQ(app.options.ScriptFile, "keep.bvp");
  EXPECT_EQ(app.options.SkinINI, "keep.bvp");
  EXPECT_TRUE(d->Option[7]->isChecked());
  EXPECT_FLOAT_EQ(app.options.SkinSize, 10.0f);
}

// 300 skins, s1001.bvp to s1300.bvp, plus a link whose target does not exist. The brain file after
// it must still be listed, and no message box may appear.
TEST_F(OptionsTest, ListsThreeHundredSkinsAndSkipsAnUnreadableDescription) {
  for (int i = 1; i <= 300; ++i)
    program.write("s" + std::to_string(1000 + i) + ".bvp",
                  "Type=Skin\r\nName=Skin " + std::to_string(i) + "\r\n");
  std::filesystem::create_symlink(program / "missing", program / "broken.bvp");
  program.write("z.bvp", "'Type=Brain\r\n'Name=After the broken one\r\n");
  // Upper case on purpose. The match ignores case, selects the last row (299) and stores the
  // file's own spelling "s1300.bvp".
  app.options.SkinINI = "S1300.BVP";
  auto d = open();
  ASSERT_EQ(d->SkinList->model()->rowCount(), 300);
  EXPECT_EQ(d->SkinList->currentIndex().row(), 299);
  EXPECT_EQ(app.options.SkinINI, "s1300.bvp");
  ASSERT_EQ(d->Combo1->model()->rowCount(), 1);
  EXPECT_EQ(d->Combo1->model()->index(0, 0).data().toString(), "After the broken one");
  EXPECT_TRUE(ui->boxes.empty());
}

// The last field of each engine entry differs: 64 for Mary, 0 for English. Only English gets the
// "(NO 2D Lip Sync)" mark. The list is sorted by name, and the engine in use, "english", is
// matched without regard to case. Selecting it stops playback and sets the listed spelling
// "English".
TEST_F(OptionsTest, VoiceListMarksLipSyncAndSelectsTheEngineInUse) {
  options_test::EngineList tts;
  tts.engines = {{"Mary", "", "Speech 4", "", "", "", 4, 64},
                 {"English", "", "eSpeak NG", "", "", "", 16, 0}};
  tts.engine = "english";
  host->tts = &tts;
  // With this flag set the dialog opens on the Speech tab (index 4). Cancel clears the flag again.
  app.shared.OptionsOnSpeechPage = true;
  auto d = open();
  ASSERT_EQ(d->List1->model()->rowCount(), 2);
  EXPECT_EQ(d->List1->model()->index(0, 0).data().toString(), "English (NO 2D Lip Sync)");
  EXPECT_EQ(d->List1->model()->index(1, 0).data().toString(), "Mary");
  EXPECT_EQ(d->List1->currentIndex().row(), 0);
  EXPECT_EQ(tts.calls, (std::vector<std::string>{"StopPlayback", "engine English"}));
  EXPECT_EQ(d->tbsOptions->currentIndex(), 4);
  EXPECT_TRUE(d->PicOptions[4]->isVisible());
  click(*d, d->cmdCancel);
  EXPECT_FALSE(app.shared.OptionsOnSpeechPage);
}

// The program's own control over espeak-ng: its voices raise the word and audio events that move
// the faces' mouths, so none is listed as lacking lip sync.
TEST_F(OptionsTest, VoiceListOfTheRealEngineTellsEveryVoiceSyncsTheMouth) {
  // Runs against the real speech engine, so the test needs more than ten installed voices. It
  // checks that every row is a real engine name, carries no lip-sync mark, and is in order
  // ignoring case. The selected row must be the engine in use.
  speech::TextToSpeech tts;
  host->tts = &tts;
  app.shared.OptionsOnSpeechPage = true;
  auto d = open();
  const int rows = d->List1->model()->rowCount();
  ASSERT_GT(rows, 10);
  ASSERT_EQ(rows, tts.GetResourceCount(speech::CSREngine));
  std::vector<std::string> engines;
  for (int i = 0; i < rows; ++i) engines.push_back(tts.GetResource(speech::CSREngine, i).Engine);
  for (int i = 0; i < rows; ++i) {
    const QString item = d->List1->model()->index(i, 0).data().toString();
    EXPECT_FALSE(item.contains("Lip Sync")) << item.toStdString();
    EXPECT_NE(std::find(engines.begin(), engines.end(), gui::fromQString(item)), engines.end());
    if (i > 0)
      EXPECT_LE(
          QString::compare(d->List1->model()->index(i - 1, 0).data().toString(), item, Qt::CaseInsensitive),
          0)
          << "not in the order of the names shown: " << item.toStdString();
  }
  ASSERT_GE(d->List1->currentIndex().row(), 0);
  EXPECT_EQ(gui::fromQString(d->List1->currentIndex().data().toString()),
            tts.GetStringProperty(speech::CSPEngine));
}

// The voices are listed by the names shown, whatever order the engine keeps them in (by language
// code here), and the voice in use is selected where it stands.
TEST_F(OptionsTest, VoicesAreListedByTheNameShown) {
  // The names are fed in a different order from the sorted one. Sorted without regard to case,
  // "afrikaans" comes first and "Czech" lands in row 5. Selecting the engine in use leaves it at
  // "Czech".
  options_test::EngineList tts;
  for (const char* name :
       {"Catalan", "Cherokee", "Chinese (Mandarin)", "Czech", "Chuvash", "Welsh", "afrikaans"})
    tts.engines.push_back({name, "", "eSpeak NG", "", "", "", 4, 64});
  tts.engine = "Czech";
  host->tts = &tts;
  app.shared.OptionsOnSpeechPage = true;
  auto d = open();
  std::vector<std::string> shown;
  for (int i = 0; i < d->List1->model()->rowCount(); ++i)
    shown.push_back(gui::fromQString(d->List1->model()->index(i, 0).data().toString()));
  EXPECT_EQ(shown, (std::vector<std::string>{"afrikaans", "Catalan", "Cherokee", "Chinese (Mandarin)",
                                             "Chuvash", "Czech", "Welsh"}));
  EXPECT_EQ(d->List1->currentIndex().row(), 5);
  EXPECT_EQ(tts.engine, "Czech");
}

// One click on another voice selects it at once: the engine changes after the click, with the
// clicked voice already shown selected while the change waits on the engine.
TEST_F(OptionsTest, OneClickOnAnotherVoiceSelectsAndChoosesIt) {
  options_test::EngineList tts;
  for (const char* name : {"Anna", "Bert", "Carl"})
    tts.engines.push_back({name, "", "eSpeak NG", "", "", "", 4, 64});
  tts.engine = "Anna";
  host->tts = &tts;
  app.options.MSVoice = true;  // the list takes clicks while the assistant speaks
  app.shared.OptionsOnSpeechPage = true;
  auto d = open();
  ASSERT_EQ(d->List1->currentIndex().row(), 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  tts.calls.clear();
  bool selectedWhileChoosing = false;
  // Runs when the engine is told to stop playback, which comes before the engine change. It
  // records whether Carl's row already showed as selected at that moment.
  tts.onStop = [&] { selectedWhileChoosing = d->List1->selectionModel()->isRowSelected(2, QModelIndex()); };
  const QRect carl = d->List1->visualRect(d->List1->model()->index(2, 0));
  QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {}, carl.center());
  EXPECT_TRUE(d->List1->selectionModel()->isRowSelected(2, QModelIndex()));
  // The engine change happens after the click returns. The wait ends once Carl is set and the
  // hourglass is gone, or after 20 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tts.engine == "Carl" && !setup::hourglassShown(); }, 20000));
  EXPECT_TRUE(selectedWhileChoosing) << "the voice was chosen before the list showed it selected";
  EXPECT_EQ(tts.calls, (std::vector<std::string>{"StopPlayback", "engine Carl"}));
}

// Showing the dialog does not wait for the voice in use to be chosen (its handler waits on the
// engine): the dialog is filled and on the screen first, the voice list right after.
TEST_F(OptionsTest, TheDialogShowsBeforeTheVoiceListIsFilled) {
  // The dialog is built and shown directly here, not through open(). Right after show the voice
  // list is empty and the engine has had no calls. fillLater then fills the list, selects the
  // engine in use and sets it.
  options_test::EngineList tts;
  tts.engines = {{"English", "", "eSpeak NG", "", "", "", 4, 192}};
  tts.engine = "English";
  host->tts = &tts;
  app.options.UsersName = "Ann";
  frmOptions1 d(app, host);
  d.show();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Text1->text(), "Ann");
  EXPECT_EQ(d.List1->model()->rowCount(), 0);
  EXPECT_TRUE(tts.calls.empty());
  fillLater(d);
  EXPECT_EQ(d.List1->model()->rowCount(), 1);
  EXPECT_EQ(d.List1->currentIndex().row(), 0);
  EXPECT_EQ(tts.calls, (std::vector<std::string>{"StopPlayback", "engine English"}));
}

// In any font the dialog is as large as its largest page needs and stays so: no page is cut off,
// no control stands outside the dialog, and the window cannot be resized (a window manager then
// draws no resize handle along its bottom).
TEST_F(OptionsTest, EveryPageFitsTheFontAndTheSizeStays) {
  // Checked at 9 and at 13 points. Equal minimum and maximum sizes mean the dialog cannot be
  // resized.
  for (const int points : {9, 13}) {
    SCOPED_TRACE(points);
    QFont font = QApplication::font();
    font.setPointSize(points);
    frmOptions1 d(app, host);
    d.setFont(font);
    d.show();
    fillLater(d);
    const QSize size = d.size();
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    for (int tab = 0; tab < 7; ++tab) {
      d.tbsOptions->setCurrentIndex(tab);
      // Timer1_Timer is what shows the chosen tab's page. processEvents lets the layout settle
      // before the sizes are read.
      d.Timer1_Timer();
      QCoreApplication::processEvents();
      EXPECT_EQ(d.size(), size) << tab;
      QWidget* page = d.PicOptions[static_cast<size_t>(tab)];
      EXPECT_GE(page->width(), page->minimumSizeHint().width()) << tab;
      EXPECT_GE(page->height(), page->minimumSizeHint().height()) << tab;
      // Every visible child that is not a window of its own must lie inside the dialog's
      // rectangle.
      for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const QRect place(w->mapTo(&d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d.rect().contains(place)) << tab << " " << w->objectName().toStdString();
      }
    }
  }
}

// Only the chosen tab's page is shown. With speech output off (Check6 clear), List1 and the test
// button are disabled. Recognition on (SR) enables Command10, Command8 and Command14, and turning
// it off disables Command10 again. The test sets Command9 disabled and Command7 enabled by hand,
// and the timer leaves them that way.
TEST_F(OptionsTest, TheTimerShowsTheTabsPageAndFollowsTheSwitches) {
  auto d = open();
  d->tbsOptions->setCurrentIndex(4);
  d->Timer1_Timer();
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(d->PicOptions[i]->isVisible(), i == 4) << i;
  d->Check6->setChecked(false);
  d->SR->setChecked(true);
  d->Command9->setEnabled(false);
  d->Command7->setEnabled(true);
  d->Timer1_Timer();
  EXPECT_FALSE(d->List1->isEnabled());
  EXPECT_FALSE(d->Command6->isEnabled());
  EXPECT_FALSE(d->Command9->isEnabled());
  EXPECT_TRUE(d->Command7->isEnabled());
  EXPECT_TRUE(d->Command10->isEnabled() && d->Command8->isEnabled() && d->Command14->isEnabled());
  d->SR->setChecked(false);
  d->Timer1_Timer();
  EXPECT_FALSE(d->Command10->isEnabled());
}

// "Pronounciation" and "Advanced/About" open the voice engine's own dialogs, and are offered only
// where the engine has them.
TEST_F(OptionsTest, TheVoiceEnginesDialogsAreOfferedOnlyWhereItHasThem) {
  options_test::EngineList engine;
  host->tts = &engine;
  // A fresh dialog for each case: the engine without its own dialogs, then with them. The two
  // buttons must follow that flag, and in the second case they open dialog 1 and dialog 2.
  for (const bool dialogs : {false, true}) {
    engine.dialogs = dialogs;
    engine.calls.clear();
    auto d = open();
    d->tbsOptions->setCurrentIndex(4);
    d->Timer1_Timer();
    EXPECT_EQ(d->Command9->isEnabled(), dialogs);
    EXPECT_EQ(d->Command7->isEnabled(), dialogs);
    if (!dialogs) continue;
    click(*d, d->Command9);
    click(*d, d->Command7);
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"dialog 1", "dialog 2"}));
  }
}

// Starting on the last tab, 6: a plain Tab and Ctrl+Shift+Backtab both leave the tab at 6.
// Ctrl+Tab wraps to 0, and a second Ctrl+Tab goes to 1. Each key goes to the focused widget, or to
// the dialog when nothing has focus.
TEST_F(OptionsTest, CtrlTabMovesToTheNextTabAndWraps) {
  auto d = open();
  d->tbsOptions->setCurrentIndex(6);
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int tab;
  };
  const Press presses[] = {{Qt::Key_Tab, Qt::NoModifier, 6},
                           {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 6},
                           {Qt::Key_Tab, Qt::ControlModifier, 0},
                           {Qt::Key_Tab, Qt::ControlModifier, 1}};
  for (const Press& p : presses) {
    QKeyEvent key(QEvent::KeyPress, p.key, p.modifiers);
    QApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d.get(), &key);
    EXPECT_EQ(d->tbsOptions->currentIndex(), p.tab);
  }
}

TEST_F(FilledOptionsTest, SwitchesActAtOnceAndCancelKeepsThemWithoutWriting) {
  auto d = open();
  host->calls.clear();
  // Selecting a tab and running the timer shows that page, so its controls are visible for the
  // clicks that follow.
  auto page = [&](int tab) {
    d->tbsOptions->setCurrentIndex(tab);
    d->Timer1_Timer();
  };
  // Each click on Check8 writes ReadClipboard to the registry at once: FALSE, then TRUE again.
  click(*d, d->Check8);
  EXPECT_EQ(registryValue("ReadClipboard"), "FALSE");
  click(*d, d->Check8);
  EXPECT_EQ(registryValue("ReadClipboard"), "TRUE");
  click(*d, d->Check12);
  EXPECT_EQ(registryValue("ReadDialog"), "TRUE");
  EXPECT_TRUE(app.options.ReadDialog);
  page(4);
  // Two clicks on the speech output switch leave the host calls Unload, Load, Unload, and MSVoice
  // false.
  click(*d, d->Check6);
  click(*d, d->Check6);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"UnloadSynthesis", "LoadSynthesis", "UnloadSynthesis"}));
  EXPECT_FALSE(app.options.MSVoice);
  page(5);
  click(*d, d->chkInternet);
  EXPECT_TRUE(d->WebUser->isEnabled() && d->WebPass->isEnabled() && d->Command12->isEnabled() &&
              d->Command13->isEnabled());
  page(4);
  click(*d, d->SR);
  EXPECT_FALSE(app.options.SREnabled);
  page(6);
  click(*d, d->StartupNo);
  EXPECT_EQ(registryValue("StartupAuto"), "FALSE");
  page(0);
  // Option[7] sets the size to 10.0 and Option[4] to 1.5. Cancel keeps 1.5 in force.
  click(*d, d->Option[7]);
  EXPECT_FLOAT_EQ(app.options.SkinSize, 10.0f);
  click(*d, d->Option[4]);
  EXPECT_FLOAT_EQ(app.options.SkinSize, 1.5f);
  // Cancel writes no settings file, keeps what the switches already did, and reloads the script.
  click(*d, d->cmdCancel);
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(std::filesystem::exists(iniPath()));
  EXPECT_FLOAT_EQ(app.options.SkinSize, 1.5f);
  EXPECT_EQ(registryValue("StartupAuto"), "FALSE");
  EXPECT_EQ(commands->calls.back(), "<script>script_load</script>");
}

TEST_F(FilledOptionsTest, ChoicesTakeEffectAtOnce) {
  auto d = open();
  // Merlin has no preview, and at this point there is no nopreview.jpg. So the picture shown stays
  // Vel's 60×60.
  d->gridChar->selectRow(0);
  EXPECT_EQ(app.options.FaceClass, "Merlin");
  EXPECT_TRUE(app.options.AgentChar);
  EXPECT_EQ(app.options.FacePrvw, "");
  EXPECT_EQ(d->Picture1->pixmap().size(), QSize(60, 60));  // no picture, no fallback: the last stays
  // Once nopreview.jpg exists, choosing Rex, whose Rex.jpg is missing, shows that 30×30 picture
  // instead.
  picture("characters/nopreview.jpg", 30, 30);
  d->gridChar->selectRow(1);
  EXPECT_EQ(app.options.FaceClass, "REX.HTR");
  EXPECT_EQ(app.options.FacePrvw, "Rex.jpg");
  EXPECT_EQ(d->Picture1->pixmap().size(), QSize(30, 30));
  // Row 0 is the other brain, so the choice changes both ScriptName and ScriptFile.
  d->Combo1->setCurrentIndex(d->Combo1->model()->index(0, 0));
  EXPECT_EQ(app.options.ScriptName, "Other Brain");
  EXPECT_EQ(app.options.ScriptFile, "other.bvp");
  d->SkinList->setCurrentIndex(d->SkinList->model()->index(0, 0));
  EXPECT_EQ(app.options.SkinINI, "default.bvp");
  EXPECT_EQ(d->imgSkinPrev->pixmap().toImage(), QPixmap(":/frmDefaultSkin/imgSkin.png").toImage());
}

// Form_Activate does not fill the controls from the settings again. A typed name and a ticked box
// survive reactivation.
TEST_F(FilledOptionsTest, ReactivationKeepsWhatWasTyped) {
  auto d = open();
  d->Text1->setText("Typed");
  d->Check5->setChecked(true);
  d->Form_Activate();
  EXPECT_EQ(d->Text1->text(), "Typed");
  EXPECT_TRUE(d->Check5->isChecked());
}

// Apply writes the settings file and keeps the dialog open. OK, after the file is deleted, writes
// the same content again.
TEST_F(FilledOptionsTest, ApplyAndOkWriteTheSameKeys) {
  auto d = open();
  d->Text2->setText("Vel");
  d->Text4->setText("3b");
  d->Check5->setChecked(true);
  click(*d, d->cmdApply);
  EXPECT_TRUE(d->isVisible());
  const std::string applied = readIni();
  const win::IniFile ini = win::IniFile::parse(applied);
  size_t keys = 0;
  for (const std::string& line : ini.lines()) keys += line.find('=') != std::string::npos ? 1 : 0;
  // The written file holds 33 lines with a key.
  EXPECT_EQ(keys, 33u);
  // The port is written as typed, "3b", not as a number.
  EXPECT_EQ(ini.value(core::kSettingsSection, "ModemPort").value_or("?"), "3b");  // as typed; read back as 3
  EXPECT_EQ(ini.value(core::kSettingsSection, "AlwaysOnTop").value_or("?"), "TRUE");
  EXPECT_EQ(ini.value(core::kSettingsSection, "ScriptFile").value_or("?"), "vel5.bvp");
  EXPECT_EQ(ini.value(core::kSettingsSection, "SkinINI").value_or("?"), "night.bvp");
  // POP password is written empty though the options hold a value.
  EXPECT_EQ(ini.value(core::kSettingsSection, "PopPass").value_or("?"), "");
  EXPECT_TRUE(app.options.AlwaysOnTop);
  std::filesystem::remove(iniPath());
  click(*d, d->cmdOK);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(readIni(), applied);
}

// The plain-login box lives on the Internet page (index 5) and starts clear. OK writes TRUE and
// then FALSE, and each time a fresh dialog shows the stored value.
TEST_F(FilledOptionsTest, PlainLoginBoxIsClearByDefaultAndRoundTripsThroughTheSettings) {
  auto d = open();
  EXPECT_FALSE(d->chkPlainLogin->isChecked());
  EXPECT_TRUE(d->chkPlainLogin->toolTip().contains("unencrypted"));
  EXPECT_TRUE(d->PicOptions[5]->isAncestorOf(d->chkPlainLogin));
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    if (d->chkPlainLogin->isChecked() != allowed) click(*d, d->chkPlainLogin);
    click(*d, d->cmdOK);
    EXPECT_EQ(win::IniFile::parse(readIni()).value(core::kSettingsSection, "PopPlainLogin").value_or("?"),
              allowed ? "TRUE" : "FALSE");
    EXPECT_EQ(app.options.PopPlainLogin, allowed);
    // The earlier dialog is released here and replaced by a new one.
    d = open();  // a fresh dialog shows what was stored
    EXPECT_EQ(d->chkPlainLogin->isChecked(), allowed);
  }
}

TEST_F(FilledOptionsTest, AFailedWriteKeepsTheDialogOpenWithTheUsersValues) {
  // A folder at the settings file's path makes the write fail. The dialog stays open, the typed
  // name is kept, and a message says the settings could not be saved.
  std::filesystem::create_directories(iniPath());  // a folder where the settings file belongs
  auto d = open();
  d->Text1->setText("Kept");
  click(*d, d->cmdOK);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->Text1->text(), "Kept");
  ASSERT_FALSE(ui->boxes.empty());
  EXPECT_NE(ui->boxes[0].text.find("could not be saved"), std::string::npos);
}

// A voice, a character and a brain chosen in the lists stay in force by every way of closing the
// dialog without storing them (Cancel, Escape, the window's close button, Load User...), also when
// Cancel comes right after the voice's click, before the choice has begun; and the settings file
// stays unwritten; Apply stores them.
TEST_F(FilledOptionsTest, ChoicesInTheListsStayInForceWhenTheDialogClosesWithoutStoring) {
  // One way of closing the dialog. stored tells whether the settings file must exist afterwards.
  // rightAfterTheVoice skips waiting for the voice change before closing.
  struct Way {
    const char* name;
    std::function<void(frmOptions1&)> close;
    bool stored;                // the settings file was written
    bool rightAfterTheVoice{};  // closed with no events run since the voice was clicked
  };
  const Way ways[] = {
      {"Cancel", [](frmOptions1& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }, false},
      {"Escape",
       [](frmOptions1& d) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(d.focusWidget() ? d.focusWidget() : &d, &escape);
       },
       false},
      {"close button", [](frmOptions1& d) { d.close(); }, false},
      {"Load User...", [](frmOptions1& d) { click(d, d.Command11); }, false},
      {"Apply, then Cancel",
       [](frmOptions1& d) {
         QTest::mouseClick(d.cmdApply, Qt::LeftButton);
         QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
       },
       true},
      {"Cancel right after the voice's click",
       [](frmOptions1& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }, false, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each pass starts from no settings file and the same face and brain, with a new engine list.
    std::filesystem::remove(iniPath());
    app.options.FaceClass = "VelFaceAsst.UVelFace";
    app.options.ScriptFile = "vel5.bvp";
    options_test::EngineList tts;
    for (const char* name : {"Anna", "Bert", "Carl"})
      tts.engines.push_back({name, "", "eSpeak NG", "", "", "", 4, 64});
    tts.engine = "Anna";
    host->tts = &tts;
    app.options.MSVoice = true;
    app.shared.OptionsOnSpeechPage = true;
    auto d = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    // Row 0 is Merlin in both lists, so afterwards the face is Merlin and the brain other.bvp.
    d->gridChar->selectRow(0);
    d->Combo1->setCurrentIndex(d->Combo1->model()->index(0, 0));
    QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {},
                      d->List1->visualRect(d->List1->model()->index(2, 0)).center());
    // Only the last way closes before the voice change has begun. The wait after closing then
    // proves the change still happens.
    if (!way.rightAfterTheVoice)
      ASSERT_TRUE(QTest::qWaitFor([&] { return tts.engine == "Carl" && !setup::hourglassShown(); }, 20000));
    way.close(*d);
    EXPECT_FALSE(d->isVisible());
    // A choice that had not begun when the dialog closed is made afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tts.engine == "Carl"; }, 20000))
        << "the voice is " << tts.engine;
    EXPECT_FALSE(setup::hourglassShown());
    EXPECT_EQ(app.options.FaceClass, "Merlin");
    EXPECT_EQ(app.options.ScriptFile, "other.bvp");
    EXPECT_EQ(std::filesystem::exists(iniPath()), way.stored);
    // The engine list is local to the loop pass and ends with it. The host's pointer to it is
    // cleared first.
    host->tts = nullptr;
  }
}

// Closed while a voice it chose waits on the engine, the dialog still sets that voice: the choice
// was made before the dialog closed.
TEST_F(OptionsTest, AVoiceChosenAsTheDialogClosesIsStillSet) {
  options_test::EngineList tts;
  for (const char* name : {"Anna", "Bert"}) tts.engines.push_back({name, "", "eSpeak NG", "", "", "", 4, 64});
  tts.engine = "Anna";
  host->tts = &tts;
  app.options.MSVoice = true;
  app.shared.OptionsOnSpeechPage = true;
  auto d = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  // Clicks Cancel while the engine is being stopped for the new voice. The visibility check keeps
  // a later stop from clicking again on a closed dialog.
  tts.onStop = [&] {
    if (d->isVisible()) d->cmdCancel->click();
  };
  QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {},
                    d->List1->visualRect(d->List1->model()->index(1, 0)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !setup::hourglassShown(); }, 20000));
  EXPECT_FALSE(d->isVisible());
  // The voice chosen while the dialog closed is set anyway, and nothing is written.
  EXPECT_EQ(tts.engine, "Bert");
  EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

// Escape should act like Cancel: the dialog hides, the Speech page flag clears, and the script
// unloaded at opening is loaded again.
TEST_F(OptionsTest, EscapeUnloadsLikeCancel) {
  app.shared.OptionsOnSpeechPage = true;
  auto d = open();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d.get(), &escape);
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(app.shared.OptionsOnSpeechPage);
  EXPECT_EQ(commands->calls,
            (std::vector<std::string>{"<script>script_unload</script>", "<script>script_load</script>"}));
}

// The program's own host closes the character window through the character-window service, so that
// the window's unload runs and it is released: when the dialog becomes active and again when it
// closes.
TEST_F(OptionsTest, TheProgramsHostClosesTheCharacterWindowThroughItsService) {
  // Counts the close requests that reach the character window service.
  struct CharWindow : core::CharacterWindow {
    void close() override { ++closes; }
    int closes = 0;
  };
  auto charWindow = std::make_shared<CharWindow>();
  app.services.charWindow = charWindow;
  // Uses the program's real host, not the recording one, so the close goes through
  // app.services.charWindow.
  frmOptions1 dialog(app, std::make_shared<setup::UiOptionsHost>(app));
  dialog.show();
  dialog.Form_Activate();
  const int onActivation = charWindow->closes;
  // Showing and activating may close the window more than once. Cancel adds exactly one more
  // close.
  EXPECT_GE(onActivation, 1);
  dialog.cmdCancel->click();
  EXPECT_EQ(charWindow->closes, onActivation + 1);
  EXPECT_EQ(commands->calls.back(), "<script>script_load</script>");
}

TEST_F(OptionsTest, ModemPortBoxChecksItsNumberWhenLeft) {
  auto d = open();
  // Pairs of text typed and text left after focus leaves the box. "9" and "abc" become "0"; "3b"
  // and " 2.5" stay as typed.
  const std::pair<const char*, const char*> cases[] = {
      {"9", "0"}, {"3b", "3b"}, {"abc", "0"}, {" 2.5", " 2.5"}};
  for (const auto& [typed, kept] : cases) {
    d->Text4->setText(typed);
    // The check runs on focus-out, so the event is sent directly and no real focus change is
    // needed.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(d->Text4, &out);
    EXPECT_EQ(d->Text4->text(), kept);
  }
}

TEST_F(OptionsTest, ButtonsOpenTheirWindowsAndPages) {
  // Both switches are on, so the web account buttons and the recognition buttons can be clicked.
  app.options.myWebVelEnabled = app.options.SREnabled = true;
  auto d = open();
  host->calls.clear();
  click(*d, d->Command2);
  click(*d, d->Command4);
  click(*d, d->Command13);
  click(*d, d->Command5);
  click(*d, d->Command10);
  click(*d, d->Command8);
  click(*d, d->Command14);
  EXPECT_EQ(ui->windows, std::vector<std::string>{vel::window::kFrmVelCal});
  // The two links are raised with their own text, as a click on them would do. Their addresses
  // join the account page opened by Command13 in the recorded programs.
  emit d->Label19->linkActivated(d->Label19->text());
  emit d->Label9->linkActivated(d->Label9->text());
  EXPECT_EQ(skills->programs, (std::vector<std::string>{"https://velasst.org/mywebvel/newaccount.html",
                                                        "https://velasst.org/assistant/plugins.html",
                                                        "https://velasst.org/assistant/skins.html"}));
  // The host calls in the order of the clicks. The start-up window is unloaded before and after it
  // is shown modally, and the recognition setup unloads the character window.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"launchBrainEditor", "unloadWindow frmStartUp",
                                                   "showModal frmStartUp", "unloadWindow frmStartUp",
                                                   "chooseRecognitionEngine", "SetupRec", "unloadCharWindow",
                                                   "showRecognitionDialog 3", "showRecognitionDialog 4"}));
  // Load User... hides the dialog and opens the user window last.
  click(*d, d->Command11);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(ui->windows.back(), vel::window::kFrmUser);
}

// The button opens the editor on the user's phone book: a template only where there is no record,
// the entries already there untouched, and the dial skill's name list left alone.
TEST_F(OptionsTest, PhoneBookButtonOpensTheEditorOnTheUsersPhoneBook) {
  // One of the user's phone book records, in the quoted, comma-separated form the keyword reader
  // reads.
  const std::string ann =
      "\"ANN\",\"mobile\",\"\",\"Ann's mobile\",\"5550100\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n";
  const std::string dialList = "\"Bob\",\"555 0199\"\r\n";
  struct Case {
    const char* what;
    // Missing optional means the file is absent before the click. An empty string means the file
    // exists but is empty.
    std::optional<std::string> userPhone, dialList;  // the files before the click; none: missing
    std::string shownName;                           // the name the editor shows
  };
  const Case cases[] = {
      {"no phone book at all", std::nullopt, std::nullopt, "Enter a person's name here"},
      {"an empty phone book", std::string(), dialList, "Enter a person's name here"},
      {"the user's entries", ann, dialList, "ANN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with neither file and writes only the ones the case gives.
    for (const char* name : {"userphone.dat", "phonebook.dat"}) std::filesystem::remove(program / name);
    if (c.userPhone) program.write("userphone.dat", *c.userPhone);
    if (c.dialList) program.write("phonebook.dat", *c.dialList);
    ui->windows.clear();
    auto d = open();
    click(*d, d->Command3);
    ASSERT_EQ(ui->windows, std::vector<std::string>{vel::window::kFrmEditPhone});
    // Existing entries are not rewritten. The dial list is neither created nor changed.
    if (c.userPhone && !c.userPhone->empty()) EXPECT_EQ(program.read("userphone.dat"), *c.userPhone);
    EXPECT_EQ(std::filesystem::exists(program / "phonebook.dat"), c.dialList.has_value());
    if (c.dialList) EXPECT_EQ(program.read("phonebook.dat"), *c.dialList);
    // The window the program shows under that name opens on the same file.
    gui::WindowDirectory windows;
    addOrganizerWindows(windows);
    std::unique_ptr<QWidget> editor = windows.create(vel::window::kFrmEditPhone, gui::WindowContext{app});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLineEdit*>("Text1")->text().toStdString(), c.shownName);
    EXPECT_EQ(editor->findChild<QLabel*>("Label1")->text(), "1");
    EXPECT_EQ(core::KeywordRecord::readFile(program / "userphone.dat").size(), 1u);
  }
}

// The web account button checks the name and password before opening a page. rfind with position 0
// tests that the message starts with the given text.
TEST_F(OptionsTest, SetupAccountNeedsANameOrPasswordAndNeverPutsThemInTheAddress) {
  auto d = open();
  click(*d, d->chkInternet);
  // A name of "ab" with spaces around it is refused with the account message, and no page opens.
  d->WebUser->setText(" ab ");
  click(*d, d->Command12);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text.rfind("You must first create an account.", 0), 0u);
  EXPECT_TRUE(skills->programs.empty());
  d->WebUser->setText("annweb");
  // With a proper name and an empty password, the plain edit page opens. Neither the name nor the
  // password is added to its address.
  d->WebPass->setText("");
  click(*d, d->Command12);
  EXPECT_EQ(skills->programs, std::vector<std::string>{"https://velasst.org/mywebvel/editaccount.html"});
}

TEST_F(OptionsTest, AdvancedBrainOptionsRunsTheBrainsOwnOptionsOrShowsItsError) {
  // A real script host. good.bvp defines AboutOptions, whose MsgBox reaches the recording UI as
  // the first box.
  auto host2 = std::make_shared<script::ScriptControl>();
  app.setVelScript(host2);
  app.options.ScriptLanguage = "VBScript";
  program.write("good.bvp",
                "'Type=Brain\r\nFunction AboutOptions()\r\nMsgBox \"My options\"\r\nEnd Function\r\n");
  program.write("plain.bvp", "'Type=Brain\r\nFunction Other()\r\nEnd Function\r\n");
  host2->setUi(ui.get());
  auto d = open();
  app.options.ScriptFile = "good.bvp";
  click(*d, d->Command1);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "My options");
  // A new host for the second click. plain.bvp has no AboutOptions, so the call ends in a box that
  // starts with "Error " and names the line.
  auto fresh = std::make_shared<script::ScriptControl>();  // the host as the next brain's start leaves it
  app.setVelScript(fresh);
  app.options.ScriptFile = "plain.bvp";
  click(*d, d->Command1);
  ASSERT_EQ(ui->boxes.size(), 2u) << ui->boxes.back().text;
  EXPECT_EQ(ui->boxes[1].text.rfind("Error ", 0), 0u) << ui->boxes[1].text;
  EXPECT_NE(ui->boxes[1].text.find(" occured on line "), std::string::npos);
}

TEST_F(OptionsTest, TestVoiceWaitsThenSpeaks) {
  auto d = open();
  // Speech output is turned on and the timer run, so the test button is enabled before it is
  // clicked.
  d->Check6->setChecked(true);
  d->Timer1_Timer();
  host->calls.clear();
  click(*d, d->Command6);
  ASSERT_FALSE(host->calls.empty());
  EXPECT_EQ(host->calls.back(), "SpeakVel Hello! This is a test.");
  // No override cursor is left in place after the test voice has spoken.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
