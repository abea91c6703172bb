// The appointment book's month as an item model: one row a day cell (row = cell index, Sunday first,
// seven a week), its caption as the display text and what the cell draws in roles of its own.
#pragma once

#include <QAbstractListModel>

#include "organizer/logic/AppointmentBook.h"

namespace organizer {

class CalendarMonthModel : public QAbstractListModel {
 public:
  enum Role {
    DayRole = Qt::UserRole + 1,  // int: the day of the shown month, 0 for a cell outside it
    EntriesRole,                 // QStringList: the day's entries as the cell lists them
    TodayRole,                   // bool: the cell of today's date
    WeekendRole,                 // bool: a Saturday or Sunday column
    NeighbourDayRole,            // int: the day of the month before or after in a cell outside the month
  };

  explicit CalendarMonthModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  const CalendarMonth& month() const { return m_month; }
  // Shows another month (or the same one redrawn): every cell changes.
  void setMonth(CalendarMonth month);
  // The cells a month uses: the sixth row only when the month reaches into it.
  int usedCells() const;

 private:
  CalendarMonth m_month;
};

}  // namespace organizer
