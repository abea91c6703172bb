// The question-and-answer editor's rows in text form: cleaning what is typed into a cell, and the
// record lines of the rows that are saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace braineditor {

struct QaRow {
  std::string keywords;
  std::string answer;
  bool operator==(const QaRow&) const = default;
};

// What a question-and-answer cell may hold: line breaks become blanks, so that no cell can break
// the file's lines. Everything else is kept as typed.
std::string cleanQaCell(std::string_view text);

// What a cell of a file of texts between double quotes (pairs, topic focus) may hold: as
// cleanQaCell, and a double quote becomes an apostrophe, as such a file has no escape for one.
std::string cleanQuotedCell(std::string_view text);

// Appends the record of row `row` (counted from 1) when both cells hold text after trimming: the
// answer line and the keyword line, the keywords upper-cased. Throws vel::VelError naming the row
// when its answer or keyword line would pass its length limit.
void appendQaRecord(std::string& text, std::string_view keywords, std::string_view answer, std::size_t row);

// The records of the rows that are saved, as appendQaRecord writes them.
std::string qaTextOf(const std::vector<QaRow>& rows);

}  // namespace braineditor
