// The conversation rules shared by the windows that show a conversation.
#include <gtest/gtest.h>

#include "core/ConversationRules.h"

TEST(Transcript, KeepsTheNewestMegabyteFromALineStart) {
  std::string transcript;
  const std::string entry =
      "Ann: " + std::string(200, 'a') + "\r\nVel: " + std::string(300, 'b') + "\r\n\r\n";
  for (int i = 0; i < 5000; ++i) core::appendTranscript(transcript, entry);
  EXPECT_LE(transcript.size(), core::kTranscriptLimit);
  EXPECT_GT(transcript.size(), core::kTranscriptLimit - entry.size());
  EXPECT_TRUE(transcript.rfind("Ann: ", 0) == 0 || transcript.rfind("Vel: ", 0) == 0 ||
              transcript.rfind("\r\n", 0) == 0);
  EXPECT_EQ(transcript.substr(transcript.size() - entry.size()), entry);
  // One entry longer than the limit keeps its newest part.
  std::string huge;
  core::appendTranscript(huge, std::string(core::kTranscriptLimit + 10, 'x'));
  EXPECT_LE(huge.size(), core::kTranscriptLimit);
}

TEST(Reply, ShownOnOneLineWithTheAtSign) {
  const struct {
    std::string reply, shown;
  } cases[] = {
      {"Hi<AT> there\r\nmail me", "Hi@there    mail me"},
      {"x<at>y.org", "x@y.org"},
      {"one\ntwo\rthree", "one  two  three"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(core::cleanReply(c.reply), c.shown) << c.reply;
}
