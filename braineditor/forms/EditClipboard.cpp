// Cut, copy and paste on the data-file editors' grids and lists.
#include "braineditor/forms/EditClipboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <algorithm>

#include "braineditor/forms/GridCellEditor.h"

namespace braineditor {

namespace {

// The grid's floating edit box with the window's rules, when the view has one.
GridCellEditor* cellEditorOf(QAbstractItemView& view) {
  for (QObject* child : view.children())
    if (auto* editor = dynamic_cast<GridCellEditor*>(child)) return editor;
  return nullptr;
}

// The rows the command works on: the wholly selected ones, in order; empty for the current cell.
std::vector<int> selectedRows(const QAbstractItemView& view) {
  std::vector<int> rows;
  if (!view.selectionModel()) return rows;
  for (const QModelIndex& index : view.selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A cell's whole text, as the author wrote it (a grid may show a long one shortened).
QString textOf(const QModelIndex& index) {
  const QVariant edit = index.data(Qt::EditRole);
  return edit.isValid() ? edit.toString() : index.data(Qt::DisplayRole).toString();
}

// Whether the command may change the cell: one the model lets be edited and the window does not
// keep fixed. With `ask` the window's own rule for the cell runs too, which may ask the author.
bool changeable(const QAbstractItemView& view, const QModelIndex& index, bool ask = true) {
  GridCellEditor* rules = cellEditorOf(const_cast<QAbstractItemView&>(view));
  return index.isValid() && (view.model()->flags(index) & Qt::ItemIsEditable) &&
         !(rules && rules->locked && rules->locked(index.row(), index.column())) &&
         !(ask && rules && rules->refuses && rules->refuses(index.row(), index.column()));
}

// The cells the command covers, row by row: the wholly selected rows, else the current cell.
std::vector<std::vector<QModelIndex>> coveredCells(const QAbstractItemView& view,
                                                   const std::vector<int>& rows) {
  const QAbstractItemModel* model = view.model();
  std::vector<std::vector<QModelIndex>> cells;
  if (!rows.empty()) {
    for (int row : rows) {
      std::vector<QModelIndex>& line = cells.emplace_back();
      for (int column = 0; column < model->columnCount(); ++column) line.push_back(model->index(row, column));
    }
  } else if (view.currentIndex().isValid()) {
    cells.push_back({view.currentIndex()});
  }
  return cells;
}

}  // namespace

bool canEditOnView(const QAbstractItemView& view, EditCommand command) {
  if (!view.model()) return false;
  const std::vector<std::vector<QModelIndex>> cells = coveredCells(view, selectedRows(view));
  if (cells.empty()) return false;
  switch (command) {
    case EditCommand::Copy:
      return true;
    case EditCommand::Cut:
      for (const auto& line : cells)
        for (const QModelIndex& index : line)
          if (changeable(view, index, false)) return true;
      return false;
    case EditCommand::Paste:
      return changeable(view, cells.front().front(), false);
  }
  return false;
}

std::string editOnView(QAbstractItemView& view, EditCommand command) {
  QAbstractItemModel* model = view.model();
  if (!model) return {};
  GridCellEditor* rules = cellEditorOf(view);
  const std::vector<int> rows = selectedRows(view);
  const std::vector<std::vector<QModelIndex>> cells = coveredCells(view, rows);
  if (cells.empty()) return {};

  bool changed = false;
  std::string done;
  if (command == EditCommand::Copy || command == EditCommand::Cut) {
    QStringList lines;
    for (const auto& line : cells) {
      QStringList texts;
      for (const QModelIndex& index : line) texts << textOf(index);
      lines << texts.join('\t');
    }
    QApplication::clipboard()->setText(lines.join('\n'));
    if (command == EditCommand::Cut) {
      for (const auto& line : cells)
        for (const QModelIndex& index : line)
          if (changeable(view, index) && !textOf(index).isEmpty())
            changed = model->setData(index, QString()) || changed;
    }
    const std::string what =
        rows.empty() ? "the cell" : std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows");
    done = (command == EditCommand::Cut ? "Cut " : "Copied ") + what;
  } else {
    // The clipboard's lines and tabs fill the rows and cells from the first covered cell on,
    // within the grid.
    QString text = QApplication::clipboard()->text();
    text.replace("\r\n", "\n");
    if (text.endsWith('\n')) text.chop(1);
    const QStringList lines = text.split('\n');
    const QModelIndex first = cells.front().front();
    int pasted = 0;
    int left = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const int row = first.row() + static_cast<int>(i);
      const QStringList texts = lines[i].split('\t');
      for (qsizetype j = 0; j < texts.size(); ++j) {
        const QModelIndex index = model->index(row, first.column() + static_cast<int>(j));
        if (row >= model->rowCount() || !changeable(view, index)) {
          ++left;
          continue;
        }
        if (textOf(index) != texts[j]) changed = model->setData(index, texts[j]) || changed;
        ++pasted;
      }
    }
    done = "Pasted " + std::to_string(pasted) + (pasted == 1 ? " cell" : " cells");
    if (left > 0)
      done += "; " + std::to_string(left) + (left == 1 ? " cell" : " cells") +
              " of the clipboard had no cell to go into that can be changed";
  }
  if (changed && rules && rules->changed) rules->changed();
  return done;
}

}  // namespace braineditor
