// The tag passes of the reply.
#include "core/ReplyTags.h"

#include <ctime>
#include <optional>
#include <utility>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/ChannelInput.h"
#include "core/Insults.h"
#include "core/Y2KFix.h"
#include "platform/brain/Brain.h"

namespace BrivoVel {

using namespace vel;

namespace {

struct TagPair {
  size_t open;   // position of the opening tag (1-based)
  size_t close;  // position of the closing tag
};

// The first opening and the first closing tag, when both exist and the closing one follows.
// A closing tag before its opening tag leaves the pair unresolved, as text.
std::optional<TagPair> findPair(const std::string& text, const std::string& openTag,
                                const std::string& closeTag) {
  size_t p1 = inStrNoCase(text, openTag);
  size_t p2 = inStrNoCase(text, closeTag);
  if (p1 == 0 || p2 == 0 || p2 < p1 + openTag.size()) return std::nullopt;
  return TagPair{p1, p2};
}

std::string contentOf(const std::string& text, const TagPair& pair, size_t openLength) {
  return trim(mid(text, pair.open + openLength, pair.close - pair.open - openLength));
}

// The text without the pair and its content.
std::string cutPair(const std::string& text, const TagPair& pair, size_t closeLength) {
  return left(text, pair.open - 1) + mid(text, pair.close + closeLength);
}

std::string removeExtraSpaces(const std::string& text) {
  return core::app().brain().RemoveExtraSpaces(text);
}

// Launch pair: the launcher's answer replaces the reply, unless it is short or opened a page.
void resolveLaunch(std::string& reply) {
  auto pair = findPair(reply, "<RUNIT>", "</RUNIT>");
  if (!pair) return;
  std::string answer = core::app().skills().RunProgram(contentOf(reply, *pair, 7));
  // A page or mail address the desktop could not open is told, whatever the address holds; so is a
  // start refused because another program asked for it (nothing was opened).
  const bool notOpened = answer.starts_with("No program on this computer ") || core::launchesHeldBack();
  if (answer.size() < 4 || (containsNoCase(answer, "http") && !notOpened))
    reply = left(reply, pair->open - 1);
  else
    reply = answer;
}

// The pending answers of the last reply, tested against this input.
void applyFollowUps(std::string& reply, const std::string& input) {
  auto& pending = core::app().followUps;
  // The user is asked again to answer a question once in a row at most: a second sentence that
  // leaves it unanswered drops it.
  const bool naggedLast = std::exchange(pending.Nagged, false);
  static const char* const kYes[] = {"sure", "yes", "certainly", "yeah", "yea ", " yah ", "of course"};
  static const char* const kNo[] = {" no ", " not ", "nope", "n't "};
  auto holdsAny = [&](const auto& words) {
    for (const char* word : words)
      if (containsNoCase(input, word)) return true;
    return false;
  };
  if (!pending.PendingYesReply.empty() && holdsAny(kYes)) {
    reply = pending.PendingYesReply;
    pending.PendingYesReply.clear();
    pending.PendingNoReply.clear();
  } else if (!pending.PendingNoReply.empty() && holdsAny(kNo)) {
    reply = pending.PendingNoReply;
    pending.PendingYesReply.clear();
    pending.PendingNoReply.clear();
  } else if (!pending.PendingYesReply.empty() && !pending.PendingNoReply.empty()) {
    auto& random = core::app().random;
    if (!naggedLast && random.next() * 20.0f < 3.0f) {
      reply =
          random.next() * 10.0f < 6.0f ? "Why didn't you answer my question?" : "Please answer my question.";
      pending.Nagged = true;
    } else {
      pending.PendingYesReply.clear();
      pending.PendingNoReply.clear();
    }
  }
}

// Stores the content of a follow-up pair for the next input and removes the pair.
void storeFollowUp(std::string& reply, const char* openTag, const char* closeTag, std::string& slot) {
  auto pair = findPair(reply, openTag, closeTag);
  if (!pair) return;
  slot = contentOf(reply, *pair, 7);
  reply = removeExtraSpaces(cutPair(reply, *pair, 8));
}

void resolveDial(std::string& reply) {
  reply = replaceAllNoCase(replaceAllNoCase(reply, "<dial>", "<phone>"), "</dial>", "</phone>");
  auto pair = findPair(reply, "<PHONE>", "</PHONE>");
  if (!pair) return;
  std::string number = contentOf(reply, *pair, 7);
  reply = removeExtraSpaces(cutPair(reply, *pair, 8));
  if (numberValue(number) < 911) return;
  auto& shared = core::app().shared;
  shared.NumberToDial = number;
  shared.DialReply = reply;
  core::app().ui().showWindow(vel::window::kFrmDialer);
}

void openWindows(std::string& reply) {
  auto& ui = core::app().ui();
  if (containsNoCase(reply, "[ReadAppointment]")) {
    ui.showWindow(vel::window::kFrmVelCal);
    reply = replaceAllNoCase(reply, "[ReadAppointment]", "Here is your calendar.");
  }
  const std::pair<const char*, const char*> tags[] = {{"<SHOWCALENDAR>", vel::window::kFrmVelCal},
                                                      {"<CALENDAR>", vel::window::kFrmVelCal},
                                                      {"<EDITPHONE>", vel::window::kFrmEditPhone},
                                                      {"<OPTION>", vel::window::kFrmOptions1}};
  for (const auto& [tag, window] : tags) {
    if (!containsNoCase(reply, tag)) continue;
    ui.showWindow(window);
    reply = replaceAllNoCase(reply, tag, "");
  }
}

std::string currentTimeText() {
  std::tm now = core::app().localNow();
  char text[16];
  int hour12 = now.tm_hour % 12 == 0 ? 12 : now.tm_hour % 12;
  std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, now.tm_min, now.tm_hour < 12 ? "AM" : "PM");
  return text;
}

void fillPlaceholders(std::string& reply) {
  const auto& options = core::app().options;
  const std::string& velsName = options.VelsName;
  reply = replaceAllNoCase(reply, "<WEBADDRESS>", core::app().webAddress());
  reply = replaceAllNoCase(reply, "<NAME>", options.UsersName);
  reply = replaceAllNoCase(reply, "<USERNAME>", options.UsersName);
  for (const char* tag : {"<VELNAME>", "<VELSNAME>", "<COMPUTERNAME>"})
    reply = replaceAllNoCase(reply, tag, velsName);
  if (!velsName.empty()) reply = replaceAllNoCase(reply, " " + velsName + " ", " " + velsName + " ");
  if (containsNoCase(reply, "<TIME>")) reply = replaceAllNoCase(reply, "<TIME>", currentTimeText());
  if (containsNoCase(reply, "<DATE>"))
    reply = replaceAllNoCase(reply, "<DATE>", core::Y2KFix::Y2KFormat(core::Y2KFix::Y2KDate(), "Long Date"));
  reply = replaceAllNoCase(reply, "<BR>", "\n");
  for (const char* tag : {"<QUOTE>", "&quot;", "&quot"}) reply = replaceAllNoCase(reply, tag, "\"");
  reply = replaceAllNoCase(reply, "<AT>", "@");
}

// Steps two to eight of the final pass; a failure abandons the rest of them.
void resolveFinalTags(std::string& reply, const std::string& input) {
  auto& pending = core::app().followUps;
  if (!pending.PendingTopic.empty()) {
    reply = pending.PendingTopic;
    pending.PendingTopic.clear();
  }
  applyFollowUps(reply, input);
  const std::pair<const char*, const char*> turns[] = {
      {"<YES>", "<YESRE>"}, {"</YES>", "</YESRE>"}, {"<NO>", "<NORES>"}, {"</NO>", "</NORES>"}};
  for (const auto& [from, to] : turns) reply = replaceAllNoCase(reply, from, to);
  storeFollowUp(reply, "<TOPIC>", "</TOPIC>", pending.PendingTopic);
  storeFollowUp(reply, "<YESRE>", "</YESRE>", pending.PendingYesReply);
  storeFollowUp(reply, "<NORES>", "</NORES>", pending.PendingNoReply);
  resolveDial(reply);
  openWindows(reply);
  fillPlaceholders(reply);
}

// The product's own names for the assistant become the user's name, unless the reply speaks
// of the assistant's name itself.
void replaceStockNames(std::string& reply) {
  if (!containsNoCase(reply, " vel")) return;
  for (const char* marker : {"i'm", "i am", "name", "this is"})
    if (containsNoCase(reply, marker)) return;
  const std::string& user = core::app().options.UsersName;
  for (const char* stock : {"Brivo Vel Assistant", "Brivo Vel", "Vel Assistant", " Vel ", " Vel "})
    reply = replaceAllNoCase(reply, stock, " " + user + " ");
  reply = replaceAllNoCase(reply, " Vel,", " " + user + ",");
  reply = replaceAllNoCase(reply, " Vel.", " " + user + ".");
  static const std::pair<const char*, const char*> kCommaFixes[] = {
      {" , ", ", "}, {",,", ","}, {",.", "."}, {",!", "!"}, {",?", "?"}, {", ,", ", "}, {" ,", ", "}};
  for (int round = 0; round < 5; ++round)
    for (const auto& [from, to] : kCommaFixes) reply = replaceAll(reply, from, to);
}

// Steps nine to thirteen of the final pass.
void polish(std::string& reply, bool skillAnswered) {
  reply = replaceAllNoCase(" " + reply + " ", " i ", " I ");
  replaceStockNames(reply);
  if (!skillAnswered) reply = core::app().brain().FixCaps(reply);
  const std::pair<const char*, const char*> fixes[] = {
      {"i'm", "I am"},   {"you're", "you are"}, {" MR ", " Mr. "}, {" MRS ", " Mrs. "},
      {" MS ", " Ms. "}, {"''", "\""},          {"&quot;", "\""}};
  for (const auto& [from, to] : fixes) reply = replaceAllNoCase(reply, from, to);
  const std::string& user = core::app().options.UsersName;
  reply = replaceAllNoCase(reply, user, user);
  reply = replaceAllNoCase(reply, "&quot", "\"");
  reply = trim(reply);
  if (!reply.empty()) reply[0] = upperChar(reply[0]);
}

}  // namespace

