// The UI seam over real windows: named windows loaded once, message boxes and questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/NestedWait.h"
#include "gui/QtUi.h"
#include "gui/TraceWindow.h"

namespace {

// A small window of each kind the directory builds.
class Plain : public QWidget {
 public:
  // Plain is built from an optional parent alone, the shape addPlain registers.
  explicit Plain(QWidget* parent = nullptr) : QWidget(parent) { setObjectName("frmMain"); }
};

class WithApp : public QWidget {
 public:
  // seen records which App the directory passed in, so a test can check it is the fixture's own
  // app.
  explicit WithApp(core::App& app, QWidget* parent = nullptr) : QWidget(parent), seen(&app) {
    setObjectName("frmVelCal");
  }
  core::App* seen;
};

// A text widget that also implements TraceWindow, so the UI can append debug text to it through
// that interface.
class Trace : public QPlainTextEdit, public gui::TraceWindow {
 public:
  explicit Trace(QWidget* parent = nullptr) : QPlainTextEdit(parent) { setObjectName("frmDebug"); }
  // insertPlainText adds at the cursor with no line break, so "first " and "second" join to "first
  // second".
  void appendTrace(const std::string& text) override { insertPlainText(QString::fromStdString(text)); }
};

class QtUiTest : public ::testing::Test {
 protected:
  // ui is declared before app, so it is built first and handed to the App. attach then links the
  // UI back to that App, which windows built with addWithApp need, and the App's title appears on
  // untitled boxes.
  QtUiTest() : ui(std::make_shared<gui::QtUi>(directory())), app(ui, "Brivo Vel Assistant") {
    ui->attach(app);
  }

  static gui::WindowDirectory directory() {
    gui::WindowDirectory windows;
    windows.addPlain<Plain>(vel::window::kFrmMain);
    windows.addWithApp<WithApp>(vel::window::kFrmVelCal);
    windows.addPlain<Trace>(vel::window::kFrmDebug);
    return windows;
  }

  // Runs `act` once the next modal dialog is up.
  template <typename Act>
  static void whenModal(Act act) {
    // A zero timer fires on the first event loop turn, which here is the modal dialog's own loop,
    // so the active modal widget is the dialog the test call just opened. act is captured by value
    // because the timer fires after whenModal has returned.
    QTimer::singleShot(0, [act] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      act(modal);
    });
  }

  std::shared_ptr<gui::QtUi> ui;
  core::App app;
};

// The first showWindow loads the window and later calls reuse it. load alone builds a window
// without showing it.
TEST_F(QtUiTest, ShowWindowLoadsEachNamedWindowOnceAndShowsIt) {
  EXPECT_EQ(ui->window(vel::window::kFrmMain), nullptr);
  ui->showWindow(vel::window::kFrmMain);
  QWidget* shown = ui->window(vel::window::kFrmMain);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  ui->showWindow(vel::window::kFrmMain);
  EXPECT_EQ(ui->window(vel::window::kFrmMain), shown);

  auto* calendar = dynamic_cast<WithApp*>(ui->load(vel::window::kFrmVelCal));
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->seen, &app);
  EXPECT_FALSE(calendar->isVisible());
}

TEST_F(QtUiTest, AWindowDestroyedElsewhereIsNoLongerLoaded) {
  // The window is deleted behind the UI's back. The UI must notice, unloading the name afterwards
  // must do no harm, and a later load must build a new window.
  delete ui->load(vel::window::kFrmMain);
  EXPECT_EQ(ui->window(vel::window::kFrmMain), nullptr);
  ui->unload(vel::window::kFrmMain);
  EXPECT_NE(ui->load(vel::window::kFrmMain), nullptr);
  ui->unloadAll();
  EXPECT_EQ(ui->window(vel::window::kFrmMain), nullptr);
}

