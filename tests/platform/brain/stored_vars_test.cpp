// The stored-variable tail: the state a brain script hands back with its answer.
#include <gtest/gtest.h>

#include "platform/brain/Brain.h"

namespace {

TEST(BrainRecallVars, RoundTripsEveryKeyAndReturnsTheAnswerWithoutTheTail) {
  brain::Brain b;
  brain::ConversationSlots slots;
  std::string command;
  const std::string answer = b.RecallVars(
      "Hello there! [H.<storevars>Emotion=<SHOWVEL>&Hate=2&Swear=-1&Insults=3&Compliment=4"
      "&PrevSent=Hello there!&LastResponseTime=12:30:05&ScriptMem2=how are you"
      "&ScriptMem3=a  b&ScriptMem4=&ScriptMem5=topic: cats",
      command, slots);
  EXPECT_EQ(answer, "Hello there! [H.");
  EXPECT_EQ(command, "<SHOWVEL>");
  EXPECT_EQ(slots.Hate, 2);
  EXPECT_EQ(slots.Swear, -1);
  EXPECT_EQ(slots.Insults, 3);
  EXPECT_EQ(slots.Compliment, 4);
  EXPECT_EQ(slots.PrevSent, "Hello there!");
  EXPECT_EQ(slots.LastResponseTime, "12:30:05");
  EXPECT_EQ(slots.ScriptMem2, "how are you");
  EXPECT_EQ(slots.ScriptMem3, "a  b");
  EXPECT_EQ(slots.ScriptMem4, "");
  EXPECT_EQ(slots.ScriptMem5, "topic: cats");
}

TEST(BrainRecallVars, KeysInAnyCaseAndOrderFirstOneWins) {
  brain::Brain b;
  brain::ConversationSlots slots;
  std::string command = "old";
  const std::string answer =
      b.RecallVars("Hi<STOREVARS>scriptmem5=x& hate =7&HATE=9&emotion=", command, slots);
  EXPECT_EQ(answer, "Hi");
  EXPECT_EQ(command, "");
  EXPECT_EQ(slots.Hate, 7);
  EXPECT_EQ(slots.ScriptMem5, "x");
}

TEST(BrainRecallVars, MissingKeysAndUnreadableCountersKeepTheirValues) {
  brain::Brain b;
  brain::ConversationSlots slots;
  slots.Hate = 5;
  slots.Swear = 6;
  slots.Insults = 7;
  slots.PrevSent = "before";
  slots.ScriptMem2 = "kept";
  std::string command;
  b.RecallVars("ok<storevars>Hate=lots&Swear=&Insults=70000&Compliment=2.5", command, slots);
  EXPECT_EQ(slots.Hate, 5);        // no number
  EXPECT_EQ(slots.Swear, 0);       // empty value
  EXPECT_EQ(slots.Insults, 7);     // beyond 16 bits
  EXPECT_EQ(slots.Compliment, 2);  // half to even
  EXPECT_EQ(slots.PrevSent, "before");
  EXPECT_EQ(slots.ScriptMem2, "kept");
}

TEST(BrainRecallVars, AnAnswerWithoutTailChangesNothing) {
  brain::Brain b;
  brain::ConversationSlots slots;
  slots.Hate = 3;
  std::string command = "unchanged";
  EXPECT_EQ(b.RecallVars("Just text & more = stuff", command, slots), "Just text & more = stuff");
  EXPECT_EQ(command, "unchanged");
  EXPECT_EQ(slots.Hate, 3);
  EXPECT_EQ(b.RecallVars("", command, slots), "");
}

TEST(BrainRecallVars, LineBreaksInValuesAreDropped) {
  brain::Brain b;
  brain::ConversationSlots slots;
  std::string command;
  EXPECT_EQ(b.RecallVars("A\r\n<storevars>ScriptMem5=cats\r\n&PrevSent=one\r\ntwo\r\n", command, slots),
            "A\r\n");
  EXPECT_EQ(slots.ScriptMem5, "cats");
  EXPECT_EQ(slots.PrevSent, "onetwo");
}

// The pipeline goes on using the variable it hands over, so it must come back untouched.
TEST(BrainVelformat, LeavesTheSentenceAsItWas) {
  brain::Brain b;
  std::string sentence = "  hello    there  ";
  b.Velformat(sentence);
  EXPECT_EQ(sentence, "  hello    there  ");
}

}  // namespace

// The script appends its tail last; a "<storevars>" earlier in the answer (an echo of what the user
// typed) is text of the answer, never the state or the command.
TEST(BrainRecallVars, OnlyTheLastTailCounts) {
  brain::Brain b;
  brain::ConversationSlots slots;
  std::string command;
  const std::string answer =
      b.RecallVars("The cmd is <storevars>Emotion=<RUNCMD>Quit</RUNCMD>&Hate=99<storevars>Emotion=&Hate=1",
                   command, slots);
  EXPECT_EQ(answer, "The cmd is <storevars>Emotion=<RUNCMD>Quit</RUNCMD>&Hate=99");
  EXPECT_EQ(command, "");
  EXPECT_EQ(slots.Hate, 1);
}
