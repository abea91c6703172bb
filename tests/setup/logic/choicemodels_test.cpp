// The choice lists' and the character grid's item models: what each row, column and role holds,
// and the item-model contract kept through every change.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "core/TextListModel.h"
#include "setup/logic/CharacterGridModel.h"
#include "setup/logic/PluginScan.h"

namespace {

using setup::CharacterGridModel;

TEST(ChoiceListModelTest, ShowsTheNamesInOrderForChoosingOnly) {
  // Use::Choices makes a read-only list for picking: rows are selectable but carry no edit data.
  core::TextListModel model(nullptr, core::TextListModel::Use::Choices);
  // The tester re-checks Qt's item-model rules on every signal the model emits and stops the test
  // at the first breach, so each setEntries below is checked too.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 0);
  // The second name holds single bytes above 127, to show how the model turns stored bytes into
  // display text.
  const std::vector<setup::BrainEntry> brains = {{"Default Brain", "vel5.bvp", "VBScript"},
                                                 {"Caf\xE9 \x80 Brain", "cafe.bvp", "VBScript"}};
  model.setEntries(setup::entryNames(brains));
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0).data().toString(), "Default Brain");
  // Display text is converted to Unicode, while entry() below hands back the stored bytes
  // unchanged.
  EXPECT_EQ(model.index(1).data().toString(), QString::fromUtf8("Caf\u00E9 \u20AC Brain"));
  EXPECT_EQ(model.entry(1), "Caf\xE9 \x80 Brain");
  // Rows past either end give an empty string rather than failing.
  EXPECT_EQ(model.entry(2), "");
  EXPECT_EQ(model.entry(-1), "");
  EXPECT_EQ(model.flags(model.index(0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  EXPECT_FALSE(model.index(0).data(Qt::EditRole).isValid());
  // setEntries replaces the whole list; the row count follows the new list, down to zero for an
  // empty one.
  model.setEntries({"Ava", "ben (NO 2D Lip Sync)", "Cleo (NO 3D Lip Sync)"});
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.index(2).data().toString(), "Cleo (NO 3D Lip Sync)");
  model.setEntries({});
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(CharacterGridModelTest, RowsCarryTheNameAndAnXUnderEachHeadingThatApplies) {
  CharacterGridModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Four fixed columns: the name, then three mark columns.
  EXPECT_EQ(model.columnCount(), 4);
  const char* headings[] = {"Character Name", "3D", "Detachable", "Lip Sync"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), headings[column]);
  // The name heading sits left and vertically centred; the mark headings are centred.
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
            static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
            static_cast<int>(Qt::AlignCenter));

  // Rows must exist before AddCharacter fills them; it counts rows from 1, so 5 lies past a 4-row
  // grid and 0 before it, and both calls leave the grid unchanged.
  model.setRowCount(4);
  model.AddCharacter(1, "Merlin MSAgent Character", false, true);
  model.AddCharacter(2, "Rex Kindraw Character", true, false);
  model.AddCharacter(3, "Plain", false, false);
  model.AddCharacter(5, "Outside the grid", true, true);
  model.AddCharacter(0, "Before the grid", true, true);
  struct Case {
    int row;  // from 1
    const char* name;
    const char* marks;  // the three mark columns, "X" or "."
  };
  // The two flags fill the 3D and Detachable marks in that order; the Lip Sync mark appears for
  // the two names ending in a character kind and not for Plain, and those names lose the ending.
  // Row 4 was never filled, so it stays blank.
  const Case cases[] = {{1, "Merlin", ".XX"}, {2, "Rex", "X.X"}, {3, "Plain", "..."}, {4, "", "..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const QModelIndex name = model.index(c.row - 1, 0);
    EXPECT_EQ(name.data().toString(), c.name);
    EXPECT_EQ(name.data(Qt::TextAlignmentRole).toInt(), static_cast<int>(Qt::AlignLeft | Qt::AlignTop));
    for (int column = 1; column < 4; ++column) {
      const QModelIndex cell = model.index(c.row - 1, column);
      const bool mark = c.marks[column - 1] == 'X';
      EXPECT_EQ(cell.data(CharacterGridModel::MarkRole).toBool(), mark) << column;
      // A marked cell shows X and carries an alignment; an unmarked one shows nothing and has no
      // alignment at all.
      EXPECT_EQ(cell.data().toString(), mark ? "X" : "") << column;
      EXPECT_EQ(cell.data(Qt::TextAlignmentRole).isValid(), mark) << column;
    }
  }
  EXPECT_EQ(model.flags(model.index(0, 1)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // Setting zero rows empties the grid.
  model.setRowCount(0);
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
