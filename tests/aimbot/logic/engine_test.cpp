// The reply engine: queue rules, pacing by warning level, sender records and follow-up answers.
#include <gtest/gtest.h>

#include <deque>

#include "aimbot/logic/ReplyEngine.h"

using namespace aimbot;

namespace {

// Answers with scripted replies and records what it was asked.
struct ScriptedBrain : BotBrain {
  // Each call takes the front scripted reply and removes it; once the queue is empty every call
  // answers "ok".
  std::deque<std::string> replies;
  std::vector<BotBrainCall> calls;
  // Holds a copy of the state as the engine handed it in, taken before this brain changes it, so
  // tests can check which sender's stored state came back.
  std::vector<ScriptState> seen;
  std::string GetBotResponse(const BotBrainCall& call, ScriptState& values) override {
    calls.push_back(call);
    seen.push_back(values);
    // Setting Hate to "2" is what makes the first sent reply carry a negativity of 2 later in
    // these tests.
    values.Hate = "2";
    // Writes a per-sender memory, so a later call from the same sender shows whether the engine
    // stored and returned that sender's own state.
    values.ScriptMem2 = "remembered " + call.input;
    std::string reply = replies.empty() ? "ok" : replies.front();
    if (!replies.empty()) replies.pop_front();
    return reply;
  }
};

class EngineTest : public ::testing::Test {
 protected:
  ScriptedBrain brain;
  // The brain is declared before the engine, so it is fully constructed when the engine is built
  // on it.
  ReplyEngine engine{brain};
  // The learn level "1" reaches the brain as "0" through learnLevelText. The clock always returns
  // one fixed moment, so TIME and DATE tags resolve the same way on every run.
  ReplyContext context{"/bots/vel5.bvp", "1", "My Bot", "/bots/", "https://velasst.org/", [] {
                         return vel::calendar::DateTime{2026, 3, 4, 14, 5, 6};
                       }};
  // Collects every reply that tick passes to its send callback, in order.
  std::vector<ReplyEngine::Reply> sent;

  // Only an Open arrival is enqueued. Merged and dropped arrivals are settled inside arrive, and
  // enqueuing them as well would add a second entry for the same sender.
  void arrive(const std::string& sender, const std::string& text) {
    if (engine.queue().arrive(sender, text) == MessageQueue::Arrival::Open)
      engine.queue().EnqueueMessage(sender, text);
  }
  // Level 0 is a level at which the pacer answers on every tick, so each call here handles the
  // head of the queue.
  ReplyEngine::Reply tick(int level = 0) {
    return engine.tick(level, context, [this](const ReplyEngine::Reply& r) { sent.push_back(r); });
  }
};

}  // namespace

// Each tag runs from '<' to the next '>'. A '>' with no '<' before it is plain text, and an
// unclosed '<' drops everything after it.
TEST(StripHtmlTags, Cases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<HTML><BODY>hi <B>there</B></BODY></HTML>", "hi there"},
      {"a > b", "a > b"},
      {"keep <unclosed rest", "keep "},
      {"", ""},
  };
  // Streaming the input names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(StripHtmlTags(c.in), c.out) << c.in;
  // What is left can form no tag of the bot's replies.
  EXPECT_EQ(incomingText("<B>&lt;</B>[run] x &gt; y"), "&lt;(run) x &gt; y");
}

// Worked count: alice, bob and carol give 3 entries. Eight more senders make 11, which is the
// limit, because the next new sender is dropped as full.
TEST_F(EngineTest, QueueMergesDropsAndFills) {
  arrive("alice", "one");
  arrive("bob", "two");
  arrive("carol", "<B>three</B>");
  arrive("carol", "<I>again</I>");  // third in the queue: merged, count unchanged
  EXPECT_EQ(engine.queue().count(), 3u);
  // The merged text is stripped of tags and joined to carol's earlier text with ". ".
  EXPECT_EQ(engine.queue().entries()[2].text, "three. again");
  // alice is the head entry, so her new message is dropped rather than merged. This call uses
  // arrive directly, so nothing is enqueued either way.
  EXPECT_EQ(engine.queue().arrive("alice", "more"), MessageQueue::Arrival::DroppedHead);
  for (int i = 0; i < 8; ++i) arrive("user" + std::to_string(i), "hi");
  EXPECT_EQ(engine.queue().count(), 11u);
  EXPECT_EQ(engine.queue().arrive("newcomer", "hi"), MessageQueue::Arrival::DroppedFull);
  EXPECT_EQ(engine.queue().arrive("user7", "hi"),
            MessageQueue::Arrival::Merged);  // a known sender still merges
  // Answering the head removes it, which frees one place for a new sender.
  tick();
  EXPECT_EQ(engine.queue().count(), 10u);
  EXPECT_EQ(engine.queue().arrive("newcomer", "hi"), MessageQueue::Arrival::Open);
}

