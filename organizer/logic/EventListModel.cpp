// The event window's list.
#include "organizer/logic/EventListModel.h"

#include "organizer/logic/ModelText.h"

namespace organizer {

int EventListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant EventListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  // The display and edit roles return the same text; every other role is empty.
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return modelText(m_lines[static_cast<size_t>(index.row())]);
}

void EventListModel::setLines(std::vector<std::string> lines) {
  // Replacing the whole list is done as a model reset, so attached views drop all their old rows.
  beginResetModel();
  m_lines = std::move(lines);
  endResetModel();
}

void EventListModel::append(std::string line) {
  const int row = static_cast<int>(m_lines.size());
  // The insert notifications wrap the push, so views learn of the new last row.
  beginInsertRows(QModelIndex(), row, row);
  m_lines.push_back(std::move(line));
  endInsertRows();
}

std::string EventListModel::take(int row) {
  // An out-of-range row returns an empty string and leaves the model unchanged.
  if (row < 0 || row >= static_cast<int>(m_lines.size())) return {};
  beginRemoveRows(QModelIndex(), row, row);
  // The line is moved out before it is erased, and removal is reported to views between the begin
  // and end calls.
  std::string line = std::move(m_lines[static_cast<size_t>(row)]);
  m_lines.erase(m_lines.begin() + row);
  endRemoveRows();
  return line;
}

}  // namespace organizer
