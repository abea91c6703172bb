// The dictionary object over the WordNet 3.0 library. The library keeps global state (open data
// files, search flags, one result buffer), so every call into it holds one lock.
#include "platform/brain/WordNet.h"

#include <wn.h>

#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "base/VelError.h"
#include "platform/brain/Keywords.h"
#include "platform/brain/Sentences.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

constexpr size_t kMaxWordLength = 200;

struct Search {
  std::string_view option;
  int type;  // a search type of the library; negative asks for the recursive search
  int pos;
  std::string_view heading;
};

// Every search switch of the browser, with the heading it prints before the results.
constexpr std::array kSearches = {
    Search{"-synsn", HYPERPTR, NOUN, "Synonyms/Hypernyms (Ordered by Estimated Frequency)"},
    Search{"-synsv", HYPERPTR, VERB, "Synonyms/Hypernyms (Ordered by Estimated Frequency)"},
    Search{"-synsa", SIMPTR, ADJ, "Similarity"},
    Search{"-synsr", SYNS, ADV, "Synonyms"},
    Search{"-simsv", RELATIVES, VERB, "Synonyms (Grouped by Similarity of Meaning)"},
    Search{"-antsn", ANTPTR, NOUN, "Antonyms"},
    Search{"-antsv", ANTPTR, VERB, "Antonyms"},
    Search{"-antsa", ANTPTR, ADJ, "Antonyms"},
    Search{"-antsr", ANTPTR, ADV, "Antonyms"},
    Search{"-famln", FREQ, NOUN, "Familiarity"},
    Search{"-famlv", FREQ, VERB, "Familiarity"},
    Search{"-famla", FREQ, ADJ, "Familiarity"},
    Search{"-famlr", FREQ, ADV, "Familiarity"},
    Search{"-hypen", -HYPERPTR, NOUN, "Synonyms/Hypernyms (Ordered by Estimated Frequency)"},
    Search{"-hypev", -HYPERPTR, VERB, "Synonyms/Hypernyms (Ordered by Estimated Frequency)"},
    Search{"-hypon", HYPOPTR, NOUN, "Hyponyms"},
    Search{"-hypov", HYPOPTR, VERB, "Troponyms (hyponyms)"},
    Search{"-treen", -HYPOPTR, NOUN, "Hyponyms"},
    Search{"-treev", -HYPOPTR, VERB, "Troponyms (hyponyms)"},
    Search{"-coorn", COORDS, NOUN, "Coordinate Terms (sisters)"},
    Search{"-coorv", COORDS, VERB, "Coordinate Terms (sisters)"},
    Search{"-derin", DERIVATION, NOUN, "Derived Forms"},
    Search{"-deriv", DERIVATION, VERB, "Derived Forms"},
    Search{"-domnn", CLASSIFICATION, NOUN, "Domain"},
    Search{"-domnv", CLASSIFICATION, VERB, "Domain"},
    Search{"-domna", CLASSIFICATION, ADJ, "Domain"},
    Search{"-domnr", CLASSIFICATION, ADV, "Domain"},
    Search{"-domtn", CLASS, NOUN, "Domain Terms"},
    Search{"-domtv", CLASS, VERB, "Domain Terms"},
    Search{"-domta", CLASS, ADJ, "Domain Terms"},
    Search{"-domtr", CLASS, ADV, "Domain Terms"},
    Search{"-subsn", HASSTUFFPTR, NOUN, "Substance Meronyms"},
    Search{"-partn", HASPARTPTR, NOUN, "Part Meronyms"},
    Search{"-membn", HASMEMBERPTR, NOUN, "Member Meronyms"},
    Search{"-meron", MERONYM, NOUN, "Meronyms"},
    Search{"-hmern", -HMERONYM, NOUN, "Meronyms"},
    Search{"-sprtn", ISPARTPTR, NOUN, "Part Holonyms"},
    Search{"-smemn", ISMEMBERPTR, NOUN, "Member Holonyms"},
    Search{"-ssubn", ISSTUFFPTR, NOUN, "Substance Holonyms"},
    Search{"-holon", HOLONYM, NOUN, "Holonyms"},
    Search{"-hholn", -HHOLONYM, NOUN, "Holonyms"},
    Search{"-entav", ENTAILPTR, VERB, "Entailment"},
    Search{"-framv", FRAMES, VERB, "Sample Sentences"},
    Search{"-causv", CAUSETO, VERB, "'Cause To'"},
    Search{"-perta", PERTPTR, ADJ, "Pertainyms"},
    Search{"-pertr", PERTPTR, ADV, "Pertainyms"},
    Search{"-attrn", ATTRIBUTE, NOUN, "Attributes"},
    Search{"-attra", ATTRIBUTE, ADJ, "Attributes"},
    Search{"-grepn", WNGREP, NOUN, "Grep"},
    Search{"-grepv", WNGREP, VERB, "Grep"},
    Search{"-grepa", WNGREP, ADJ, "Grep"},
    Search{"-grepr", WNGREP, ADV, "Grep"},
};

