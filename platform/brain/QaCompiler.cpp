// The compiler of question-and-answer files: one pass over the records gathers their keywords (the
// word table), the keywords are sorted by character code, and the index's nodes are written
// (NodeWriter) before the text part.
#include "platform/brain/QaCompiler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "platform/brain/QaFormat.h"
#include "platform/brain/QaIndex.h"

namespace brain {

using namespace qa;

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMaxPosition = 0x7fffffff;

constexpr const char* kExtracting = "Current Step: Extracting Questions";
constexpr const char* kIndexingAnswers = "Current Step: Indexing Answers";
constexpr const char* kFindingWords = "Finding unique words";
constexpr const char* kSorting = "Sorting word list";
constexpr const char* kIndexingWords = "Current Step: Indexing Word List";
constexpr const char* kSaving = "Current Step: Saving Results";

struct Cancelled {};

// Reports progress when it changes and stops the compilation when it is cancelled.
class Progress {
 public:
  explicit Progress(const QaCompileControl& control) : m_control(control) {}
  void set(int overall, int step, const char* label) {
    if (m_control.cancel && m_control.cancel->load(std::memory_order_relaxed)) throw Cancelled{};
    if (overall == m_state.overall && step == m_state.step && label == m_state.label.data()) return;
    m_state = {overall, step, label};
    if (m_control.progress) m_control.progress(m_state);
  }
  // The end: reported whatever the cancel flag says, since nothing is left to stop.
  void finish() {
    m_state = {10, 100, kSaving};
    if (m_control.progress) m_control.progress(m_state);
  }
  void step(std::size_t done, std::size_t total) {
    set(m_state.overall, total ? static_cast<int>(done * 100 / total) : 100, m_state.label.data());
  }

 private:
  const QaCompileControl& m_control;
  QaCompileProgress m_state{-1, -1, {}};
};

// The distinct keywords in order of first appearance, numbered from 0, their bytes one after the
// other in one store, looked up through an open table. Each slot holds a keyword's first eight
// bytes, its size and part of its hash beside its number, so that a probe settles a short keyword
// without leaving the table. A word's slot is asked for from memory when the word is found
// (probe), and looked at later (findOrAdd), so that the words of a line are fetched together.
class WordTable {
 public:
  // A word to look up, with what the table compares.
  struct Probe {
    const char* word;
    std::uint32_t size;
    std::uint32_t check;  // the hash's upper bits and the size
    std::uint64_t head;
    std::uint64_t hash;
  };

  WordTable() : m_at{0}, m_slots(kFirstSlots) {}

  // The probe of the `size` bytes at `word`, inside a text that ends at `limit`; the word's first
  // slot is asked for from memory.
  Probe probe(const char* word, std::size_t size, const char* limit) const {
    const std::uint64_t head = load(word, std::min<std::size_t>(size, 8), limit);
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ULL;
    std::uint64_t h = (head ^ size) * kMix;
    for (std::size_t i = 8; i < size; i += 8) {
      h ^= h >> 32;
      h = (h ^ load(word + i, std::min<std::size_t>(size - i, 8), limit)) * kMix;
    }
    h ^= h >> 29;
    __builtin_prefetch(&m_slots[h & m_mask]);
    return {word, static_cast<std::uint32_t>(size),
            static_cast<std::uint32_t>((h >> 32) & 0xffff0000) | static_cast<std::uint32_t>(size), head, h};
  }

  // The number of the probed word, which is added when it is new.
  std::uint32_t findOrAdd(const Probe& p) {
    for (std::size_t i = p.hash & m_mask;; i = (i + 1) & m_mask) {
      Slot& slot = m_slots[i];
      if (slot.number == 0) {
        const auto number = static_cast<std::uint32_t>(size());
        slot = {p.head, p.check, number + 1};
        m_store.append(p.word, p.size);
        m_at.push_back(static_cast<std::uint32_t>(m_store.size()));
        if (size() > m_growAt) grow();
        return number;
      }
      if (slot.check == p.check && slot.head == p.head &&
          (p.size <= 8 ||
           std::memcmp(m_store.data() + m_at[slot.number - 1] + 8, p.word + 8, p.size - 8) == 0)) {
        return slot.number - 1;
      }
    }
  }

  std::size_t size() const { return m_at.size() - 1; }
  std::string_view word(std::uint32_t number) const {
    return {m_store.data() + m_at[number], m_at[number + 1] - m_at[number]};
  }

 private:
  struct Slot {
    std::uint64_t head = 0;
    std::uint32_t check = 0;
    std::uint32_t number = 0;  // the keyword's number plus one, 0 for a free slot
  };
  static constexpr std::size_t kFirstSlots = 1024;

