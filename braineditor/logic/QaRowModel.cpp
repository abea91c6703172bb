// The question-and-answer editor's grid over the file's records.
#include "braineditor/logic/QaRowModel.h"

#include <cstring>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"

namespace braineditor {

namespace {

// UTF-16 text, with its byte-order mark or without one (a record's "@" followed or led by a zero).
bool looksLikeUtf16(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 2);
  return head == "\xFF\xFE" || head == "\xFE\xFF" || head == std::string_view("@\0", 2) ||
         head == std::string_view("\0@", 2);
}

std::string cellOf(const QVariant& value) {
  return vel::utf8ToCp1252(value.toString().toStdString());
}

}  // namespace

QaRowModel::QaRowModel(QObject* parent) : QAbstractTableModel(parent) {}

QaRowModel::~QaRowModel() = default;

void QaRowModel::clear() {
  m_bytes.clear();
  m_index.reset();
  m_records.clear();
  m_rows.clear();
  m_own.clear();
  m_problem.clear();
}

void QaRowModel::load(const std::filesystem::path& file) {
  beginResetModel();
  clear();
  try {
    if (!std::filesystem::exists(file)) vel::createFileAtomic(file, "\r\n\r\n");
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > brain::kQaFileLimit && !ec)
      throw brain::QaFileError(file.string() + ": the file is larger than " +
                               std::to_string(brain::kQaFileLimit >> 20) + " MB");
    std::string bytes = vel::readWholeFile(file);
    if (looksLikeUtf16(bytes))
      throw brain::QaFileError(file.string() +
                               " is UTF-16 text; question-and-answer files are ANSI text (Windows-1252)");
    if (brain::qaFormOf(bytes) == brain::QaForm::Compiled) {
      // A text file may begin with bytes that read as an index length; it stays a text file when
      // it fails as a compiled one.
      const bool maybeText = !bytes.empty() && bytes[0] == '@';
      try {
        m_index = brain::QaIndex::read(maybeText ? bytes : std::move(bytes), file.string());
      } catch (const brain::QaFileError&) {
        if (!maybeText) throw;
      }
    }
    if (!m_index) m_bytes = std::move(bytes);
    // The two empty lines a new file is created with read as one empty row; anything else is read
    // only as far as it holds whole records.
    if (text() == "\r\n\r\n") {
      indexRecords(text());
    } else {
      brain::QaTextCheck check = brain::checkQaText(text(), file.string());
      m_problem = std::move(check.problem);
      indexRecords(text().substr(0, check.wholeBytes));
    }
  } catch (...) {
    clear();
    endResetModel();
    throw;
  }
  m_rows.reserve(m_records.size() + 1);
  for (std::uint32_t i = 0; i < m_records.size(); ++i) m_rows.push_back(i);
  m_rows.push_back(kOwnRow | static_cast<std::uint32_t>(m_own.size()));
  m_own.emplace_back();
  endResetModel();
}

std::string_view QaRowModel::text() const {
  return m_index ? m_index->textPart() : std::string_view(m_bytes);
}

// Cuts the text into lines as the other readers do (CR LF, LF or a lone CR ends a line; a last
// line end adds no empty line) and pairs them into records. Each line's end is found with memchr,
// the next LF remembered so that a text of lone CRs is not searched again and again.
void QaRowModel::indexRecords(std::string_view t) {
  const char* const data = t.data();
  const std::size_t n = t.size();
  m_records.reserve(n / 48);
  const auto findLf = [&](std::size_t from) {
    const void* lf = from < n ? std::memchr(data + from, '\n', n - from) : nullptr;
    return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : n;
  };
  std::size_t at = 0;
  std::size_t nextLf = findLf(0);
  bool answer = true;
  while (at < n) {
    if (nextLf < at) nextLf = findLf(at);
    const void* cr = std::memchr(data + at, '\r', nextLf - at);
    const std::size_t end = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : nextLf;
    const auto start = static_cast<std::uint32_t>(at);
    const auto size = static_cast<std::uint32_t>(end - at);
    if (answer) {
      m_records.push_back({start, size, static_cast<std::uint32_t>(n), 0});
    } else {
      m_records.back().keywords = start;
      m_records.back().keywordsSize = size;
    }
    answer = !answer;
    at = end + (cr && end + 1 < n && data[end + 1] == '\n' ? 2 : 1);
  }
}

