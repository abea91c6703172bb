// The rendered tray menu and the compact menu window through their real widgets (offscreen).
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "controller/forms/ControllerMenus.h"
#include "controller/forms/MenuRenderer.h"
#include "controller/forms/TrayIcon.h"
#include "controller/forms/frmMenuMode.h"
#include "tests/controller/logic/TrayFixture.h"

namespace {

using Calls = std::vector<std::string>;

// The fixture base supplies the commands, windows, app, ui and skills objects used below. The
// rendered menus get no parent, so each test holds the menu in a unique_ptr to delete it.
class TrayForms : public tray_test::TrayTest {
 protected:
  QMenu* render(const controller::MenuItem& menu) {
    // Every chosen item's id goes to commands.run, so a choice in a rendered menu acts through the
    // same command table the fixture records.
    return controller::renderMenu(menu, nullptr, [this](const std::string& id) { commands.run(id); });
  }
};

TEST_F(TrayForms, MainMenuRendersCaptionsSeparatorsAndMarks) {
  // The marks are set before rendering because the rendered menu takes its visibility and checks
  // from them.
  commands.marks.transparencyVisible = true;
  commands.marks.transparency = 4;
  std::unique_ptr<QMenu> menu(render(commands.mainMenu()));
  QStringList texts;
  // Separators become "-" so the whole top level compares as one list. Each caption starts with a
  // space, and Help carries its F1 shortcut after a tab.
  for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(texts, (QStringList{" Vel Pad (for dictation and reading)...",
                                " Appointment Book...",
                                " Phone Book...",
                                " AIM Bot...",
                                " Lexical Dictionary...",
                                "-",
                                " Switch Users...",
                                " View / Save Conversation...",
                                "-",
                                " General Options...",
                                " Brain Editor...",
                                " Learn from a Text File...",
                                " Window Transparency",
                                " Window Size",
                                "-",
                                " Help...\tF1",
                                " Tutorial...",
                                " About Brivo Vel...",
                                "-",
                                " Exit Vel"}));
  // mnuTrans is an item that carries a sub-menu rather than a command.
  QAction* trans = controller::findAction(menu.get(), "mnuTrans");
  ASSERT_NE(trans, nullptr);
  ASSERT_NE(trans->menu(), nullptr);
  EXPECT_TRUE(trans->isVisible());
  // No "40% Transparent" caption appears at the top level, so findAction must search into
  // sub-menus to find this item.
  QAction* forty = controller::findAction(menu.get(), "mnuTran(4)");
  ASSERT_NE(forty, nullptr);
  // Mark 4 shows as 40%.
  EXPECT_EQ(forty->text(), "40% Transparent");
  EXPECT_TRUE(forty->isChecked());
  ASSERT_NE(forty->actionGroup(), nullptr);
  // An exclusive group of ten keeps at most one transparency item checked, so checking another
  // unchecks this one.
  EXPECT_TRUE(forty->actionGroup()->isExclusive());
  EXPECT_EQ(forty->actionGroup()->actions().size(), 10);

  // Choosing an item runs its command and moves the mark within its group.
  QAction* ninety = controller::findAction(menu.get(), "mnuTran(9)");
  // trigger() checks the item at once through its group, but the command is only queued.
  ninety->trigger();
  // The command waits until the menu has finished with the choice (a command that asks a question
  // or ends the program must not delete the menu under its own handler).
  EXPECT_TRUE(windows.calls.empty());
  // The queued command runs here, inside the event loop.
  QCoreApplication::processEvents();
  EXPECT_TRUE(ninety->isChecked());
  EXPECT_FALSE(forty->isChecked());
  // Item 9 reaches the window side as SetTrans 120, and the command also moves the mark to 9.
  EXPECT_EQ(windows.calls, Calls{"SetTrans 120"});
  EXPECT_EQ(commands.marks.transparency, 9);

  // This menu is built from a value-initialized argument instead of the marks set above, and it
  // comes out with the transparency item hidden.
  std::unique_ptr<QMenu> hidden(render(controller::mnuPopUp({})));
  EXPECT_FALSE(controller::findAction(hidden.get(), "mnuTrans")->isVisible());
}

// Each item of the picture table shows its own picture; the sub-menus and the separators none.
TEST_F(TrayForms, MainMenuItemsShowTheirPictures) {
  std::unique_ptr<QMenu> menu(render(commands.mainMenu()));
  const std::vector<std::string> pictured = {"mnuReadDoc",
                                             "mnuAppointments",
                                             "mnuAddress",
                                             "mnuAIM",
                                             "mnuWordNet",
                                             "mnuChangeUser",
                                             "mnuViewConversation",
                                             "mnuGenOptions",
                                             "mnuBrainEdit",
                                             "mnuLearnTextFile",
                                             "mnuHelp2",
                                             "mnuTut",
                                             "mnuAbout",
                                             "mnuExit"};
  // The set holds a hash of each picture's pixel bytes. Equal images from different sources then
  // collide, so the set's size equals the item count only if all fourteen pictures differ.
  std::set<qint64> seen;
  for (const std::string& id : pictured) {
    QAction* action = controller::findAction(menu.get(), id);
    ASSERT_NE(action, nullptr) << id;
    const QImage picture = action->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(picture.isNull()) << id;
    seen.insert(
        picture.cacheKey() ? static_cast<qint64>(qHashBits(picture.constBits(), picture.sizeInBytes())) : 0);
  }
  EXPECT_EQ(seen.size(), pictured.size()) << "two items show the same picture";
  // The two sub-menu items and one member of the transparency group show no icon.
  for (const char* id : {"mnuTrans", "mnuSize", "mnuTran(0)"})
    EXPECT_TRUE(controller::findAction(menu.get(), id)->icon().isNull()) << id;
}

TEST_F(TrayForms, AgentSizeMenuAndAFailingCommand) {
  std::unique_ptr<QMenu> menu(render(commands.agentSizeMenu()));
  // The size menu has seven items, and the first starts checked.
  ASSERT_EQ(menu->actions().size(), 7);
  EXPECT_TRUE(menu->actions()[0]->isChecked());
  // Setting failing makes the ResizeAgent call fail, so the choice of item 2 leaves no recorded
  // call and the event loop keeps running.
  windows.failing = "ResizeAgent";
  menu->actions()[2]->trigger();  // the failure stays inside the handler
  QCoreApplication::processEvents();
  EXPECT_TRUE(windows.calls.empty());
  windows.failing.clear();
  // Item 6 reaches the window side as ResizeAgent 250 and moves the size mark to 6.
  menu->actions()[6]->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(windows.calls, Calls{"ResizeAgent 250"});
  EXPECT_EQ(commands.marks.agentSize, 6);
}

TEST_F(TrayForms, TheIconsHaveEverySize) {
  for (const QIcon& icon : {controller::TrayIcon::formIcon(), controller::TrayIcon::leftIcon(),
                            controller::TrayIcon::rightIcon()}) {
    // Each of the three icons offers six sizes, and a 22-pixel request yields exactly 22×22.
    EXPECT_EQ(icon.availableSizes().size(), 6);
    EXPECT_EQ(icon.pixmap(22, 22).size(), QSize(22, 22));
  }
  EXPECT_STREQ(controller::kTrayTip, "Click to get Vel Assistant, or right click to get options.");
}

TEST_F(TrayForms, MenuWindowLayout) {
  frmMenuMode form(app, commands, windows);
  EXPECT_EQ(form.windowTitle(), "Vel");
  // The form is frameless at 316×400, and its picture fills it from the origin.
  EXPECT_EQ(form.size(), QSize(316, 400));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, 316, 400));
  EXPECT_FALSE(form.Image1->pixmap().isNull());
  QPushButton* buttons[] = {form.Command1, form.Command2, form.Command3,
                            form.Command4, form.Command5, form.Command6};
  const char* captions[] = {"Chat with Vel", "Options", "Help", "Tutorial", "About Vel", "Exit Vel"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(buttons[i]->text(), captions[i]);
    // The buttons stack at a 32-pixel pitch from y=80, so Exit Vel (i=5) sits at y=240. None of
    // them is the default button.
    EXPECT_EQ(buttons[i]->geometry(), QRect(100, 80 + 32 * i, 121, 25));
    EXPECT_FALSE(buttons[i]->isDefault());
  }
  form.show();
  form.activateWindow();
  // Focus starts on the last button, Exit Vel.
  EXPECT_EQ(form.focusWidget(), form.Command6);
  for (int i = 5; i > 0; --i) {  // the tab key walks up from "Exit Vel"
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(form.focusWidget(), &tab);
    EXPECT_EQ(form.focusWidget(), buttons[i - 1]);
  }
  // The window-checking timer runs every 555 ms from construction.
  EXPECT_EQ(form.tmrCheckWindows->interval(), 555);
  EXPECT_TRUE(form.tmrCheckWindows->isActive());
}