  // `n` (at most eight) bytes from `at`, the first in the lowest byte, zeros above them. Eight
  // bytes are read at once where the text goes on that far.
  static std::uint64_t load(const char* at, std::size_t n, const char* limit) {
    std::uint64_t v = 0;
    if (limit - at >= 8) {
      std::memcpy(&v, at, 8);
      if constexpr (std::endian::native == std::endian::little) {
        return n == 8 ? v : v & ((std::uint64_t{1} << (8 * n)) - 1);
      }
      v = 0;
    }
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    return v;
  }

  // Twice the slots, once three quarters are taken.
  void grow() {
    std::vector<Slot> old(2 * m_slots.size());
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    m_growAt = m_slots.size() / 4 * 3;
    const char* const limit = m_store.data() + m_store.size();
    for (const Slot& slot : old) {
      if (slot.number == 0) continue;
      const std::string_view w = word(slot.number - 1);
      std::size_t i = probe(w.data(), w.size(), limit).hash & m_mask;
      while (m_slots[i].number != 0) i = (i + 1) & m_mask;
      m_slots[i] = slot;
    }
  }

  std::string m_store;
  std::vector<std::uint32_t> m_at;  // where each keyword begins in the store, then the store's end
  std::vector<Slot> m_slots;
  std::size_t m_mask = kFirstSlots - 1;
  std::size_t m_growAt = kFirstSlots / 4 * 3;
};

// How many records list a keyword, and the last record that did (counted from 1), so that a
// record lists it once.
struct WordCount {
  std::uint32_t lastRecord = 0;
  std::uint32_t records = 0;
};

// A keyword listed by a record: the keyword's number and the record's offset in the text part.
struct Listing {
  std::uint32_t word;
  std::uint32_t offset;
};

// What one pass over a text gives: its keywords and their counts, every listing of a keyword by a
// record in the order of the records, and the size of the text part (every line ended by CR LF).
struct Scan {
  WordTable words;
  std::vector<WordCount> counts;
  std::vector<Listing> listings;
  std::uint64_t textSize = 0;
};

// Throws the error of a text that is no set of whole records: the first record that is not whole,
// named at the line where it goes wrong, as the editor names it.
[[noreturn]] void throwRecordFault(std::string_view text, std::string_view fileName) {
  QaTextCheck check = checkQaText(text, fileName);
  if (!check.problem.empty()) throw QaFileError(std::move(check.problem));
  throw QaFileError(named(fileName, 0, "the file holds no complete record"));
}

// Reads the records and their keywords in one pass. A keyword line's words run from its first
// blank on, one blank apart; two blanks in a row give no empty word.
Scan scanRecords(std::string_view text, std::string_view fileName, Progress& progress) {
  Scan scan;
  scan.listings.reserve(text.size() / 16);
  const char* const limit = text.data() + text.size();
  LineWalker walker(text);
  std::uint32_t record = 0;
  std::string_view answer, keywords;
  for (RecordLines read; (read = nextRecord(walker, answer, keywords)) != RecordLines::End;) {
    if (read == RecordLines::Damaged) throwRecordFault(text, fileName);
    if (record % 256 == 0) progress.step(walker.position(), text.size());
    const auto offset = static_cast<std::uint32_t>(scan.textSize);
    scan.textSize += answer.size() + keywords.size() + 4;
    ++record;
    if (scan.textSize > kMaxPosition)
      throw QaFileError(named(fileName, 2 * std::size_t{record}, "the file is too large to compile"));
    const char* at = keywords.data();
    const char* const end = at + keywords.size();
    while (at < end && *at != ' ') ++at;
    while (at < end) {
      // The next words of the line, asked for from the table together before any is looked at.
      WordTable::Probe batch[16];
      std::size_t found = 0;
      while (at < end && found < std::size(batch)) {
        const char* const start = ++at;
        while (at < end && *at != ' ') ++at;
        if (at != start)
          batch[found++] = scan.words.probe(start, static_cast<std::size_t>(at - start), limit);
      }
      for (std::size_t i = 0; i < found; ++i) {
        const std::uint32_t number = scan.words.findOrAdd(batch[i]);
        if (number == scan.counts.size()) scan.counts.emplace_back();
        WordCount& count = scan.counts[number];
        if (count.lastRecord == record) continue;
        count.lastRecord = record;
        ++count.records;
        scan.listings.push_back({number, offset});
      }
    }
  }
  if (record == 0) throwRecordFault(text, fileName);
  return scan;
}

// Each byte's place in the order of the characters' codes (the code page's letters above 0x7f
// stand far apart in it).
struct CodeRanks {
  unsigned char rank[256];
  CodeRanks() {
    std::vector<int> bytes(256);
    for (int b = 0; b < 256; ++b) bytes[b] = b;
    std::stable_sort(bytes.begin(), bytes.end(), [](int a, int b) {
      return vel::cp1252CodeUnit(static_cast<char>(a)) < vel::cp1252CodeUnit(static_cast<char>(b));
    });
    for (int i = 0; i < 256; ++i) rank[bytes[i]] = static_cast<unsigned char>(i);
  }
};

// The keywords' numbers sorted by character code, every keyword after its own beginnings. Each
// keyword gets a key of the places of its first eight characters; the keys are sorted a byte at a
// time, and only keywords of the same key are compared whole.
std::vector<std::uint32_t> sortByCharacterCode(const WordTable& words) {
  static const CodeRanks codes;
  struct Keyed {
    std::uint64_t key;
    std::uint32_t number;
  };
  const std::size_t n = words.size();
  std::vector<Keyed> keyed(n);
  std::vector<std::array<std::uint32_t, 256>> counts(8);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint64_t key = 0;
    const std::string_view w = words.word(i);
    for (std::size_t k = 0; k < 8; ++k)
      key = (key << 8) | (k < w.size() ? codes.rank[static_cast<unsigned char>(w[k])] : 0);
    keyed[i] = {key, i};
    for (std::size_t b = 0; b < 8; ++b) ++counts[b][(key >> (8 * b)) & 0xff];
  }
  std::vector<Keyed> moved(n);
  for (std::size_t b = 0; b < 8; ++b) {
    auto& places = counts[b];
    if (std::find(places.begin(), places.end(), n) != places.end()) continue;  // one byte for all
    std::uint32_t sum = 0;
    for (auto& place : places) sum += std::exchange(place, sum);
    for (const Keyed& k : keyed) moved[places[(k.key >> (8 * b)) & 0xff]++] = k;
    keyed.swap(moved);
  }
  for (auto run = keyed.begin(); run != keyed.end();) {
    auto runEnd = std::find_if(run, keyed.end(), [&](const Keyed& k) { return k.key != run->key; });
    if (runEnd - run > 1) {
      std::sort(run, runEnd, [&](const Keyed& a, const Keyed& b) {
        return vel::compareBinary(words.word(a.number), words.word(b.number)) < 0;
      });
    }
    run = runEnd;
  }
  std::vector<std::uint32_t> sorted(n);
  for (std::size_t i = 0; i < n; ++i) sorted[i] = keyed[i].number;
  return sorted;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// Numbers stored little-endian, in one move where the machine is little-endian itself.
template <typename Number>
void storeLittleEndian(char* at, Number v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &v, sizeof v);
  } else {
    for (std::size_t i = 0; i < sizeof v; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  }
}

