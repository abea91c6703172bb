// The caret of a focused text box blinks after input and stands still once the input has rested.
#include "gui/CaretRest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class CountedEdit : public QLineEdit {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    QLineEdit::paintEvent(event);
  }
};

// Paints of the box over a span of time.
int paintsOver(CountedEdit& edit, int ms) {
  edit.paints = 0;
  QTest::qWait(ms);
  return edit.paints;
}

TEST(CaretRest, TheBlinkRestsAfterTheInputAndComesBackWithTheNext) {
  const int flashTime = QApplication::cursorFlashTime();
  ASSERT_GT(flashTime, 0);
  CountedEdit edit;
  edit.show();
  edit.activateWindow();
  edit.setFocus();
  {
    gui::CaretRest caret(*qApp, std::chrono::milliseconds(300));
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_FALSE(caret.resting());
    EXPECT_GE(paintsOver(edit, 200 + flashTime), 1) << "no blink after a key";
    ASSERT_TRUE(QTest::qWaitFor([&] { return caret.resting(); }, 2000));
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    QTest::qWait(100);  // the caret drawn once more, standing
    EXPECT_EQ(paintsOver(edit, 2 * flashTime), 0) << "the caret still blinks at rest";
    EXPECT_EQ(edit.text(), "a");

    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_FALSE(caret.resting());
    EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
    EXPECT_GE(paintsOver(edit, 200 + flashTime), 1) << "no blink after a click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return caret.resting(); }, 2000));
  }
  // Gone, it gives the desktop's blink back.
  EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
}

}  // namespace
