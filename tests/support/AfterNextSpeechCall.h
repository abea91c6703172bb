// Runs a step from the event loop right after the speech control's next queued call and before
// anything that call queues in turn. Made just before a text is handed over, the step runs in the
// moment the text's first audio has gone to the sound server and the news that the voice started
// is still on its way.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace testing_support {

class AfterNextSpeechCall : public QObject {
 public:
  explicit AfterNextSpeechCall(std::function<void()> step) : m_step(std::move(step)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~AfterNextSpeechCall() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool done() const { return !m_step && m_ran; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (m_step && event->type() == QEvent::MetaCall &&
        qstrcmp(receiver->metaObject()->className(), "speech::XChantTTS") == 0)
      QMetaObject::invokeMethod(
          this,
          [this, step = std::exchange(m_step, {})] {
            m_ran = true;
            step();
          },
          Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<void()> m_step;
  bool m_ran = false;
};

}  // namespace testing_support
