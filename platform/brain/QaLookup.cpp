// The look-up that answers from a compiled question-and-answer file: the file read in parts at once
// and checked, its keywords found by the pieces of text they hold, and the records they list.
#include "platform/brain/QaLookup.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "matcher/Parts.h"
#include "platform/brain/QaFormat.h"

namespace brain {

using namespace qa;

void* allocateLargeTable(std::size_t bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  void* room = nullptr;
  if (bytes < kHugePage) {
    room = std::malloc(std::max<std::size_t>(bytes, 1));
  } else {
    const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    room = std::aligned_alloc(kHugePage, whole);
    if (room != nullptr) ::madvise(room, whole, MADV_HUGEPAGE);
  }
  if (room == nullptr) throw std::bad_alloc();
  return room;
}

namespace {

// Keywords are found by the two characters and by the three characters at each place in them: the
// pairs a bucket each, the threes by their hash, few keywords to a bucket, so that few are read
// for a piece.
constexpr std::size_t kPairBuckets = std::size_t{1} << 16;
constexpr std::size_t kPieceBuckets = 2 * kPairBuckets;

// The bucket of the two characters at `at`.
std::size_t pairBucket(const char* at) {
  return static_cast<unsigned char>(at[0]) | (std::size_t{static_cast<unsigned char>(at[1])} << 8);
}

// The bucket of the three characters at `at`.
std::size_t threeBucket(const char* at) {
  const std::uint32_t chars = static_cast<unsigned char>(at[0]) |
                              (std::uint32_t{static_cast<unsigned char>(at[1])} << 8) |
                              (std::uint32_t{static_cast<unsigned char>(at[2])} << 16);
  return kPairBuckets + ((chars * 2654435761u) >> 16);
}

}  // namespace

namespace {

// Reads `size` bytes at `offset` of the open file; false when fewer come.
bool readAt(int fd, char* into, std::size_t size, std::uint64_t offset) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs `task` and keeps what it throws.
template <typename Task>
void keepFailure(std::exception_ptr& failure, Task&& task) {
  try {
    task();
  } catch (...) {
    failure = std::current_exception();
  }
}

}  // namespace

QaLookup QaLookup::read(int fd, std::uint64_t size, std::string_view fileName) {
  checkSize(size, fileName);
  QaLookup lookup;
  lookup.m_size = static_cast<std::size_t>(size);
  lookup.m_bytes.reset(static_cast<char*>(allocateLargeTable(lookup.m_size + 1)));
  char* const data = lookup.m_bytes.get();
  const auto cannotRead = [&] {
    return vel::VelError(vel::kErrPathFileAccess, "Cannot read " + std::string(fileName));
  };
  // The file is read in parts at once, the text part in the chunks it is checked in, whose line
  // ends are counted as they come in.
  std::uint32_t length = 0;
  if (size >= 4) {
    if (!readAt(fd, data, 4, 0)) throw cannotRead();
    length = readU32(std::string_view(data, 4), 0);
  }
  const bool laidOut = length >= 4 && length <= size;
  const std::size_t textSize = laidOut ? lookup.m_size - length : 0;
  const auto bounds = chunkBounds(textSize);
  const std::size_t chunks = bounds.size() - 1;
  const std::size_t headParts =
      laidOut ? std::min(chunks, 1 + length * chunks / std::max<std::size_t>(textSize, 1)) : 1;
  const std::size_t head = laidOut ? length : lookup.m_size;
  std::vector<LineEnds> ends(chunks);
  std::vector<char> complete(headParts + chunks, 1);
  // The nodes are walked, each keyword's place and number of record offsets kept; a fault of the
  // index goes first. An index read in one part is walked as soon as it is in, beside the text
  // part's reading; one read in more, beside the text part's checking.
  const std::string_view b(data, lookup.m_size);
  std::exception_ptr indexFault;
  std::vector<std::uint32_t> listFirst;  // by keyword, its first listing
  std::vector<std::uint32_t> listAt;     // and where its record offsets begin in the file
  LargeTable<std::uint32_t>& listings = lookup.m_listRecords;
  const std::function<void()> walk = [&] {
    keepFailure(indexFault, [&] {
      std::size_t total = 0;
      walkIndex(b, fileName, [&](std::string_view word, std::size_t at, std::size_t n) {
        lookup.m_wordStart.push_back(static_cast<std::uint32_t>(lookup.m_words.size()));
        lookup.m_words += word;
        lookup.m_words += '\n';
        listAt.push_back(static_cast<std::uint32_t>(at));
        listFirst.push_back(static_cast<std::uint32_t>(total));
        total += n;
      });
      lookup.m_wordStart.push_back(static_cast<std::uint32_t>(lookup.m_words.size()));
      listFirst.push_back(static_cast<std::uint32_t>(total));
      listings.resize(total);
    });
  };
  const bool walkWhileReading = laidOut && headParts == 1;
  runTasks(chunks, headParts + chunks, [&](std::size_t i) {
    if (i < headParts) {
      const std::size_t from = matcher::PartBegin(head, i, headParts);
      const std::size_t to = matcher::PartBegin(head, i + 1, headParts);
      complete[i] = readAt(fd, data + from, to - from, from);
      if (walkWhileReading && complete[i]) walk();
      return;
    }
    if (chunks == 1) return;  // read as it is checked
    const std::size_t c = i - headParts;
    char* const at = data + head + bounds[c];
    const std::size_t n = bounds[c + 1] - bounds[c];
    // A piece at a time, its line ends counted while it is fresh in the cache; a CR LF split
    // between two pieces is one line end.
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    for (std::size_t done = 0; done < n && complete[i];) {
      const std::size_t piece = std::min(kPiece, n - done);
      complete[i] = readAt(fd, at + done, piece, head + bounds[c] + done);
      if (!complete[i]) break;
      const LineEnds counted = countLineEnds(std::string_view(at + done, piece));
      if (ends[c].crAtEnd && at[done] == '\n') --ends[c].count;
      ends[c].count += counted.count;
      ends[c].crAtEnd = counted.crAtEnd;
      done += piece;
    }
  });
  std::size_t filled = 0;  // of a text part read as it is checked
  const TextFill fill = [&](std::size_t upTo) {
    if (!readAt(fd, data + head + filled, upTo - filled, head + filled)) throw cannotRead();
    filled = upTo;
  };
  if (std::find(complete.begin(), complete.end(), 0) != complete.end()) throw cannotRead();
  if (!laidOut) walkIndex(b, fileName, [](std::string_view, std::size_t, std::size_t) {});  // throws

  const std::string_view text = b.substr(length);
  TextPartRecords records = textPartRecords(text, fileName, bounds, std::move(ends),
                                            walkWhileReading ? std::function<void()>() : walk, &indexFault,
                                            chunks == 1 ? fill : TextFill());

  // The offsets are taken out, seen to ascend, checked and numbered in parts at once, each part
  // whole keywords; the first fault in the keywords' order is the one told.
  const std::size_t parts = std::max<std::size_t>(1, std::min(chunks, listings.size()));
  std::vector<std::size_t> unnamed(parts, SIZE_MAX);    // by part, its first offset that names no record
  std::vector<std::size_t> unordered(parts, SIZE_MAX);  // and its first below the one before it
  const auto partKeyword = [&](std::size_t p) {
    const auto first = static_cast<std::uint32_t>(matcher::PartBegin(listings.size(), p, parts));
    return static_cast<std::size_t>(std::lower_bound(listFirst.begin(), listFirst.end() - 1, first) -
                                    listFirst.begin());
  };
  runTasks(chunks, parts, [&](std::size_t p) {
    const std::size_t lastKeyword = partKeyword(p + 1);
    for (std::size_t k = partKeyword(p); k < lastKeyword; ++k) {
      const std::size_t n = listFirst[k + 1] - listFirst[k];
      std::uint32_t* const list = listings.data() + listFirst[k];
      const std::size_t at = listAt[k];
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(list, b.data() + at, 4 * n);
      } else {
        for (std::size_t i = 0; i < n; ++i) list[i] = readU32(b, at + 4 * i);
      }
      if (unordered[p] == SIZE_MAX) {
        if (const std::size_t i = firstUnordered(list, n); i < n) unordered[p] = listFirst[k] + i;
      }
    }
    const std::size_t from = listFirst[partKeyword(p)];
    const std::size_t to = listFirst[lastKeyword];
    const std::size_t bad =
        numberRecords(listings.data() + from, to - from, text.size(), records, records.regular);
    if (bad < to - from) unnamed[p] = from + bad;
  });
  const std::size_t firstOutOfOrder = *std::min_element(unordered.begin(), unordered.end());
  const std::size_t firstUnnamed = *std::min_element(unnamed.begin(), unnamed.end());
  if (firstOutOfOrder <= firstUnnamed && firstOutOfOrder != SIZE_MAX)
    throw QaFileError(damaged(fileName, "the records of a keyword are not in ascending order"));
  if (firstUnnamed != SIZE_MAX) throw QaFileError(noRecordAt(fileName, listings[firstUnnamed]));
  if (!records.regular) listings = {};
  lookup.m_listFirst = std::move(listFirst);
  lookup.m_recordCount = records.count;
  lookup.m_regular = records.regular;
  lookup.m_indexLength = length;
  if (records.regular) {
    lookup.m_recordStart = std::move(records.recordStart);
  }
  return lookup;
}

