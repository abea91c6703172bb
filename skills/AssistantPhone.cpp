// Phone numbers and calls.
#include "skills/AssistantPhone.h"

#include <cmath>
#include <optional>
#include <vector>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/KeywordRecord.h"
#include "platform/brain/Brain.h"
#include "skills/AssistantAppointments.h"
#include "skills/SkillTrap.h"
#include "skills/WordMatch.h"

namespace Assistant {

using namespace vel;
using core::KeywordRecord;

namespace {

fs::path programFile(const std::string& prefix, const std::string& name) {
  return resolveCaseBlind(fromStoredPath(core::app().shared.VelDir), prefix + name);
}

std::string removeAll(std::string text, std::initializer_list<const char*> words) {
  for (const char* word : words) text = replaceAllNoCase(text, word, "");
  return text;
}

// Digits of the text, in order.
std::string digitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  return digits;
}

// The name of a learned number: what stands before " is", without the kind and filler words and
// without a trailing "s" or "'s".
std::string nameBefore(const std::string& sentenceStart) {
  std::string name = trim(removeAll(sentenceStart, {"mobile", "home", "office", "phone", "number"}));
  if (!name.empty() && (name.back() == 's' || name.back() == 'S')) name.pop_back();
  if (!name.empty() && name.back() == '\'') name.pop_back();
  return name;
}

KeywordRecord phoneRecord(const std::string& name, const std::string& kind, const std::string& phrase,
                          const std::string& number, int16_t priority) {
  KeywordRecord record;
  record.SearchText = name;
  record.AdditionalText = kind;
  record.Response1 = phrase;
  record.Response2 = number;
  record.Priority = priority;
  return record;
}

// The phone list's records. A damaged record is skipped and noted in the debug log; names and
// sentences are the user's text, so tags in a list written by an older version count for nothing.
std::vector<KeywordRecord> readPhoneRecords(const fs::path& file) {
  std::vector<std::string> damaged;
  auto records = KeywordRecord::readFile(file, &damaged);
  for (const auto& note : damaged) skipFailure([&] { Assistant::DebugLog(note); });
  for (auto& r : records) {
    for (std::string* text : {&r.SearchText, &r.AdditionalText, &r.ExcludeText, &r.Response1, &r.Response2,
                              &r.Response3, &r.TextAfterRepeat})
      *text = neutralizeUserText(*text);
  }
  return records;
}

}  // namespace

std::string LearnPhone(std::string sentence, std::string prefix) {
  SkillTrap trapped(": Assistant.LearnPhone");
  try {
    std::string s = " " + neutralizeUserText(sentence) + " ";
    static const std::pair<const char*, const char*> kDigits[] = {
        {" one ", " 1 "}, {" two ", " 2 "},   {" three ", " 3 "}, {" four ", " 4 "}, {" five ", " 5 "},
        {" six ", " 6 "}, {" seven ", " 7 "}, {" eight ", " 8 "}, {" nine ", " 9 "}, {" zero ", " 0 "}};
    // Up to ten rounds, as adjacent number words share their blanks; a round that changes
    // nothing ends them, since every later one would find the same text.
    for (int round = 0; round < 10; ++round) {
      const std::string before = s;
      for (const auto& [word, digit] : kDigits) s = replaceAllNoCase(s, word, digit);
      if (s == before) break;
    }
    s = toUpper(replaceAllNoCase(s, "telephone", "phone"));
    if (!contains(s, "PHONE") && !(contains(s, "NUMBER") && (contains(s, " IS ") || contains(s, " ARE "))))
      return {};
    s = removeAll(s, {"-", "/", "\\", "(", ")"});
    std::string number = digitsOf(s);
    if (numberValue(number) <= 1000) return {};
    size_t pos = inStrNoCase(s, " is");
    if (trim(removeAll(left(s, pos), {"mobile", "home", "office"})).empty()) return {};
    std::string key = trim(removeAll(s, {"phone", "number", "'s", "tele"}));
    key = left(key, inStrNoCase(key, " is"));
    bool exists = false;
    trapped([&] { exists = PhoneUserExists(prefix, key); });
    if (exists)
      return "This person already exists, please name another identifying field for this person such as "
             "home, office, or mobile.";
    std::string name = nameBefore(left(s, pos));
    std::vector<KeywordRecord> records;
    for (const char* kind : {"mobile", "office", "home"})
      if (containsNoCase(s, kind)) records.push_back(phoneRecord(name, kind, s, number, 1));
    records.push_back(phoneRecord(name, "", s, number, 2));
    fs::path file = programFile(prefix, "userphone.dat");
    for (const auto& record : records) trapped([&] { record.appendToFile(file); });
    return "I wrote down that number in your phone book.\n";
  } catch (const SkillTrap::Abort&) {
    return {};
  }
}

bool PhoneUserExists(std::string prefix, std::string name) {
  name = toUpper(trim(name));
  fs::path file = programFile(prefix, "userphone.dat");
  if (!isReadableFile(file)) return false;
  bool found = false;
  for (const auto& record : readPhoneRecords(file))
    if (toUpper(trim(record.SearchText)) == name) found = true;
  return found;
}

