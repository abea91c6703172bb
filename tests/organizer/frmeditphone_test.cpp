// The phone book editor through its real widgets, over a phone book in a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/App.h"
#include "core/KeywordRecord.h"
#include "organizer/forms/frmEditPhone.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

using core::KeywordRecord;

// A phone record: the name is the search text, the kind the additional text, the phrase derives
// from the name, the number goes in Response2 and the priority is 1; person("P2", "", "102") gives
// the phrase "P2's number".
KeywordRecord person(const std::string& name, const std::string& kind, const std::string& number) {
  KeywordRecord r;
  r.SearchText = name;
  r.AdditionalText = kind;
  r.Response1 = name + "'s number";
  r.Response2 = number;
  r.Priority = 1;
  return r;
}

class FrmEditPhoneTest : public ::testing::Test {
 protected:
  FrmEditPhoneTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    // VelDir is a CP1252 string ending in a slash, so the temporary folder's path is converted
    // before it is stored.
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
  }
  // Record i is named "P" followed by i, has number 100 + i and takes kind kinds[(i - 1) % 5], so
  // P2 and P5 have no kind, which the form shows as "Unknown".
  void writeBook(int count) {
    std::vector<KeywordRecord> records;
    const char* kinds[] = {"home", "", "office", "mobile", ""};
    for (int i = 1; i <= count; ++i)
      records.push_back(person("P" + std::to_string(i), kinds[(i - 1) % 5], std::to_string(100 + i)));
    KeywordRecord::writeFile(file(), records);
  }
  std::filesystem::path file() const { return program / "userphone.dat"; }
  // Reads the book back from disk, so tests check what was written, not what the form holds.
  std::vector<KeywordRecord> records() const { return KeywordRecord::readFile(file()); }
  // Name, number, phrase, kind and record number on show.
  static std::vector<std::string> shown(const frmEditPhone& form) {
    return {form.Text1->text().toStdString(), form.Text2->text().toStdString(),
            form.Text3->text().toStdString(), form.Combo1->currentText().toStdString(),
            form.Label1->text().toStdString()};
  }

  // Members are built in declaration order, so the temporary folder exists before the constructor
  // body uses it and is removed only after app is destroyed.
  testing_support::TempDir program;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
};

// With no book the form opens on a template entry and writes it out as a one-record file.
TEST_F(FrmEditPhoneTest, OpensOnTheTemplateWhenThereIsNoBook) {
  frmEditPhone form(app);
  EXPECT_EQ(form.windowTitle(), "Edit Brivo Vel Phone Book");
  EXPECT_EQ(shown(form),
            (std::vector<std::string>{"Enter a person's name here", "Enter the person's phone number here",
                                      "Enter what Vel says when you ask for the person's phone number",
                                      "Unknown", "1"}));
  EXPECT_EQ(records().size(), 1u);
  const std::vector<std::pair<QPushButton*, const char*>> captions = {{form.Command3, "<<"},
                                                                      {form.Command4, "<"},
                                                                      {form.Command5, ">"},
                                                                      {form.Command6, ">>"},
                                                                      {form.Command1, "Accept Entry"},
                                                                      {form.Command7, "Delete Entry"},
                                                                      {form.Command9, "New Entry"},
                                                                      {form.Command2, "Close"}};
  for (const auto& [button, caption] : captions) EXPECT_EQ(button->text(), caption);
}

// Paging from P1 of four: > goes to P2, >> to P4, > at the end stays on P4, < goes to P3, << to
// P1, and < at the start stays on P1.
TEST_F(FrmEditPhoneTest, PagingStopsAtBothEnds) {
  writeBook(4);
  frmEditPhone form(app);
  const struct {
    // A pointer to member lets one table drive a different button in each step.
    QPushButton* frmEditPhone::*button;
    const char* name;
    const char* kind;
  } steps[] = {{&frmEditPhone::Command5, "P2", "Unknown"}, {&frmEditPhone::Command6, "P4", "Mobile"},
               {&frmEditPhone::Command5, "P4", "Mobile"},  {&frmEditPhone::Command4, "P3", "Office"},
               {&frmEditPhone::Command3, "P1", "Home"},    {&frmEditPhone::Command4, "P1", "Home"}};
  for (const auto& step : steps) {
    (form.*step.button)->click();
    EXPECT_EQ(form.Text1->text().toStdString(), step.name);
    EXPECT_EQ(form.Combo1->currentText().toStdString(), step.kind);
    // The record number shown in Label1 equals the digits after "P", so substr(1) of "P3" gives
    // "3".
    EXPECT_EQ(form.Label1->text().toStdString(), std::string(step.name).substr(1));
  }
}

