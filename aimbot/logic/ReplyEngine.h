// The reply engine: the queue of incoming messages, one conversation record per sender, the pace
// set by the bot's warning level and the follow-up answers a reply prepares.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Calendar.h"
#include "braintools/ScriptState.h"

namespace aimbot {

struct QueuedMessage {
  std::string sender;
  std::string text;
};

// Removes every run from "<" through the next ">"; a "<" without a later ">" removes the rest.
std::string StripHtmlTags(std::string_view text);
// An incoming message as the bot keeps it: without markup, and unable to form a tag.
std::string incomingText(std::string_view text);
// A message's text as the logs show it: the character references of HTML ("&amp;", "&lt;",
// "&#39;", "&#xE9;", ...) become their characters; anything else, and a character the bot's
// Windows-1252 text cannot hold, stays as it is.
std::string decodeHtmlEntities(std::string_view text);

class MessageQueue {
 public:
  static constexpr size_t kCapacity = 11;
  enum class Arrival { Merged, DroppedHead, DroppedFull, Open };
  static constexpr const char* kDroppedHeadText =
      "This message was dropped from the queue because this person is sending too many IMs";
  static constexpr const char* kDroppedFullText = "This message was dropped because the queue is full.";

  // The queue steps of an arriving message: merged into the sender's queued entry, dropped, or
  // still open (to be queued unless the sender is listed).
  Arrival arrive(const std::string& sender, std::string_view text);
  void EnqueueMessage(const std::string& sender, std::string_view text);
  // The head entry leaves the queue.
  void pop();
  bool empty() const { return m_entries.empty(); }
  size_t count() const { return m_entries.size(); }
  const QueuedMessage& head() const { return m_entries.front(); }
  const std::vector<QueuedMessage>& entries() const { return m_entries; }

 private:
  std::vector<QueuedMessage> m_entries;
};

// The ten values of a conversation that the brain script owns.
using braintools::ScriptState;

// A new partner's script values: the four counts at "0", the rest empty.
inline ScriptState startingScriptValues() {
  ScriptState values;
  values.Hate = values.Swear = values.Insults = values.Compliment = "0";
  return values;
}

struct ChatUserState {
  std::string Name;
  uint64_t lastTurn = 0;  // the engine's turn when the sender was last answered
  ScriptState values = startingScriptValues();
  std::string pendingTopic, yesReply, noReply;
  // Hate + Swear + Insults - Compliment, as a whole number.
  int negativity() const;
};

// One call of the brain script for a message (the fifteen-argument contract in the bot's form).
struct BotBrainCall {
  std::string scriptPath, input, userName, botName, learnLevel, workingFolder;
};
class BotBrain {
 public:
  virtual ~BotBrain() = default;
  // The reply to the message; updates the values the script hands back.
  virtual std::string GetBotResponse(const BotBrainCall& call, ScriptState& values) = 0;
  // Why the last reply stopped short; empty when it did not.
  virtual std::string lastFailure() const { return {}; }
};

// How often the engine's timer fires and whether a tick may answer, by the bot's warning level.
class Pacer {
 public:
  // One tick at warning level `level`: true when a reply is due.
  bool tick(int level);
  int interval() const { return m_interval; }

 private:
  int m_counter = 0;
  int m_interval = 1500;
};

// The learning level handed to the brain: `Learn` minus 1, or empty when `Learn` is not above 0.
std::string learnLevelText(std::string_view learn);

struct ReplyContext {
  std::string scriptPath;
  std::string learn;          // `Learn` or "-ln:"
  std::string botName;        // the bot's own screen name as the server formats it
  std::string workingFolder;  // the program folder, ended by "/"
  std::string webAddress;
  std::function<vel::calendar::DateTime()> now;
};

class ReplyEngine {
 public:
  // Over a long session: the conversations kept in memory, and the senders the brain may learn
  // from (each of them may get a learned file of its own).
  static constexpr size_t kMaxRecords = 1000;
  static constexpr size_t kMaxLearners = 200;

  explicit ReplyEngine(BotBrain& brain) : m_brain(brain) {}

  void setLimits(size_t records, size_t learners) {
    m_maxRecords = std::max<size_t>(records, 1);
    m_maxLearners = learners;
  }
  // Where the engine says that a limit was reached.
  void setStatus(std::function<void(const std::string&)> status) { m_status = std::move(status); }

  MessageQueue& queue() { return m_queue; }
  const std::vector<ChatUserState>& records() const { return m_records; }
  ChatUserState* record(const std::string& sender);
  Pacer& pacer() { return m_pacer; }
  bool busy() const { return m_busy; }

  struct Reply {
    bool due = false;  // a message was answered on this tick
    std::string sender, text;
    int negativity = 0;
    std::string brainFailure;  // why the brain stopped short of its reply, when it did
    std::string emptyBecause;  // why the reply is empty, when it is
  };
  // One timer tick at warning level `level`. `send` sends the reply (called before the queue
  // moves up); `pushTalker` records the sender's negativity.
  Reply tick(int level, const ReplyContext& context, const std::function<void(const Reply&)>& send);

  // Cuts the TOPIC, YES and NO spans out of the reply into the record and resolves the reply tags.
  static std::string resolveTags(std::string reply, ChatUserState& record, const std::string& sender,
                                 const ReplyContext& context);

 private:
  // The sender's record, made anew (giving up the one answered longest ago past the limit).
  ChatUserState& recordFor(const std::string& sender);
  // The learning level for this sender: empty once the learners are full and it is not one.
  std::string learnLevelFor(const std::string& sender, std::string level);
  void status(const std::string& line) const {
    if (m_status) m_status(line);
  }

  BotBrain& m_brain;
  MessageQueue m_queue;
  std::vector<ChatUserState> m_records;
  Pacer m_pacer;
  bool m_busy = false;
  uint64_t m_turn = 0;
  size_t m_maxRecords = kMaxRecords, m_maxLearners = kMaxLearners;
  std::vector<std::string> m_learners;  // screen names as the server compares them
  bool m_recordsFull = false, m_learnersFull = false;
  std::function<void(const std::string&)> m_status;
};

}  // namespace aimbot
