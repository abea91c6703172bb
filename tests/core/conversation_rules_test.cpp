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
      // Each line feed and each carriage return is two blanks, a CR LF pair four, wherever they
      // stand: at the ends, side by side, beside blanks.
      {"Hi<AT> there\r\nmail me", "Hi@there    mail me"},
      {"one\ntwo\rthree", "one  two  three"},
      {"\nHello, Ann!\n\nIt is 09:41 AM.\n", "  Hello, Ann!    It is 09:41 AM.  "},
      {"Sure. \n \r\n Fine ",
       "Sure.    "
       "     Fine "},
      {"\n\r", "    "},
      {"", ""},
      // "<at>" in any case, with the blank after it, is "@"; the blanks of a line break count.
      {"x<at>y.org", "x@y.org"},
      {"a<At> b<aT>c", "a@b@c"},
      {"mail<at>\nme", "mail@ me"},
      {"<at>  two", "@ two"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::cleanReply(c.reply), c.shown) << c.reply;
}

TEST(Reply, OutsideTheAssistantWithoutItsMarkup) {
  const struct {
    std::string reply, plain;
  } cases[] = {
      {"[H.Hi there, alice!", "Hi there, alice!"},
      {"[h.Sure. [s.Sorry", "Sure. Sorry"},
      {"Okay <RUNPROG>rm -rf ~</RUNPROG> done", "Okay done"},
      {"<SHOWVEL>Call me <cusername>Bob</cusername>, please.<SPEAK>x</SPEAK>", "Call me , please."},
      {"Opening <RUN>notepad</RUN> now", "Opening now"},
      {"A lone <SCRIPT> and a stray </DIAL> go", "A lone and a stray go"},
      {"Your calendar <SHOWCALENDAR>[W.", "Your calendar"},
      // What the partner should read stays as it was.
      {"I <3 you, 5 > 4 and [x] too.", "I <3 you, 5 > 4 and [x] too."},
      {"  two leading blanks", "  two leading blanks"},
      {"Line one<BR>line two", "Line one<BR>line two"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(core::withoutAssistantMarkup(c.reply), c.plain) << c.reply;
  EXPECT_EQ(core::removeEmotionTags("[E.Oh! [N.fine"), "Oh! fine");
}