void storeU32(char* at, std::uint32_t v) {
  storeLittleEndian(at, v);
}

void storeU16(char* at, std::uint16_t v) {
  storeLittleEndian(at, v);
}

// The index's nodes in depth-first order. The keywords arrive sorted with every keyword after its
// own beginnings, so the nodes already written that a keyword shares are those of its common
// beginning with the keyword before it, and the nodes that can still get a next sibling are the
// ones on that keyword's path: a new node at depth d is the next sibling of the path's node at
// depth d, and closes every deeper one.
class NodeWriter {
 public:
  NodeWriter(Scan& scan, std::vector<std::uint32_t> sorted) : m_scan(scan), m_sorted(std::move(sorted)) {
    m_shared.resize(m_sorted.size());
    std::string_view previous;
    for (std::size_t i = 0; i < m_sorted.size(); ++i) {
      const std::string_view word = m_scan.words.word(m_sorted[i]);
      m_shared[i] = static_cast<std::uint32_t>(std::min(commonPrefix(previous, word), word.size() - 1));
      m_indexLength += kNodeSize * (word.size() - m_shared[i]) + (kKeywordNodeSize - kNodeSize) +
                       4 * std::uint64_t{m_scan.counts[m_sorted[i]].records};
      previous = word;
    }
  }

  // The index's length: the length field and the nodes.
  std::uint64_t indexLength() const { return m_indexLength; }