TEST_F(TrayForms, MenuWindowButtons) {
  frmMenuMode form(app, commands, windows);
  form.show();
  form.Command1->click();
  form.Command2->click();
  form.Command5->click();
  // Chat, Options and About each open one window, recorded in the order clicked.
  EXPECT_EQ(ui->windows, (Calls{"FrmAss", "frmOptions1", "frmAbout"}));

  // The recording UI answers the next message box with No, so neither Help nor Tutorial runs a
  // skill.
  ui->answers = {vel::MsgResult::No};
  form.Command3->click();
  EXPECT_TRUE(skills->run.empty());
  ui->answers = {vel::MsgResult::No};
  form.Command4->click();  // the tutorial without the welcome page
  EXPECT_TRUE(skills->run.empty());
  // By this point a single hideCharWindow has been recorded.
  EXPECT_EQ(windows.calls, Calls{"hideCharWindow"});

  form.Command6->click();  // no question
  EXPECT_EQ(ui->boxes.size(), 3u);
  // Exit Vel hides the form, stops its timer and unloads the controller after hiding the character
  // window.
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.tmrCheckWindows->isActive());
  EXPECT_EQ(windows.calls, (Calls{"hideCharWindow", "unloadController"}));
}

TEST_F(TrayForms, MenuWindowKeepsOutOfTheWay) {
  frmMenuMode form(app, commands, windows);
  // With nothing listed as shown, a check leaves the form visible.
  form.tmrCheckWindows_Timer();
  EXPECT_TRUE(form.isVisible());
  app.shared.CharWindowLoaded = true;
  windows.shown = {"FrmAss", "frmMain"};
  // Once the character window is loaded and FrmAss is shown, the form hides.
  form.tmrCheckWindows_Timer();
  EXPECT_FALSE(form.isVisible());
  windows.shown = {"frmOptions1"};
  // frmOptions1 being shown also hides the form.
  form.tmrCheckWindows_Timer();
  EXPECT_FALSE(form.isVisible());
  windows.shown = {"frmMain", "frmVelCal"};
  // frmMain together with frmVelCal does not hide the form, so a check brings it back.
  form.tmrCheckWindows_Timer();
  EXPECT_TRUE(form.isVisible());
}

