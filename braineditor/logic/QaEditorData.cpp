// The question-and-answer editor's file.
#include "braineditor/logic/QaEditorData.h"

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "platform/brain/QaIndex.h"

namespace braineditor {

QaLoaded loadQaRows(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) vel::createFileAtomic(file, "\r\n\r\n");
  std::string bytes = vel::readWholeFile(file);
  QaLoaded loaded;
  if (brain::qaFormOf(bytes) == brain::QaForm::Compiled) {
    for (const brain::QaRecord& record :
         brain::QaIndex::read(std::move(bytes), file.filename().string()).records())
      loaded.rows.push_back({record.keywords, record.answer});
    loaded.compiled = true;
  } else {
    const std::vector<std::string> lines = vel::splitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
      QaRow row;
      row.answer = vel::trim(std::string_view(lines[i]).substr(lines[i].empty() ? 0 : 1));
      if (i + 1 < lines.size()) row.keywords = vel::trim(lines[i + 1]);
      loaded.rows.push_back(std::move(row));
    }
  }
  loaded.rows.push_back({});
  return loaded;
}

std::string cleanQaCell(std::string_view text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      cleaned += '\'';
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      cleaned += ' ';
    } else {
      cleaned += c;
    }
  }
  return cleaned;
}

std::string qaTextOf(const std::vector<QaRow>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string answer = vel::trim(cleanQaCell(rows[i].answer));
    const std::string keywords = vel::toUpper(vel::trim(cleanQaCell(rows[i].keywords)));
    if (answer.empty() || keywords.empty()) continue;
    const std::string row = std::to_string(i + 1);
    if (answer.size() + 1 > brain::kQaAnswerLineLimit)
      throw vel::VelError(brain::kErrQaFileFormat, "The answer of row " + row + " is longer than " +
                                                       std::to_string(brain::kQaAnswerLineLimit - 1) +
                                                       " characters.");
    if (keywords.size() + 1 > brain::kQaKeywordLineLimit)
      throw vel::VelError(brain::kErrQaFileFormat, "The keyword list of row " + row + " is longer than " +
                                                       std::to_string(brain::kQaKeywordLineLimit - 1) +
                                                       " characters.");
    text += "@" + answer + "\r\n " + keywords + "\r\n";
  }
  return text;
}

void saveQaRows(const std::filesystem::path& file, const std::vector<QaRow>& rows) {
  vel::writeFileAtomic(file, qaTextOf(rows));
}

}  // namespace braineditor
