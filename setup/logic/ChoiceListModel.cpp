// The choice lists' model.
#include "setup/logic/ChoiceListModel.h"

#include "base/Encoding.h"

namespace setup {

int ChoiceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
  // Turns away invalid and child indexes, so the vector lookup below stays in range.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  if (role != Qt::DisplayRole) return {};
  // The conversion to UTF-8 happens only here, for Qt; name() and names() return the raw
  // Windows-1252 bytes.
  return QString::fromStdString(vel::cp1252ToUtf8(m_names[static_cast<size_t>(index.row())]));
}

Qt::ItemFlags ChoiceListModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ChoiceListModel::setNames(std::vector<std::string> names) {
  // A full reset rather than row inserts, so views drop any current selection.
  beginResetModel();
  m_names = std::move(names);
  endResetModel();
}

std::string ChoiceListModel::name(int row) const {
  // A negative or too-large row gives an empty string instead of failing.
  if (row < 0 || static_cast<size_t>(row) >= m_names.size()) return {};
  return m_names[static_cast<size_t>(row)];
}

}  // namespace setup
