// The sentence-generator editor's lists.
#include "braineditor/logic/EntryListModel.h"

#include "base/Encoding.h"

namespace braineditor {

// A flat list: only the invisible root has children, so a valid parent reports none.
int EntryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid)) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // The stored bytes go from Windows-1252 to UTF-8 first because fromStdString reads UTF-8; an
  // index out of range or with a parent gives an empty QVariant.
  return QString::fromStdString(vel::cp1252ToUtf8(m_entries[static_cast<size_t>(index.row())]));
}

void EntryListModel::setEntries(std::vector<std::string> entries) {
  // Replacing the whole vector is wrapped in a model reset so that attached views drop every old
  // row and index.
  beginResetModel();
  m_entries = std::move(entries);
  endResetModel();
}

void EntryListModel::append(std::string entry) {
  const int row = static_cast<int>(m_entries.size());
  beginInsertRows(QModelIndex(), row, row);
  m_entries.push_back(std::move(entry));
  endInsertRows();
}

std::optional<std::string> EntryListModel::take(int row) {
  if (row < 0 || row >= static_cast<int>(m_entries.size())) return std::nullopt;
  // The row is announced before it is erased so that views drop it while it still exists.
  beginRemoveRows(QModelIndex(), row, row);
  std::string entry = std::move(m_entries[static_cast<size_t>(row)]);
  m_entries.erase(m_entries.begin() + row);
  endRemoveRows();
  return entry;
}

}  // namespace braineditor
