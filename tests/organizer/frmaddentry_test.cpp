// The add-entry window through its real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "organizer/forms/frmAddEntry.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using FrmAddEntryTest = organizer_test::OrganizerFixture;

// The entry is stored and the window closes; the skill's own reply is not shown.
TEST_F(FrmAddEntryTest, OkAddsTheEntryAndClosesWithoutABox) {
  // The window takes its day from the shared AddEntryDate string, so it is set before the window
  // is built; 12/15/2026 is a Tuesday, which the stored sentence spells out.
  app.shared.AddEntryDate = "12/15/2026";
  // QPointer clears itself when the widget is destroyed, so the test can check that the window
  // deleted itself after OK without holding a dangling pointer.
  QPointer<frmAddEntry> window = new frmAddEntry(app);
  EXPECT_EQ(window->windowTitle(), "Add Calendar Entry");
  EXPECT_EQ(window->Label1->text(), "Event:");
  EXPECT_EQ(window->Label2->text(), "Time (Hour:Minute AM/PM) (optional)");
  EXPECT_TRUE(window->Command1->isDefault());
  EXPECT_EQ(window->Command2->text(), "Cancel");
  window->show();
  window->Text1->setText("Dentist");
  window->Text2->setText("3:30 p.m.");
  window->Command1->click();
  // Google Test builds the text after << only when the check fails, so boxes[0] is read only when
  // at least one box exists.
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes[0].text;
  // The record is three CRLF lines: a sentence with the event lowercased and the date written out,
  // the date as given, and "3:30 p.m." turned into the 24-hour time 15:30:00.
  EXPECT_EQ(appointments(), "dentist on Tuesday, December 15, 2026 at 3:30 pm\r\n12/15/2026\r\n15:30:00\r\n");
  // Closing a widget with Qt::WA_DeleteOnClose queues a deferred delete; flushing DeferredDelete
  // events runs it, so the QPointer is null only after this line.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// An event the skill could not write is no success: the user is told, and the window keeps what
// was typed.
TEST_F(FrmAddEntryTest, AnEventThatCannotBeWrittenIsToldAndTheWindowStays) {
  app.shared.AddEntryDate = "12/15/2026";
  // The fixture's dir is the program folder, so this is the very path the window writes to.
  std::filesystem::create_directories(dir / "apptmnts.dat");  // no file can be written there
  frmAddEntry window(app);
  // The window lives on the stack, so delete-on-close is turned off; otherwise a close would
  // delete it and going out of scope would delete it again.
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  window.Text1->setText("Dentist");
  window.Text2->setText("3:30 p.m.");
  window.Command1->click();
  // ASSERT stops the test before boxes[0] is read when no box, or more than one, was shown.
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "I could not write this event to the appointment file.");
  EXPECT_EQ(ui->boxes[0].icon, vel::MsgIcon::Exclamation);
  EXPECT_EQ(ui->boxes[0].title, app.appTitle());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Text1->text(), "Dentist");
  EXPECT_EQ(window.Text2->text(), "3:30 p.m.");
}

// Each bad field gets its own message and leaves the window open with its text; Cancel then closes
// without writing anything.
TEST_F(FrmAddEntryTest, WrongFieldsKeepTheWindowOpen) {
  app.shared.AddEntryDate = "12/15/2026";
  frmAddEntry window(app);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  const std::pair<const char*, const char*> kCases[] = {{"", "Please enter an event"},
                                                        {"Dentist", "The time entered is invalid"}};
  // "soon" stays in the time box in both cases, yet an empty event reports the event message, so
  // the event is checked before the time.
  window.Text2->setText("soon");
  for (const auto& [event, message] : kCases) {
    // Cleared each round so the size check counts only the boxes from this click.
    ui->boxes.clear();
    window.Text1->setText(event);
    window.Command1->click();
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, message);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text2->text(), "soon");
  }
  window.Command2->click();
  EXPECT_FALSE(window.isVisible());
  // Neither rejected click nor Cancel created the appointment file.
  EXPECT_FALSE(std::filesystem::exists(dir / "apptmnts.dat"));
}

}  // namespace
