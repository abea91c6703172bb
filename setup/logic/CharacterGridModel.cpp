// The character grid's model.
#include "setup/logic/CharacterGridModel.h"

#include <algorithm>

#include "base/Encoding.h"
#include "setup/logic/ChoiceRules.h"

namespace setup {

namespace {

// Heading texts indexed by Column, so section i of headerData reads kHeadings[i]; the array is
// sized by ColumnCount, so a new column needs its heading here too.
constexpr const char* kHeadings[CharacterGridModel::ColumnCount] = {"Character Name", "3D", "Detachable",
                                                                    "Lip Sync"};

}  // namespace

// A table has no child rows: any valid parent gives 0, and the root gives one row per stored
// character.
int CharacterGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// Same rule as rowCount: only the root has columns.
int CharacterGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Decides the "X" of a mark column. The lip-sync mark is derived from the other two flags, so a
// character that is 3D or detachable is marked there as well. NameColumn and any other column give
// false.
bool CharacterGridModel::marked(const Character& character, int column) const {
  switch (column) {
    case ThreeDColumn:
      return character.is3D;
    case DetachableColumn:
      return character.isDetachable;
    case LipSyncColumn:
      return character.is3D || character.isDetachable;
    default:
      return false;
  }
}

QVariant CharacterGridModel::data(const QModelIndex& index, int role) const {
  // checkIndex turns away invalid and child indexes, which keeps the m_rows lookup below in range.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Character& character = m_rows[static_cast<size_t>(index.row())];
  const int column = index.column();
  if (column == NameColumn) {
    // Names are stored as Windows-1252 bytes and converted to UTF-8 only for display.
    if (role == Qt::DisplayRole) return QString::fromStdString(vel::cp1252ToUtf8(character.name));
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignTop);
    return {};
  }
  const bool mark = marked(character, column);
  // MarkRole answers before the blank check, so it gives true or false for every mark column,
  // marked or not.
  if (role == MarkRole) return mark;
  // An unmarked cell shows no text and has no alignment.
  if (!mark) return {};
  if (role == Qt::DisplayRole) return QStringLiteral("X");
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  return {};
}

QVariant CharacterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers have text; rows are not numbered.
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kHeadings[section]);
  if (role == Qt::TextAlignmentRole)
    return static_cast<int>(section == NameColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  return {};
}

Qt::ItemFlags CharacterGridModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void CharacterGridModel::setRowCount(int rows) {
  beginResetModel();
  // A negative count is clamped to 0. The reset tells views to drop every cached row and
  // selection.
  m_rows.assign(static_cast<size_t>(std::max(rows, 0)), Character());
  endResetModel();
}

void CharacterGridModel::AddCharacter(int row, std::string name, bool is3D, bool isDetachable) {
  // `row` counts from 1: row 1 writes m_rows[0]. Row 0, a negative row, or a row past the grid's
  // size returns without writing anything.
  if (row < 1 || static_cast<size_t>(row) > m_rows.size()) return;
  m_rows[static_cast<size_t>(row) - 1] = {characterGridName(std::move(name)), is3D, isDetachable};
  // Only that row's cells, from the name to the lip-sync column, are announced as changed.
  emit dataChanged(index(row - 1, 0), index(row - 1, ColumnCount - 1));
}

}  // namespace setup