// Every keyword under the bucket of each two characters it holds, once a bucket.
void QaLookup::indexPieces() const {
  const auto keywords = static_cast<std::uint32_t>(m_wordStart.size() - 1);
  std::vector<std::uint32_t> last(kPieceBuckets, keywords);  // the keyword last put in each bucket
  const auto eachPiece = [&](auto&& use) {
    std::fill(last.begin(), last.end(), keywords);
    for (std::uint32_t k = 0; k < keywords; ++k) {
      const std::string_view w = keyword(k);
      for (std::size_t i = 0; i + 2 <= w.size(); ++i) {
        const std::size_t pair = pairBucket(w.data() + i);
        if (last[pair] != k) use(pair, k);
        last[pair] = k;
        if (i + 3 > w.size()) continue;
        const std::size_t three = threeBucket(w.data() + i);
        if (last[three] != k) use(three, k);
        last[three] = k;
      }
    }
  };
  auto& start = m_pieces->bucketStart;
  auto& words = m_pieces->bucketWords;
  start.assign(kPieceBuckets + 1, 0);
  eachPiece([&](std::size_t bucket, std::uint32_t) { ++start[bucket + 1]; });
  for (std::size_t i = 0; i < kPieceBuckets; ++i) start[i + 1] += start[i];
  words.resize(start.back());
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  eachPiece([&](std::size_t bucket, std::uint32_t k) { words[next[bucket]++] = k; });
}

