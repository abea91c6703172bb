// Warnings against the bot: its warning level, the warn and ignore lists, the recent talkers and
// the guess of an anonymous warner.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/Calendar.h"

namespace aimbot {

struct RecentTalker {
  std::string name;
  vel::calendar::DateTime time;
  bool hasTime = false;
  int negativity = 0;
};

// How often the needle occurs in the haystack, without regard to case, overlapping finds counted.
int CountSubstring(std::string_view needle, std::string_view haystack);

// A warn or ignore list: screen names in the order they were added, each looked up at once by the
// form the server treats as the same name (any case, any spacing). Its text holds a blank, the
// name and a blank per entry, the form the ignore file keeps. It holds at most kMaxNames names:
// beyond that the name added longest ago leaves for each new one.
class NameList {
 public:
  static constexpr size_t kMaxNames = 5000;

  // Whether the list holds the name as a whole entry.
  bool contains(const std::string& name) const;
  // Adds the name unless it is listed; false when it was. An empty name is never added.
  bool add(const std::string& name);
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  void clear();
  std::string text() const;
  // The list becomes the names of the text: entries are separated by two blanks or a line break
  // (the newest kMaxNames when it holds more).
  void setText(std::string_view text);

 private:
  struct Entry {
    std::string name;
    std::string key;  // the name as the server compares it
  };

  std::deque<Entry> m_entries;
  std::unordered_set<std::string> m_keys;
};

// What the warning handling does outside itself.
class WarningActions {
 public:
  virtual ~WarningActions() = default;
  virtual void warnUser(const std::string& name) = 0;
  virtual void status(const std::string& line) = 0;
  virtual void sendInstantMessage(const std::string& name, const std::string& text) = 0;
};

class Warnings {
 public:
  using Clock = std::function<vel::calendar::DateTime()>;
  Warnings(WarningActions& actions, Clock clock) : m_actions(actions), m_clock(std::move(clock)) {}

  // Logger mode ("-warnlogger") and the ignore file ("VelIgnore.dat") it keeps.
  void setLoggerMode(bool on, std::filesystem::path ignoreFile);
  // The ignore list becomes the file's content when the file exists.
  void loadIgnoreFile();
  // The normal-warning option `Warn` ("1" to "5").
  void setWarnOption(std::string option) { m_warnOption = std::move(option); }

  // An "EVILED" message: the new level as text and the warner, empty when anonymous.
  void onWarned(const std::string& levelText, const std::string& warner);
  // The listed-sender rules for an arriving message; true when the sender may be queued.
  bool onMessage(const std::string& sender);

  void PushRecentTalker(const std::string& name, int negativity);
  std::string GuessWarner() const;

  // Emptied by the options dialog's OK.
  void clearLists() {
    m_warnList.clear();
    m_ignoreList.clear();
    m_ignoreFileText.clear();
  }

  int level() const { return m_level; }
  std::string warnList() const { return m_warnList.text(); }
  std::string ignoreList() const { return m_ignoreList.text(); }
  size_t ignoredCount() const { return m_ignoreList.size(); }
  const std::string& suspectList() const { return m_suspects; }

  // Warnings the bot sends back within one minute: at most this many to one user, and in all.
  static constexpr int kWarnsPerUser = 8;
  static constexpr int kWarnsInAll = 20;
  static constexpr const char* kHeldBackText =
      "Warnings back are held for now: the bot has warned too often in the last minute.";

  static constexpr const char* kFirstSuspectText =
      "Hey! Did you just warn me? Warning me prevents me from holding simultaneous conversations with others. If "
      "you warn me I will permenantly block you.";
  static constexpr const char* kSecondSuspectText = "I hope that wasn't you that just warned me.";
  static constexpr const char* kThirdSuspectText = "Warn me again and I'll block you.";

 private:
  // Logs a status line; the names and level in it are the server's text, shown as a status line
  // shows it.
  void status(const std::string& line);
  // Sends one warning back unless the limits above are reached.
  void warnBack(const std::string& name);
  void addToIgnoreList(const std::string& name);
  // Adds the name to the list; says once when the list is full and names begin to leave it.
  void addTo(NameList& list, const char* what, const std::string& name);
  void placeOnIgnoreList(const std::string& name);
  void saveIgnoreFile();

  WarningActions& m_actions;
  Clock m_clock;
  bool m_logger = false;
  std::filesystem::path m_ignoreFile;
  std::string m_warnOption = "1";
  int m_level = 0;
  NameList m_warnList, m_ignoreList;
  // The ignore file's text when it was last read or written: the same text is not read again.
  std::string m_ignoreFileText;
  bool m_warnListFullTold = false, m_ignoreListFullTold = false;
  std::string m_suspects, m_lastWarner;
  std::array<RecentTalker, 20> m_talkers;
  // The warnings sent back in the last minute: the second they left and the user, oldest first.
  std::deque<std::pair<int64_t, std::string>> m_warnedBack;
  int64_t m_heldLogged = -1;  // when the held-back line was last logged (it is, once a minute)
};

}  // namespace aimbot