// Worked cases: levels 0 and 20 answer every tick at an interval of 1500. Level 35 answers every
// second tick at 1400. Level 50 answers every third tick at 1250. Level 85 answers every fourth
// tick at 1150.
TEST_F(EngineTest, PacingByWarningLevel) {
  const struct {
    int level;
    int interval;
    const char* due;  // one character a tick: answered or not
  } cases[] = {
      {0, 1500, "yyyy"}, {20, 1500, "yyyy"}, {35, 1400, "nyny"}, {50, 1250, "nnyn"}, {85, 1150, "nnnynnny"},
  };
  for (const auto& c : cases) {
    // Each level gets a new pacer, so no tick count carries over from the previous case.
    Pacer pacer;
    std::string due;
    // The number of ticks run is the length of the expected pattern.
    for (size_t i = 0; i < std::string(c.due).size(); ++i) due += pacer.tick(c.level) ? 'y' : 'n';
    EXPECT_EQ(due, c.due) << c.level;
    EXPECT_EQ(pacer.interval(), c.interval) << c.level;
  }
}

// The level is lowered by one: "26" gives "25" and "1" gives "0". Both "0" and an empty level give
// an empty text.
TEST_F(EngineTest, LearnLevelText) {
  EXPECT_EQ(learnLevelText("0"), "");
  EXPECT_EQ(learnLevelText(""), "");
  EXPECT_EQ(learnLevelText("1"), "0");
  EXPECT_EQ(learnLevelText("26"), "25");
}

// Trace: the two ticks answer alice and then bob. Her second message gets a new entry and is
// answered by the third tick, with her stored state passed back in.
TEST_F(EngineTest, EachSenderKeepsHisOwnConversation) {
  arrive("alice", "hello");
  arrive("bob", "hi");
  tick();
  tick();
  arrive("alice", "again");
  tick();
  ASSERT_EQ(brain.calls.size(), 3u);
  EXPECT_EQ(brain.calls[0].userName, "alice");
  EXPECT_EQ(brain.calls[0].botName, "My Bot");
  EXPECT_EQ(brain.calls[0].learnLevel, "0");
  EXPECT_EQ(brain.seen[0], (ScriptState{"0", "0", "0", "0"}));  // a new sender starts at "0"
  // bob's call sees no memory, so alice's remembered text did not reach another sender.
  EXPECT_EQ(brain.seen[1].ScriptMem2, "");
  EXPECT_EQ(brain.seen[2].ScriptMem2, "remembered hello");  // alice's own state comes back
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].negativity, 2);
  // The engine is no longer busy once the queue is empty and every reply has gone out.
  EXPECT_FALSE(engine.busy());
}

// The topic tags match whatever their case. The block is cut out of the sent text and kept for the
// sender, and its NAME tag is later filled with that sender's name.
TEST_F(EngineTest, TopicAnswersTheNextMessageWithoutTheBrain) {
  brain.replies = {"Do you like cats? <topic> Cats are great, <NAME>! </TOPIC> Tell me."};
  arrive("alice", "hi");
  tick();
  // Removing the block leaves a single space between the sentences on each side.
  EXPECT_EQ(sent[0].text, "Do you like cats? Tell me.");
  arrive("alice", "why?");
  tick();
  EXPECT_EQ(sent[1].text, "Cats are great, alice!");
  // The follow-up was answered from the stored topic, so the brain was called only once.
  EXPECT_EQ(brain.calls.size(), 1u);
}

