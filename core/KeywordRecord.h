// The keyword record: one line of ten comma-separated fields, as the keyword-brain files, the
// phone list and the learned brain file hold them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct KeywordRecord {
  std::string SearchText;
  std::string AdditionalText;
  std::string ExcludeText;
  std::string Response1;
  std::string Response2;
  std::string Response3;
  int16_t Priority = 1;
  bool RepeatSentence = false;
  bool LearnResponse = false;
  std::string TextAfterRepeat;

  bool operator==(const KeywordRecord&) const = default;

  // The record as written: texts in double quotes, the priority as a plain number, the flags as
  // #TRUE# or #FALSE#, joined by commas and ended by CR LF. A double quote inside a text is
  // written as two apostrophes and a line end as a blank, so the line always reads back as one
  // record of ten fields.
  std::string toLine() const;

  // Every record of a file's text. Fields are counted, not lines: a quoted text runs to the next
  // double quote, an unquoted field to the next comma or line end; blanks around fields and blank
  // lines between records are passed over. Throws vel::VelError 62 when the text ends inside a
  // record, 13 for a priority or flag that cannot be read, 6 for a priority beyond 16 bits; the
  // message names the record. Given `damaged`, such a record is skipped instead (reading goes on
  // at the line after the one it began on) and the message is added there.
  static std::vector<KeywordRecord> parseAll(std::string_view text,
                                             std::vector<std::string>* damaged = nullptr);

  // The records of a file; a failure names the file. Throws vel::VelError (53 when missing).
  static std::vector<KeywordRecord> readFile(const std::filesystem::path& file,
                                             std::vector<std::string>* damaged = nullptr);
  // Replaces the file's content with the records, atomically.
  static void writeFile(const std::filesystem::path& file, const std::vector<KeywordRecord>& records);
  // Adds one record at the end of the file, creating it when missing; an unfinished last line is
  // ended first, and the append holds the file's lock.
  void appendToFile(const std::filesystem::path& file) const;
};

}  // namespace core
