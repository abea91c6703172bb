// The question-and-answer editor's rows and its file: loading either form of the file, cleaning
// what is typed into a cell, and writing the rows back in text form.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace braineditor {

struct QaRow {
  std::string keywords;
  std::string answer;
  bool operator==(const QaRow&) const = default;
};

struct QaLoaded {
  std::vector<QaRow> rows;  // the records, then one empty row
  bool compiled = false;
};

// Reads the file in either form; a missing file is first created with two empty lines. A text
// file whose last answer line has no keyword line keeps that answer as a row without keywords.
// Throws vel::VelError when the file cannot be read or a compiled file is damaged.
QaLoaded loadQaRows(const std::filesystem::path& file);

// What a cell may hold: a double quote becomes an apostrophe and line breaks become blanks, so
// that no cell can break the file's lines.
std::string cleanQaCell(std::string_view text);

// The rows that are saved (both cells non-empty after trimming), the keywords upper-cased.
// Throws vel::VelError naming the first row (counted from 1) whose answer or keyword line would
// pass its length limit.
std::string qaTextOf(const std::vector<QaRow>& rows);

// Writes the rows in text form, replacing the file in one step. Throws vel::VelError; the file is
// then unchanged.
void saveQaRows(const std::filesystem::path& file, const std::vector<QaRow>& rows);

}  // namespace braineditor
