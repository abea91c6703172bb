// A compiled question-and-answer file read for answering questions: the keywords that hold a piece
// of text and the records they list, found without reading every keyword.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/brain/QaText.h"

namespace brain {

// Memory for the large tables of a compiled file read for answering, which are read here and there:
// from two megabytes on, whole huge pages where the system gives them on request, so that each look
// at them costs fewer address translations.
void* allocateLargeTable(std::size_t bytes);
template <typename T>
struct LargeTableAllocator {
  using value_type = T;
  LargeTableAllocator() = default;
  template <typename U>
  LargeTableAllocator(const LargeTableAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateLargeTable(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  // A table grown by resize is written whole before it is read: its new elements are left as
  // their type leaves them (numbers unset), so that growing it costs no pass over its memory.
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const LargeTableAllocator&, const LargeTableAllocator&) { return true; }
};
template <typename T>
using LargeTable = std::vector<T, LargeTableAllocator<T>>;

// A compiled file read for answering questions: checked as QaIndex::read checks it, with its
// keywords kept so that those holding a given piece of text are found without reading them all.
class QaLookup {
 public:
  // Reads the `size` bytes of the open file `fd`, in parts at once, and checks them.
  static QaLookup read(int fd, std::uint64_t size, std::string_view fileName);

  std::string_view textPart() const { return std::string_view(m_bytes.get(), m_size).substr(m_indexLength); }
  std::size_t recordCount() const { return m_recordCount; }
  // Whether the text part is as the compiler writes it: every line ends with CR LF and every
  // keyword line begins with a blank, so that its keywords are all the words of its keyword lines.
  bool regular() const { return m_regular; }
  // In a regular text part, a record listed by a keyword that holds one of the pieces looked for:
  // its number (from 0, in file order), the blanks of its keyword line (no more than 15 counted),
  // the pieces its keywords hold (bit i for the i-th piece, of the first 64) and the pieces that
  // are one of its keywords.
  struct Listed {
    std::uint32_t record = 0;
    std::uint32_t blanks = 0;
    std::uint64_t inside = 0;
    std::uint64_t whole = 0;
  };
  // The records that list a keyword holding one of `pieces` (texts without blanks; an empty one is
  // found in every keyword), in file order, each once; nothing once the keywords found list more
  // than `limit` records.
  std::optional<std::vector<Listed>> recordsHolding(const std::vector<std::string_view>& pieces,
                                                    std::size_t limit) const;
  // The answer line and the keyword line of a record of a regular text part, without their line
  // ends.
  std::pair<std::string_view, std::string_view> recordAt(std::uint32_t record) const;
  // Ask memory ahead for what recordAt reads of a record: where it begins, and, once that has
  // come, its first lines.
  void prefetchStart(std::uint32_t record) const { __builtin_prefetch(m_recordStart.data() + record); }
  void prefetchLines(std::uint32_t record) const;
  // The memory it holds, in bytes, with the index of pieces it builds when it needs it.
  std::size_t memorySize() const;

 private:
  void indexPieces() const;
  std::string_view keyword(std::uint32_t k) const {
    return std::string_view(m_words).substr(m_wordStart[k], m_wordStart[k + 1] - m_wordStart[k] - 1);
  }
  template <typename Found>
  void keywordsHolding(std::string_view piece, Found&& found) const;

  struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<char[], FreeBytes> m_bytes;
  std::size_t m_size = 0;
  std::uint32_t m_indexLength = 0;
  std::size_t m_recordCount = 0;
  bool m_regular = false;
  std::string m_words;                     // every keyword followed by a line feed
  std::vector<std::uint32_t> m_wordStart;  // where each keyword begins in m_words, then its size
  // In a regular text part: by keyword, where its records begin in m_listRecords (then their
  // end), each as its number and the blanks of its keyword line; by record, where it begins in
  // the text part.
  std::vector<std::uint32_t> m_listFirst;
  LargeTable<std::uint32_t> m_listRecords;
  LargeTable<std::uint32_t> m_recordStart;
  // The keywords by the two- and three-character pieces they hold, a bucket for each pair and for
  // each three's hash: built by the look-up that finds enough pieces have been looked for without
  // it, so that a file is ready for its first sentence the sooner.
  struct Pieces {
    std::once_flag built;
    std::atomic<bool> ready{false};
    std::atomic<std::size_t> sought{0};
    std::vector<std::uint32_t> bucketStart;
    std::vector<std::uint32_t> bucketWords;
  };
  std::unique_ptr<Pieces> m_pieces = std::make_unique<Pieces>();
};

}  // namespace brain
