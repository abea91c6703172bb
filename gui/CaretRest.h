// The text caret blinks while the user works with the program and stands still once nobody has
// typed or clicked for a while, as on the usual desktops: an idle program does not wake twice a
// second to blink it.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

class QApplication;

namespace gui {

class CaretRest : public QObject {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  // Watches the application's input from now on; the blink rests `timeout` after the last key
  // press, click or focus change.
  explicit CaretRest(QApplication& application, std::chrono::milliseconds timeout = kDefaultTimeout);
  ~CaretRest() override;

  bool resting() const { return m_resting; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rest();

  QApplication& m_application;
  int m_flashTime;  // the desktop's blink, given back with the next input
  bool m_resting = false;
  QTimer m_timeout;
};

}  // namespace gui
