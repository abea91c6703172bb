// The caret's blink at rest.
#include "gui/CaretRest.h"

#include <QApplication>
#include <QEvent>

namespace gui {

// The desktop's blink time is read once, here, so that it can be given back after every rest and
// when the watcher goes.
CaretRest::CaretRest(QApplication& application, std::chrono::milliseconds timeout)
    : m_application(application), m_flashTime(QApplication::cursorFlashTime()) {
  // Single-shot, so the blink rests once per quiet spell and only the next input starts the
  // countdown again.
  m_timeout.setSingleShot(true);
  m_timeout.setInterval(timeout);
  connect(&m_timeout, &QTimer::timeout, this, [this] { rest(); });
  m_application.installEventFilter(this);
  // Counted from construction, so a program that gets no input at all still rests after `timeout`.
  m_timeout.start();
}

CaretRest::~CaretRest() {
  m_application.removeEventFilter(this);
  if (m_resting) QApplication::setCursorFlashTime(m_flashTime);
}

// A caret that does not blink is drawn steadily where it stands.
void CaretRest::rest() {
  // A flash time of 0 or less means the desktop does not blink; then nothing is switched, and the
  // destructor has nothing to give back.
  if (m_resting || m_flashTime <= 0) return;
  m_resting = true;
  QApplication::setCursorFlashTime(0);
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
      if (m_resting) {
        m_resting = false;
        QApplication::setCursorFlashTime(m_flashTime);
      }
      m_timeout.start();
      break;
    default:
      break;
  }
  // The event is never swallowed: the filter only watches and passes it on.
  return QObject::eventFilter(watched, event);
}

}  // namespace gui
