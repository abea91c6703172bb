// The dictionary window's look-ups without the window.
#include "organizer/logic/WordNetLookup.h"

#include "base/Text.h"

namespace organizer {

std::string queryWord(std::string_view typed) {
  std::string word = vel::trim(typed);
  for (char& c : word)
    if (c == ' ') c = '_';
  return word;
}

const std::vector<LookupButton>& lookupButtons() {
  // Built once, on the first call. Each switch starts with a blank, so word plus switch gives "dog
  // -over".
  static const std::vector<LookupButton> kButtons = {
      {"Command1", "Get Definition", {" -over"}},
      {"Command2", "Get Synonyms", {" -synsn", " -synsv", " -synsa", " -synsr"}},
      {"Command3", "Get Meronyms", {" -meron", " -merov", " -meroa", " -meror"}},
      {"Command4", "Get  Hypernyms", {" -hypen", " -hypev", " -hypea", " -hyper"}},
      {"Command5", "Get  Hyponyms", {" -hypon", " -hypov", " -hypoa", " -hypor"}},
      {"Command6", "Get  Antonyms", {" -antsn", " -antsv", " -antsa", " -antsr"}},
      {"Command7", "Get Sisters", {" -coorn", " -coorv", " -coora", " -coorr"}},
      {"Command8", "Pronounce", {}},
  };
  return kButtons;
}

std::string lookUp(std::string_view typed, const std::vector<const char*>& options,
                   const std::function<std::string(const std::string&)>& ask) {
  const std::string word = queryWord(typed);
  std::string result;
  // ask runs once per switch, in order, and the answers are joined with no trailing CR LF. An
  // empty list, as for Pronounce, gives empty text without calling ask.
  for (size_t i = 0; i < options.size(); ++i) {
    if (i > 0) result += "\r\n";
    result += ask(word + options[i]);
  }
  return result;
}

}  // namespace organizer