// After its check the timer rests; a window of the program shown or hidden brings the check
// back within one beat.
TEST_F(TrayForms, MenuWindowChecksOnlyAfterAWindowShowsOrHides) {
  frmMenuMode form(app, commands, windows);
  // The form shows itself without a show() call here, and its timer stops after that first check.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && !form.tmrCheckWindows->isActive(); }, 2000));
  QWidget charWindow;
  app.shared.CharWindowLoaded = true;
  windows.shown = {"FrmAss"};
  // Showing any top-level widget of this process restarts the check.
  charWindow.show();
  EXPECT_TRUE(form.tmrCheckWindows->isActive());
  // The check comes within one beat of 555 ms, with up to 27 ms allowed for lateness.
  EXPECT_LE(form.tmrCheckWindows->remainingTime(), 555 + 555 / 20);  // a coarse timer may be 5 % late
  // The timer then stops again, as in the steady state above.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.tmrCheckWindows->isActive(); }, 2000));
  windows.shown = {};
  // Hiding the widget brings the check back, and with nothing listed as shown the form reappears.
  charWindow.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.tmrCheckWindows->isActive(); }, 2000));
}

}  // namespace

namespace {

// The menus as the controller form owns them, over the recording UI.
TEST_F(TrayForms, ControllerMenusFollowTheCharacterWindowAndCommandTags) {
  controller::ControllerMenus menus(app, windows, launcher, programs.path());
  menus.setTransparencyMenuVisible(true);
  menus.markTransparency(3);
  app.options.SkinSize = 1;
  // SkinSize 1 marks the largest zoom item, but opening the menu later resets the size mark.
  menus.checkMaxSizeMenu();
  EXPECT_EQ(menus.commands.marks.windowSize, controller::kMaxZoomItem);

  menus.popUpMainMenu(QPoint(40, 40));
  // popUpMainMenu leaves the menu open as the active popup, so the test reaches it through
  // QApplication.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(controller::findAction(menu, "mnuTran(3)")->isChecked());
  EXPECT_TRUE(controller::findAction(menu, "mnuTrans")->isVisible());
  EXPECT_TRUE(controller::findAction(menu, "mnu100")->isChecked());  // set anew from SkinSize on opening
  controller::findAction(menu, "mnuAppointments")->trigger();
  // The command is queued, so it runs only after the menu closes and events are processed.
  menu->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(ui->windows, Calls{"frmVelCal"});

  // A negative transparency clears the mark entirely.
  menus.markTransparency(-1);
  EXPECT_EQ(menus.commands.marks.transparency, std::nullopt);

  // showMenuMode creates the menu window, which shares the same commands.
  menus.showMenuMode();
  ASSERT_NE(menus.menuMode(), nullptr);
  EXPECT_TRUE(menus.menuMode()->isVisible());
  menus.menuMode()->Command1->click();
  EXPECT_EQ(ui->windows, (Calls{"frmVelCal", "FrmAss"}));
  EXPECT_EQ(menus.TaskbarExists(), 0);  // no notification area offscreen
}

}  // namespace
