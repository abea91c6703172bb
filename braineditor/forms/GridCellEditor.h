// The floating edit box of the brain editor's grids: a one-line box laid over the current cell,
// filled with its text and stored back into that cell by Enter, by Tab (which goes on to the next
// cell), by a click elsewhere and when its cell scrolls out of reach; only Escape drops what was
// typed. Enter and a double click open the box; a character typed on a cell does nothing. Every
// grid window shares this one behaviour and adds its own rules.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QTableView;

namespace braineditor {

class GridCellEditor : public QObject {
 public:
  // `box` lies in the same parent as `grid`; it starts hidden. The grid's model stores the box's
  // text through setData.
  GridCellEditor(QTableView* grid, QLineEdit* box);

  // A cell the window does not open (nothing happens for it). It may ask the author, or open
  // another window, so it is called only when the author acts on that cell.
  std::function<bool(int row, int column)> refuses;
  // A cell the window keeps fixed; asks nothing, so the Edit commands can be greyed by it.
  std::function<bool(int row, int column)> locked;
  // Every change of the box's text, typed or filled in, and every removed row.
  std::function<void()> changed;
  // What goes into the cell on Enter, from the box's text; the text itself when unset.
  std::function<QString(const QString&)> clean;
  // Whether the Delete key in the grid removes the selected row.
  bool deleteKey = true;
  // The window's own removal for the Delete key; DeleteCur when unset.
  std::function<void()> deleting;
  // The window's own step after the box's text was stored, before the current row moves.
  std::function<void(int row, int column)> stored;

  // Opens the box over the current cell.
  void ShowEdit();
  // Removes the row at the end of the grid's selection; a change, as data leave the grid.
  void DeleteCur();
  // The row at the end of the grid's selection, else the current row; -1 for none.
  int selectedRow() const;
  // Inserts an empty row at the current row.
  void AddRow();
  // Stores what the open box holds in its cell, as leaving the box does; nothing while it is closed.
  // Saving and closing the window do this first, so typed text is never left out.
  void commit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void follow();
  // Puts the box's text into the cell it was opened over, when it differs from what the box was
  // filled with, and hides the box. For Enter the grid takes the focus and the current row
  // moves one down.
  void store(bool moveDown);
  // Hides the box without storing its text.
  void drop();
  // Makes the next cell (the previous one with `back`) current, row after row.
  void step(bool back);

  int currentRow() const;
  int currentColumn() const;

  QTableView* m_grid;
  QLineEdit* m_box;
  // The cell the box is open over and the text it was filled with; a row of -1 while it is closed.
  int m_row = -1;
  int m_column = -1;
  QString m_filled;
};

}  // namespace braineditor
