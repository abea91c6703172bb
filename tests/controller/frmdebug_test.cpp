// The debug window through its real widgets.
#include "controller/forms/frmDebug.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace {

// The window is expected to start hidden with an empty trace box, and to be the only plain-text
// editor among its children.
TEST(DebugWindow, HasItsCaptionAndOneTraceBox) {
  frmDebug form;
  EXPECT_EQ(form.windowTitle(), "Debug Window");
  ASSERT_NE(form.Text1, nullptr);
  EXPECT_EQ(form.Text1->objectName(), "Text1");
  EXPECT_EQ(form.findChildren<QPlainTextEdit*>().size(), 1);
  EXPECT_TRUE(form.Text1->toPlainText().isEmpty());
  EXPECT_FALSE(form.isVisible());
}

TEST(DebugWindow, TraceLinesGoToTheEndInOrder) {
  frmDebug form;
  // Each "\r\n" ending is expected to come out as a single "\n", and the second line must follow
  // the first.
  form.appendTrace("#12/25/03 22:30:15#, \"first\"\r\n");
  // The lone byte 0xE9 is expected back as é, so appendTrace must not read this text as UTF-8.
  form.appendTrace("#12/25/03 22:30:16#, \"caf\xe9\"\r\n");
  EXPECT_EQ(form.Text1->toPlainText(),
            QString::fromUtf8("#12/25/03 22:30:15#, \"first\"\n#12/25/03 22:30:16#, \"café\"\n"));
  form.show();
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
