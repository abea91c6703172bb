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

}  // namespace

std::string editOnView(QAbstractItemView& view, EditCommand command) {
  QAbstractItemModel* model = view.model();
  if (!model) return {};
  GridCellEditor* rules = cellEditorOf(view);
  auto changeable = [&](const QModelIndex& index) {
    return index.isValid() && (model->flags(index) & Qt::ItemIsEditable) &&
           !(rules && rules->refuses && rules->refuses(index.row(), index.column()));
  };
  const std::vector<int> rows = selectedRows(view);
  const QModelIndex current = view.currentIndex();
  // The cells the command covers, row by row.
  std::vector<std::vector<QModelIndex>> cells;
  if (!rows.empty()) {
    for (int row : rows) {
      std::vector<QModelIndex>& line = cells.emplace_back();
      for (int column = 0; column < model->columnCount(); ++column) line.push_back(model->index(row, column));
    }
  } else if (current.isValid()) {
    cells.push_back({current});
  }
  if (cells.empty()) return {};

  bool changed = false;
  std::string done;
  if (command == EditCommand::Copy || command == EditCommand::Cut) {
    QStringList lines;
    for (const auto& line : cells) {
      QStringList texts;
      for (const QModelIndex& index : line) texts << index.data(Qt::DisplayRole).toString();
      lines << texts.join('\t');
    }
    QApplication::clipboard()->setText(lines.join('\n'));
    if (command == EditCommand::Cut) {
      for (const auto& line : cells)
        for (const QModelIndex& index : line)
          if (changeable(index) && !index.data(Qt::DisplayRole).toString().isEmpty())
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
        if (row >= model->rowCount() || !changeable(index)) {
          ++left;
          continue;
        }
        if (index.data(Qt::DisplayRole).toString() != texts[j])
          changed = model->setData(index, texts[j]) || changed;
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
