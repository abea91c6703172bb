// The splash window through its real widgets: picture, greeting, the scan and closing.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/App.h"
#include "setup/forms/frmStartUp.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/RecordingVoice.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Drives the splash dialog with its real widgets inside a temporary program folder, with a fixed
// clock, a voice that only records, and a shortcut link whose database rebuild only counts calls.
// Each test builds a frmStartUp from the shared App and link, and activate() shows it and waits
// until WinTimer1 starts polling. The voice sets Speaking, which the splash watches before it
// closes. The scan writes shortcut.dat into the current folder. Timer1_Timer and WinTimer1_Timer
// are then called directly to step the closing logic.
class FrmStartUpTest : public testing::Test {
 protected:
  FrmStartUpTest() {
    fs::create_directories(dir / "program/characters");
    fs::create_directories(dir / "apps");
    m_here.enter(dir / "program");
    // The path is converted from UTF-8 to the code page the App stores and given a trailing slash,
    // so picture names can be appended to it directly.
    app.shared.CharactersFolder = vel::utf8ToCp1252((dir / "program/characters").string()) + "/";
    app.options.TheGreeting = "Hello <username>! I am <velname>.";
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    app.options.SayGreeting = true;
    // A fixed clock keeps the spoken date and time steady; hour 15 and minute 5 come out as "3 o
    // 5".
    app.localNow = [] {
      std::tm t{};
      t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 11, t.tm_wday = 5, t.tm_hour = 15, t.tm_min = 5;
      return t;
    };
    auto voice = std::make_shared<testing_support::RecordingVoice>();
    // Marking Speaking true stands for speech still playing, which keeps the splash open until a
    // test clears it.
    voice->onSpeak = [this](const std::string& text) {
      spoken.push_back(text);
      app.shared.Speaking = true;
    };
    app.services.voice = voice;
    // Only the apps folder is scanned; the second source list is empty.
    link.sources = [this] { return setup::ShortcutSources{{dir / "apps"}, {}}; };
    link.makeDataBase = [this](std::string&, std::string&) { ++rebuilds; };
  }

  // Shows the splash and waits until it polls for its end.
  void activate(frmStartUp& splash) {
    splash.show();
    // An active WinTimer1 shows that the greeting and the scan are done; the wait gives up after 5
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash.WinTimer1.isActive(); }, 5000));
  }

  testing_support::TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  SplashLink link;
  std::vector<std::string> spoken;
  int rebuilds = 0;

 private:
  testing_support::ScopedCurrentFolder m_here;
};

TEST_F(FrmStartUpTest, TakesTheSizeOfItsPictureWithTheStatusLineAlongTheBottom) {
  struct Case {
    const char* intro;
    QSize size;
  };
  QImage own(200, 120, QImage::Format_RGB32);
  own.fill(Qt::darkBlue);
  own.save(QString::fromStdString((dir / "program/characters/VelStart.png").string()));
  // The first name differs from the saved file only in letter case and still finds the 200x120
  // picture; an empty name and a missing file both fall back to 480x360.
  const Case cases[] = {{"velstart.PNG", {200, 120}}, {"", {480, 360}}, {"missing.png", {480, 360}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intro);
    app.options.IntroBMP = c.intro;
    frmStartUp splash(app, link);
    EXPECT_EQ(splash.windowTitle(), "Brivo Vel Assistant 2.0   (Loading... Please be Patient)");
    EXPECT_EQ(splash.size(), c.size);
    EXPECT_EQ(splash.Image1->geometry(), QRect(QPoint(0, 0), c.size));
    EXPECT_EQ(splash.Label2->text(), "Updating Shortcut Database...");
    EXPECT_EQ(splash.Label1->text(), splash.Label2->text());
    EXPECT_EQ(splash.Label2->geometry().bottom(), c.size.height() - 1);
    EXPECT_EQ(splash.Label2->width(), c.size.width());
    // Label1 sits one pixel right of and below Label2, and both show the same text.
    EXPECT_EQ(splash.Label1->geometry().topLeft(), splash.Label2->geometry().topLeft() + QPoint(1, 1));
    // The text stands clear of the picture's bottom-left corner.
    const QRect text = splash.Label2->contentsRect().translated(splash.Label2->pos());
    // With a font 15 pixels high the margin is 5 pixels.
    const int margin = splash.Label2->fontMetrics().height() / 3;
    EXPECT_GE(text.left(), margin);
    EXPECT_LE(text.bottom(), c.size.height() - 1 - margin);
    EXPECT_GE(text.height(), splash.Label2->fontMetrics().height());
  }
}