std::string SentenceTagPass(std::string reply) {
  if (containsNoCase(reply, "<MAKEIN")) reply = ResolveInsultTags(reply);
  if (containsNoCase(reply, "<MAKECOM")) reply = ResolveComplimentTag(reply);
  reply = replaceAllNoCase(reply, "<L>", "(I learned something new)");
  reply = replaceAllNoCase(reply, "<AT>", "@");
  reply = replaceAllNoCase(reply, "<RUN>", "<RUNIT>");
  reply = replaceAllNoCase(reply, "</RUN>", "</RUNIT>");
  resolveLaunch(reply);
  if (core::app().options.VulgarFilter) reply = LanguageFilter(reply);
  size_t lead = 0;
  while (lead < reply.size() && (reply[lead] == '\n' || reply[lead] == '\r')) ++lead;
  return trim(removeExtraSpaces(reply.substr(lead)));
}

namespace {

// Longest tag the per-sentence pass looks for, so a tag split where the new text joins the old
// one is still seen; and the longest word of the vulgarity filter.
constexpr size_t kJoinReach = 16;

bool holdsSentenceTag(std::string_view text) {
  for (const char* tag : {"<MAKEIN", "<MAKECOM", "<L>", "<AT>", "<RUN>", "</RUN>", "<RUNIT>", "</RUNIT>"})
    if (containsNoCase(text, tag)) return true;
  return false;
}

}  // namespace

