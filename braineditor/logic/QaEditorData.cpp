// The question-and-answer editor's rows in text form.
#include "braineditor/logic/QaEditorData.h"

#include "base/Text.h"
#include "base/VelError.h"
#include "platform/brain/QaIndex.h"

namespace braineditor {

std::string cleanQaCell(std::string_view text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is one break, so "a\r\nb" gives "a b" rather than two blanks; a lone CR or LF each
      // give one blank.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      cleaned += ' ';
    } else {
      cleaned += c;
    }
  }
  return cleaned;
}

std::string cleanQuotedCell(std::string_view text) {
  // Line breaks are cleaned first, then quotes are swapped.
  return vel::replaceAll(cleanQaCell(text), "\"", "'");
}

void appendQaRecord(std::string& text, std::string_view keywordCell, std::string_view answerCell,
                    std::size_t row) {
  // Trimming comes after line breaks turn into blanks, so a cell holding only line breaks counts
  // as empty and the row is skipped without an error.
  const std::string answer = vel::trim(cleanQaCell(answerCell));
  const std::string keywords = vel::toUpper(vel::trim(cleanQaCell(keywordCell)));
  if (answer.empty() || keywords.empty()) return;
  const std::string number = std::to_string(row);
  // The + 1 counts the line's lead character, "@" before the answer and a blank before the
  // keywords. The message therefore names a limit one below the constant.
  if (answer.size() + 1 > brain::kQaAnswerLineLimit)
    throw vel::VelError(brain::kErrQaFileFormat, "The answer of row " + number + " is longer than " +
                                                     std::to_string(brain::kQaAnswerLineLimit - 1) +
                                                     " characters.");
  if (keywords.size() + 1 > brain::kQaKeywordLineLimit)
    throw vel::VelError(brain::kErrQaFileFormat, "The keyword list of row " + number + " is longer than " +
                                                     std::to_string(brain::kQaKeywordLineLimit - 1) +
                                                     " characters.");
  // Each record is two lines: "@answer" then " KEYWORDS", both ending in CR LF.
  text += '@';
  text += answer;
  text += "\r\n ";
  text += keywords;
  text += "\r\n";
}

std::string qaTextOf(const std::vector<QaRow>& rows) {
  std::string text;
  // Rows are numbered by their place in the vector, skipped ones included, so an error names the
  // row as the grid counts it.
  for (std::size_t i = 0; i < rows.size(); ++i) appendQaRecord(text, rows[i].keywords, rows[i].answer, i + 1);
  return text;
}

}  // namespace braineditor