namespace {

// The first place from `from` on where `piece` stands in `text`: sixteen places at a time by its
// first two characters.
std::size_t findPiece(std::string_view text, std::string_view piece, std::size_t from) {
#if defined(__SSE2__)
  if (!piece.empty()) {
    const __m128i first = _mm_set1_epi8(piece[0]);
    const __m128i second = _mm_set1_epi8(piece.size() > 1 ? piece[1] : '\0');
    for (; from + 17 <= text.size(); from += 16) {
      const char* const at = text.data() + from;
      __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), first);
      if (piece.size() > 1) {
        equal = _mm_and_si128(
            equal, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), second));
      }
      for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(equal)); mask != 0; mask &= mask - 1) {
        const std::size_t place = from + static_cast<std::size_t>(std::countr_zero(mask));
        if (text.compare(place, piece.size(), piece) == 0) return place;
      }
    }
  }
#endif
  return text.find(piece, std::min(from, text.size() + 1));
}

}  // namespace

// Pieces looked for without the index of pieces before it is built: about as long as building it
// takes.
constexpr std::size_t kSoughtBeforeIndex = 32;

// Once the index of pieces is built, a piece of two characters is looked for in the keywords of
// its bucket, all of which hold it; a longer one in the keywords of the emptiest bucket of its
// three-character pieces. A shorter one, and any before then, in all the keywords.
template <typename Found>
void QaLookup::keywordsHolding(std::string_view piece, Found&& found) const {
  Pieces& pieces = *m_pieces;
  bool indexed = pieces.ready.load(std::memory_order_acquire);
  if (!indexed && piece.size() >= 2 && pieces.sought.fetch_add(1) + 1 >= kSoughtBeforeIndex) {
    std::call_once(pieces.built, [&] {
      indexPieces();
      pieces.ready.store(true, std::memory_order_release);
    });
    indexed = true;
  }
  if (indexed && piece.size() >= 2) {
    const auto& start = pieces.bucketStart;
    const bool pair = piece.size() == 2;
    std::size_t best = pair ? pairBucket(piece.data()) : threeBucket(piece.data());
    for (std::size_t i = 1; !pair && i + 3 <= piece.size(); ++i) {
      const std::size_t bucket = threeBucket(piece.data() + i);
      if (start[bucket + 1] - start[bucket] < start[best + 1] - start[best]) best = bucket;
    }
    for (std::uint32_t i = start[best]; i < start[best + 1]; ++i) {
      const std::uint32_t k = pieces.bucketWords[i];
      if (pair || keyword(k).find(piece) != std::string_view::npos) found(k);
    }
    return;
  }
  const std::string_view words(m_words);
  for (std::size_t at = findPiece(words, piece, 0); at != std::string_view::npos;
       at = findPiece(words, piece, at + 1)) {
    const auto k = static_cast<std::uint32_t>(
        std::upper_bound(m_wordStart.begin(), m_wordStart.end(), static_cast<std::uint32_t>(at)) -
        m_wordStart.begin() - 1);
    const std::size_t end = m_wordStart[k + 1] - 1;  // the keyword's line feed
    if (at + piece.size() <= end) found(k);
    at = std::max(at, end);
  }
}

