// The tray icon in a real notification area (trayer on the test's X server): the icon is shown, a
// left click brings up the character window, a right click pops up the main menu, and a lost icon
// comes back at the end of an animation run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "controller/forms/MenuRenderer.h"
#include "controller/forms/TrayIcon.h"
#include "controller/logic/clsTaskBar.h"
#include "tests/controller/logic/TrayFixture.h"
#include "tests/support/TrayHost.h"

namespace {

using Calls = std::vector<std::string>;

// Lets events run until `done` holds; false when it never did (after a generous while, so a slow
// machine never fails a working program).
bool waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 3000 && !done(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return done();
}

void xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  ASSERT_TRUE(tool.waitForFinished(10000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

void clickAt(QPoint where, int button) {
  xdotool({"mousemove", QString::number(where.x()), QString::number(where.y())});
  xdotool({"click", QString::number(button)});
}

class TrayX11 : public tray_test::TrayTest {
 protected:
  controller::TrayIcon makeIcon() {
    return controller::TrayIcon([this] { app.ui().showWindow("FrmAss"); },
                                [this] {
                                  commands.mnuPopUp_Click();
                                  return controller::renderMenu(
                                      commands.mainMenu(), nullptr,
                                      [this](const std::string& id) { commands.run(id); });
                                });
  }
};

// Saves the open menu with the notification area above it for the README's gallery, when the
// test command asks for pictures.
void saveMenuPicture(const QMenu& menu, QRect iconPlace) {
  QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QRect area = menu.geometry().united(iconPlace).adjusted(-40, -8, 40, 32);
  area = area.intersected(QApplication::primaryScreen()->geometry());
  QPixmap picture =
      QApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  QDir().mkpath(QString::fromLocal8Bit(folder));
  ASSERT_TRUE(picture.save(QString::fromLocal8Bit(folder) + "/tray-menu.png"));
}

TEST_F(TrayX11, IconClicksAndMenu) {
  // For the gallery picture a plain desktop lies below the notification area. It stays a row of
  // pixels short of the screen: a window manager takes an undecorated window of the screen's size
  // for a full-screen one and lifts it over everything, the notification area and its clicks too.
  QWidget desktop(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
  if (!qEnvironmentVariableIsEmpty("VEL_SCREENSHOT_DIR")) {
    desktop.setGeometry(QApplication::primaryScreen()->geometry().adjusted(0, 0, 0, -1));
    desktop.setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #4a6f9c, stop:1 #25406b);");
    desktop.show();
    ASSERT_TRUE(waitFor([&] { return desktop.isVisible(); }));
  }
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  clsTaskBar taskBar(&controller::TrayIcon::trayAvailable);
  EXPECT_EQ(taskBar.TaskbarExists(app), 1);

  controller::TrayIcon tray = makeIcon();
  tray.GoSystemTray();
  EXPECT_TRUE(tray.InTray);
  ASSERT_TRUE(waitFor([&] { return !tray.icon()->geometry().isEmpty(); }));
  EXPECT_EQ(tray.icon()->toolTip(), "Click to get Vel Assistant, or right click to get options.");
  // The icon's place is known once the notification area has taken it in.
  ASSERT_TRUE(waitFor([&] { return tray.icon()->geometry().topLeft() != QPoint(0, 0); }));
  QPoint centre = tray.icon()->geometry().center();

  clickAt(centre, 1);
  ASSERT_TRUE(waitFor([&] { return !ui->windows.empty(); }));
  EXPECT_EQ(ui->windows, Calls{"FrmAss"});

  app.options.SkinSize = 1.5f;
  clickAt(centre, 3);
  ASSERT_TRUE(waitFor([&] { return tray.openMenu() && tray.openMenu()->isVisible(); }));
  QMenu* menu = tray.openMenu();
  EXPECT_EQ(menu->actions().size(), 20);
  EXPECT_TRUE(controller::findAction(menu, "mnu150")->isChecked());
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);  // painted
  saveMenuPicture(*menu, tray.icon()->geometry());

  // A choice from the open menu runs its command and closes the menu.
  QAction* about = controller::findAction(menu, "mnuAbout");
  QPoint aboutPlace = menu->mapToGlobal(menu->actionGeometry(about).center());
  clickAt(aboutPlace, 1);
  ASSERT_TRUE(waitFor([&] { return tray.openMenu() == nullptr; }));
  EXPECT_EQ(ui->windows, (Calls{"FrmAss", "frmAbout"}));
}

TEST_F(TrayX11, LostIconReturnsAfterAnAnimationRun) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  controller::TrayIcon tray = makeIcon();
  tray.GoSystemTray();
  ASSERT_TRUE(waitFor([&] { return !tray.icon()->geometry().isEmpty(); }));

  trayer.stop();  // the notification area goes away and comes back empty
  ASSERT_TRUE(waitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
  ASSERT_TRUE(trayer.start()) << trayer.error();

  tray.startAnimation();
  for (int tick = 0; tick < 6; ++tick) tray.tmrTrayAnimate_Timer();
  EXPECT_FALSE(tray.tmrTrayAnimate->isActive());
  EXPECT_EQ(tray.animation().frame(), 0);
  EXPECT_TRUE(waitFor([&] { return !tray.icon()->geometry().isEmpty(); }));
}

}  // namespace
