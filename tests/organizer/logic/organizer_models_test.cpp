// The appointment book's month and the phone book's records as item models: what each row and role
// holds, and the item-model contract kept through every change.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>

#include "base/Files.h"
#include "organizer/logic/CalendarMonthModel.h"
#include "organizer/logic/PhoneBookModel.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using organizer::CalendarMonthModel;
using organizer::PhoneBookModel;
using organizer_test::OrganizerFixture;

using OrganizerModelsTest = OrganizerFixture;

TEST_F(OrganizerModelsTest, TheMonthModelHoldsEachCell) {
  dir.write("apptmnts.dat",
            "dentist on Saturday, December 12, 2026 at 3:30 pm\r\n12/12/2026\r\n15:30:00\r\n"
            "gym on Monday, December 14, 2026 at 6:00 pm\r\n12/14/2026\r\n18:00:00\r\n"
            "pay rent on Monday, December 14, 2026\r\n12/14/2026\r\n:\r\n");
  CalendarMonthModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), organizer::kDayCells);
  model.setMonth(organizer::MakeCal(2026, 12));  // begins on a Tuesday: day d in cell d + 1

  struct Case {
    int cell;
    QString caption;
    int day;
    int neighbourDay;
    bool today, weekend;
    QStringList entries;
  };
  const Case kCases[] = {
      {0, "", 0, 29, false, true, {}},  // November's last days before the first
      {1, "", 0, 30, false, false, {}},
      {2, " 1", 1, 0, false, false, {}},
      {13, " 12 -Dentist today at 3:30 pm", 12, 0, true, true, {"Dentist today at 3:30 pm"}},
      {15, " 14 -Gym at 6:00 pm -Pay rent", 14, 0, false, false, {"Gym at 6:00 pm", "Pay rent"}},
      {32, " 31", 31, 0, false, false, {}},
      {33, "", 0, 1, false, false, {}},  // January's first days after the last
      {36, "", 0, 4, false, false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.cell);
    const QModelIndex at = model.index(c.cell);
    EXPECT_EQ(at.data().toString(), c.caption);
    EXPECT_EQ(at.data(CalendarMonthModel::DayRole).toInt(), c.day);
    EXPECT_EQ(at.data(CalendarMonthModel::NeighbourDayRole).toInt(), c.neighbourDay);
    EXPECT_EQ(at.data(CalendarMonthModel::TodayRole).toBool(), c.today);
    EXPECT_EQ(at.data(CalendarMonthModel::WeekendRole).toBool(), c.weekend);
    EXPECT_EQ(at.data(CalendarMonthModel::EntriesRole).toStringList(), c.entries);
  }
  EXPECT_EQ(model.usedCells(), 35);

  // A month that reaches into the sixth row uses its two cells; January's neighbour before it is
  // the December of the year before; today is not in it.
  model.setMonth(organizer::MakeCal(2027, 1));  // a Friday first and 31 days
  EXPECT_EQ(model.usedCells(), organizer::kDayCells);
  EXPECT_EQ(model.index(4).data(CalendarMonthModel::NeighbourDayRole).toInt(), 31);
  model.setMonth(organizer::MakeCal(2027, 2));  // a Monday first and 28 days
  EXPECT_EQ(model.usedCells(), 35);
  model.setMonth(organizer::MakeCal(2026, 8));  // a Saturday first and 31 days
  EXPECT_EQ(model.usedCells(), organizer::kDayCells);
  EXPECT_EQ(model.index(36).data().toString(), " 31");
  EXPECT_EQ(model.index(0).data(CalendarMonthModel::NeighbourDayRole).toInt(), 26);
  for (int cell = 0; cell < organizer::kDayCells; ++cell)
    EXPECT_FALSE(model.index(cell).data(CalendarMonthModel::TodayRole).toBool()) << cell;
}

TEST_F(OrganizerModelsTest, ThePhoneBookModelFollowsTheFile) {
  const auto file = dir / "userphone.dat";
  organizer::PhoneBook book(file);
  PhoneBookModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

  model.reload(book);  // no file: the template record
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0, PhoneBookModel::Name).data().toString(), "Enter a person's name here");
  EXPECT_EQ(model.index(0, PhoneBookModel::Kind).data().toString(), "Unknown");

  vel::writeFileAtomic(
      file,
      "\"ANNA M\xdcLLER\",\"mobile\",\"\",\"Anna's mobile\",\"5550142\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n"
      "\"BOB\",\"\",\"\",\"Bob's number\",\"5550199\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n");
  model.reload(book);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 4);
  const QString row0[] = {QString::fromUtf8("ANNA MÜLLER"), "5550142", "Anna's mobile", "Mobile"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(model.index(0, column).data().toString(), row0[column]);
  EXPECT_EQ(model.index(1, PhoneBookModel::Kind).data(Qt::EditRole).toString(), "Unknown");
  EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "2");
  EXPECT_EQ(model.headerData(PhoneBookModel::Number, Qt::Horizontal).toString(), "Person's Phone Number");

  // A damaged file leaves the rows as they were.
  vel::writeFileAtomic(file, "\"A\",\"\",\"unterminated");
  EXPECT_ANY_THROW(model.reload(book));
  EXPECT_EQ(model.rowCount(), 2);
}

}  // namespace
