// The notification area of a private X server: an icon shows in it and a click from outside
// reaches it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <csignal>

#include "tests/support/TrayHost.h"

namespace {

QIcon roundIcon() {
  QPixmap picture(22, 22);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x2f, 0x6f, 0xb5));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(2, 2, 18, 18);
  return QIcon(picture);
}

bool processAlive(qint64 pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

TEST(NotificationArea, AnIconShowsAndAClickReachesIt) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "a tray was running before the test";
  testing_support::TrayHost tray;
  ASSERT_TRUE(tray.start()) << tray.error();
  const qint64 trayPid = tray.processId();

  QSystemTrayIcon icon(roundIcon());
  QSignalSpy activations(&icon, &QSystemTrayIcon::activated);
  icon.show();
  // The icon is a window of its own, moved into the tray once the tray has embedded it.
  const QRect trayArea(1280 - 100, 0, 100, 24);
  EXPECT_TRUE(QTest::qWaitFor([&] { return trayArea.contains(icon.geometry()); }));
  const QRect placed = icon.geometry();
  ASSERT_EQ(placed.size(), QSize(22, 22));

  const QPoint centre = placed.center();
  QProcess::execute("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                                "click", "1"});
  ASSERT_TRUE(activations.wait());
  EXPECT_EQ(activations.first().first().value<QSystemTrayIcon::ActivationReason>(),
            QSystemTrayIcon::Trigger);

  icon.hide();
  tray.stop();
  EXPECT_FALSE(tray.running());
  EXPECT_FALSE(processAlive(trayPid));
}

}  // namespace