// A window unloaded or let go of while a handler waits with events running is hidden at once but
// still there when the handler goes on, and deleted once it has returned; with no wait, an unloaded
// window goes at once.
TEST_F(QtUiTest, AWindowUnloadedWhileAHandlerWaitsGoesOnceItHasReturned) {
  struct Case {
    const char* name;
    void (gui::QtUi::*letGo)(const std::string&);
  };
  // Pointers to member functions let one loop run both ways of letting the window go.
  const Case cases[] = {{"unloaded", &gui::QtUi::unload}, {"released", &gui::QtUi::release}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->showWindow(vel::window::kFrmMain);
    QPointer<QWidget> window = ui->window(vel::window::kFrmMain);
    bool hidden = false, stillThere = false, handled = false;
    QTimer::singleShot(0, [&] {
      {
        gui::NestedWait wait;
        // The request is posted, so it arrives during the handler's event processing, the way a
        // user action would.
        QTimer::singleShot(0, [&] { ((*ui).*c.letGo)(vel::window::kFrmMain); });
        for (int pass = 0; pass < 10; ++pass) {
          QCoreApplication::processEvents();
          // This forces any pending deferred deletes. A window that survives is therefore kept by
          // the wait, not by the event loop's timing.
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        hidden = window && !window->isVisible();
        stillThere = !window.isNull();
      }
      handled = true;
    });
    // Up to 200 passes of at most 10 ms each, about two seconds, until the handler has finished
    // and the window is gone.
    for (int pass = 0; pass < 200 && (!handled || window); ++pass) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(handled);
    EXPECT_TRUE(hidden) << "the window stayed on the screen";
    EXPECT_TRUE(stillThere) << "the window went while the handler waited";
    EXPECT_TRUE(window.isNull()) << "the window was never deleted";
    EXPECT_EQ(ui->window(vel::window::kFrmMain), nullptr);
  }
  ui->showWindow(vel::window::kFrmMain);
  QPointer<QWidget> window = ui->window(vel::window::kFrmMain);
  ui->unload(vel::window::kFrmMain);
  // Without a wait the unload deletes the window before returning, not at a later loop turn.
  EXPECT_TRUE(window.isNull()) << "with no wait, the unloaded window is still there";
}

TEST_F(QtUiTest, UnknownNamesShowNothing) {
  // kFrmDialer is not in the fixture's directory, and the empty name matches nothing; neither may
  // build a window.
  ui->showWindow(vel::window::kFrmDialer);
  ui->showWindow("");
  EXPECT_EQ(ui->window(vel::window::kFrmDialer), nullptr);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(QtUiTest, DebugTextLoadsTheDebugWindowHidden) {
  // Debug text loads the trace window when it is not loaded yet, without showing it.
  ui->appendDebugText("first ");
  ui->appendDebugText("second");
  auto* trace = dynamic_cast<Trace*>(ui->window(vel::window::kFrmDebug));
  ASSERT_NE(trace, nullptr);
  EXPECT_FALSE(trace->isVisible());
  EXPECT_EQ(trace->toPlainText(), "first second");
}

TEST_F(QtUiTest, MessageBoxesReturnTheButtonChosen) {
  struct Case {
    vel::MsgButtons buttons;
    QMessageBox::StandardButton press;  // NoButton: closed with Escape
    vel::MsgResult expected;
  };
  const Case cases[] = {
      {vel::MsgButtons::Ok, QMessageBox::Ok, vel::MsgResult::Ok},
      {vel::MsgButtons::OkCancel, QMessageBox::Cancel, vel::MsgResult::Cancel},
      {vel::MsgButtons::AbortRetryIgnore, QMessageBox::Retry, vel::MsgResult::Retry},
      {vel::MsgButtons::AbortRetryIgnore, QMessageBox::Ignore, vel::MsgResult::Ignore},
      {vel::MsgButtons::YesNoCancel, QMessageBox::No, vel::MsgResult::No},
      {vel::MsgButtons::YesNo, QMessageBox::Yes, vel::MsgResult::Yes},
      {vel::MsgButtons::RetryCancel, QMessageBox::Retry, vel::MsgResult::Retry},
      {vel::MsgButtons::YesNo, QMessageBox::NoButton, vel::MsgResult::No},
      {vel::MsgButtons::OkCancel, QMessageBox::NoButton, vel::MsgResult::Cancel},
  };
  for (const Case& c : cases) {
    QString text, title;
    whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      text = box->text();
      title = box->windowTitle();
      // reject is what Escape triggers. The cases expect No for YesNo and Cancel for OkCancel.
      if (c.press == QMessageBox::NoButton)
        box->reject();
      else
        box->button(c.press)->click();
    });
    // The text is given in Windows-1252 with CRLF. The box shows it converted with a single line
    // feed, and the empty title is replaced by the App's title.
    EXPECT_EQ(ui->messageBox("Line one\r\nCaf\xe9", "", c.buttons, vel::MsgIcon::Question), c.expected)
        << static_cast<int>(c.buttons) << " " << c.press;
    EXPECT_EQ(text, QString::fromUtf8("Line one\nCafé"));
    EXPECT_EQ(title, "Brivo Vel Assistant");  // an untitled box bears the program's title
  }
}

