// The appointment book through its real widgets: the month, selecting, adding through the
// add-entry window, deleting with its questions, and the user-defined events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "organizer/forms/frmAddEntry.h"
#include "organizer/forms/frmEvents.h"
#include "organizer/forms/frmVelCal.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

class FrmVelCalTest : public organizer_test::OrganizerFixture {
 protected:
  FrmVelCalTest() {
    // Three entries, out of date order; the last has ":" as its time line and no time in its
    // sentence.
    dir.write("apptmnts.dat",
              "gym on Monday, December 14, 2026 at 6:00 pm\r\n12/14/2026\r\n18:00:00\r\n"
              "dentist on Saturday, December 12, 2026 at 3:30 pm\r\n12/12/2026\r\n15:30:00\r\n"
              "pay rent on Monday, December 14, 2026\r\n12/14/2026\r\n:\r\n");
  }
  // December 2026 begins on a Tuesday: day d stands in cell d + 1.
  static int cell(int day) { return day + 1; }
  // Sends a press and a release at (5, 5) inside the widget; with twice, a double-click event
  // follows, which is what opens the add-entry window.
  void click(QWidget* widget, bool twice = false) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    if (!twice) return;
    QMouseEvent again(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &again);
  }
};

// In the program the book closes the character window through the character-window service, which
// runs the window's unload and releases it; it never unloads the window by name.
TEST_F(FrmVelCalTest, InTheProgramTheBookClosesTheCharacterWindowThroughItsService) {
  // Counts the closes so the test sees the book use the service instead of unloading the window by
  // name.
  struct CharWindow : core::CharacterWindow {
    void close() override { ++closes; }
    int closes = 0;
  };
  auto charWindow = std::make_shared<CharWindow>();
  app.services.charWindow = charWindow;
  frmVelCal book(app);
  book.show();
  EXPECT_EQ(charWindow->closes, 1);
  // RecordingUi lists the windows unloaded by name; with the service set, that list stays empty.
  EXPECT_TRUE(ui->unloaded.empty()) << "the character window was unloaded by name";
}

// Each time the user comes back to the open book it draws the month afresh (an entry written
// meanwhile shows, on the month the user paged to) and closes the character window again.
TEST_F(FrmVelCalTest, BecomingActiveAgainRedrawsAndClosesTheCharacterWindow) {
  frmVelCal book(app);
  book.show();
  // Paging to January first shows that the redraw keeps the month the user paged to.
  book.Command2->click();
  ASSERT_EQ(book.VelDate[5]->text(), " 1");  // January 2027 begins on a Friday
  dir.write("apptmnts.dat", appointments() + "dentist on Friday, January 1, 2027\r\n1/1/2027\r\n:\r\n");
  // Cleared so that only the unload caused by the activation below is counted.
  ui->unloaded.clear();
  // Sending WindowActivate directly stands in for the user coming back to the window.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&book, &activate);
  EXPECT_EQ(book.Label8->text(), "January  2027");
  // With Sunday in column 0, Friday is cell 5, so January 1 2027 is in cell 5 and now shows the
  // entry written after the book was drawn.
  EXPECT_EQ(book.VelDate[5]->text(), " 1 -Dentist");
  // No character-window service is set in this fixture, so the book unloads "FrmAss" by name.
  EXPECT_EQ(ui->unloaded, std::vector<std::string>{"FrmAss"});
}

TEST_F(FrmVelCalTest, ShowsTheMonthSortedAndClosesTheCharacterWindow) {
  frmVelCal book(app);
  book.show();
  EXPECT_EQ(book.windowTitle(), "Brivo Vel Appointment Book");
  EXPECT_EQ(book.Label8->text(), "December  2026");
  EXPECT_EQ(book.dayHeads[0]->text(), "Sunday");
  EXPECT_EQ(book.dayHeads[6]->text(), "Saturday");
  // Cell 1 is the Monday before the month starts and stays blank.
  EXPECT_EQ(book.VelDate[1]->text(), "");
  EXPECT_EQ(book.VelDate[cell(1)]->text(), " 1");
  // The fixed clock is Saturday, December 12, so that day's entry reads "today"; entries are
  // capitalized and lose their "on <date>" part.
  EXPECT_EQ(book.VelDate[cell(12)]->text(), " 12 -Dentist today at 3:30 pm");
  EXPECT_EQ(book.VelDate[cell(14)]->text(), " 14 -Gym at 6:00 pm -Pay rent");
  EXPECT_EQ(book.VelDate[cell(31)]->text(), " 31");
  EXPECT_EQ(ui->unloaded, std::vector<std::string>{"FrmAss"});
  // Opening the book sorted the file.
  EXPECT_EQ(vel::splitLines(appointments())[1], "12/12/2026");
  const std::pair<QPushButton*, const char*> buttons[] = {{book.Command1, "Prev Month"},
                                                          {book.Command2, "Next Month"},
                                                          {book.Command3, "Delete Entry"},
                                                          {book.Command5, "Add Entry"},
                                                          {book.Command7, "Set User-Defined Events"},
                                                          {book.Command4, "Close"}};
  for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), caption);
  book.Command2->click();
  EXPECT_EQ(book.Label8->text(), "January  2027");
  EXPECT_EQ(book.VelDate[5]->text(), " 1");
  book.Command1->click();
  book.Command1->click();
  EXPECT_EQ(book.Label8->text(), "November  2026");
  // November 2026 begins on a Sunday, so its first day is in cell 0.
  EXPECT_EQ(book.VelDate[0]->text(), " 1");
}

