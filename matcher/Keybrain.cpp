// Keyword matching.
#include "matcher/Keybrain.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "matcher/DataFile.h"
#include "matcher/FastSearch.h"
#include "matcher/MarkIndex.h"
#include "matcher/Parts.h"
#include "matcher/QuadIndex.h"
#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

// Walks a record's text from its start in the marked text: passes over characters and reads fields
// that end at a given mark.
class RecordCursor {
 public:
  RecordCursor(const MarkIndex& marks, std::size_t start)
      : m_marks(marks), m_data(marks.text()), m_at(start) {}
  // Passes over `count` characters; false when the data ends first.
  bool skip(std::size_t count) {
    if (m_data.size() - m_at < count) return false;
    m_at += count;
    return true;
  }
  // The text up to the next `end` mark, which is passed over too; false when none comes.
  bool field(KeywordMark end, std::size_t limit, std::string_view& out) {
    const std::size_t stop = m_marks.next(end, m_at);
    if (stop == std::string_view::npos) return false;
    out = std::string_view(m_data.data() + m_at, std::min(stop - m_at, limit));
    m_at = stop + 1;
    return true;
  }
  bool next(char& c) {
    if (m_at >= m_data.size()) return false;
    c = m_data[m_at++];
    return true;
  }
  std::size_t at() const { return m_at; }

 private:
  const MarkIndex& m_marks;
  std::string_view m_data;
  std::size_t m_at;
};

// The padded sentence, with an index of where each run of four bytes stands in it: a text of four
// or more bytes can only occur where its first four do, so most search texts are decided by a
// look-up or two, however long the sentence is. Shorter texts are looked for by their pairs of
// neighbouring bytes, then searched.
class PaddedSentence {
 public:
  explicit PaddedSentence(std::string_view padded) : m_text(padded), m_pairs(kPairs / 64), m_quads(m_text) {
    for (std::size_t i = 0; i < padded.size(); ++i) {
      m_bytes[static_cast<unsigned char>(padded[i])] = true;
      if (i + 1 < padded.size()) {
        const std::size_t pair = pairOf(padded.data() + i);
        m_pairs[pair / 64] |= std::uint64_t{1} << (pair % 64);
      }
    }
  }

  const std::string& text() const { return m_text; }