namespace {

// Listings packed as the record's number and blanks above a byte that holds the piece's number and, in its
// lowest bit, whether the keyword is the piece itself: sorted as numbers, they are in file order.
constexpr int kListingShift = 8;
constexpr std::uint64_t kWholeBit = 1;

// Sorts listings by their records' numbers, below `records`, in as few passes over them as the
// numbers' bits need, up to eleven bits a pass; a record's blanks go with its number.
void sortByRecord(std::vector<std::uint64_t>& listings, std::size_t records) {
  if (listings.size() < 256) {
    std::sort(listings.begin(), listings.end());
    return;
  }
  constexpr int kMostBits = 11;
  const int bits = std::max(1, static_cast<int>(std::bit_width(records)));
  const int passes = (bits + kMostBits - 1) / kMostBits;
  const int passBits = (bits + passes - 1) / passes;
  const std::size_t buckets = std::size_t{1} << passBits;
  std::vector<std::uint64_t> moved(listings.size());
  std::vector<std::uint32_t> places(buckets);
  constexpr int kFirst = kListingShift + kBlankBits;
  for (int shift = kFirst; shift < kFirst + bits; shift += passBits) {
    std::fill(places.begin(), places.end(), 0);
    for (const std::uint64_t l : listings) ++places[(l >> shift) & (buckets - 1)];
    if (std::find(places.begin(), places.end(), listings.size()) != places.end()) continue;  // one for all
    std::uint32_t sum = 0;
    for (auto& place : places) sum += std::exchange(place, sum);
    for (const std::uint64_t l : listings) moved[places[(l >> shift) & (buckets - 1)]++] = l;
    listings.swap(moved);
  }
  // Within one record the order is of no account; its listings are merged.
}

}  // namespace