TEST_F(FrmVelCalTest, TheSixthRowShowsOnlyWhenTheMonthReachesIt) {
  frmVelCal book(app);
  book.show();
  // December starts in cell 2 and ends in cell 32, inside the fifth row (cells 28 to 34), so the
  // sixth row stays hidden.
  EXPECT_TRUE(book.VelDate[34]->isVisible());
  EXPECT_FALSE(book.VelDate[35]->isVisible());
  EXPECT_FALSE(book.VelDate[36]->isVisible());
  book.Command2->click();  // January 2027 begins on a Friday
  // January 2027 starts in cell 5, so January 31 lands in cell 35 and the whole sixth row shows.
  EXPECT_TRUE(book.VelDate[35]->isVisible());
  EXPECT_EQ(book.VelDate[35]->text(), " 31");
  EXPECT_TRUE(book.VelDate[36]->isVisible());
}

// A day holding more than its cell can show says how many entries it leaves out, in the cell's
// bottom line; a day whose entries fit shows no such count.
TEST_F(FrmVelCalTest, ADayWithMoreEntriesThanFitSaysHowManyMore) {
  std::string file;
  // Six untimed entries on the 15th are more than a cell shows; the 14th holds only the one timed
  // entry.
  for (const char* what : {"gym", "dentist", "call Bob", "team meeting", "pay rent", "lunch with Ann"})
    file += std::string(what) + " on Tuesday, December 15, 2026\r\n12/15/2026\r\n:\r\n";
  file += "gym on Monday, December 14, 2026 at 6:00 pm\r\n12/14/2026\r\n18:00:00\r\n";
  dir.write("apptmnts.dat", file);
  frmVelCal book(app);
  book.show();
  for (int day : {14, 15}) {
    SCOPED_TRACE(day);
    DayCell* full = book.VelDate[cell(day)];
    // grab renders the cell to an image; the background colour is sampled near the bottom-right
    // corner, and any other colour in the bottom line's right half counts as the drawn count.
    const QImage drawn = full->grab().toImage();
    // The bottom line's right half: plain background unless the count stands there.
    const QColor background = drawn.pixelColor(drawn.width() - 3, drawn.height() - 3);
    bool marked = false;
    const int line = full->fontMetrics().lineSpacing();
    // Rows cover one line height above a four-pixel bottom margin, columns the right half up to a
    // four-pixel edge.
    for (int y = drawn.height() - 4 - line; y < drawn.height() - 4; ++y)
      for (int x = drawn.width() / 2; x < drawn.width() - 4; ++x)
        marked = marked || drawn.pixelColor(x, y) != background;
    if (day == 14) {
      EXPECT_EQ(full->leftOut(), 0);
      EXPECT_FALSE(marked);
    } else {
      EXPECT_GT(full->leftOut(), 0);
      // Between 1 and 5 left out means some, but not all, of the six entries are drawn.
      EXPECT_LT(full->leftOut(), 6);
      EXPECT_TRUE(marked) << "no count of the entries left out";
    }
  }
}

TEST_F(FrmVelCalTest, SelectingADayShowsItsEntries) {
  frmVelCal book(app);
  book.show();
  // Selecting a day with entries shows its text in Text1 and paints the cell in the highlight
  // colour.
  click(book.VelDate[cell(14)]);
  EXPECT_EQ(book.SelectedDayText(), " 14 -Gym at 6:00 pm -Pay rent");
  EXPECT_TRUE(book.Text1->isVisible());
  EXPECT_EQ(book.Text1->toPlainText(), " 14 -Gym at 6:00 pm -Pay rent");
  EXPECT_EQ(book.VelDate[cell(14)]->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Highlight));
  // Selecting the empty 15th hides Text1 and puts the 14th back to the normal window colour.
  click(book.VelDate[cell(15)]);
  EXPECT_FALSE(book.Text1->isVisible());
  EXPECT_EQ(book.VelDate[cell(14)]->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Window));
  click(book.VelDate[0]);
  // A cell without a day reports "0" as its selected text.
  EXPECT_EQ(book.SelectedDayText(), "0");
}

