// The real parts an x11 window test can start: a notification area on the private X server and a
// private sound server. A click from outside on the tray icon is answered with speech that
// reaches the sound server; afterwards nothing of either is left running.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <csignal>

#include "platform/speech/TextToSpeech.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TrayHost.h"

namespace {

using testing_support::PulseAudioServer;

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

TEST(RealParts, AClickOnTheTrayIconIsAnsweredThroughTheSoundServer) {
  const std::string noSound = PulseAudioServer::unavailableReason();
  if (!noSound.empty()) {
    if (PulseAudioServer::soundRequired()) FAIL() << noSound;
    GTEST_SKIP() << noSound;
  }
  PulseAudioServer sound;
  ASSERT_TRUE(sound.start()) << sound.error();
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "a tray was running before the test";
  testing_support::TrayHost tray;
  ASSERT_TRUE(tray.start()) << tray.error();
  const qint64 trayPid = tray.processId();

  speech::TextToSpeech voice;
  ASSERT_EQ(voice.silentReason(), "");
  voice.RegisterCallback(speech::CCDAudioStop);
  QSignalSpy spoken(&voice, &speech::TextToSpeech::HasEvent);
  QSystemTrayIcon icon(roundIcon());
  QObject::connect(&icon, &QSystemTrayIcon::activated, [&voice] { voice.StartPlayback("Hello."); });
  icon.show();
  // The icon is a window of its own, moved into the tray once the tray has embedded it.
  const QRect trayArea(1280 - 100, 0, 100, 24);
  ASSERT_TRUE(QTest::qWaitFor([&] { return trayArea.contains(icon.geometry()); }));

  auto recording = sound.record();
  ASSERT_TRUE(recording);
  const QPoint centre = icon.geometry().center();
  QProcess::execute("xdotool",
                    {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !spoken.isEmpty() && !voice.playing(); }, 30000));
  EXPECT_GT(testing_support::loudSamples(recording->stop()), 1000u);

  icon.hide();
  tray.stop();
  sound.stop();
  EXPECT_FALSE(tray.running());
  EXPECT_FALSE(processAlive(trayPid));
  EXPECT_FALSE(sound.running());
}

}  // namespace