TEST_F(FrmEditPhoneTest, TypedBoxesAreCleanedAndAcceptedIntoTheShownRecordOnly) {
  writeBook(3);
  const std::vector<KeywordRecord> before = records();
  frmEditPhone form(app);
  form.show();
  // The form is made the active window so focus changes send real focus-out events, which is when
  // each box cleans its text.
  QApplication::setActiveWindow(&form);
  form.Command5->click();
  form.Text1->setFocus();
  form.Text1->selectAll();
  QTest::keyClicks(form.Text1, "anna lee");
  form.Text2->setFocus();  // the name box loses the focus
  // Leaving the name box uppercases it: "anna lee" becomes "ANNA LEE".
  EXPECT_EQ(form.Text1->text(), "ANNA LEE");
  form.Text2->selectAll();
  QTest::keyClicks(form.Text2, "(555) 12-34 x9");
  form.Text3->setFocus();
  // Leaving the number box keeps only digits: "(555) 12-34 x9" becomes "55512349".
  EXPECT_EQ(form.Text2->text(), "55512349");
  form.Combo1->setCurrentText("Office");
  form.Text2->setFocus();
  form.Text2->setText("777-1");  // Enter on the button leaves the focus where it was
  // The number box never lost the focus after setText, yet the shown and saved number is "7771",
  // so accepting cleans the boxes too.
  form.Command1->click();
  EXPECT_EQ(shown(form), (std::vector<std::string>{"ANNA LEE", "7771", "P2's number", "Office", "2"}));
  const std::vector<KeywordRecord> after = records();
  ASSERT_EQ(after.size(), 3u);
  // The records on either side are unchanged; only the shown record is rewritten.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  // The saved kind is lowercase "office" although the list shows "Office".
  EXPECT_EQ(after[1].toLine(),
            "\"ANNA LEE\",\"office\",\"\",\"P2's number\",\"7771\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n");
}

TEST_F(FrmEditPhoneTest, NewAndDeleteEntries) {
  writeBook(5);
  frmEditPhone form(app);
  form.show();
  // New appends a sixth record named "New" with empty boxes and, as the final count shows, writes
  // it to the file.
  form.Command9->click();
  EXPECT_EQ(shown(form), (std::vector<std::string>{"New", "", "", "Unknown", "6"}));
  form.Command3->click();
  form.Command5->click();
  form.Command5->click();
  // Deleting record 3 (P3) shows the record that moves into its place, P4, still as number 3.
  form.Command7->click();  // record 3 of 6
  EXPECT_EQ(shown(form)[0], "P4");
  EXPECT_EQ(shown(form)[4], "3");
  form.Command6->click();
  // After >> the shown record is "New", fifth of five; deleting the last record shows the one
  // before it, P5, as number 4.
  form.Command7->click();  // the last one
  EXPECT_EQ(shown(form)[0], "P5");
  EXPECT_EQ(shown(form)[4], "4");
  EXPECT_EQ(records().size(), 4u);
}

// Deleting the only record removes the file and closes the form, so the next form falls back to
// the template.
TEST_F(FrmEditPhoneTest, DeletingTheOnlyRecordRemovesTheBookAndCloses) {
  writeBook(1);
  frmEditPhone form(app);
  form.show();
  form.Command7->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(std::filesystem::exists(file()));
  frmEditPhone again(app);
  EXPECT_EQ(shown(again)[0], "Enter a person's name here");
}

// A zero-byte book is handled like a missing one: the template shows and no error box appears.
TEST_F(FrmEditPhoneTest, AnEmptyBookIsTreatedAsMissing) {
  vel::writeFileAtomic(file(), "");
  frmEditPhone form(app);
  EXPECT_EQ(shown(form)[0], "Enter a person's name here");
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
