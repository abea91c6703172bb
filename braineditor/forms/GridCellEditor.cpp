// The grids' floating edit box.
#include "braineditor/forms/GridCellEditor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace braineditor {

namespace {

// How near the grid's top and bottom edges the box may follow its cell (285 and 480 twips).
constexpr int kTopReach = 19;
constexpr int kBottomReach = 32;

}  // namespace

GridCellEditor::GridCellEditor(QTableView* grid, QLineEdit* box) : QObject(grid), m_grid(grid), m_box(box) {
  m_box->hide();
  m_box->setFrame(false);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab go from cell to cell, not to the window's buttons.
  m_grid->setTabKeyNavigation(true);
  m_grid->installEventFilter(this);
  m_box->installEventFilter(this);
  // After the double click's own mouse events, which would otherwise take the focus back.
  connect(m_grid, &QTableView::doubleClicked, this,
          [this] { QTimer::singleShot(0, this, [this] { ShowEdit(); }); });
  connect(m_box, &QLineEdit::textChanged, this, [this] {
    if (changed) changed();
  });
  connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
  connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
}

int GridCellEditor::currentRow() const {
  return m_grid->currentIndex().row();
}

int GridCellEditor::currentColumn() const {
  return m_grid->currentIndex().column();
}

void GridCellEditor::ShowEdit() {
  const int row = currentRow();
  const int column = currentColumn();
  if (row < 0 || column < 0) return;
  if (refuses && refuses(row, column)) return;
  commit();
  place();
  m_filled = m_grid->model()->index(row, column).data(Qt::EditRole).toString();
  m_box->setText(m_filled);
  m_row = row;
  m_column = column;
  m_box->selectAll();
  m_box->show();
  m_box->raise();
  m_box->setFocus();
}

void GridCellEditor::place() {
  const QRect cell = m_grid->visualRect(m_grid->currentIndex());
  const QPoint origin = m_grid->geometry().topLeft() + m_grid->viewport()->geometry().topLeft();
  m_box->setGeometry(QRect(origin + cell.topLeft(), cell.size()));
}

void GridCellEditor::follow() {
  if (!m_box->isVisible()) return;
  const QRect cell = m_grid->visualRect(m_grid->currentIndex());
  const int top = m_grid->viewport()->geometry().top() + cell.top();
  if (top > kTopReach && m_grid->height() - top > kBottomReach) {
    place();
  } else {
    store(false);
  }
}

void GridCellEditor::store(bool moveDown) {
  const int row = m_row;
  const int column = m_column;
  // Closed first: the box losing its focus would store it again.
  m_row = m_column = -1;
  if (moveDown) m_grid->setFocus();
  QAbstractItemModel* model = m_grid->model();
  if (row >= 0 && row < model->rowCount() && column >= 0) {
    const QString text = m_box->text();
    if (text != m_filled) model->setData(model->index(row, column), clean ? clean(text) : text);
    if (stored) stored(row, column);
    if (moveDown && row + 1 < model->rowCount()) m_grid->setCurrentIndex(model->index(row + 1, column));
  }
  m_box->hide();
}

void GridCellEditor::commit() {
  if (m_row >= 0) store(false);
}

void GridCellEditor::drop() {
  m_row = m_column = -1;
  m_grid->setFocus();
  m_box->hide();
}

void GridCellEditor::step(bool back) {
  const QAbstractItemModel* model = m_grid->model();
  const int columns = model->columnCount();
  if (columns == 0 || model->rowCount() == 0) return;
  int at = std::max(currentRow(), 0) * columns + std::max(currentColumn(), 0) + (back ? -1 : 1);
  at = std::clamp(at, 0, model->rowCount() * columns - 1);
  m_grid->setCurrentIndex(model->index(at / columns, at % columns));
}

int GridCellEditor::selectedRow() const {
  const QItemSelection ranges = m_grid->selectionModel()->selection();
  const int row = ranges.isEmpty() ? currentRow() : ranges.last().bottom();
  return row < m_grid->model()->rowCount() ? row : -1;
}

void GridCellEditor::DeleteCur() {
  const int row = selectedRow();
  if (row < 0) return;
  commit();
  m_grid->model()->removeRow(row);
  if (changed) changed();
}

void GridCellEditor::AddRow() {
  commit();
  m_grid->model()->insertRow(std::max(currentRow(), 0));
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_box) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        store(true);
        return true;
      }
      if (key == Qt::Key_Escape) {
        drop();
        return true;
      }
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // What was typed is kept, and the grid goes on to the next (or the previous) cell.
        store(false);
        m_grid->setFocus(Qt::TabFocusReason);
        step(key == Qt::Key_Backtab || (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier));
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Another control taking the keyboard (Tab, a click elsewhere) ends the edit and keeps what
      // was typed; the window losing it to another window (or to a menu) does not end it, so
      // switching away and back leaves the box open.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_row >= 0) store(false);
    }
  } else if (watched == m_grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowEdit();
      return true;
    }
    // A character typed on a cell does nothing: only Enter and a double click open a cell, and
    // the grid never looks for a row by it.
    const auto* press = static_cast<QKeyEvent*>(event);
    if (!press->text().isEmpty() && press->text().front().isPrint() &&
        !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return true;
    if (key == Qt::Key_Delete && deleteKey) {
      if (deleting) {
        deleting();
      } else {
        DeleteCur();
      }
      return true;
    }
  }
  return false;
}

}  // namespace braineditor
