// Keyword matching: each record names texts that must and must not occur in the sentence, up to
// three responses and a priority; the last matching record of the best priority gives the reply.
#pragma once

#include <optional>
#include <string_view>

#include "matcher/MarkIndex.h"
#include "matcher/MatchReply.h"
#include "matcher/RandomSource.h"

namespace matcher {

inline constexpr std::size_t kKeySentenceLimit = 1021;
inline constexpr std::size_t kKeySearchLimit = 1023;
inline constexpr std::size_t kKeyResponseLimit = 4095;
inline constexpr std::size_t kKeyRepeatFlagLimit = 31;
inline constexpr std::size_t kKeyAfterRepeatLimit = 511;
inline constexpr std::size_t kKeyReplyLimit = 4095;

// One keyword record as it stands in the file (views into the read buffer, cut to their limits).
struct KeywordRecord {
  std::string_view search;
  std::string_view alsoSearch;
  std::string_view exclude;
  std::string_view responses[3];
  char priority = 0;
  std::string_view repeatFlag;
  std::string_view afterRepeat;
};

enum class ParseStatus { complete, incomplete };

// The bytes that keyword records are taken apart at, for a MarkIndex, in the order of KeywordMark.
inline constexpr std::string_view kKeywordMarks = "\"#\n\r";
enum KeywordMark : std::size_t { kQuote, kNumberSign, kLineFeed, kCarriageReturn };

// Takes apart the record at offset `start` of the text marked with kKeywordMarks, which runs to the end of
// the bytes read. `used` receives the number of bytes of the record and its line end. At the end of the file
// (`atEnd`) a missing final line feed is allowed.
ParseStatus ParseKeywordRecord(const MarkIndex& marks, std::size_t start, bool atEnd, KeywordRecord& record,
                               std::size_t& used);

// Answers `sentence` from the keyword file at `path`; `levelFour` == 1 admits priority-4 replies.
// nullopt when the file cannot be opened.
std::optional<MatchReply> KeyMatch(std::string_view sentence, const char* path, int levelFour,
                                   RandomSource& random);

}  // namespace matcher
