#include "controller/forms/frmDebug.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

namespace {

class DebugWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "controller_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) s_app = new QApplication(argc, argv);
  }
  static inline QApplication* s_app = nullptr;
};

}  // namespace

TEST_F(DebugWindow, HasItsCaptionAndOneTraceBox) {
  frmDebug form;
  EXPECT_EQ(form.windowTitle(), "Debug Window");
  ASSERT_NE(form.Text1, nullptr);
  EXPECT_EQ(form.findChildren<QPlainTextEdit*>().size(), 1);
  EXPECT_TRUE(form.Text1->toPlainText().isEmpty());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(DebugWindow, TraceLinesGoToTheEndInOrder) {
  frmDebug form;
  form.appendTrace("#12/25/03 22:30:15#, \"first\"\r\n");
  form.appendTrace("#12/25/03 22:30:16#, \"caf\xe9\"\r\n");
  EXPECT_EQ(form.Text1->toPlainText(),
            QString::fromUtf8("#12/25/03 22:30:15#, \"first\"\n#12/25/03 22:30:16#, \"café\"\n"));
  form.show();
  EXPECT_TRUE(form.isVisible());
}
