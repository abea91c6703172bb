// The dictionary object over the WordNet 3.0 library. The library keeps global state (open data
// files, search flags, one result buffer), so every call into it holds one lock.
#include "platform/brain/WordNet.h"

#include <wn.h>

#include <algorithm>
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

// The word as the database writes it in a synset, without an adjective marker such as "(a)".
std::string lemmaOf(const char* stored) {
  std::string w(stored);
  if (const size_t paren = w.find('('); paren != std::string::npos) w.erase(paren);
  return w;
}

// How often the word is used in the meaning stored at `offset`: the tag count of that sense.
int useCount(const std::string& word, int pos, unsigned long offset) {
  std::vector<char> buffer(word.begin(), word.end());
  buffer.push_back('\0');
  IndexPtr idx = index_lookup(buffer.data(), pos);
  if (!idx) return 0;
  int count = 0;
  for (int i = 0; i < idx->off_cnt; ++i) {
    if (idx->offset[i] == offset) count = GetTagcnt(idx, i + 1);
  }
  free_index(idx);
  return count;
}

// The part of speech whose first meaning of the word is the most used, or 0 when the database
// does not have the word as it stands.
int likeliestPartOfSpeech(std::vector<char>& word) {
  int best = 0, bestCount = 0;
  for (int pos = NOUN; pos <= ADV; ++pos) {
    IndexPtr idx = index_lookup(word.data(), pos);
    if (!idx) continue;
    const int count = idx->off_cnt > 0 ? GetTagcnt(idx, 1) : 0;
    if (count > bestCount) best = pos, bestCount = count;
    free_index(idx);
  }
  return best;
}

// The most used one-word synonym in the word's most used meaning; empty when there is none.
std::string commonSynonym(const std::string& word) {
  std::vector<char> buffer(word.begin(), word.end());
  buffer.push_back('\0');
  const int pos = likeliestPartOfSpeech(buffer);
  if (pos == 0) return "";
  IndexPtr idx = index_lookup(buffer.data(), pos);
  if (!idx) return "";
  const unsigned long offset = idx->offset[0];
  free_index(idx);
  SynsetPtr synset = read_synset(pos, static_cast<long>(offset), buffer.data());
  if (!synset) return "";
  std::string best;
  int bestCount = 0;
  for (int i = 0; i < synset->wcount; ++i) {
    const std::string candidate = lemmaOf(synset->words[i]);
    const bool plainWord = !candidate.empty() && std::all_of(candidate.begin(), candidate.end(), [](char c) {
      return c >= 'a' && c <= 'z';
    });
    if (!plainWord || candidate == word) continue;
    const int count = useCount(candidate, pos, offset);
    if (count > bestCount) best = candidate, bestCount = count;
  }
  free_synset(synset);
  return best;
}

// The replacement written in the letter case of the word it replaces.
std::string inCaseOf(const std::string& replacement, std::string_view original) {
  const bool allUpper = original.size() > 1 && vel::toUpper(original) == original;
  if (allUpper) return vel::toUpper(replacement);
  std::string out = replacement;
  if (vel::upperChar(original[0]) == original[0]) out[0] = vel::upperChar(out[0]);
  return out;
}

bool startsSentence(std::string_view text, size_t at) {
  size_t p = at;
  while (p > 0 && (text[p - 1] == ' ' || text[p - 1] == '\t' || text[p - 1] == '"' ||
                   text[p - 1] == '(' || text[p - 1] == '\r' || text[p - 1] == '\n')) {
    --p;
  }
  return p == 0 || endsSentenceAt(text, p - 1);
}

// The synonym to put in place of the word at `at`, or empty to keep it. Little words, names,
// words with digits or apostrophes and words inside tags stay; a regular plural noun is looked up
// by its singular. The caller holds the lock.
std::string replacementFor(std::string_view text, size_t at, std::string_view original) {
  if (original.size() < 3 || isStopWord(vel::toUpper(original))) return "";
  if (!std::all_of(original.begin(), original.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      })) {
    return "";
  }
  const bool allUpper = vel::toUpper(original) == original;
  const bool capital = original[0] >= 'A' && original[0] <= 'Z';
  if (capital && !allUpper && !startsSentence(text, at)) return "";
  if (at > 0 && text[at - 1] == '<') return "";
  const std::string word = vel::toLower(original);
  if (std::string synonym = commonSynonym(word); !synonym.empty()) return inCaseOf(synonym, original);
  if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') {
    const std::string singular = word.substr(0, word.size() - 1);
    const std::string synonym = commonSynonym(singular);
    const char last = synonym.empty() ? 's' : synonym.back();
    if (!synonym.empty() && last != 's' && last != 'x' && last != 'z' && last != 'y' && last != 'h') {
      return inCaseOf(synonym + "s", original);
    }
  }
  return "";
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

std::string WordNet::RewordSentence(std::string_view text) const {
  std::lock_guard lock(libraryLock());
  openDatabase();
  std::string out;
  size_t pos = 0;
  for (const auto& w : splitWords(text)) {
    out.append(text.substr(pos, w.start - pos));
    const auto original = text.substr(w.start, w.length);
    const std::string replacement = replacementFor(text, w.start, original);
    out += replacement.empty() ? std::string(original) : replacement;
    pos = w.start + w.length;
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace brain
