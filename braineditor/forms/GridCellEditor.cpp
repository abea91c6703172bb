// The grids' floating edit box.
#include "braineditor/forms/GridCellEditor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace braineditor {

namespace {

// How near the grid's top and bottom edges the box may follow its cell (285 and 480 twips).
constexpr int kTopReach = 19;
constexpr int kBottomReach = 32;

}  // namespace

GridCellEditor::GridCellEditor(QTableWidget* grid, QLineEdit* box) : QObject(grid), m_grid(grid), m_box(box) {
  m_box->hide();
  m_box->setFrame(false);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->installEventFilter(this);
  m_box->installEventFilter(this);
  // After the double click's own mouse events, which would otherwise take the focus back.
  connect(m_grid, &QTableWidget::cellDoubleClicked, this,
          [this] { QTimer::singleShot(0, this, [this] { ShowEdit(); }); });
  connect(m_box, &QLineEdit::textChanged, this, [this] {
    if (changed) changed();
  });
  connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
  connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
}

bool GridCellEditor::editing() const {
  return m_box->isVisible();
}

void GridCellEditor::ShowEdit() {
  const int row = m_grid->currentRow();
  const int column = m_grid->currentColumn();
  if (row < 0 || column < 0) return;
  if (refuses && refuses(row, column)) return;
  place();
  const QTableWidgetItem* item = m_grid->item(row, column);
  m_box->setText(item ? item->text() : QString());
  m_box->selectAll();
  m_box->show();
  m_box->raise();
  m_box->setFocus();
}

void GridCellEditor::place() {
  const QRect cell =
      m_grid->visualRect(m_grid->model()->index(m_grid->currentRow(), m_grid->currentColumn()));
  const QPoint origin = m_grid->geometry().topLeft() + m_grid->viewport()->geometry().topLeft();
  m_box->setGeometry(QRect(origin + cell.topLeft(), cell.size()));
}

void GridCellEditor::follow() {
  if (!m_box->isVisible()) return;
  const QRect cell =
      m_grid->visualRect(m_grid->model()->index(m_grid->currentRow(), m_grid->currentColumn()));
  const int top = m_grid->viewport()->geometry().top() + cell.top();
  if (top > kTopReach && m_grid->height() - top > kBottomReach) {
    place();
  } else {
    m_box->hide();
  }
}

void GridCellEditor::store() {
  const int row = m_grid->currentRow();
  const int column = m_grid->currentColumn();
  if (row >= 0 && column >= 0) {
    const QString text = clean ? clean(m_box->text()) : m_box->text();
    QTableWidgetItem* item = m_grid->item(row, column);
    if (item) {
      item->setText(text);
    } else {
      m_grid->setItem(row, column, new QTableWidgetItem(text));
    }
    if (stored) stored(row, column);
    if (row + 1 < m_grid->rowCount()) m_grid->setCurrentCell(row + 1, column);
  }
  m_grid->setFocus();
  m_box->hide();
}

void GridCellEditor::DeleteCur() {
  const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
  const int row = ranges.isEmpty() ? m_grid->currentRow() : ranges.last().bottomRow();
  if (row < 0 || row >= m_grid->rowCount()) return;
  m_box->hide();
  m_grid->removeRow(row);
  if (changed) changed();
}

void GridCellEditor::AddRow() {
  m_box->hide();
  m_grid->insertRow(std::max(m_grid->currentRow(), 0));
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_box) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        store();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      m_box->hide();
    }
  } else if (watched == m_grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowEdit();
      return true;
    }
    if (key == Qt::Key_Delete && deleteKey) {
      DeleteCur();
      return true;
    }
  }
  return false;
}

}  // namespace braineditor
