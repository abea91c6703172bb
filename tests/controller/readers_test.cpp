// The controller form's idle and reader timers over the real clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "base/WindowNames.h"
#include "controller/forms/ReaderSources.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"

namespace {

// The character window, opened by its name through the UI seam.
class CharWindowByName : public core::CharacterWindow {
 public:
  explicit CharWindowByName(vel::Ui& ui) : m_ui(ui) {}
  void show() override { m_ui.showWindow(vel::window::kFrmAss); }

 private:
  vel::Ui& m_ui;
};

class ReadersOnTheForm : public ::testing::Test {
 protected:
  ReadersOnTheForm() { app.services.charWindow = std::make_shared<CharWindowByName>(*ui); }

  // Lets the timer fire (at least once).
  static void fire(QTimer& timer) {
    timer.start(0);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    timer.stop();
  }
  static void copy(const QString& text, bool secret) {
    auto* data = new QMimeData;
    data->setText(text);
    if (secret) data->setData("x-kde-passwordManagerHint", "secret");
    QGuiApplication::clipboard()->setMimeData(data);
  }

  testing_support::ScopedConfigHome config;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  frmRightClick form{*ui, {}};
};

TEST_F(ReadersOnTheForm, TheClipboardSourceSeesThePasswordManagersMark) {
  controller::QtClipboardSource clipboard;
  const struct {
    QString text;
    bool secret;
  } cases[] = {{QString::fromUtf8("caf\xc3\xa9 au lait"), false}, {"hunter2", true}};
  for (const auto& c : cases) {
    copy(c.text, c.secret);
    const controller::ClipboardContent content = clipboard.read();
    EXPECT_EQ(content.text, c.secret ? "hunter2" : "caf\xe9 au lait");
    EXPECT_EQ(content.secret, c.secret);
  }
}

TEST_F(ReadersOnTheForm, TheMonitorTimerReadsTheClipboard) {
  copy("there at start", false);
  form.rememberClipboard();
  EXPECT_EQ(form.LastClipboardText(), "there at start");
  app.options.ReadClipboard = true;
  copy("copied later", false);
  fire(form.tmrMonitor);
  EXPECT_EQ(form.LastClipboardText(), "copied later");
}

// The reader's timer, switched on by the start-up, runs only while dialogs or the clipboard are
// read; a change of the settings switches it.
TEST_F(ReadersOnTheForm, TheMonitorTimerRunsOnlyWhileSomethingIsRead) {
  app.options.ReadDialog = app.options.ReadClipboard = true;
  form.readerSettingsChanged();
  EXPECT_FALSE(form.tmrMonitor.isActive()) << "before the start-up";
  app.options.ReadDialog = app.options.ReadClipboard = false;
  form.enableMonitor();
  EXPECT_FALSE(form.tmrMonitor.isActive());
  const struct {
    bool dialog, clipboard, runs;
  } cases[] = {{true, false, true},
               {false, false, false},
               {false, true, true},
               {true, true, true},
               {false, false, false}};
  for (const auto& c : cases) {
    app.options.ReadDialog = c.dialog;
    app.options.ReadClipboard = c.clipboard;
    form.readerSettingsChanged();
    EXPECT_EQ(form.tmrMonitor.isActive(), c.runs) << c.dialog << c.clipboard;
    EXPECT_EQ(form.tmrMonitor.interval(), 1001);
  }
}

TEST_F(ReadersOnTheForm, TheIdleTimerShowsTheCharacterWindowAfterAQuietSpell) {
  app.shared.IdleStart = controller::monotonicSeconds() - 60.0;
  fire(form.TimePassage);
  // Without a brain there is no remark: the window comes at every tick.
  ASSERT_FALSE(ui->windows.empty());
  EXPECT_EQ(std::count(ui->windows.begin(), ui->windows.end(), vel::window::kFrmAss),
            static_cast<long>(ui->windows.size()));
}

}  // namespace
