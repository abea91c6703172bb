// The event window's list model: its rows follow the rules added, taken back and loaded, and it
// keeps the item-model contract throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "organizer/logic/EventListModel.h"

namespace {

using organizer::EventListModel;

QStringList shown(const EventListModel& model) {
  QStringList rows;
  for (int i = 0; i < model.rowCount(); ++i) rows << model.index(i, 0).data().toString();
  return rows;
}

TEST(EventListModelTest, RowsFollowTheRules) {
  EventListModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

  model.setLines({"birthday  (191)", "caf\xe9 night  (555)"});
  EXPECT_EQ(shown(model), (QStringList{"birthday  (191)", QString::fromUtf8("café night  (555)")}));
  model.append("gym  (995)");
  EXPECT_EQ(model.take(0), "birthday  (191)");
  EXPECT_EQ(model.take(5), "");
  EXPECT_EQ(model.take(-1), "");
  EXPECT_EQ(model.lines(), (std::vector<std::string>{"caf\xe9 night  (555)", "gym  (995)"}));
  EXPECT_EQ(model.index(0, 0).data(Qt::EditRole), model.index(0, 0).data());
  EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid());
  model.setLines({});
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
