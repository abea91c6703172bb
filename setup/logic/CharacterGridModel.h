// The character grid as an item model: four headed columns ("Character Name", "3D", "Detachable",
// "Lip Sync") and one row a character, its name and an "X" under each heading that applies. Rows
// are numbered from 1 where the grid's callers name them; row r is the model's row r - 1.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace setup {

class CharacterGridModel : public QAbstractTableModel {
 public:
  enum Column { NameColumn, ThreeDColumn, DetachableColumn, LipSyncColumn, ColumnCount };
  // True for a cell holding an "X".
  static constexpr int MarkRole = Qt::UserRole;

  explicit CharacterGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // The name or the "X" (display role), its alignment (the name at the top left, marks centred)
  // and whether the cell is a mark.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The column headings: the name's at the left, the others centred.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Cells are chosen, never edited.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Empties the grid and gives it that many blank rows.
  void setRowCount(int rows);
  // Writes grid row `row` (from 1): the name as characterGridName gives it, and an "X" under "3D"
  // when is3D, under "Detachable" when isDetachable, under "Lip Sync" when either. A row outside
  // the grid is passed over.
  void AddCharacter(int row, std::string name, bool is3D, bool isDetachable);

 private:
  struct Character {
    std::string name;
    bool is3D = false;
    bool isDetachable = false;
  };
  bool marked(const Character& character, int column) const;

  std::vector<Character> m_rows;
};

}  // namespace setup