  // FindFirst(text, part) > 0.
  bool holds(std::string_view part) const {
    if (part.empty() || part.size() > m_text.size()) return false;
    if (part.size() == 1) return m_bytes[static_cast<unsigned char>(part[0])];
    if (part.size() < 4) {
      const std::size_t pair = pairOf(part.data());
      return ((m_pairs[pair / 64] >> (pair % 64)) & 1) && FindFirst(m_text, part) > 0;
    }
    const std::uint32_t quad = QuadIndex::quadAt(part.data());
    const std::size_t last = m_text.size() - part.size();  // the last place where it fits
    for (std::int32_t at = m_quads.first(quad); at != QuadIndex::kNone; at = m_quads.next(at)) {
      const auto place = static_cast<std::size_t>(at);
      if (place > last) break;  // the places come in order
      if (QuadIndex::quadAt(m_text.data() + place) == quad &&
          std::memcmp(m_text.data() + place + 4, part.data() + 4, part.size() - 4) == 0) {
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr std::size_t kPairs = std::size_t{1} << 16;
  static std::size_t pairOf(const char* at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(at[0])) << 8 |
           static_cast<unsigned char>(at[1]);
  }

  std::string m_text;
  std::vector<std::uint64_t> m_pairs;
  bool m_bytes[256] = {};
  QuadIndex m_quads;
};

bool recordMatches(const KeywordRecord& record, const PaddedSentence& padded) {
  if (!padded.holds(record.search)) return false;
  if (!record.alsoSearch.empty() && !padded.holds(record.alsoSearch)) return false;
  return record.exclude.empty() || !padded.holds(record.exclude);
}

// The reply of a matching record: the response that the number `drawn` picks, then the rest of the
// sentence when the repeat flag is set.
std::string assembleReply(const KeywordRecord& record, std::string_view padded, std::uint32_t drawn) {
  std::size_t count = 1;
  if (!record.responses[2].empty()) {
    count = 3;
  } else if (!record.responses[1].empty()) {
    count = 2;
  }
  std::string reply(record.responses[drawn % count]);
  if (!record.repeatFlag.empty() && record.repeatFlag[0] == 'T') {
    const std::size_t at = FindFirst(padded, record.search) - 1;
    reply += ' ';
    reply += padded.substr(at + record.search.size());
    reply += ' ';
    reply += record.afterRepeat;
  }
  if (reply.size() > kKeyReplyLimit) reply.resize(kKeyReplyLimit);
  return reply;
}

std::string chooseLevel(const std::string (&levels)[4], int levelFour) {
  for (int level = 0; level < 3; ++level) {
    if (!levels[level].empty()) return levels[level];
  }
  return levelFour == 1 ? levels[3] : std::string();
}

}  // namespace

namespace {

// The fields of a record of the usual form, found from the places of its first thirteen quotes at
// once: each of the fields 2 to 6 opens two bytes after the field before closes, and the first quote
// after the repeat flag's closing number sign opens field 10. `at` receives the place after field
// 10's closing quote. False, with nothing decided, for a record of another form.
bool takeUsualFields(const MarkIndex& marks, std::size_t start, KeywordRecord& record, std::size_t& at) {
  std::size_t quotes[13];
  if (!marks.nextMarks(kQuote, start + 1, 13, quotes)) return false;
  bool usual = true;
  for (std::size_t k = 1; k < 11; k += 2) usual &= quotes[k] == quotes[k - 1] + 2;
  if (!usual) return false;
  const std::size_t sixth = quotes[10];  // closes field 6
  const std::size_t sign = marks.next(kNumberSign, sixth + 5);
  if (sign == std::string_view::npos || quotes[11] <= sign) return false;
  const char* text = marks.text().data();
  auto field = [text](std::size_t from, std::size_t to, std::size_t limit) {
    return std::string_view(text + from, std::min(to - from, limit));
  };
  record.search = field(start + 1, quotes[0], kKeySearchLimit);
  record.alsoSearch = field(quotes[1] + 1, quotes[2], kKeySearchLimit);
  record.exclude = field(quotes[3] + 1, quotes[4], kKeySearchLimit);
  for (std::size_t k = 0; k < 3; ++k)
    record.responses[k] = field(quotes[5 + 2 * k] + 1, quotes[6 + 2 * k], kKeyResponseLimit);
  record.priority = text[sixth + 2];
  record.repeatFlag = field(sixth + 5, sign, kKeyRepeatFlagLimit);
  record.afterRepeat = field(quotes[11] + 1, quotes[12], kKeyAfterRepeatLimit);
  at = quotes[12] + 1;
  return true;
}

// The fields of any record, walked one after the other; `at` receives the place after field 10's
// closing quote. False when the text ends first.
bool walkFields(const MarkIndex& marks, std::size_t start, KeywordRecord& record, std::size_t& at) {
  RecordCursor cursor(marks, start);
  char unused = 0;
  if (!cursor.next(unused)) return false;  // the opening quote
  if (!cursor.field(kQuote, kKeySearchLimit, record.search)) return false;
  std::string_view* const texts[] = {&record.alsoSearch, &record.exclude, &record.responses[0],
                                     &record.responses[1], &record.responses[2]};
  const std::size_t limits[] = {kKeySearchLimit, kKeySearchLimit, kKeyResponseLimit, kKeyResponseLimit,
                                kKeyResponseLimit};
  for (std::size_t k = 0; k < 5; ++k) {
    if (!cursor.skip(2) || !cursor.field(kQuote, limits[k], *texts[k])) return false;
  }
  std::string_view passed;
  if (!cursor.skip(1) || !cursor.next(record.priority) || !cursor.skip(2) ||
      !cursor.field(kNumberSign, kKeyRepeatFlagLimit, record.repeatFlag) ||
      !cursor.field(kQuote, std::string_view::npos, passed) ||
      !cursor.field(kQuote, kKeyAfterRepeatLimit, record.afterRepeat)) {
    return false;
  }
  at = cursor.at();
  return true;
}

}  // namespace

ParseStatus ParseKeywordRecord(const MarkIndex& marks, std::size_t start, bool atEnd, KeywordRecord& record,
                               std::size_t& used) {
  std::size_t at = 0;
  if (!takeUsualFields(marks, start, record, at) && !walkFields(marks, start, record, at)) {
    return ParseStatus::incomplete;
  }
  const std::size_t feed = marks.next(kLineFeed, at);
  if (feed != std::string_view::npos) {
    used = feed + 1 - start;
  } else if (atEnd) {
    used = marks.text().size() - start;
  } else {
    return ParseStatus::incomplete;
  }
  return ParseStatus::complete;
}

namespace {

// The fields of a matching record that its reply is made from, copied out of the read buffer,
// which later reads reuse.
struct KeptRecord {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t match = kNone;  // the record's index among the matching records of its scan; kNone: none kept
  std::string search;
  std::string responses[3];
  std::string repeatFlag;
  std::string afterRepeat;

