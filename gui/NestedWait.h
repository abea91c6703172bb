// The places where a handler lets the program's events run before it returns: the wait for the
// desktop's verdict or its secret store, a modal box or dialog, a pass over the waiting events.
// Whatever those events ask for that would destroy something the code waiting below still uses (a
// window closed, unloaded or let go) is put off until every handler has returned to the program's
// event loop, and then carried out in the order it was asked for; a later request that undoes one
// put off (the window shown again) takes it back.
//
// The program's end (the session's end, Exit, closing the assistant, the bot's end) runs as it
// comes, wait or no wait: it lets go of its windows through the put-off deletion above, and ends
// every event loop, so that a handler waiting below returns at once and finds its windows still
// there. Nothing else of it needs putting off.
//
// The count of open waits is kept on the application object, so that the face libraries, which
// use only this header, count in the same place as the program.
#pragma once

#include <functional>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QVariant>

class QObject;

namespace gui {

namespace nested_detail {

inline constexpr const char* kDepth = "velNestedWaits";
inline constexpr const char* kRunner = "velAfterNestedWaits";

inline int depth() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app ? app->property(kDepth).toInt() : 0;
}

inline void addDepth(int by) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  const int now = app->property(kDepth).toInt() + by;
  app->setProperty(kDepth, now);
  // The outermost wait is over: what was put off runs once the handler has returned.
  if (now == 0)
    if (auto* runner = app->findChild<QTimer*>(kRunner, Qt::FindDirectChildrenOnly)) runner->start(0);
}

}  // namespace nested_detail

// Marks a place where events run inside a handler for as long as it lives.
class NestedWait {
 public:
  NestedWait() { nested_detail::addDepth(1); }
  ~NestedWait() { nested_detail::addDepth(-1); }
  NestedWait(const NestedWait&) = delete;
  NestedWait& operator=(const NestedWait&) = delete;
};

// Whether some handler waits below the current call while events run: inside a NestedWait, or in
// an event loop of its own (a dialog's, a menu's) above the program's main loop.
inline bool insideNestedWait() {
  if (nested_detail::depth() > 0) return true;
  const QThread* thread = QThread::currentThread();
  return thread && thread->loopLevel() > 1;
}

// Lets the waiting events run once, as a nested wait.
inline void doEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int maxTime = -1) {
  NestedWait wait;
  if (maxTime < 0)
    QCoreApplication::processEvents(flags);
  else
    QCoreApplication::processEvents(flags, maxTime);
}

// Runs `action` now when no handler waits below, else once all have returned to the event loop,
// after what was put off before it. An action whose `context` is destroyed meanwhile is dropped.
// Returns whether it ran now.
bool afterNestedWaits(QObject* context, std::function<void()> action);

// A request that a handler's wait puts off (closing a window, the exit question) and that a later
// request may undo (showing the window again). Asked for again while put off, it stays one request,
// in its first place; withdrawn, it does not run, and asked for after that, it comes after what
// was asked for meanwhile. Requests thus take effect in the order they came. It belongs to
// `context`, which it must not outlive.
class PutOffRequest {
 public:
  void ask(QObject* context, std::function<void()> action);
  void withdraw() { m_pending = false; }
  bool pending() const { return m_pending; }

 private:
  bool m_pending = false;
  unsigned m_round = 0;  // which asking the one put off answers
};

// From now on a window let go of while a handler waits (a dialog that deletes itself as it closes,
// a menu, any widget's deleteLater) is deleted only once every handler has returned, so that no
// handler below finds its window or dialog gone: the deletion is put off as above. Set up once
// for the application (setupApplication does it).
void keepWindowsWhileNested(QCoreApplication& application);

}  // namespace gui