TEST_F(FrmVelCalTest, AddEntryNeedsADayAndRedrawsWhenTheEntryIsAdded) {
  frmVelCal book(app);
  book.show();
  // Without a selected day the book shows a box and opens no add-entry window.
  book.Command5->click();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "You must select a date first");
  EXPECT_EQ(book.addEntryWindow(), nullptr);

  click(book.VelDate[cell(5)]);
  book.Command5->click();
  // The date handed to the add-entry window is M/D/YYYY without leading zeros.
  EXPECT_EQ(app.shared.AddEntryDate, "12/5/2026");
  frmAddEntry* add = book.addEntryWindow();
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isVisible());
  add->Text1->setText("Cancel the dentist");
  add->Command1->click();
  // The add-entry window deletes itself after OK; once the deferred delete runs, the book's
  // pointer to it is null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(book.addEntryWindow(), nullptr);
  EXPECT_EQ(book.VelDate[cell(5)]->text(), " 5");  // a day already past goes to next year
  // A double-click selects the 20th and opens the add-entry window at once.
  click(book.VelDate[cell(20)], true);
  ASSERT_NE(book.addEntryWindow(), nullptr);
  EXPECT_EQ(app.shared.AddEntryDate, "12/20/2026");
  book.addEntryWindow()->Text1->setText("Cancel the dentist");
  book.addEntryWindow()->Command1->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(book.VelDate[cell(20)]->text(), " 20 -Cancel the dentist");
  // The new entry is only text; the existing dentist entry is still in the file.
  EXPECT_NE(appointments().find("dentist on Saturday, December 12, 2026 at 3:30 pm"), std::string::npos);
}

TEST_F(FrmVelCalTest, DeleteAsksAboutEachEntryOfTheDayFirst) {
  frmVelCal book(app);
  book.show();
  // The first click has no day selected; the second follows selecting the empty 15th, so two
  // different boxes are shown.
  book.Command3->click();
  click(book.VelDate[cell(15)]);
  book.Command3->click();
  ASSERT_EQ(ui->boxes.size(), 2u);
  EXPECT_EQ(ui->boxes[0].text, "Please select a day");
  EXPECT_EQ(ui->boxes[1].text, "There is nothing on date you selected.");

  ui->boxes.clear();
  const std::string before = appointments();
  click(book.VelDate[cell(14)]);
  // One answer is used per entry of the day, in order; answering No to both leaves the file
  // untouched.
  ui->answers = {vel::MsgResult::No, vel::MsgResult::No};
  book.Command3->click();
  EXPECT_EQ(appointments(), before);

  ui->boxes.clear();
  click(book.VelDate[cell(14)]);
  // Yes to the gym and No to the rent removes only the gym; the question puts the "?" inside the
  // quotes.
  ui->answers = {vel::MsgResult::Yes, vel::MsgResult::No};
  book.Command3->click();
  ASSERT_EQ(ui->boxes.size(), 2u);
  EXPECT_EQ(ui->boxes[0].text, "Delete: \"gym on Monday, December 14, 2026 at 6:00 pm?\"");
  EXPECT_EQ(ui->boxes[0].buttons, vel::MsgButtons::YesNo);
  EXPECT_EQ(ui->boxes[1].text, "Delete: \"pay rent on Monday, December 14, 2026?\"");
  EXPECT_EQ(appointments(),
            "dentist on Saturday, December 12, 2026 at 3:30 pm\r\n12/12/2026\r\n15:30:00\r\n"
            "pay rent on Monday, December 14, 2026\r\n12/14/2026\r\n:\r\n");
  EXPECT_EQ(book.VelDate[cell(14)]->text(), " 14 -Pay rent");
  // Deleting entries leaves RemindersAllowed as the fixture set it.
  EXPECT_TRUE(app.shared.RemindersAllowed);
}

TEST_F(FrmVelCalTest, OpensTheUserDefinedEvents) {
  frmVelCal book(app);
  book.show();
  book.Command7->click();
  ASSERT_NE(book.eventsWindow(), nullptr);
  EXPECT_TRUE(book.eventsWindow()->isVisible());
  book.eventsWindow()->close();
  // The events window deletes itself when closed; after the deferred delete, the book's pointer is
  // null and the events file exists even though no event was entered.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(book.eventsWindow(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir / "UserEvnt.dat"));
}

}  // namespace