constexpr std::array<std::string_view, 5> kPartNames = {"", "noun", "verb", "adj", "adv"};

int quietMessage(char*) { return 0; }

std::mutex& libraryLock() {
  static std::mutex lock;
  return lock;
}

// Opens the database once; the caller holds the lock.
void openDatabase() {
  static bool open = false;
  if (open) return;
  display_message = quietMessage;
  if (wninit() != 0) {
    throw vel::VelError(vel::kErrFileNotFound,
                        "The WordNet dictionary database cannot be opened (is wordnet-base installed?)");
  }
  fnflag = dflag = fileinfoflag = frflag = offsetflag = wnsnsflag = 0;
  saflag = 1;  // "Also See" and phrasal verbs, as the browser shows them
  abortsearch = 0;
  open = true;
}

const Search* findSearch(std::string_view option) {
  for (const auto& s : kSearches) {
    if (s.option == option) return &s;
  }
  return nullptr;
}

// One search for the word and each of its base forms, each result under its heading. The
// caller holds the lock.
std::string runSearch(const std::string& word, int pos, int type, std::string_view heading) {
  std::string out;
  auto searchForm = [&](const std::string& form) {
    std::vector<char> buffer(form.begin(), form.end());
    buffer.push_back('\0');
    const char* found = findtheinfo(buffer.data(), pos, type, ALLSENSES);
    if (found && *found) {
      out += "\n" + std::string(heading) + " of " + std::string(kPartNames[pos]) + " " + form + "\n" + found;
    }
  };
  searchForm(word);
  std::vector<char> buffer(word.begin(), word.end());
  buffer.push_back('\0');
  std::vector<std::string> forms;
  for (char* base = morphstr(buffer.data(), pos); base; base = morphstr(nullptr, pos)) {
    forms.emplace_back(base);
  }
  for (const auto& form : forms) searchForm(form);
  return out;
}

// The query taken apart: the word (blanks as "_", lower case) and its switches.
bool parseQuery(std::string_view query, std::string& word, std::vector<std::string>& options) {
  const auto parts = vel::split(vel::trim(query), " ");
  std::vector<std::string> words;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (p.size() > 1 && p[0] == '-' && (!options.empty() || !words.empty())) {
      options.push_back(p);
    } else if (options.empty()) {
      words.push_back(p);
    }
  }
  word = vel::toLower(vel::join(words, "_"));
  return !word.empty() && !options.empty() && word.size() <= kMaxWordLength;
}

}  // namespace

std::string WordNet::GetWN(std::string_view query) const {
  std::string word;
  std::vector<std::string> options;
  if (!parseQuery(query, word, options)) return "";
  std::lock_guard lock(libraryLock());
  openDatabase();
  std::string out;
  for (const auto& option : options) {
    if (option == "-over") {
      for (int pos = NOUN; pos <= ADV; ++pos) out += runSearch(word, pos, OVERVIEW, "Overview");
    } else if (const Search* s = findSearch(option)) {
      out += runSearch(word, s->pos, s->type, s->heading);
    }
  }
  return out;
}

}  // namespace brain