TEST_F(FrmStartUpTest, GreetsScansAndClosesOnceTheTimeHasPassedAndSpeechEnded) {
  app.options.SayDate = true;
  app.options.SayTime = true;
  // This face file name is what makes the splash set Face3D.
  app.options.FaceClass = "characters\\Vel.HTR";
  const std::string entry = (dir / "apps/Editor.desktop").string();
  dir.write("apps/Editor.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
  frmStartUp splash(app, link);
  activate(splash);
  EXPECT_EQ(spoken, std::vector<std::string>{
                        "Hello Ann! I am Vel.   Today is Friday December 11.  The time is 3 o 5"});
  EXPECT_TRUE(app.shared.Face3D);
  EXPECT_TRUE(ui->boxes.empty());
  // Each found entry is written as its name and then its quoted path, each ending in CRLF.
  EXPECT_EQ(vel::readWholeFile(dir / "program/shortcut.dat"), "Editor\r\n\"" + entry + "\"\r\n");
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(splash.Label1->text(), "Loading Animated Character & Speech Recognition...");
  EXPECT_EQ(splash.Label2->text(), splash.Label1->text());
  EXPECT_TRUE(splash.Timer1.isActive());
  // Before the greeting's time has passed the poller keeps the splash; so does speech.
  splash.WinTimer1_Timer();
  EXPECT_TRUE(splash.isVisible());
  splash.Timer1_Timer();
  splash.WinTimer1_Timer();
  EXPECT_TRUE(splash.isVisible());
  app.shared.Speaking = false;
  // Once speech has ended, the running WinTimer1 closes the splash on its own and accepts it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));
  EXPECT_EQ(splash.result(), QDialog::Accepted);
  EXPECT_EQ(fs::current_path(), dir / "program");
}

TEST_F(FrmStartUpTest, DebugModeShowsTheTextFirstAndSilenceSaysNothing) {
  app.shared.DebugMode = true;
  {
    frmStartUp splash(app, link);
    activate(splash);
    ASSERT_EQ(ui->boxes.size(), 1u);
    // Without the date and time phrases, the greeting keeps the two trailing spaces of its joins.
    EXPECT_EQ(ui->boxes[0].text, "Vel is about to call the SpeakVel routine to say: Hello Ann! I am Vel.  ");
    EXPECT_EQ(spoken.size(), 1u);
  }
  ui->boxes.clear();
  spoken.clear();
  app.options.SayGreeting = false;
  // The first splash's speech left Speaking true, which would hold the second one open.
  app.shared.Speaking = false;
  frmStartUp splash(app, link);
  activate(splash);
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_TRUE(spoken.empty());
  splash.Timer1_Timer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));
}

TEST_F(FrmStartUpTest, AFailingScanStillReachesTheEnd) {
  // A folder at the list's path makes the write fail, so the database rebuild never runs, yet the
  // status moves on and the splash still closes.
  fs::create_directory(dir / "program/shortcut.dat");  // the list cannot be written
  app.options.SayGreeting = false;
  frmStartUp splash(app, link);
  activate(splash);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(splash.Label1->text(), "Loading Animated Character & Speech Recognition...");
  splash.Timer1_Timer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));
}

}  // namespace
