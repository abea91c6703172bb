// The list-of-texts item model.
#include "core/TextListModel.h"

#include <QString>

#include "base/Encoding.h"

namespace core {

// A flat list: only the invisible root has rows, so any valid parent reports none and views never
// nest the rows.
int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  // Choices rows answer the display role only; Listed rows answer the display and edit roles with
  // the same text.
  if (role != Qt::DisplayRole && (role != Qt::EditRole || m_use == Use::Choices)) return {};
  const std::string& entry = m_entries[static_cast<size_t>(index.row())];
  // One character per byte, so the text is sized to the byte count and filled in place.
  QString text(static_cast<qsizetype>(entry.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char c : entry) *out++ = QChar(vel::cp1252CodeUnit(c));
  return text;
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
  // Listed rows keep the base flags; Choices rows are enabled and selectable but never editable.
  if (m_use == Use::Listed) return QAbstractListModel::flags(index);
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TextListModel::setEntries(std::vector<std::string> entries) {
  // The reset brackets the swap so attached views drop their indexes and selection.
  beginResetModel();
  m_entries = std::move(entries);
  endResetModel();
}

void TextListModel::append(std::string entry) {
  const int row = static_cast<int>(m_entries.size());
  beginInsertRows(QModelIndex(), row, row);
  m_entries.push_back(std::move(entry));
  endInsertRows();
}

std::optional<std::string> TextListModel::take(int row) {
  if (row < 0 || row >= static_cast<int>(m_entries.size())) return std::nullopt;
  beginRemoveRows(QModelIndex(), row, row);
  // The text is moved out before the erase so it is not copied; the remove bracket tells views the
  // row is gone.
  std::string entry = std::move(m_entries[static_cast<size_t>(row)]);
  m_entries.erase(m_entries.begin() + row);
  endRemoveRows();
  return entry;
}

std::string TextListModel::entry(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= m_entries.size()) return {};
  return m_entries[static_cast<size_t>(row)];
}

}  // namespace core