namespace {

struct CallSearch {
  std::optional<KeywordRecord> candidate;
  bool several = false;
  int count = 0;
  std::string entries;
};

std::string requestedKind(const std::string& sentence) {
  std::string kind;
  for (const char* word : {"home", "office", "mobile"})
    if (containsNoCase(sentence, word)) kind = word;
  return kind;
}

CallSearch searchPhoneFile(const std::vector<KeywordRecord>& records, const std::string& sentence) {
  CallSearch search;
  std::string wanted = trim(requestedKind(sentence));
  for (const auto& record : records) {
    if (record.SearchText.size() <= 1 || !containsNoCase(sentence, record.SearchText)) continue;
    std::string kind = trim(record.AdditionalText);
    if (!wanted.empty() && !kind.empty()) {
      if (!equalsNoCase(kind, wanted)) continue;
      search.candidate = record;
      break;
    }
    search.candidate = record;
    if (wanted.empty() && !kind.empty()) {
      ++search.count;
      search.entries += ", ~" + std::to_string(search.count) + "~ " + record.AdditionalText;
      search.several = true;
    }
  }
  return search;
}

std::string multipleEntries(CallSearch search) {
  std::string list = search.entries;
  if (search.count == 3) list = replaceAll(list, "~3~", "and");
  if (search.count == 2) list = replaceAll(list, "~2~", "and");
  list = removeAll(list, {"~1~", "~2~", "~3~"});
  if (list.size() > 2) list = list.substr(2);
  return "I have multiple entries for this person, including " + list + ". Please be more specific.";
}

// The first letter upper case and the rest lower case, for names longer than two characters.
std::string nameCase(std::string name) {
  name = trim(name);
  if (name.size() > 2) name = std::string(1, upperChar(name[0])) + toLower(name.substr(1));
  return name;
}

// The person's name as the question spells it ("McKay"), with the "s" that a learned name lost
// when the question gives it back ("James's" for a stored "JAME"); the name's first letter upper
// case when the question is all in one case.
std::string nameAsAsked(const std::string& question, const std::string& stored) {
  const std::string name = trim(stored);
  size_t at = inStrNoCase(question, name);
  if (name.empty() || at == 0) return nameCase(name);
  size_t end = at - 1 + name.size();
  if (end + 1 < question.size() && (question[end] == 's' || question[end] == 'S') &&
      (question[end + 1] == '\'' || question[end + 1] == '\x92'))
    ++end;
  std::string word = question.substr(at - 1, end - (at - 1));
  if (word == toUpper(word) || word == toLower(word)) return nameCase(word);
  return word;
}

// What a question for a number is answered with: "Rob's home phone number is 555-833-1019."
std::string numberSentence(const KeywordRecord& person, const std::string& question) {
  std::string whose =
      equalsNoCase(trim(person.SearchText), "MY") ? "Your" : nameAsAsked(question, person.SearchText) + "'s";
  std::string kind = trim(person.AdditionalText);
  return whose + " " + (kind.empty() ? "" : kind + " ") + "phone number is " +
         readableNumber(person.Response2) + ".";
}

std::string callReply(const KeywordRecord& person, bool question, const std::string& incoming) {
  int choice = static_cast<int>(roundHalfEven(core::app().random.next() * 4.0));
  std::string name = nameCase(person.SearchText);
  std::string phrase = question ? numberSentence(person, incoming) : std::string();
  const std::string& number = person.Response2;
  const std::string dial = "<dial>" + number + "</dial>";
  if (question) {
    switch (choice) {
      case 0:
        return phrase + " Would you like me to call this person for you?<YES>I\x92m putting you through. " +
               dial + "</YES><NO>Ok, How can I help you?</NO>";
      case 1:
        return phrase + " Would you like me to dial this person's number for you?<YES>I\x92m calling " +
               name + ". " + dial + "</YES><NO>ok. what do u want to do now?</NO>";
      case 2:
        return phrase + " Would you like me to connect you to this person?<YES>I\x92m getting " + name +
               ". " + dial + "</YES><NO>Ok. Feel free to ask me again.</NO>";
      default:
        return phrase + " Would you like me to contact this person for you?<YES>I\x92m connecting you to " +
               name + ". " + dial + "</YES><NO>Ok, How can I help you?</NO>";
    }
  }
  std::string kind = person.AdditionalText.empty() ? readableNumber(number) : person.AdditionalText;
  switch (choice) {
    case 0:
      return " I\x92m putting you through to " + readableNumber(number) + ". " + dial;
    case 1:
      return " I\x92m calling " + name + " at " + kind + ". " + dial;
    case 2:
      return " I\x92m getting " + name + " at " + kind + ". " + dial;
    default:
      return " I\x92m connecting you to " + name + ". " + dial;
  }
}

// The call words as whole words ("my sister is called Maya" asks for no call, nor does "call me
// Frank", which gives a name, or "what should I call you", which asks for one); a request to be reminded
// later belongs to the appointment skill.
bool asksToCall(const std::string& sentence) {
  if (AsksForReminder(sentence)) return false;
  const std::string words =
      skills::replaceWords(skills::replaceWords(sentence, "call me", "", true), "call you", "", true);
  for (const char* verb : {"call", "connect", "phone", "telephone", "reach", "get me"})
    if (skills::findWord(words, verb, 1, true)) return true;
  return false;
}

}  // namespace

