// The appointment book's month model.
#include "organizer/logic/CalendarMonthModel.h"

#include <QStringList>

#include "base/Calendar.h"
#include "organizer/logic/ModelText.h"

namespace organizer {

int CalendarMonthModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat list: a valid parent has no children.
  return parent.isValid() ? 0 : kDayCells;
}

QVariant CalendarMonthModel::data(const QModelIndex& index, int role) const {
  // An invalid index, or one with a parent, yields an empty QVariant for every role.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const int cell = index.row();
  const auto at = static_cast<size_t>(cell);
  // The day is counted from the cell; with offset 3, cell 2 gives day 0 (the previous month) and
  // cell 3 gives day 1.
  const int day = cell - m_month.offset + 1;
  // A month with zero days, such as a default-built one, has no cells inside the month.
  const bool inMonth = m_month.days > 0 && day >= 1 && day <= m_month.days;
  switch (role) {
    case Qt::DisplayRole:
      return modelText(m_month.captions[at]);
    case DayRole:
      return inMonth ? day : 0;
    case EntriesRole: {
      QStringList entries;
      for (const std::string& entry : m_month.entries[at]) entries << modelText(entry);
      return entries;
    }
    case TodayRole:
      return cell == m_month.todayCell;
    case WeekendRole:
      // With seven cells per row, column 0 is Sunday and column 6 is Saturday.
      return cell % 7 == 0 || cell % 7 == 6;
    case NeighbourDayRole:
      if (inMonth || m_month.days == 0) return 0;
      // Days past the end wrap into the next month: day 32 of a 31-day month gives 1. Days before
      // the start count back from the previous month's length, so day 0 after a 30-day month gives
      // 30, and January looks back to December of the previous year.
      if (day > m_month.days) return day - m_month.days;
      return vel::calendar::daysInMonth(m_month.month == 1 ? m_month.year - 1 : m_month.year,
                                        m_month.month == 1 ? 12 : m_month.month - 1) +
             day;
    default:
      return {};
  }
}

QHash<int, QByteArray> CalendarMonthModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(DayRole, "day");
  names.insert(EntriesRole, "entries");
  names.insert(TodayRole, "today");
  names.insert(WeekendRole, "weekend");
  names.insert(NeighbourDayRole, "neighbourDay");
  return names;
}

void CalendarMonthModel::setMonth(CalendarMonth month) {
  m_month = std::move(month);
  // The row count never changes, so signalling that every cell changed is enough; no model reset
  // is needed.
  emit dataChanged(index(0), index(kDayCells - 1));
}

int CalendarMonthModel::usedCells() const {
  // A sixth row is needed once offset + days exceeds 35; for example, offset 5 with 31 days gives
  // 36.
  return m_month.offset + m_month.days > 35 ? kDayCells : 35;
}

}  // namespace organizer
