// The user-defined events window through its real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include "core/TextListModel.h"
#include "organizer/forms/frmEvents.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using FrmEventsTest = organizer_test::OrganizerFixture;

// What the list view shows, row by row.
QStringList items(const QListView* list) {
  // Reads the display text of every row through the model, so it works with whatever model the
  // view holds.
  QStringList lines;
  for (int i = 0; i < list->model()->rowCount(); ++i) lines << list->model()->index(i, 0).data().toString();
  return lines;
}

void selectRow(QListView* list, int row) {
  // Only the current index is set, which is what Command2 and Command4 use to find the selected
  // event.
  list->setCurrentIndex(list->model()->index(row, 0));
}

TEST_F(FrmEventsTest, ShowsTheRulesOfTheFileAndItsLists) {
  // The second line holds no keyword, and it does not appear in the list.
  dir.write("UserEvnt.dat", "birthday  (191)\r\n(12)\r\n");
  auto* window = new frmEvents(app);
  EXPECT_EQ(window->windowTitle(), "Set User-Defined Events");
  EXPECT_EQ(window->Label2->text(), "Keyword for event:");
  EXPECT_EQ(window->Label3->text(), "Reminders (days):");
  EXPECT_EQ(window->Label5->text(), "Reminders (minutes)");
  EXPECT_EQ(window->Label4->text(), "Repeat event:");
  EXPECT_EQ(window->Label1->text(), "Event List:");
  EXPECT_EQ(window->Command4->text(), "Delete");
  EXPECT_EQ(window->Command3->text(), "Close");
  EXPECT_EQ(window->Combo1->count(), 9);
  EXPECT_EQ(window->Combo2->itemText(8), "Don't Remind me (in hours or minutes)");
  EXPECT_EQ(window->Combo3->itemText(5), "Never (one time event)");
  // Item 5 of the repeat list carries data 6, so the stored value is not the item position.
  EXPECT_EQ(window->Combo3->itemData(5).toInt(), 6);
  EXPECT_EQ(items(window->List1), QStringList{"birthday  (191)"});
  delete window;
}

TEST_F(FrmEventsTest, AddTakeBackDeleteAndSaveOnClose) {
  auto* window = new frmEvents(app);
  window->show();
  // Adding trims the keyword, " Dentist " is listed as "Dentist", and the boxes are cleared
  // afterwards.
  window->Text1->setText(" Dentist ");
  window->Combo1->setCurrentIndex(1);
  window->Combo2->setCurrentIndex(2);
  window->Combo3->setCurrentIndex(5);
  window->Command1->click();
  EXPECT_EQ(items(window->List1), QStringList{"Dentist  (236)"});
  EXPECT_EQ(window->Text1->text(), "");
  EXPECT_EQ(window->Combo1->currentText(), "");
  EXPECT_TRUE(ui->boxes.empty());

  selectRow(window->List1, 0);
  // Take back removes the selected event from the list and restores its keyword and the same item
  // in each of the three lists.
  window->Command2->click();
  EXPECT_EQ(window->Text1->text(), "Dentist");
  EXPECT_EQ(window->Combo1->currentIndex(), 1);
  EXPECT_EQ(window->Combo2->currentIndex(), 2);
  EXPECT_EQ(window->Combo3->currentIndex(), 5);
  EXPECT_EQ(window->List1->model()->rowCount(), 0);

  // Clicking Add on the restored fields puts Dentist back unchanged.
  window->Command1->click();
  window->Text1->setText("gym");
  // Item 8 in both reminder lists means no reminder at all, so Add asks before adding; No leaves
  // the list at one row and Yes adds the event.
  window->Combo1->setCurrentIndex(8);
  window->Combo2->setCurrentIndex(8);
  window->Combo3->setCurrentIndex(4);
  ui->answers = {vel::MsgResult::No};
  window->Command1->click();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "There are no reminders for this event.  Are you sure you want to continue");
  EXPECT_EQ(ui->boxes[0].buttons, vel::MsgButtons::YesNo);
  EXPECT_EQ(window->List1->model()->rowCount(), 1);
  ui->answers = {vel::MsgResult::Yes};
  window->Command1->click();
  EXPECT_EQ(items(window->List1), (QStringList{"Dentist  (236)", "gym  (995)"}));

  selectRow(window->List1, 0);
  // The Delete key on the list removes the selected row like the Delete button.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(window->List1, &del);
  EXPECT_EQ(items(window->List1), QStringList{"gym  (995)"});
  // Closing writes the list to the file, one CRLF-ended line per event.
  window->Command3->click();
  EXPECT_EQ(dir.read("UserEvnt.dat"), "gym  (995)\r\n");
}

TEST_F(FrmEventsTest, SaysWhatIsMissing) {
  struct Case {
    const char* keyword;
    int days, minutes, repeat;  // item positions, -1 for none
    const char* typed;          // text typed into the repeat list instead
    const char* message;
    vel::MsgIcon icon;
  };
  // Each case breaks one rule, checked in the order keyword, days, minutes, repeat; the last types
  // a repeat text that matches no list item and gets a box without an icon.
  const Case kCases[] = {
      {" ", 0, 0, 0, nullptr, "Please enter a keyword for this event", vel::MsgIcon::Exclamation},
      {"gym", -1, 0, 0, nullptr, "Please select a reminder (days)", vel::MsgIcon::Exclamation},
      {"gym", 0, -1, 0, nullptr, "Please select a reminder (minutes)", vel::MsgIcon::Exclamation},
      {"gym", 0, 0, -1, nullptr, "Please select how often you want this event repeated",
       vel::MsgIcon::Exclamation},
      {"gym", 0, 0, 0, "Every other day", "Please select all entries from the drop down lists.",
       vel::MsgIcon::None},
  };
  // The window is never shown; the button clicks still run the checks.
  frmEvents window(app);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    ui->boxes.clear();
    window.Text1->setText(c.keyword);
    window.Combo1->setCurrentIndex(c.days);
    window.Combo2->setCurrentIndex(c.minutes);
    window.Combo3->setCurrentIndex(c.repeat);
    if (c.typed) window.Combo3->setEditText(c.typed);
    window.Command1->click();
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, c.message);
    EXPECT_EQ(ui->boxes[0].icon, c.icon);
    EXPECT_EQ(window.List1->model()->rowCount(), 0);
  }
  ui->boxes.clear();
  // Take back with no row selected asks for a selection instead.
  window.Command2->click();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "Please select an item from the events list box");
}

// Deleting the last row and closing writes an empty file rather than leaving the old contents.
TEST_F(FrmEventsTest, ClosingAnEmptyListLeavesAnEmptyFile) {
  dir.write("UserEvnt.dat", "birthday  (191)\r\n");
  auto* window = new frmEvents(app);
  window->show();
  selectRow(window->List1, 0);
  window->Command4->click();
  window->close();
  EXPECT_EQ(dir.read("UserEvnt.dat"), "");
}

}  // namespace

namespace {

TEST_F(FrmEventsTest, UnloadingWithoutACloseStillSaves) {
  auto* window = new frmEvents(app);
  // Appending straight to the list's model and destroying the window without closing it still
  // writes the file.
  window->eventList()->append("gym  (995)");
  delete window;
  EXPECT_EQ(dir.read("UserEvnt.dat"), "gym  (995)\r\n");
}

}  // namespace