std::string CallPerson(std::string sentence, std::string prefix) {
  SkillTrap trapped(": Assistant.CallPerson");
  const std::string incoming = sentence;
  try {
    // A single typed entry sends the search round once more, asking for that kind; the second
    // round takes what it finds, so a kind the search cannot ask for never loops.
    for (int round = 0; round < 2; ++round) {
      if (!asksToCall(sentence)) return {};
      fs::path file = programFile(prefix, "userphone.dat");
      if (!isReadableFile(file))
        return "I could not find the person you are talking about in your phone book.  Please add this person to "
               "your phone book first. ";
      std::vector<KeywordRecord> records;
      trapped([&] { records = readPhoneRecords(file); });
      CallSearch search = searchPhoneFile(records, sentence);
      if (search.several && search.count > 1) return multipleEntries(search);
      if (search.several && search.count == 1 && round == 0) {
        sentence = "phone " + search.candidate->SearchText + " " + search.entries;
        continue;
      }
      if (!search.candidate || search.candidate->SearchText.empty()) return {};
      return callReply(*search.candidate, containsNoCase(incoming, "what"), incoming);
    }
  } catch (const SkillTrap::Abort&) {
  }
  return {};
}

namespace {

// The phone book's pairs of name and number: one line each, two fields in double quotes.
std::vector<std::pair<std::string, std::string>> readPhoneBook(const fs::path& file) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& line : splitLines(readWholeFile(file))) {
    if (trim(line).empty()) continue;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        fields.push_back(trim(field));
        field.clear();
      } else {
        field.push_back(c);
      }
    }
    fields.push_back(trim(field));
    if (fields.size() >= 2) pairs.emplace_back(fields[0], fields[1]);
  }
  return pairs;
}

std::string dial(const std::string& number, const std::string& reply) {
  auto& shared = core::app().shared;
  shared.NumberToDial = number;
  shared.DialReply = reply;
  core::app().ui().showWindow(vel::window::kFrmDialer);
  return reply;
}

}  // namespace

std::string VelDialer(std::string sentence) {
  SkillTrap trapped(": Assistant.VelDialer");
  try {
    std::string s = toUpper(sentence);
    // Whole words only, and "call me Frank" gives a name rather than asking for a call, as
    // "what should I call you" asks for one.
    const std::string words = skills::replaceWords(skills::replaceWords(s, "CALL ME", ""), "CALL YOU", "");
    bool asked = false;
    for (const char* verb : {"DIAL", "PHONE", "CALL"}) asked = asked || skills::findWord(words, verb) > 0;
    if (!asked || contains(s, " IS ") || AsksForReminder(s)) return {};
    for (const char* mark : {"DIAL", ":", "-", "(", ")", "/", "\\", "EXT", "."}) s = replaceAll(s, mark, "");
    s = replaceAll(s, ",", " ");
    s = replaceAll(s, "PLEASE", "");
    for (const char* word : {" VEL ", " CAN ", " YOU ", " I ", " ME "}) s = replaceAll(s, word, " ");
    for (const char* word : {"ENSION", "PHONE", "CALL"}) s = replaceAll(s, word, "");
    trapped([&] { s = trim(core::app().brain().RemoveExtraSpaces(s)); });
    if (numberValue(s) >= 911) return dial(s, "I will now dial: " + toLower(s) + "\n");
    // Nothing left to look up: every name would hold the empty text.
    if (s.empty()) return {};
    fs::path book = programFile("", "PhoneBook.Dat");
    if (!isReadableFile(book)) return {};
    std::vector<std::pair<std::string, std::string>> pairs;
    trapped([&] { pairs = readPhoneBook(book); });
    for (const auto& [name, number] : pairs)
      if (containsNoCase(name, s)) return dial(number, "I'm now dialing.");
  } catch (const SkillTrap::Abort&) {
  }
  return {};
}

// The number in groups as it is read out: 555-1234, 555-833-1019, 1-555-833-1019. A number of
// another length, or one written with more than digits, stays as stored.
std::string readableNumber(const std::string& number) {
  if (number.empty() || digitsOf(number) != number) return number;
  switch (number.size()) {
    case 7:
      return number.substr(0, 3) + "-" + number.substr(3);
    case 10:
      return number.substr(0, 3) + "-" + number.substr(3, 3) + "-" + number.substr(6);
    case 11:
      if (number[0] == '1') return "1-" + readableNumber(number.substr(1));
      break;
  }
  return number;
}

}  // namespace Assistant
