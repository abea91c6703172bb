// Question-and-answer data files in both forms: the text form (records of an "@" answer line and
// a keyword line) and the compiled form (a character trie of every keyword with the offsets of its
// records, then the same text), with the compilation from one to the other.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/VelError.h"

namespace brain {

// Line and size limits every reader of these files keeps to: an answer line ("@" and the answer)
// fits a reader's 4096-character buffer, a keyword line (a blank and the keywords) its
// 1024-character one with a blank added.
inline constexpr std::size_t kQaAnswerLineLimit = 4095;
inline constexpr std::size_t kQaKeywordLineLimit = 1022;
inline constexpr std::uint64_t kQaFileLimit = std::uint64_t{512} << 20;
// The record count field of a keyword is a 16-bit number holding the count plus one.
inline constexpr std::size_t kQaRecordsPerKeyword = 32766;
// The run time's "Invalid file format".
inline constexpr int kErrQaFileFormat = 321;

// A file that cannot be read as a question-and-answer file; the message names the file, and the
// line when there is one.
class QaFileError : public vel::VelError {
 public:
  explicit QaFileError(const std::string& message) : vel::VelError(kErrQaFileFormat, message) {}
};

// One record of the text form: the answer (after "@") and the keyword list (after the blank).
struct QaRecord {
  std::string answer;
  std::string keywords;
  bool operator==(const QaRecord&) const = default;
};

// The records of a text form. Each record is two lines; the answer is its first line without the
// first character, the keywords its second line, both trimmed of blanks. CR LF, LF and a lone CR
// end lines. Throws QaFileError naming `fileName` and the line for a line over its limit, a last
// record without its keyword line, or a text over the size limit. An empty text has no records.
std::vector<QaRecord> readQaText(std::string_view text, std::string_view fileName);
// How much of a text reads as whole records, by the check the compiler makes before it compiles:
// every record an answer line beginning with "@" within its limit, then a keyword line within its
// limit. `wholeRecords` records of `wholeBytes` bytes (their line ends included) come before the
// first that fails; `problem` names `fileName` and that record's damaged line, and stays empty when
// the whole text is records. An empty text is no damage.
struct QaTextCheck {
  std::size_t wholeRecords = 0;
  std::size_t wholeBytes = 0;
  std::string problem;
};
QaTextCheck checkQaText(std::string_view text, std::string_view fileName);
// The text form of the records: "@" and the answer, a blank and the keywords, each line ended by
// CR LF. Throws QaFileError for a text holding a line break or a line over its limit.
std::string writeQaText(const std::vector<QaRecord>& records);

enum class QaForm { Text, Compiled };

// The form a file's bytes show. A file shorter than 10 bytes is text. A file whose first four
// bytes name an index length inside the file, at which an "@" stands, is compiled, and so is any
// file of 10 bytes or more that does not begin with "@" and is no plain text (a byte below the
// blank other than tab, CR or LF among its first four). Everything else is text.
// `head` is the file's first four bytes, `atLength` the byte at the offset they name when that
// lies inside the file (0 otherwise).
QaForm qaFormOf(std::string_view head, std::uint64_t size, char atLength);
QaForm qaFormOf(std::string_view bytes);

// A compiled file, checked whole when read: the length field, nodes that parse exactly up to it,
// sibling positions that point forward to a node inside the index, record counts of at least one,
// every record offset at the "@" line of a record of the text part, in ascending order, and a text
// part that reads as records. A file that fails any check is damaged and throws QaFileError.
class QaIndex {
 public:
  struct Keyword {
    std::string word;
    std::vector<std::uint32_t> offsets;  // within the text part, ascending
    bool operator==(const Keyword&) const = default;
  };

  static QaIndex read(std::string bytes, std::string_view fileName);

  std::uint32_t indexLength() const { return m_indexLength; }
  // Every record line of the file, each ended by CR LF as written.
  std::string_view textPart() const { return std::string_view(m_bytes).substr(m_indexLength); }
  // The keywords in index order (depth first, siblings ascending) with their records' offsets.
  const std::vector<Keyword>& keywords() const { return m_keywords; }
  // The records of the text part.
  std::vector<QaRecord> records() const;

 private:
  std::string m_bytes;
  std::uint32_t m_indexLength = 0;
  std::vector<Keyword> m_keywords;
};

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

// What a question-and-answer file holds, whichever its form.
struct QaFileContents {
  std::vector<QaRecord> records;
  bool compiled = false;
};
// Reads the file in either form. Throws vel::VelError 53 for a missing file and QaFileError for
// one over the size limit, a damaged compiled file or text that breaks a limit.
QaFileContents readQaFile(const std::filesystem::path& file);
// The file's index when the file is in compiled form, nothing when it is in text form. Reads no
// more than the first bytes of a text file. Throws as readQaFile.
std::optional<QaIndex> readQaIndex(const std::filesystem::path& file);
// The same for answering from the file.
std::optional<QaLookup> readQaLookup(const std::filesystem::path& file);

// Where a compilation stands: the overall step (0 to 10), the progress within the step (0 to 100)
// and the step's name.
struct QaCompileProgress {
  int overall = 0;
  int step = 0;
  std::string_view label;
};
struct QaCompileControl {
  // Told each time the overall step, the step's progress or its name changes.
  std::function<void(const QaCompileProgress&)> progress;
  // Set from anywhere to stop the compilation at its next step.
  const std::atomic<bool>* cancel = nullptr;
  // Asked once the compiled bytes are ready, just before they replace the file: false stops the
  // compilation there (the file keeps its text form). Unset, the file is replaced.
  std::function<bool()> commit;
};

// Compiles the records of a text form into the compiled form's bytes; nothing when cancelled.
// Throws QaFileError (naming `fileName`) for a text that holds no complete record, a record that
// does not begin with an "@" line, a line over its limit, a keyword listed by more records than
// the count field holds, or a result too large for the form's 32-bit positions.
std::optional<std::string> compileQaText(std::string_view text, std::string_view fileName,
                                         const QaCompileControl& control = {});

enum class QaCompileResult { Compiled, Cancelled };
// Compiles the text-form file in place: the compiled bytes go to a temporary file beside it that is
// then renamed over it, so the file holds its text form until the compilation has succeeded. A
// cancelled or failed compilation leaves it untouched. Throws vel::VelError for a missing or
// unwritable file and QaFileError for a file already compiled or as compileQaText.
QaCompileResult compileQaFile(const std::filesystem::path& file, const QaCompileControl& control = {});

}  // namespace brain