  // Writes the index over the first indexLength() bytes of `out`.
  void write(char* out, Progress& progress) {
    storeU32(out, static_cast<std::uint32_t>(m_indexLength));
    std::vector<std::size_t> next(m_sorted.size());  // by keyword, where its next record offset goes
    std::vector<std::size_t> path;                   // offsets of the nodes of the last keyword, by depth
    std::size_t at = 4;
    for (std::size_t i = 0; i < m_sorted.size(); ++i) {
      progress.step(i + 1, m_sorted.size());
      const std::uint32_t number = m_sorted[i];
      const std::string_view word = m_scan.words.word(number);
      const std::size_t shared = m_shared[i];
      if (path.size() > shared) storeU32(out + path[shared] + 1, static_cast<std::uint32_t>(at + 1));
      path.resize(shared);
      for (std::size_t d = shared; d < word.size(); ++d) {
        path.push_back(at);
        out[at] = word[d];
        storeU32(out + at + 1, kNoSibling);
        storeU16(out + at + 5, d + 1 == word.size() ? 1 : 0);
        at += kNodeSize;
      }
      const std::uint32_t records = m_scan.counts[number].records;
      storeU16(out + at, static_cast<std::uint16_t>(records + 1));
      next[number] = at + 2;
      at += 2 + 4 * std::size_t{records};
    }
    for (const Listing& l : m_scan.listings) {
      storeU32(out + next[l.word], l.offset);
      next[l.word] += 4;
    }
  }

 private:
  Scan& m_scan;
  std::vector<std::uint32_t> m_sorted;
  std::vector<std::uint32_t> m_shared;  // by sorted place, the nodes shared with the keyword before
  std::uint64_t m_indexLength = 4;
};

// A compiled file as its index and its text part; the text part is the source's own bytes when
// every line of it ends with CR LF (`text` stays empty), and written out anew otherwise. With
// `whole`, the text part follows the index in `index`.
struct CompiledParts {
  std::string index;
  std::string text;
};

CompiledParts compileParts(std::string_view text, std::string_view fileName, Progress& progress, bool whole) {
  progress.set(0, 0, kExtracting);
  checkSize(text.size(), fileName);
  // One pass reads the records, their offsets and their keywords; its progress is shown as the
  // finding of the keywords, the longest of the steps.
  progress.set(1, 0, kExtracting);
  progress.set(1, 0, kIndexingAnswers);
  progress.set(2, 0, kFindingWords);
  Scan scan = scanRecords(text, fileName, progress);
  for (std::uint32_t i = 0; i < scan.counts.size(); ++i) {
    if (scan.counts[i].records > kQaRecordsPerKeyword) {
      throw QaFileError(named(fileName, 0,
                              "the keyword " + std::string(scan.words.word(i)) + " is listed by " +
                                  std::to_string(scan.counts[i].records) +
                                  " records; a compiled file holds at most " +
                                  std::to_string(kQaRecordsPerKeyword) + " a keyword"));
    }
  }
  progress.set(5, 100, kFindingWords);
  progress.set(5, 100, kSorting);
  NodeWriter nodes(scan, sortByCharacterCode(scan.words));
  progress.set(6, 0, kIndexingWords);
  if (nodes.indexLength() + scan.textSize > kMaxPosition)
    throw QaFileError(named(fileName, 0, "the file is too large to compile"));
  CompiledParts parts;
  if (whole) parts.index.reserve(nodes.indexLength() + scan.textSize);
  parts.index.resize(nodes.indexLength());
  nodes.write(parts.index.data(), progress);
  progress.set(9, 0, kIndexingWords);
  progress.set(9, 0, kSaving);
  std::string& out = whole ? parts.index : parts.text;
  if (scan.textSize != text.size()) {
    out.reserve(out.size() + scan.textSize);
    LineWalker walker(text);
    for (std::string_view line; walker.next(line);) {
      out += line;
      out += "\r\n";
    }
  } else if (whole) {
    out += text;
  }
  return parts;
}

}  // namespace

std::optional<std::string> compileQaText(std::string_view text, std::string_view fileName,
                                         const QaCompileControl& control) {
  Progress progress(control);
  try {
    auto parts = compileParts(text, fileName, progress, true);
    progress.finish();
    return std::move(parts.index);
  } catch (const Cancelled&) {
    return std::nullopt;
  }
}

QaCompileResult compileQaFile(const fs::path& file, const QaCompileControl& control) {
  // Held through the rewrite, so a record appended meanwhile by a learning brain is never lost.
  vel::FileLock lock(file);
  const std::string text = readChecked(file);
  if (qaFormOf(text) == QaForm::Compiled && indexOf(text, file.string())) {
    throw QaFileError(file.string() + " is compiled already");
  }
  Progress progress(control);
  try {
    const auto parts = compileParts(text, file.string(), progress, false);
    progress.set(9, 0, kSaving);  // a last look at the cancel flag
    if (control.commit && !control.commit()) return QaCompileResult::Cancelled;
    vel::writeFileAtomic(file, {parts.index, parts.text.empty() ? std::string_view(text) : parts.text});
  } catch (const Cancelled&) {
    return QaCompileResult::Cancelled;
  }
  progress.finish();
  return QaCompileResult::Compiled;
}

}  // namespace brain