std::string_view QaRowModel::answerLine(const Record& record) const {
  return text().substr(record.answer + (record.answerSize > 0 ? 1 : 0),
                       record.answerSize > 0 ? record.answerSize - 1 : 0);
}

std::string_view QaRowModel::keywordLine(const Record& record) const {
  return text().substr(record.keywords, record.keywordsSize);
}

int QaRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int QaRowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QaRow QaRowModel::row(int row) const {
  const std::uint32_t at = m_rows[static_cast<std::size_t>(row)];
  if (at & kOwnRow) return m_own[at & ~kOwnRow];
  const Record& record = m_records[at];
  return {vel::trim(keywordLine(record)), vel::trim(answerLine(record))};
}

std::vector<QaRow> QaRowModel::rows() const {
  std::vector<QaRow> all;
  all.reserve(m_rows.size());
  for (int i = 0; i < rowCount(); ++i) all.push_back(row(i));
  return all;
}

QVariant QaRowModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const QaRow cells = row(index.row());
  const std::string& cell = index.column() == 0 ? cells.keywords : cells.answer;
  if (role == Qt::DisplayRole && cell.size() > kShownCharacters) {
    // The rest is seen in the cell's edit box; a view laying out the whole of a long line would
    // take the program's memory and time for a text no screen shows.
    return QString::fromStdString(vel::cp1252ToUtf8(std::string_view(cell).substr(0, kShownCharacters))) +
           QChar(0x2026);
  }
  return QString::fromStdString(vel::cp1252ToUtf8(cell));
}

bool QaRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole ||
      !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return false;
  std::uint32_t& at = m_rows[static_cast<std::size_t>(index.row())];
  // The same text again leaves a record as the file holds it.
  if (!(at & kOwnRow) && index.data(Qt::EditRole) == value) return true;
  if (!(at & kOwnRow)) {
    m_own.push_back(row(index.row()));
    at = kOwnRow | static_cast<std::uint32_t>(m_own.size() - 1);
  }
  QaRow& own = m_own[at & ~kOwnRow];
  (index.column() == 0 ? own.keywords : own.answer) = cellOf(value);
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

QVariant QaRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1) return {};
  return section == 0 ? QStringLiteral("Keyword List:") : QStringLiteral("Vel's Response:");
}

Qt::ItemFlags QaRowModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Editable for what changes cells (the floating edit box, cut and paste); the grid opens no
  // editors of its own.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool QaRowModel::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
  beginInsertRows(parent, row, row + count - 1);
  std::vector<std::uint32_t> added;
  for (int i = 0; i < count; ++i) {
    added.push_back(kOwnRow | static_cast<std::uint32_t>(m_own.size()));
    m_own.emplace_back();
  }
  m_rows.insert(m_rows.begin() + row, added.begin(), added.end());
  endInsertRows();
  return true;
}

bool QaRowModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
  endRemoveRows();
  return true;
}

void QaRowModel::append(QaRow row) {
  const int at = rowCount();
  beginInsertRows(QModelIndex(), at, at);
  m_rows.push_back(kOwnRow | static_cast<std::uint32_t>(m_own.size()));
  m_own.push_back(std::move(row));
  endInsertRows();
}

std::string QaRowModel::textForm() const {
  std::string out;
  out.reserve(text().size() + 64);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const std::uint32_t at = m_rows[i];
    if (at & kOwnRow) {
      const QaRow& own = m_own[at & ~kOwnRow];
      appendQaRecord(out, own.keywords, own.answer, i + 1);
    } else {
      appendQaRecord(out, keywordLine(m_records[at]), answerLine(m_records[at]), i + 1);
    }
  }
  return out;
}

}  // namespace braineditor
