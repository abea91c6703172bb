// The dictionary object over the WordNet 3.0 library. The library keeps global state (open data
// files, search flags, one result buffer), so every call into it holds one lock.
#include "platform/brain/WordNet.h"

#include <stdio_ext.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <wn.h>

#include <cstdio>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/Text.h"
#include "base/VelError.h"
#include "platform/brain/Keywords.h"
#include "platform/brain/Sentences.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

constexpr size_t kMaxWordLength = 200;
constexpr size_t kStreamBuffer = 1024;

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

int quietMessage(char*) {
  return 0;
}

// Answers already worked out, so that asking again costs a look-up in memory. Bounded: the
// oldest answer goes when it is full. Used under the library lock.
class AnswerCache {
 public:
  explicit AnswerCache(size_t capacity) : m_capacity(capacity) {}
  const std::string* find(const std::string& key) const {
    const auto it = m_answers.find(key);
    return it == m_answers.end() ? nullptr : &it->second;
  }
  const std::string& add(const std::string& key, std::string answer) {
    if (m_answers.size() >= m_capacity) {
      m_answers.erase(m_order.front());
      m_order.pop_front();
    }
    m_order.push_back(key);
    return m_answers[key] = std::move(answer);
  }

 private:
  size_t m_capacity;
  std::unordered_map<std::string, std::string> m_answers;
  std::deque<std::string> m_order;
};

AnswerCache& queryCache() {
  static AnswerCache cache(256);
  return cache;
}

AnswerCache& synonymCache() {
  static AnswerCache cache(4096);
  return cache;
}

std::mutex& libraryLock() {
  static std::mutex lock;
  return lock;
}

// The library reads its files with a seek and a read for every index probe and every synset, so
// each of its open files is swapped for a stream over a read-only mapping of the same file: the
// probes then cost no system calls. A file that cannot be mapped keeps its ordinary stream.
FILE* mappedStream(FILE* file) {
  if (!file) return file;
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0 || info.st_size <= 0) return file;
  const auto size = static_cast<size_t>(info.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, ::fileno(file), 0);
  if (map == MAP_FAILED) return file;
  FILE* stream = ::fmemopen(map, size, "r");
  if (!stream) {
    ::munmap(map, size);
    return file;
  }
  // Every probe seeks and refills the buffer, so a small one copies less; the library is only
  // ever entered under our lock, so the stream needs no locking of its own.
  ::setvbuf(stream, nullptr, _IOFBF, kStreamBuffer);
  ::__fsetlocking(stream, FSETLOCKING_BYCALLER);
  std::fclose(file);  // the mapping stays for the life of the process, as the open file did
  return stream;
}

void mapDatabaseFiles() {
  for (int pos = 1; pos <= NUMPARTS; ++pos) {
    datafps[pos] = mappedStream(datafps[pos]);
    indexfps[pos] = mappedStream(indexfps[pos]);
  }
  for (FILE** f : {&sensefp, &cntlistfp, &keyindexfp, &revkeyindexfp, &vidxfilefp, &vsentfilefp}) {
    *f = mappedStream(*f);
  }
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
  mapDatabaseFiles();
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
std::string lookUpSynonym(const std::string& word) {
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
    const bool plainWord = !candidate.empty() && std::all_of(candidate.begin(), candidate.end(),
                                                             [](char c) { return c >= 'a' && c <= 'z'; });
    if (!plainWord || candidate == word) continue;
    const int count = useCount(candidate, pos, offset);
    if (count > bestCount) best = candidate, bestCount = count;
  }
  free_synset(synset);
  return best;
}

std::string commonSynonym(const std::string& word) {
  if (const std::string* known = synonymCache().find(word)) return *known;
  return synonymCache().add(word, lookUpSynonym(word));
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
  while (p > 0 && (text[p - 1] == ' ' || text[p - 1] == '\t' || text[p - 1] == '"' || text[p - 1] == '(' ||
                   text[p - 1] == '\r' || text[p - 1] == '\n')) {
    --p;
  }
  return p == 0 || endsSentenceAt(text, p - 1);
}

// The synonym to put in place of the word at `at`, or empty to keep it. Little words, names,
// words with digits or apostrophes and words inside tags stay; a regular plural noun is looked up
// by its singular. The caller holds the lock.
std::string replacementFor(std::string_view text, size_t at, std::string_view original) {
  if (original.size() < 3 || isStopWord(vel::toUpper(original))) return "";
  if (!std::all_of(original.begin(), original.end(),
                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })) {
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

// True when the word is said with a vowel sound at its start, so it takes "an".
bool takesAn(std::string_view word) {
  const std::string w = vel::toLower(word);
  for (std::string_view p : {"hour", "honest", "honor", "honour", "heir"}) {
    if (w.starts_with(p)) return true;
  }
  for (std::string_view p : {"uni", "use", "usu", "uti", "eu", "one", "once"}) {
    if (w.starts_with(p)) return false;
  }
  return !w.empty() && std::string_view("aeiou").find(w[0]) != std::string_view::npos;
}

// The article "a" or "an" at `at` in `out`, made to fit the word that replaces the next one.
void mendArticle(std::string& out, size_t at, std::string_view next) {
  const bool isAn = out.size() > at + 1 && (out[at + 1] == 'n' || out[at + 1] == 'N');
  const bool wantAn = takesAn(next);
  if (isAn == wantAn) return;
  const bool upper =
      out[at] == 'A' && (!isAn || out[at + 1] == 'N') && next.size() > 1 && vel::toUpper(next) == next;
  if (wantAn)
    out.insert(at + 1, upper ? "N" : "n");
  else
    out.erase(at + 1, 1);
}

}  // namespace

std::string WordNet::GetWN(std::string_view query) const {
  std::string word;
  std::vector<std::string> options;
  if (!parseQuery(query, word, options)) return "";
  std::lock_guard lock(libraryLock());
  openDatabase();
  const std::string key = word + " " + vel::join(options, " ");
  if (const std::string* known = queryCache().find(key)) return *known;
  std::string out;
  for (const auto& option : options) {
    if (option == "-over") {
      for (int pos = NOUN; pos <= ADV; ++pos) out += runSearch(word, pos, OVERVIEW, "Overview");
    } else if (const Search* s = findSearch(option)) {
      out += runSearch(word, s->pos, s->type, s->heading);
    }
  }
  return queryCache().add(key, std::move(out));
}

std::string WordNet::RewordSentence(std::string_view text) const {
  std::lock_guard lock(libraryLock());
  openDatabase();
  std::string out;
  size_t pos = 0;
  size_t article = std::string::npos;  // where in `out` an "a" or "an" just before stands
  for (const auto& w : splitWords(text)) {
    const auto gap = text.substr(pos, w.start - pos);
    if (!std::all_of(gap.begin(), gap.end(), [](char c) { return c == ' ' || c == '\t'; })) {
      article = std::string::npos;
    }
    out.append(gap);
    const auto original = text.substr(w.start, w.length);
    const std::string replacement = replacementFor(text, w.start, original);
    if (!replacement.empty() && article != std::string::npos) mendArticle(out, article, replacement);
    const size_t at = out.size();
    out += replacement.empty() ? std::string(original) : replacement;
    const std::string key = vel::toUpper(original);
    article = key == "A" || key == "AN" ? at : std::string::npos;
    pos = w.start + w.length;
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace brain