// The first case contains both kinds of word and gets the NO answer. "maybe" contains neither kind
// and gets an empty text.
TEST_F(EngineTest, YesAndNoRepliesTheNoWordsWin) {
  const struct {
    const char* message;
    const char* reply;
  } cases[] = {
      {"of COURSE i can't", "Pity."},
      {"yeah sure", "Great!"},
      {"maybe", ""},
      {"know what", "Pity."},  // "NO" inside a longer word counts
  };
  for (const auto& c : cases) {
    // The scripted reply is reset each round because the previous round used it up.
    brain.replies = {"Want a joke? <YES>Great!</YES> <no>Pity.</no>"};
    arrive("alice", "hi");
    tick();
    // Both pending answers are cut out of the question that is sent.
    EXPECT_EQ(sent.back().text, "Want a joke?");
    arrive("alice", c.message);
    tick();
    EXPECT_EQ(sent.back().text, c.reply) << c.message;
    const ChatUserState* state = engine.record("alice");
    // Both stored answers are cleared after any follow-up, including one that matched neither, so
    // a question is answered at most once.
    EXPECT_TRUE(state->yesReply.empty() && state->noReply.empty());
  }
}

// Tags match whatever their case. QUOTE becomes a double quote, as &quot; does, and <at> becomes
// "@".
TEST_F(EngineTest, ReplyTagsAndAClosingTagBeforeItsOpening) {
  ChatUserState state;
  EXPECT_EQ(ReplyEngine::resolveTags("Hi <name>, I am <VelName>. <QUOTE>x&quot;<at> <webaddress>", state,
                                     "alice", context),
            "Hi alice, I am My Bot. \"x\"@ https://velasst.org/");
  EXPECT_EQ(ReplyEngine::resolveTags("It is <TIME> on <DATE>", state, "alice", context),
            "It is 2:05:06 PM on Wednesday, March 4, 2026");
  // A closing TOPIC tag before its opening tag is left in the text as it is, and nothing is stored
  // as a topic.
  EXPECT_EQ(ReplyEngine::resolveTags("odd </TOPIC> order <TOPIC>", state, "alice", context),
            "odd </TOPIC> order <TOPIC>");
  EXPECT_TRUE(state.pendingTopic.empty());
}

// What the partner reads: no leading blanks, a tag left open goes alone and the rest of the reply
// stays; an empty reply still goes, and says why it is empty.
TEST_F(EngineTest, WhatThePartnerReadsAndWhyAReplyIsEmpty) {
  // The reason for an empty text is this prefix followed by the brain's answer with the outer
  // blanks trimmed. For example, "  <MAKEINSULT> " gives "(<MAKEINSULT>)".
  const std::string onlyMarkup = "the brain's answer held only markup that the partner does not see (";
  const struct {
    const char* brain;
    const char* text;
    std::string empty;
  } cases[] = {
      {"  Hello there, alice.", "Hello there, alice.", ""},
      {"Opening <RUNPROG>the rest of my answer stays", "Opening the rest of my answer stays", ""},
      {"A lone <SCRIPT> and more after it", "A lone and more after it", ""},
      {"Sure. [h.<AUTO>x</AUTO> <SHOWVEL>Go on.", "Sure. Go on.", ""},
      {"  <MAKEINSULT> ", "", onlyMarkup + "<MAKEINSULT>)"},
      {"<TOPIC>Later.</TOPIC>", "", onlyMarkup + "<TOPIC>Later.</TOPIC>)"},
      {"", "", "the brain gave no answer"},
      {"   ", "", "the brain gave no answer"},
  };
  for (const auto& c : cases) {
    // A new engine for each case keeps queue entries and sender records from leaking between
    // cases, while the scripted brain is shared.
    ReplyEngine fresh(brain);
    brain.replies = {c.brain};
    if (fresh.queue().arrive("alice", "hi") == MessageQueue::Arrival::Open)
      fresh.queue().EnqueueMessage("alice", "hi");
    // An empty send callback is passed here; the reply is read from tick's return value instead.
    const ReplyEngine::Reply reply = fresh.tick(0, context, {});
    EXPECT_TRUE(reply.due) << c.brain;
    EXPECT_EQ(reply.text, c.text) << c.brain;
    EXPECT_EQ(reply.emptyBecause, c.empty) << c.brain;
  }
  // A yes-or-no question answered with neither.
  brain.replies = {"Want a joke? <YES>Great!</YES> <NO>Pity.</NO>"};
  // bob is used so this case starts without any state left by the loop above.
  arrive("bob", "hi");
  tick();
  arrive("bob", "maybe");
  tick();
  EXPECT_EQ(sent.back().text, "");
  EXPECT_EQ(sent.back().emptyBecause,
            "the message answered the brain's yes-or-no question with neither a yes nor a no");
}
