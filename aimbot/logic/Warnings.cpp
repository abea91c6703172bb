// Warnings against the bot, the warn and ignore lists and the anonymous-warner guess.
#include "aimbot/logic/Warnings.h"

#include <algorithm>
#include <cmath>

#include "aimbot/logic/TocSession.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"

namespace aimbot {

namespace {

int levelValue(const std::string& text) {
  // The level text is rounded and clamped to the 16-bit signed range, e.g. "40000" gives 32767 and
  // "-50000" gives -32768.
  return static_cast<int>(std::clamp<int64_t>(vel::roundHalfEven(vel::numberValue(text)), -32768, 32767));
}

int64_t minuteOf(const vel::calendar::DateTime& t) {
  // Whole minutes of the calendar serial; the tiny 1e-7 keeps a time on an exact minute from
  // flooring to the one before through rounding error.
  return static_cast<int64_t>(std::floor(vel::calendar::serialOf(t) * 1440.0 + 1e-7));
}

int64_t secondOf(const vel::calendar::DateTime& t) {
  return static_cast<int64_t>(std::floor(vel::calendar::serialOf(t) * 86400.0 + 0.5));
}

}  // namespace

int CountSubstring(std::string_view needle, std::string_view haystack) {
  if (haystack.empty() || needle.empty()) return 0;
  int count = 0;
  // A result of 0 means no match, so positions are 1-based; each search restarts one past the last
  // match's start, so overlaps count: "aa" occurs twice in "aaa".
  for (size_t at = vel::inStrNoCase(haystack, needle); at != 0;
       at = vel::inStrNoCase(haystack, needle, at + 1))
    ++count;
  return count;
}

bool NameList::contains(const std::string& name) const {
  const std::string key = TocSession::normalize(name);
  // Case and blanks do not matter; a name that normalizes to empty is never contained.
  return !key.empty() && m_keys.contains(key);
}

bool NameList::add(const std::string& name) {
  Entry entry{vel::trim(name), TocSession::normalize(name)};
  // An empty key or a duplicate is refused; when full, the oldest entry leaves first, so the list
  // never passes kMaxNames.
  if (entry.key.empty() || m_keys.contains(entry.key)) return false;
  if (m_entries.size() >= kMaxNames) {
    m_keys.erase(m_entries.front().key);
    m_entries.pop_front();
  }
  m_keys.insert(entry.key);
  m_entries.push_back(std::move(entry));
  return true;
}

void NameList::clear() {
  m_entries.clear();
  m_keys.clear();
}

std::string NameList::text() const {
  std::string text;
  // Names are parted by two blanks, which setText reads as a break.
  for (const Entry& entry : m_entries) text += " " + entry.name + " ";
  return text;
}

void NameList::setText(std::string_view text) {
  clear();
  std::string current;
  auto endEntry = [&] {
    add(current);
    current.clear();
  };
  // Line breaks, tabs and runs of two or more blanks end a name, while a single blank stays inside
  // it: "Joe Smith  Ann" gives "Joe Smith" and "Ann".
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n' || c == '\t') {
      endEntry();
    } else if (c == ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
      endEntry();
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    } else {
      current += c;
    }
  }
  endEntry();
}

void Warnings::status(const std::string& line) {
  m_actions.status(vel::shownInLog(line));
}

void Warnings::warnBack(const std::string& name) {
  const int64_t now = secondOf(m_clock());
  // Drops sends older than 60 seconds, and any stamped after now because the clock went back,
  // before counting.
  while (!m_warnedBack.empty() &&
         (now - m_warnedBack.front().first >= 60 || now < m_warnedBack.front().first))
    m_warnedBack.pop_front();
  const std::string key = TocSession::normalize(name);
  const auto toUser = std::count_if(m_warnedBack.begin(), m_warnedBack.end(),
                                    [&](const auto& warned) { return warned.second == key; });
  // Held back once the user or all users together reach the limit within the window; the notice is
  // logged at most once a minute.
  if (toUser >= kWarnsPerUser || m_warnedBack.size() >= static_cast<size_t>(kWarnsInAll)) {
    if (m_heldLogged < 0 || now - m_heldLogged >= 60 || now < m_heldLogged) {
      status(kHeldBackText);
      m_heldLogged = now;
    }
    return;
  }
  m_warnedBack.emplace_back(now, key);
  m_actions.warnUser(name);
}

void Warnings::setLoggerMode(bool on, std::filesystem::path ignoreFile) {
  m_logger = on;
  m_ignoreFile = std::move(ignoreFile);
}

void Warnings::loadIgnoreFile() {
  vel::skipFailure([&] {
    auto text = vel::tryReadWholeFile(m_ignoreFile);
    // Read failures are skipped; the list is rebuilt only when the file's text differs from what
    // was last read or written.
    if (!text || *text == m_ignoreFileText) return;
    m_ignoreList.setText(*text);
    m_ignoreFileText = std::move(*text);
  });
}

void Warnings::saveIgnoreFile() {
  vel::skipFailure([&] {
    std::string text = m_ignoreList.text() + "\r\n";
    vel::writeFileAtomic(m_ignoreFile, text);
    m_ignoreFileText = std::move(text);
  });
}

