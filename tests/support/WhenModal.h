// Answering the modal dialogs a test's click opens: the answer runs inside the dialog's own loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace testing_support {

// Answers the next modal dialog of type T, once it is shown, with `answer`. The timer stops when
// it has answered; one still active saw no such dialog.
template <typename T>
QTimer* whenModal(std::function<void(T*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(dialog);
    }
  });
  poll->start(5);
  return poll;
}

}  // namespace testing_support