  void keep(const KeywordRecord& record, std::size_t index) {
    match = index;
    search.assign(record.search);
    for (std::size_t k = 0; k < 3; ++k) responses[k].assign(record.responses[k]);
    repeatFlag.assign(record.repeatFlag);
    afterRepeat.assign(record.afterRepeat);
  }
  // The kept fields as a record (the others empty), valid while this stays unchanged.
  KeywordRecord view() const {
    KeywordRecord record;
    record.search = search;
    for (std::size_t k = 0; k < 3; ++k) record.responses[k] = responses[k];
    record.repeatFlag = repeatFlag;
    record.afterRepeat = afterRepeat;
    return record;
  }
};

// What the record loop found in a file or in a part of one. Each matching record draws one number,
// whatever its priority; only the last record of each level can give that level's reply.
struct RecordScan {
  std::size_t matches = 0;
  KeptRecord levels[4];
  // The bytes read ended where a record ends: no record was cut short by their end.
  bool whole = true;

  void take(const KeywordRecord& record) {
    if (record.priority >= '1' && record.priority <= '4') levels[record.priority - '1'].keep(record, matches);
    ++matches;
  }
};

// Passes over the empty lines at the window's start, reading more as needed; false when the bytes
// end first.
bool reachRecord(DataFile& file) {
  for (;;) {
    const std::string_view data = file.window();
    const std::size_t blankLines = data.find_first_not_of('\n');
    if (blankLines != std::string_view::npos) {
      file.consume(blankLines);
      return true;
    }
    file.consume(data.size());
    if (!file.more()) return false;
  }
}

// The marks of a data file's window, for taking its records apart in order.
class WindowMarks {
 public:
  // Marks the window afresh when its bytes moved or more came; the offset of its first byte.
  std::size_t follow(const DataFile& file) {
    const std::string_view data = file.window();
    if (m_indexed != file.generation()) {
      m_marks.index(data);
      m_returnKnown = false;
      m_indexed = file.generation();
    }
    return static_cast<std::size_t>(data.data() - m_marks.text().data());
  }

  const MarkIndex& marks() const { return m_marks; }

  // True when the record of `used` bytes at `start` holds a CR other than one just before its
  // final LF. The records are asked about in order.
  bool strayReturn(std::size_t start, std::size_t used) {
    const std::size_t found = nextReturn(start);
    if (found == std::string_view::npos || found >= start + used) return false;
    return found + 2 != start + used || m_marks.text()[found + 1] != '\n';
  }

 private:
  // The first CR at or after `from`. The one found for an earlier place stands while it is not
  // before `from`, so that a window with no CR is searched through once, not once a record.
  std::size_t nextReturn(std::size_t from) {
    if (!m_returnKnown || m_return < from) {
      m_return = m_marks.next(kCarriageReturn, from);
      m_returnKnown = true;
    }
    return m_return;
  }

