// Reading and writing keyword records.
#include "core/KeywordRecord.h"

#include <cmath>
#include <limits>

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"

namespace core {

namespace {

constexpr int kErrInputPastEnd = 62;

std::string textField(std::string_view text) {
  std::string safe = vel::replaceAll(text, "\"", "''");
  for (char& c : safe) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return "\"" + safe + "\"";
}

const char* flagField(bool value) {
  return value ? "#TRUE#" : "#FALSE#";
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Reads the fields of a record text one after another.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : m_text(text) {}

  // Passes over blanks and line ends; true when a record follows.
  bool atRecord() {
    while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos]))) ++m_pos;
    return m_pos < m_text.size();
  }

  size_t position() const { return m_pos; }

  // Goes on at the line after the one holding `from`: the record that began there is given up.
  void resumeAfterLine(size_t from) {
    size_t end = from;
    while (end < m_text.size() && !isLineEnd(m_text[end])) ++end;
    m_pos = end;
    m_endedByDelimiter = false;
  }

  // The next field's text; throws when the text has ended.
  std::string next() {
    skipBlanks();
    if (m_pos >= m_text.size()) {
      if (m_endedByDelimiter) {
        m_endedByDelimiter = false;
        return {};
      }
      throw vel::VelError(kErrInputPastEnd, "Input past end of file");
    }
    std::string field = m_text[m_pos] == '"' ? quoted() : unquoted();
    endField();
    return field;
  }

 private:
  void skipBlanks() {
    while (m_pos < m_text.size() && isBlank(m_text[m_pos])) ++m_pos;
  }

  std::string quoted() {
    size_t close = m_text.find('"', m_pos + 1);
    if (close == std::string_view::npos) throw vel::VelError(kErrInputPastEnd, "Input past end of file");
    std::string field(m_text.substr(m_pos + 1, close - m_pos - 1));
    m_pos = close + 1;
    return field;
  }

  std::string unquoted() {
    size_t end = m_pos;
    while (end < m_text.size() && m_text[end] != ',' && !isLineEnd(m_text[end])) ++end;
    std::string field = vel::trim(m_text.substr(m_pos, end - m_pos));
    m_pos = end;
    return field;
  }

  // Passes over whatever stands before the delimiter, then the comma or line end itself.
  void endField() {
    while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos])) ++m_pos;
    m_endedByDelimiter = false;
    if (m_pos >= m_text.size()) return;
    if (m_text[m_pos] == ',') {
      m_endedByDelimiter = true;
    } else if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') {
      ++m_pos;
    }
    ++m_pos;
  }

  std::string_view m_text;
  size_t m_pos = 0;
  bool m_endedByDelimiter = false;  // a comma ended the last field, so one more (maybe empty) follows
};

int16_t priorityValue(const std::string& field) {
  std::string text = vel::trim(field);
  if (text.empty()) return 0;
  size_t digits = text.find_first_of("0123456789");
  bool numeric = digits != std::string::npos && text.find_first_not_of("+-.eE0123456789") == std::string::npos;
  if (!numeric) throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch: priority " + text);
  int64_t value = vel::roundHalfEven(vel::numberValue(text));
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw vel::VelError(vel::kErrOverflow, "Overflow: priority " + text);
  }
  return static_cast<int16_t>(value);
}

bool flagValue(const std::string& field) {
  std::string text = vel::toUpper(vel::trim(field));
  if (text == "#TRUE#" || text == "TRUE") return true;
  if (text == "#FALSE#" || text == "FALSE") return false;
  throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch: flag " + field);
}

KeywordRecord readRecord(FieldReader& reader) {
  KeywordRecord r;
  r.SearchText = reader.next();
  r.AdditionalText = reader.next();
  r.ExcludeText = reader.next();
  r.Response1 = reader.next();
  r.Response2 = reader.next();
  r.Response3 = reader.next();
  r.Priority = priorityValue(reader.next());
  r.RepeatSentence = flagValue(reader.next());
  r.LearnResponse = flagValue(reader.next());
  r.TextAfterRepeat = reader.next();
  return r;
}

}  // namespace

std::string KeywordRecord::toLine() const {
  return textField(SearchText) + "," + textField(AdditionalText) + "," + textField(ExcludeText) + "," +
         textField(Response1) + "," + textField(Response2) + "," + textField(Response3) + "," +
         std::to_string(Priority) + "," + flagField(RepeatSentence) + "," + flagField(LearnResponse) + "," +
         textField(TextAfterRepeat) + "\r\n";
}

std::vector<KeywordRecord> KeywordRecord::parseAll(std::string_view text, std::vector<std::string>* damaged) {
  std::vector<KeywordRecord> records;
  FieldReader reader(text);
  while (reader.atRecord()) {
    const size_t start = reader.position();
    try {
      records.push_back(readRecord(reader));
    } catch (const vel::VelError& e) {
      const std::string what = e.description() + " in record " + std::to_string(records.size() + 1);
      if (!damaged) throw vel::VelError(e.number(), what);
      damaged->push_back(what + " (skipped)");
      reader.resumeAfterLine(start);
    }
  }
  return records;
}

std::vector<KeywordRecord> KeywordRecord::readFile(const std::filesystem::path& file,
                                                   std::vector<std::string>* damaged) {
  std::string text = vel::readWholeFile(file);
  try {
    auto records = parseAll(text, damaged);
    if (damaged)
      for (auto& note : *damaged) note += " of " + file.string();
    return records;
  } catch (const vel::VelError& e) {
    throw vel::VelError(e.number(), e.description() + " of " + file.string());
  }
}

void KeywordRecord::writeFile(const std::filesystem::path& file, const std::vector<KeywordRecord>& records) {
  std::string text;
  for (const auto& record : records) text += record.toLine();
  vel::writeFileAtomic(file, text);
}

void KeywordRecord::appendToFile(const std::filesystem::path& file) const {
  vel::appendRecords(file, toLine());
}

}  // namespace core