// Listings in a cache line, and how many of a keyword's are asked for from memory ahead of their
// reading (the processor follows a longer list by itself).
constexpr std::uint32_t kListingsInLine = 64 / sizeof(std::uint32_t);
constexpr std::uint32_t kListingsAsked = 64 * kListingsInLine;

std::optional<std::vector<QaLookup::Listed>> QaLookup::recordsHolding(
    const std::vector<std::string_view>& pieces, std::size_t limit) const {
  // The keywords found, each with its mark, and then their listings, taken out at once.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> found;
  std::size_t total = 0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::uint64_t bits = std::min<std::uint64_t>(p, 127) << 1;
    bool over = false;
    keywordsHolding(pieces[p], [&](std::uint32_t k) {
      const std::uint32_t first = m_listFirst[k], end = m_listFirst[k + 1];
      if (over || total + (end - first) > limit) {
        over = true;
        return;
      }
      total += end - first;
      found.emplace_back(k, bits | (keyword(k).size() == pieces[p].size() ? kWholeBit : 0));
      // The listings are asked for from memory while the other keywords are looked for.
      for (std::uint32_t i = first; i < end && i < first + kListingsAsked; i += kListingsInLine)
        __builtin_prefetch(m_listRecords.data() + i);
    });
    if (over) return std::nullopt;
  }
  std::vector<std::uint64_t> listings(total);
  std::uint64_t* out = listings.data();
  for (const auto& [k, mark] : found) {
    for (std::uint32_t i = m_listFirst[k]; i < m_listFirst[k + 1]; ++i)
      *out++ = (std::uint64_t{m_listRecords[i]} << kListingShift) | mark;
  }
  sortByRecord(listings, m_recordCount);
  std::vector<Listed> records;
  records.reserve(listings.size());
  for (const std::uint64_t l : listings) {
    const auto record = static_cast<std::uint32_t>(l >> (kListingShift + kBlankBits));
    if (records.empty() || records.back().record != record)
      records.push_back({record, static_cast<std::uint32_t>((l >> kListingShift) & kMostBlanks), 0, 0});
    const std::size_t piece = (l & 0xff) >> 1;
    if (piece >= 64) continue;
    records.back().inside |= std::uint64_t{1} << piece;
    if (l & kWholeBit) records.back().whole |= std::uint64_t{1} << piece;
  }
  return records;
}

std::pair<std::string_view, std::string_view> QaLookup::recordAt(std::uint32_t record) const {
  // Each line is ended by CR LF, and no other line feed or carriage return stands in it: the
  // keyword line follows the first line feed, and ends at the next.
  const std::string_view text = textPart();
  const std::size_t start = m_recordStart[record];
  const std::size_t keywords = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', keywords);
  return {text.substr(start, keywords - 2 - start), text.substr(keywords, end - 1 - keywords)};
}

void QaLookup::prefetchLines(std::uint32_t record) const {
  // An answer of a sentence or two and its keywords: three cache lines.
  const char* const start = textPart().data() + m_recordStart[record];
  const char* const end = m_bytes.get() + m_size;
  for (const char* at = start; at < end && at < start + 192; at += 64) __builtin_prefetch(at);
}

std::size_t QaLookup::memorySize() const {
  return sizeof *this + m_size + m_words.capacity() +
         sizeof(std::uint32_t) * (m_wordStart.capacity() + m_listFirst.capacity() + m_listRecords.capacity() +
                                  m_recordStart.capacity() + kPieceBuckets + 1 + 2 * m_words.size());
}

}  // namespace brain