void SentenceTagPasses::run(std::string& reply) {
  const bool filter = core::app().options.VulgarFilter;
  const size_t settled = m_settled;
  m_settled = 0;  // until this pass has finished
  bool appended = settled > 0 && settled <= reply.size() && reply[0] != ' ' && reply[0] != '\n' &&
                  reply[0] != '\r' && reply[settled - 1] != ' ' && !(filter && m_settledRude);
  if (appended) {
    const size_t from = settled > kJoinReach ? settled - kJoinReach : 0;
    std::string_view fresh(reply.data() + from, reply.size() - from);
    appended = !holdsSentenceTag(fresh) &&
               !(filter && HoldsRudeWord((from == 0 ? " " : "") + std::string(fresh) + " "));
  }
  if (!appended) {
    reply = SentenceTagPass(reply);
    m_settledRude = filter && HoldsRudeWord(" " + reply + " ");
  } else {
    // Nothing to resolve in the new text: its runs of blanks become one (the old text ends in no
    // blank) and the blanks at its end go.
    size_t out = settled;
    for (size_t in = settled; in < reply.size(); ++in) {
      if (reply[in] == ' ' && reply[out - 1] == ' ') continue;
      reply[out++] = reply[in];
    }
    reply.resize(out);
    while (!reply.empty() && reply.back() == ' ') reply.pop_back();
  }
  m_settled = reply.size();
}

std::string FinalPass(std::string reply, const std::string& inputCopy, bool skillAnswered) {
  std::string input = " " + replaceAll(replaceAll(trim(inputCopy), "\n", ""), "\r", "") + " ";
  bool tagsFailed = !skipFailure([&] { resolveFinalTags(reply, input); });
  // The finishing steps start once more after a first failure when the tags went well.
  try {
    polish(reply, skillAnswered);
  } catch (...) {
    if (tagsFailed) throw;
    polish(reply, skillAnswered);
  }
  return reply;
}

std::string CapSent(const std::string& text) {
  std::string out = trim(text);
  if (!out.empty()) out[0] = upperChar(out[0]);
  return out;
}

}  // namespace BrivoVel
