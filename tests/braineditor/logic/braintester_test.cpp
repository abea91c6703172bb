// The brain tester's reply as the response box shows it.
#include <gtest/gtest.h>

#include "braineditor/logic/BrainTester.h"

namespace {

TEST(ReplyForDisplay, LineBreaksAndBlanks) {
  const struct {
    const char* reply;
    bool debug;
    const char* shown;
  } cases[] = {
      {"a\r\nb", false, "a\r\nb"}, {"a\r\nb", true, "a\r\n\r\nb"},    {"a\nb\rc", false, "a b c"},
      {"a    b", false, "a  b"},   {"a<%VBCRLF%>b", false, "a\r\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(braineditor::replyForDisplay(c.reply, c.debug), c.shown) << c.reply;
}

}  // namespace
