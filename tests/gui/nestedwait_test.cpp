// Events run inside a handler: what they ask for that would destroy what the handler still uses is
// put off until it has returned to the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/NestedWait.h"

namespace {

// Runs the event loop until `done`, or for at most two seconds.
bool loopUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
  return done();
}

// A window let go of while a handler waits with events running (a window that deletes itself as it
// closes, a menu let go of as it hides) is still there when the handler goes on, and is deleted once
// the handler has returned. Outside a wait it goes as before.
TEST(NestedWait, AWindowLetGoOfWhileAHandlerWaitsGoesOnceItHasReturned) {
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget*)> letGo;
  };
  const std::vector<Case> cases{
      {"a window that deletes itself as it closes",
       [] {
         auto* window = new QWidget;
         window->setAttribute(Qt::WA_DeleteOnClose);
         window->show();
         return window;
       },
       [](QWidget* window) { window->close(); }},
      {"a menu let go of", [] { return new QMenu; }, [](QWidget* menu) { menu->deleteLater(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<QWidget> window = c.make();
    // The handler: lets events run, and meanwhile an event lets the window go.
    bool stillThere = false;
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, window, [&] { c.letGo(window); });
      {
        gui::NestedWait wait;
        for (int pass = 0; pass < 20; ++pass) {
          QCoreApplication::processEvents();
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
      }
      stillThere = !window.isNull();
    });
    EXPECT_TRUE(loopUntil([&] { return !window; })) << "the window was never deleted";
    EXPECT_TRUE(stillThere) << "the window went while the handler waited";

    // With no handler waiting, it goes as it always did.
    window = c.make();
    QTimer::singleShot(0, window, [&] { c.letGo(window); });
    EXPECT_TRUE(loopUntil([&] { return !window; }));
  }
}

// What is put off while handlers wait runs once, in the order it was asked for, after the
// outermost wait; what was asked for with a context destroyed meanwhile does not run; with no
// wait it runs at once.
TEST(NestedWait, WhatIsPutOffRunsOnceInOrderAfterTheOutermostWait) {
  std::vector<std::string> ran;
  gui::afterNestedWaits(nullptr, [&] { ran.push_back("at once"); });
  EXPECT_EQ(ran, std::vector<std::string>{"at once"});
  ran.clear();
  auto* gone = new QObject;
  std::vector<std::string> afterInner;
  QTimer::singleShot(0, [&] {
    {
      gui::NestedWait outer;
      {
        gui::NestedWait inner;
        gui::afterNestedWaits(nullptr, [&] { ran.push_back("first"); });
        gui::afterNestedWaits(gone, [&] { ran.push_back("context gone"); });
        gui::afterNestedWaits(nullptr, [&] { ran.push_back("second"); });
        QCoreApplication::processEvents();
      }
      delete gone;
      QCoreApplication::processEvents();
      QThread::msleep(30);
      QCoreApplication::processEvents();
      afterInner = ran;
    }
    // Asked for once the waits are over but before what they put off has run: it comes after that.
    gui::afterNestedWaits(nullptr, [&] { ran.push_back("third"); });
  });
  EXPECT_TRUE(loopUntil([&] { return ran.size() >= 3; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(afterInner.empty()) << "ran while the outer wait was open";
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

// A close put off while a handler waits, and a show that comes after it: the later request stands.
// Each row runs its steps in one handler: "close" asks for the put-off close, "show" withdraws it
// and shows at once, "other" puts off something else, "wait over" ends the handler's wait (the steps after it
// come before the event loop has run what was put off).
TEST(NestedWait, ALaterRequestUndoesAPutOffOne) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases{
      {"a show after the close", {"close", "show", "wait over"}, {"show"}},
      {"a close after the show", {"show", "close", "wait over"}, {"show", "close"}},
      {"a close, a show and a close again", {"close", "show", "close", "wait over"}, {"show", "close"}},
      {"a close, a show, something else put off and a close again",
       {"close", "show", "other", "close", "wait over"},
       {"show", "other", "close"}},
      {"the close asked for twice", {"close", "close", "wait over"}, {"close"}},
      {"a show once the wait is over", {"close", "wait over", "show"}, {"show"}},
      {"no wait", {"wait over", "close"}, {"close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QObject window;
    gui::PutOffRequest close;
    std::vector<std::string> seen;
    bool handled = false;
    QTimer::singleShot(0, [&] {
      std::optional<gui::NestedWait> wait(std::in_place);
      for (const std::string& step : c.steps) {
        if (step == "wait over") {
          wait.reset();
        } else if (step == "other") {
          gui::afterNestedWaits(nullptr, [&] { seen.push_back("other"); });
        } else if (step == "close") {
          close.ask(&window, [&] { seen.push_back("close"); });
        } else {
          close.withdraw();
          seen.push_back("show");
        }
        if (wait) QCoreApplication::processEvents();
      }
      handled = true;
    });
    ASSERT_TRUE(loopUntil([&] { return handled; }));
    QThread::msleep(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, c.seen);
    EXPECT_FALSE(close.pending());
  }
}

}  // namespace
