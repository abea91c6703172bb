// The list-of-texts model as the event window uses it: its rows follow the rules added, taken back
// and loaded, and it keeps the item-model contract throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "core/TextListModel.h"

namespace {

using core::TextListModel;

QStringList shown(const TextListModel& model) {
  QStringList rows;
  for (int i = 0; i < model.rowCount(); ++i) rows << model.index(i, 0).data().toString();
  return rows;
}

TEST(TextListModelTest, RowsFollowTheRules) {
  TextListModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

  model.setEntries({"birthday  (191)", "caf\xe9 night  (555)"});
  EXPECT_EQ(shown(model), (QStringList{"birthday  (191)", QString::fromUtf8("café night  (555)")}));
  model.append("gym  (995)");
  EXPECT_EQ(model.take(0), "birthday  (191)");
  EXPECT_EQ(model.take(5), std::nullopt);
  EXPECT_EQ(model.take(-1), std::nullopt);
  EXPECT_EQ(model.entries(), (std::vector<std::string>{"caf\xe9 night  (555)", "gym  (995)"}));
  EXPECT_EQ(model.index(0, 0).data(Qt::EditRole), model.index(0, 0).data());
  EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid());
  model.setEntries({});
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