void Warnings::addTo(NameList& list, const char* what, const std::string& name) {
  // Fullness is taken before add, so the notice comes only when an add pushed out an old name, and
  // only once per list.
  const bool full = list.size() >= NameList::kMaxNames;
  if (!list.add(name) || !full) return;
  bool& told = &list == &m_warnList ? m_warnListFullTold : m_ignoreListFullTold;
  if (told) return;
  told = true;
  status(std::string("The ") + what + " list holds " + std::to_string(NameList::kMaxNames) +
         " names, its most: for each name added now, the one added longest ago leaves it.");
}

void Warnings::addToIgnoreList(const std::string& name) {
  addTo(m_ignoreList, "ignore", name);
}

void Warnings::placeOnIgnoreList(const std::string& name) {
  addToIgnoreList(name);
  status("The user " + name + " has been placed on the permanent ignore list");
}

void Warnings::onWarned(const std::string& levelText, const std::string& warner) {
  if (!warner.empty()) {
    status("Warning: " + warner + " has warned you. Your new warning level is " + levelText + "%.");
    m_level = levelValue(levelText);
    m_lastWarner = warner;
    if (m_logger) {
      // Four warn-backs, within warnBack's limits; the file is reloaded before the add so names
      // already in it are kept.
      for (int i = 0; i < 4; ++i) warnBack(warner);
      status("The user " + warner + " has been placed on the permanent ignore list");
      loadIgnoreFile();
      addToIgnoreList(warner);
      saveIgnoreFile();
      return;
    }
    // Option 1 ignores and warns back, 2 only ignores, 3 warns back and joins the warn list, 5
    // only warns back; any other value does nothing more.
    if (m_warnOption == "1") {
      placeOnIgnoreList(warner);
      warnBack(warner);
    } else if (m_warnOption == "2") {
      placeOnIgnoreList(warner);
    } else if (m_warnOption == "3") {
      warnBack(warner);
      addTo(m_warnList, "warn", warner);
    } else if (m_warnOption == "5") {
      warnBack(warner);
    }
    return;
  }
  status("Warning: A user has warned you anonymously. Your new warning level is " + levelText + "%.");
  m_level = levelValue(levelText);
  const std::string suspect = GuessWarner();
  if (suspect.empty()) return;
  status("Best guess on the identity of the warner is " + suspect);
  // Past the fourth guess nothing more happens to a suspect, so the list stops growing there.
  const int guessed = CountSubstring(" " + suspect + " ", m_suspects) + 1;
  if (guessed <= 5) m_suspects += " " + suspect + " ";
  // guessed is this guess plus earlier ones, e.g. a suspect listed twice before gets the third
  // message.
  switch (guessed) {
    case 1:
      m_actions.sendInstantMessage(suspect, kFirstSuspectText);
      break;
    case 2:
      m_actions.sendInstantMessage(suspect, kSecondSuspectText);
      break;
    case 3:
      m_actions.sendInstantMessage(suspect, kThirdSuspectText);
      break;
    case 4:
      addToIgnoreList(suspect);
      status(suspect + " has been added to the ignore list");
      break;
    default:
      break;
  }
}

bool Warnings::onMessage(const std::string& sender) {
  // The warn list is checked first; a sender on either list is not passed on.
  if (m_warnList.contains(sender)) {
    warnBack(sender);
    return false;
  }
  if (m_ignoreList.contains(sender)) {
    status("Messages from " + sender + " are being ignored");
    // The last named warner, once forgotten here, is not warned back again by later messages.
    if (m_logger && vel::toUpper(vel::trim(sender)) == vel::toUpper(vel::trim(m_lastWarner))) {
      for (int i = 0; i < 4; ++i) warnBack(sender);
      m_lastWarner.clear();
    }
    return false;
  }
  return true;
}

void Warnings::PushRecentTalker(const std::string& name, int negativity) {
  // Every slot moves one down and the last falls off, so slot 0 holds the newest talker.
  std::move_backward(m_talkers.begin(), m_talkers.end() - 1, m_talkers.end());
  m_talkers[0] = RecentTalker{name, m_clock(), true, negativity};
}

std::string Warnings::GuessWarner() const {
  // Recency weight runs 4 at slot 0 to 0 at slot 4, then negative and divided by 5, plus 1.66 per
  // negativity point, less 1 when negativity is not positive; ties keep the newer slot. E.g. slot
  // 0 at negativity 0 scores 3, slot 5 at negativity 2 scores 3.12 and wins.
  float best = 0;
  std::string result;
  const int64_t now = minuteOf(m_clock());
  for (int i = 0; i < 20; ++i) {
    const RecentTalker& slot = m_talkers[static_cast<size_t>(i)];
    float weight = static_cast<float>(4 - i);
    if (weight < 0) weight /= 5;
    const float c = static_cast<float>(slot.negativity) * 1.66f;
    float score = weight + c;
    if (c <= 0) score -= 1;
    if (score > best && slot.hasTime && std::llabs(minuteOf(slot.time) - now) < 7) {
      result = slot.name;
      best = score;
    }
  }
  return result;
}

}  // namespace aimbot
