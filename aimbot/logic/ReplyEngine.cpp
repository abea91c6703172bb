// The reply engine: the message queue, the conversations and the pace of replies.
#include "aimbot/logic/ReplyEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "aimbot/logic/TocSession.h"
#include "base/Encoding.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "braintools/Module1.h"
#include "core/ConversationRules.h"
#include "core/DateFormat.h"

namespace aimbot {

// "a<b>c" gives "ac" and "a<b" gives "a". A ">" with no "<" before it is kept as text.
std::string StripHtmlTags(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close == std::string_view::npos) break;
      i = close + 1;
    } else {
      plain += text[i++];
    }
  }
  return plain;
}

std::string incomingText(std::string_view text) {
  return vel::neutralizeUserText(StripHtmlTags(text));
}

namespace {

// The UTF-8 form of a character code; empty for one that is no character.
std::string utf8Of(uint32_t code) {
  std::string out;
  // Zero, the surrogate range and codes past 0x10FFFF give an empty string, which entityText takes
  // as no character.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// The character of the reference between "&" and ";"; nothing when it is none the bot knows.
std::optional<std::string> entityText(std::string_view name) {
  static const std::pair<const char*, uint32_t> kNamed[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                            {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& [named, code] : kNamed)
    if (name == named) return vel::utf8ToCp1252(utf8Of(code));
  // Numeric references work like this: "#39" is decimal 39, and "#xE9" is hexadecimal 233.
  // Hexadecimal letters count in either case, since tolower turns 'E' into 14.
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  // A limit of seven digits keeps the code within 32 bits (even 0xFFFFFFF fits). Codes past
  // 0x10FFFF are then refused by utf8Of.
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  uint32_t code = 0;
  for (char c : digits) {
    const int digit =
        std::isdigit(static_cast<unsigned char>(c))
            ? c - '0'
            : (hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10 : -1);
    if (digit < 0) return std::nullopt;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  const std::string utf8 = utf8Of(code);
  if (utf8.empty()) return std::nullopt;
  // A character the bot's text cannot hold keeps its reference.
  std::string character = vel::utf8ToCp1252(utf8);
  // A "?" result counts as a failed conversion unless the code itself was '?', so "&#63;" still
  // decodes.
  if (character == "?" && code != '?') return std::nullopt;
  return character;
}

}  // namespace

std::string decodeHtmlEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      // The longest reference is "&#x10FFFF;".
      const size_t end = text.substr(i + 1, 10).find(';');
      if (end != std::string_view::npos) {
        if (auto decoded = entityText(text.substr(i + 1, end))) {
          out += *decoded;
          // In "a&amp;b", at i = 1 end is 3 and i becomes 4, and the loop's increment lands on
          // "b". Decoded text is never scanned again, so "&amp;lt;" gives "&lt;". An unknown
          // reference copies only its "&".
          i += end + 1;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

MessageQueue::Arrival MessageQueue::arrive(const std::string& sender, std::string_view text) {
  // The scan runs from the back, so only the sender's latest entry counts. When that entry is the
  // head (i is 0), tick answers it and then pops it, so merged text could go unanswered; the
  // message is dropped instead.
  for (size_t i = m_entries.size(); i-- > 0;) {
    if (m_entries[i].sender != sender) continue;
    if (i == 0) return Arrival::DroppedHead;
    m_entries[i].text += ". " + incomingText(text);
    return Arrival::Merged;
  }
  // A new sender is refused at 11 entries. Nothing is stored here: the caller queues an open
  // message with EnqueueMessage.
  return m_entries.size() >= kCapacity ? Arrival::DroppedFull : Arrival::Open;
}

void MessageQueue::EnqueueMessage(const std::string& sender, std::string_view text) {
  m_entries.push_back({sender, incomingText(text)});
}

void MessageQueue::pop() {
  if (!m_entries.empty()) m_entries.erase(m_entries.begin());
}

int ChatUserState::negativity() const {
  // The values are script text. Hate 3, Swear 1, Insults 0 and Compliment 2 give 2. Halves round
  // to even (2.5 gives 2), and the result is clamped to 16 bits.
  const double sum = vel::numberValue(values.Hate) + vel::numberValue(values.Swear) +
                     vel::numberValue(values.Insults) - vel::numberValue(values.Compliment);
  const int64_t whole = vel::roundHalfEven(sum);
  return static_cast<int>(std::clamp<int64_t>(whole, -32768, 32767));
}

bool Pacer::tick(int level) {
  // The counter grows only above level 20 and is kept across level changes. At level 60 every
  // third tick answers. A counter left at 3 by level 80 answers on the next tick at level 30.
  if (level > 20) ++m_counter;
  int needed = 0;
  if (level >= 80) {
    m_interval = 1150;
    needed = 4;
  } else if (level >= 50) {
    m_interval = 1250;
    needed = 3;
  } else if (level > 20) {
    m_interval = 1400;
    needed = 2;
  } else {
    m_interval = 1500;
  }
  if (needed == 0) return true;
  if (m_counter < needed) return false;
  m_counter = 0;
  return true;
}

std::string learnLevelText(std::string_view learn) {
  const double value = vel::numberValue(learn);
  // The negated test also rejects a value that is not a number. A Learn of "3" gives the text of
  // 2, with any blanks removed.
  if (!(value > 0)) return {};
  return vel::replaceAll(vel::formatSignificant(value - 1, 15), " ", "");
}

ChatUserState* ReplyEngine::record(const std::string& sender) {
  // The pointer points into m_records. recordFor makes it invalid when it adds or erases a record.
  for (auto& r : m_records)
    if (r.Name == sender) return &r;
  return nullptr;
}

ChatUserState& ReplyEngine::recordFor(const std::string& sender) {
  if (ChatUserState* found = record(sender)) return *found;
  // Past the limit, the record with the smallest lastTurn goes. The notice is sent only on the
  // first eviction.
  if (m_records.size() >= m_maxRecords) {
    const auto oldest =
        std::min_element(m_records.begin(), m_records.end(),
                         [](const auto& a, const auto& b) { return a.lastTurn < b.lastTurn; });
    m_records.erase(oldest);
    if (!m_recordsFull)
      status("The bot now keeps the conversations of the " + std::to_string(m_maxRecords) +
             " people it answered last; older ones are given up.");
    m_recordsFull = true;
  }
  ChatUserState& made = m_records.emplace_back();
  made.Name = sender;
  return made;
}

std::string ReplyEngine::learnLevelFor(const std::string& sender, std::string level) {
  // An empty level passes through without registering the sender. Known learners keep their level.
  // Once m_maxLearners names are held (none at all when the limit is 0), others get an empty
  // level, and the notice is sent once.
  if (level.empty()) return level;
  const std::string key = TocSession::normalize(sender);
  if (std::find(m_learners.begin(), m_learners.end(), key) != m_learners.end()) return level;
  if (m_learners.size() < m_maxLearners) {
    m_learners.push_back(key);
    return level;
  }
  if (!m_learnersFull)
    status("The brain has learned from " + std::to_string(m_maxLearners) +
           " people in this session; others are answered without learning.");
  m_learnersFull = true;
  return {};
}

namespace {

// Cuts the span between the two tags out of the reply; its trimmed text goes to `into`.
void takeSpan(std::string& reply, std::string_view open, std::string_view close, std::string& into) {
  // For "Hi <TOPIC>cats</TOPIC> there", start is 4 and end is 15, both 1-based. `into` gets
  // "cats", and the reply keeps "Hi " and " there" with the extra spaces removed. A missing tag
  // leaves both strings unchanged, and only the first span is cut.
  const size_t start = vel::inStrNoCase(reply, open);
  if (start == 0) return;
  // A closing tag only counts after its opening tag.
  const size_t end = vel::inStrNoCase(reply, close, start + open.size());
  if (end == 0) return;
  into = vel::trim(std::string_view(reply).substr(start - 1 + open.size(), end - start - open.size()));
  reply = Module1::RemoveExtraSpaces(reply.substr(0, start - 1) + reply.substr(end - 1 + close.size()));
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (vel::containsNoCase(text, w)) return true;
  return false;
}

// Why a reply came out empty: what it was before its tags and markup were taken out.
std::string whyEmpty(const std::string& given, bool yesOrNo, const std::string& brainFailure) {
  // The checks run in this order: an unmatched yes-or-no question, a brain failure, no answer, and
  // finally an answer that held only markup, shown cut to 80 characters.
  if (yesOrNo && given.empty())
    return "the message answered the brain's yes-or-no question with neither a yes nor a no";
  if (!brainFailure.empty()) return "the brain failed on the message";
  if (given.empty()) return "the brain gave no answer";
  constexpr size_t kShown = 80;
  return "the brain's answer held only markup that the partner does not see (" +
         (given.size() > kShown ? given.substr(0, kShown) + "..." : given) + ")";
}

}  // namespace

std::string ReplyEngine::resolveTags(std::string reply, ChatUserState& record, const std::string& sender,
                                     const ReplyContext& context) {
  using vel::replaceAllNoCase;
  // Both spellings of the yes and no tags become one, so each takeSpan looks for a single pair.
  // The spans are cut before any tag is resolved, so the stored follow-ups keep their tags until
  // they become a reply.
  reply = replaceAllNoCase(reply, "<YES>", "<YESRE>");
  reply = replaceAllNoCase(reply, "</YES>", "</YESRE>");
  reply = replaceAllNoCase(reply, "<NO>", "<NORES>");
  reply = replaceAllNoCase(reply, "</NO>", "</NORES>");
  takeSpan(reply, "<TOPIC>", "</TOPIC>", record.pendingTopic);
  takeSpan(reply, "<YESRE>", "</YESRE>", record.yesReply);
  takeSpan(reply, "<NORES>", "</NORES>", record.noReply);
  reply = replaceAllNoCase(reply, "<WEBADDRESS>", context.webAddress);
  reply = replaceAllNoCase(reply, "<NAME>", sender);
  reply = replaceAllNoCase(reply, "<USERNAME>", sender);
  reply = replaceAllNoCase(reply, "<VELNAME>", context.botName);
  reply = replaceAllNoCase(reply, "<VELSNAME>", context.botName);
  reply = replaceAllNoCase(reply, "<COMPUTERNAME>", context.botName);
  // The clock is read once, and only when a tag needs it, so the time and the date come from the
  // same instant.
  if (context.now && (vel::containsNoCase(reply, "<TIME>") || vel::containsNoCase(reply, "<DATE>"))) {
    const auto now = context.now();
    reply = replaceAllNoCase(reply, "<TIME>", core::formatDate(now, "Long Time"));
    reply = replaceAllNoCase(reply, "<DATE>", core::formatDate(now, "Long Date"));
  }
  reply = replaceAllNoCase(reply, "<QUOTE>", "\"");
  // "&quot;" goes before "&quot" so that no stray semicolon is left behind.
  reply = replaceAllNoCase(reply, "&quot;", "\"");
  reply = replaceAllNoCase(reply, "&quot", "\"");
  reply = replaceAllNoCase(reply, "<AT>", "@");
  return reply;
}

ReplyEngine::Reply ReplyEngine::tick(int level, const ReplyContext& context,
                                     const std::function<void(const Reply&)>& send) {
  Reply reply;
  // The pacer ticks even when the queue is empty, so interval() always follows the current level.
  if (!m_pacer.tick(level)) return reply;
  const std::string learn = learnLevelText(context.learn);
  // m_busy stops a tick that runs while the brain or `send` lets other handlers run from answering
  // a second message. The head is copied because the queue may change meanwhile.
  if (m_busy || m_queue.empty()) return reply;
  m_busy = true;
  const QueuedMessage message = m_queue.head();
  ChatUserState* state = &recordFor(message.sender);
  state->lastTurn = ++m_turn;
  std::string text;
  bool yesOrNo = false;
  // A prepared topic is answered first, then a pending yes-or-no pair. Only when there is neither
  // is the brain called.
  if (!state->pendingTopic.empty()) {
    text = std::move(state->pendingTopic);
    state->pendingTopic.clear();
  } else if (!state->yesReply.empty() && !state->noReply.empty()) {
    yesOrNo = true;
    if (containsAny(message.text, {"YES", "YEA", "CERTAIN", "SURE", "COURSE"})) text = state->yesReply;
    // The no-words are checked last, so "sure, not now" takes the no reply. When neither kind
    // matches, the text stays empty and both replies are dropped.
    if (containsAny(message.text, {"NO", "N'T"})) text = state->noReply;
    state->yesReply.clear();
    state->noReply.clear();
  } else {
    BotBrainCall call{context.scriptPath,
                      message.text,
                      message.sender,
                      context.botName,
                      learnLevelFor(message.sender, learn),
                      context.workingFolder};
    // The script works on a copy of the values. The copy is moved into the record looked up again
    // afterwards, because m_records may have been reallocated.
    ScriptState values = state->values;
    text = m_brain.GetBotResponse(call, values);
    reply.brainFailure = m_brain.lastFailure();
    // The brain may have let other handlers run: the record is looked up again.
    state = record(message.sender);
    state->values = std::move(values);
  }
  reply.negativity = state->negativity();
  // What only the assistant's window understands means nothing to the partner.
  const std::string given = vel::trim(text);
  reply.text = core::withoutAssistantMarkup(resolveTags(std::move(text), *state, message.sender, context));
  // The blanks the brain puts before its reply mean nothing to the partner.
  reply.text.erase(0, reply.text.find_first_not_of(' '));
  if (reply.text.empty()) reply.emptyBecause = whyEmpty(given, yesOrNo, reply.brainFailure);
  reply.sender = message.sender;
  reply.due = true;
  // `send` runs while the message is still the head, so further text from that sender arriving
  // during it is dropped rather than merged.
  if (send) send(reply);
  m_queue.pop();
  m_busy = false;
  return reply;
}

}  // namespace aimbot