// A question can have another than its first button as the default one: Enter chooses it.
TEST_F(QtUiTest, TheDefaultButtonIsTheOneEnterChooses) {
  struct Case {
    vel::MsgButtons buttons;
    vel::MsgDefault defaultButton;
    QMessageBox::StandardButton marked;
    vel::MsgResult expected;
  };
  const Case cases[] = {
      {vel::MsgButtons::YesNo, vel::MsgDefault::Second, QMessageBox::No, vel::MsgResult::No},
      {vel::MsgButtons::YesNo, vel::MsgDefault::First, QMessageBox::Yes, vel::MsgResult::Yes},
      {vel::MsgButtons::YesNoCancel, vel::MsgDefault::Third, QMessageBox::Cancel, vel::MsgResult::Cancel},
      {vel::MsgButtons::AbortRetryIgnore, vel::MsgDefault::Second, QMessageBox::Retry, vel::MsgResult::Retry},
  };
  for (const Case& c : cases) {
    QAbstractButton* marked = nullptr;
    QAbstractButton* wanted = nullptr;
    whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      marked = box->defaultButton();
      wanted = box->button(c.marked);
      // Return sent to the box presses its default button, so the result shows which button was
      // default. marked compares it with the button the case names.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
    });
    EXPECT_EQ(ui->messageBox("Reconfigure?", "", c.buttons, vel::MsgIcon::None, c.defaultButton), c.expected)
        << static_cast<int>(c.defaultButton);
    EXPECT_EQ(marked, wanted);
  }
}

TEST_F(QtUiTest, AShortMessageLeavesRoomForItsWholeTitle) {
  // The window manager draws the title beside its buttons: a box as narrow as its short text
  // shows only the title's ends.
  for (const char* title : {"Compile database", "Brivo Vel Brain Editor", "Error opening file"}) {
    int width = 0, needed = 0;
    whenModal([&](QWidget* modal) {
      width = modal->width();
      // 150 pixels are left beyond the title text for the window manager's own buttons and
      // margins.
      needed = modal->fontMetrics().horizontalAdvance(QString(title)) + 150;
      static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    // The message box's return value is ignored; the test only checks the width recorded while the
    // box was up.
    ui->messageBox("Compilation complete", title, vel::MsgButtons::Ok, vel::MsgIcon::None);
    EXPECT_GE(width, needed) << title;
  }
}

TEST_F(QtUiTest, InputBoxReturnsTheTextOrNothingOnCancel) {
  // Runs once accepting and once cancelling. The default text goes in as Windows-1252 and shows as
  // José; the typed text returns as Windows-1252, and a cancel returns an empty string.
  for (bool accept : {true, false}) {
    whenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QInputDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Name");
      EXPECT_EQ(dialog->textValue(), QString::fromUtf8("José"));
      dialog->setTextValue(QString::fromUtf8("Zoë"));
      accept ? dialog->accept() : dialog->reject();
    });
    EXPECT_EQ(ui->inputBox("Your name?", "Name", "Jos\xe9"), accept ? "Zo\xeb" : "");
  }
}

}  // namespace
