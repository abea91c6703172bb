// What is put off while a handler waits with events running.
#include "gui/NestedWait.h"

#include <deque>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace gui {

namespace {

// Holds the actions put off and carries them out once no handler waits: a timer, child of the
// application object, found there by name and started when the outermost wait ends.
class AfterNestedWaits : public QTimer {
 public:
  explicit AfterNestedWaits(QObject* app) : QTimer(app) {
    setObjectName(nested_detail::kRunner);
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, [this] { runWhenNotNested(); });
  }

  static AfterNestedWaits* of(QCoreApplication& app) {
    // Only this class names a timer so.
    auto* runner = app.findChild<QTimer*>(nested_detail::kRunner, Qt::FindDirectChildrenOnly);
    return runner ? static_cast<AfterNestedWaits*>(runner) : new AfterNestedWaits(&app);
  }

  bool idle() const { return m_actions.empty() && !m_running; }

  void add(QObject* context, std::function<void()> action) {
    m_actions.push_back({QPointer<QObject>(context), context != nullptr, std::move(action)});
    start(0);
  }

  void runWhenNotNested() {
    if (m_running || m_actions.empty()) return;
    if (insideNestedWait()) {
      // A dialog's own event loop ends without a wait of ours around it: look again shortly.
      if (nested_detail::depth() == 0) start(20);
      return;
    }
    m_running = true;
    // Each action may wait in turn (a question it asks): the rest wait for it to return, and what
    // is asked for meanwhile joins the queue. Once it has returned no wait of its own is open, so the
    // queue goes on without looking again.
    while (!m_actions.empty()) {
      Action next = std::move(m_actions.front());
      m_actions.pop_front();
      if (next.hadContext && !next.context) continue;
      next.action();
    }
    m_running = false;
    if (!m_actions.empty()) runWhenNotNested();
  }

 private:
  struct Action {
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> action;
  };
  std::deque<Action> m_actions;
  bool m_running = false;
};

// Holds back the deletion of a widget asked for with deleteLater while a handler waits, and asks for
// it again once all have returned.
class KeepWindowsWhileNested : public QObject {
 public:
  explicit KeepWindowsWhileNested(QObject* app) : QObject(app) { setObjectName("velKeepWindowsWhileNested"); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::DeferredDelete || !watched->isWidgetType() || !insideNestedWait())
      return false;
    // Asked for before any event loop ran (the start-up's own code) and met in a wait of the
    // start-up, it is held as well: the event loop that follows carries it out.
    QPointer<QObject> held(watched);
    // Deleted at once then: from the event loop, with no handler of it below.
    afterNestedWaits(watched, [held] { delete held.data(); });
    return true;
  }
};

}  // namespace

void keepWindowsWhileNested(QCoreApplication& application) {
  if (application.findChild<QObject*>("velKeepWindowsWhileNested", Qt::FindDirectChildrenOnly)) return;
  application.installEventFilter(new KeepWindowsWhileNested(&application));
}

bool afterNestedWaits(QObject* context, std::function<void()> action) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    action();
    return true;
  }
  AfterNestedWaits* runner = AfterNestedWaits::of(*app);
  // Asked for between the end of the last wait and the runner's turn, it comes after what was put
  // off before it.
  if (runner->idle() && !insideNestedWait()) {
    action();
    return true;
  }
  runner->add(context, std::move(action));
  return false;
}

void PutOffRequest::ask(QObject* context, std::function<void()> action) {
  if (m_pending) return;
  m_pending = true;
  const unsigned round = ++m_round;
  afterNestedWaits(context, [this, round, action = std::move(action)] {
    if (!m_pending || round != m_round) return;
    m_pending = false;
    action();
  });
}

}  // namespace gui