  MarkIndex m_marks{kKeywordMarks};
  unsigned m_indexed = 0;  // the file's generation when the window was marked; 0: never
  std::size_t m_return = 0;
  bool m_returnKnown = false;
};

// The records that `file` reads, one after the other.
//
// The bytes are read as stored while CR comes only before the LF that ends a record: then they take
// the record apart as the text with CR LF joined would. From the first other CR on, CR LF is joined.
RecordScan scanRecords(DataFile& file, const PaddedSentence& padded) {
  RecordScan scan;
  WindowMarks window;
  KeywordRecord record;  // every field is set again by each complete record
  while (reachRecord(file)) {
    const std::size_t start = window.follow(file);
    std::size_t used = 0;
    const ParseStatus status = ParseKeywordRecord(window.marks(), start, file.atEnd(), record, used);
    if (!file.joinsLineEnds() &&
        (status == ParseStatus::incomplete ? file.atEnd() : window.strayReturn(start, used))) {
      file.joinLineEndsFromHere();
      continue;
    }
    if (status == ParseStatus::incomplete) {
      if (file.atEnd()) {  // a record cut short by the end of the bytes
        scan.whole = false;
        break;
      }
      file.more();
      continue;
    }
    if (recordMatches(record, padded)) scan.take(record);
    file.consume(used);
  }
  return scan;
}

// Scans each part of the file on a thread of its own.
std::vector<RecordScan> scanParts(const DataFile& file, std::size_t parts, const PaddedSentence& padded) {
  std::vector<RecordScan> scans(parts);
  ReadParts(file, parts, 1,
            [&](DataFile& part, std::size_t index) { scans[index] = scanRecords(part, padded); });
  return scans;
}

// The scans of the file in order: one for the whole file when it is read in one part, else one for
// each part before the first part (but the last) that cut a record short, then one from that part's
// start to the file's end.
//
// A part begins at the start of a line. Its scan gives exactly what the scan of the whole file
// gives for the same bytes when that scan reaches the part's start at a record boundary and the
// part cut no record short:
// - A record is taken apart from its own bytes alone (up to the line feed after its last field);
//   one whose fields would run past the part's end shows up there as a record cut short.
// - Line ends as stored give the records that joined line ends give, up to the first record with a
//   stray CR, where the part joins them too; so it does not matter whether the whole file's scan
//   has joined them before the part's start.
// The first part begins where the file does; so while no part cuts a record short, each ends where
// the whole file's scan is at a record boundary, and the next part begins there. From there on a
// scan to the file's end (the last part among them) meets a record cut short at the end just as the
// whole scan would.
std::vector<RecordScan> scanFile(DataFile& file, const PaddedSentence& padded) {
  const std::size_t parts = PartCount(file.size());
  if (parts == 1) {
    std::vector<RecordScan> whole(1);
    whole[0] = scanRecords(file, padded);
    return whole;
  }
  std::vector<RecordScan> scans = scanParts(file, parts, padded);
  const auto cut =
      std::find_if(scans.begin(), scans.end() - 1, [](const RecordScan& scan) { return !scan.whole; });
  if (cut != scans.end() - 1) {
    const auto first = static_cast<std::size_t>(cut - scans.begin());
    DataFile rest;
    rest.openPart(file, PartBegin(file.size(), first, parts), file.size());
    scans.resize(first + 1);
    scans[first] = scanRecords(rest, padded);
  }
  return scans;
}

// The replies of the four levels from the scans of the file in order. The matching records draw one
// number each in file order, so a record's draw is the one at its index in its scan plus the number
// of matching records in the scans before; the last kept record of a level gives its reply.
void levelReplies(const std::vector<RecordScan>& scans, std::string_view padded, RandomSource& random,
                  std::string (&levels)[4]) {
  const KeptRecord* last[4] = {};
  std::size_t drawOf[4] = {};
  std::size_t draws = 0;  // the draws up to the last one needed
  std::size_t before = 0;
  for (const RecordScan& scan : scans) {
    for (std::size_t level = 0; level < 4; ++level) {
      if (scan.levels[level].match == KeptRecord::kNone) continue;
      last[level] = &scan.levels[level];
      drawOf[level] = before + scan.levels[level].match;
      draws = std::max(draws, drawOf[level] + 1);
    }
    before += scan.matches;
  }
  for (std::size_t draw = 0; draw < draws; ++draw) {
    const std::uint32_t number = random.draw();
    for (std::size_t level = 0; level < 4; ++level) {
      if (last[level] == nullptr || drawOf[level] != draw) continue;
      levels[level] = assembleReply(last[level]->view(), padded, number);
    }
  }
}

}  // namespace

std::optional<MatchReply> KeyMatch(std::string_view sentence, const char* path, int levelFour,
                                   RandomSource& random) {
  std::string text(sentence.substr(0, kKeySentenceLimit));
  ToUpperAscii(text);
  PadBlanks(text);
  const PaddedSentence padded(text);
  DataFile file;
  if (!file.open(path)) return std::nullopt;
  std::string levels[4];
  levelReplies(scanFile(file, padded), padded.text(), random, levels);
  MatchReply reply;
  reply.text = chooseLevel(levels, levelFour);
  return reply;
}

}  // namespace matcher
