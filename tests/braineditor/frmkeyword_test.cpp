// The keyword-brain editor through its real widgets over real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "braineditor/forms/frmKeyword.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/logic/BrainProject.h"
#include "tests/braineditor/BrainEditorFixture.h"

namespace {

using braineditor::frmKeyword;
using testing_support::BrainEditorFixture;

// Builds one ten-field record line ending in CRLF: the search text, two empty fields, "Reply to "
// plus the search, response2, an empty field, the priority, #TRUE#, #FALSE# and an empty last
// field. For example, record("ONE") gives "ONE","","","Reply to ONE","","",2,#TRUE#,#FALSE#,""
// with the CRLF. The tests show that Text[3] holds the fourth field, Text[6] the priority, Check1
// and Check2 the two flags, and Text[7] the last field.
std::string record(const std::string& search, const std::string& response2 = "", int priority = 2) {
  return "\"" + search + "\",\"\",\"\",\"Reply to " + search + "\",\"" + response2 + "\",\"\"," +
         std::to_string(priority) + ",#TRUE#,#FALSE#,\"\"\r\n";
}

class FrmKeywordTest : public testing::Test, public BrainEditorFixture {
 protected:
  // Writes the records to kb.brn in the fixture's folder, then opens that file, so every test
  // starts from real bytes on disk.
  QPointer<frmKeyword> open(const std::string& text) {
    dir.write("kb.brn", text);
    return openFile("kb.brn");
  }
  QPointer<frmKeyword> openFile(const std::string& name) {
    auto* editor = new frmKeyword(ui, dir.path());
    QPointer<frmKeyword> pointer = editor;
    editor->LoadBrainFile(name, 4, std::nullopt);
    if (!editor->closedItself()) {
      editor->show();
      QApplication::setActiveWindow(editor);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pointer;
  }
  // Selecting all first makes the typed text replace the box's contents instead of adding to them.
  // keyClicks sends real key events, so the editor's own handling of each keystroke runs.
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  std::string boxText(const frmKeyword& editor, size_t i) { return editor.Text[i]->text().toStdString(); }
};

// Each step clicks a button and checks the record number shown. The three-record case shows that
// Command5 stops at the last record, Command3 jumps to 1, Command4 stops at the first record and
// Command6 jumps to the last. It ends on record 2, TWO. With one record, every button stays on 1.
TEST_F(FrmKeywordTest, TheButtonsPageThroughTheRecords) {
  struct Case {
    const char* file;
    std::vector<std::pair<const char*, const char*>> steps;  // button, record shown
  };
  const Case cases[] = {
      {"three",
       {{"Command5", "2"},
        {"Command5", "3"},
        {"Command5", "3"},
        {"Command3", "1"},
        {"Command4", "1"},
        {"Command6", "3"},
        {"Command4", "2"}}},
      {"one", {{"Command5", "1"}, {"Command4", "1"}, {"Command6", "1"}, {"Command3", "1"}}},
  };
  for (const Case& c : cases) {
    auto editor =
        open(std::string(c.file) == "one" ? record("ONE") : record("ONE") + record("TWO") + record("THREE"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Label1->text(), "1");
    EXPECT_EQ(boxText(*editor, 0), "ONE");
    // The priority comes from the record's seventh field, which record() sets to 2 by default.
    EXPECT_EQ(boxText(*editor, 6), "2");
    EXPECT_TRUE(editor->Check1->isChecked());
    for (auto [button, shown] : c.steps) {
      editor->findChild<QPushButton*>(button)->click();
      EXPECT_EQ(editor->Label1->text().toStdString(), shown) << c.file << " " << button;
    }
    const std::string last = c.file == std::string("one") ? "ONE" : "TWO";
    EXPECT_EQ(boxText(*editor, 0), last) << c.file;
    delete editor;
  }
  // No message box appears anywhere while paging.
  EXPECT_TRUE(ui.boxes.empty());
}

// Traces how Accept rewrites only record 2. The search box turns "i like \"cats\", and" into YOU
// LIKE 'CATS', AND: it is upper-cased, "i" becomes YOU and the double quotes become apostrophes.
// The reply keeps its case but also loses its double quotes. Check2 puts #TRUE# in the ninth
// field.
TEST_F(FrmKeywordTest, AcceptStoresTheTypedRecordInItsPlace) {
  auto editor = open(record("ONE") + record("TWO") + record("THREE"));
  editor->Command5->click();
  type(editor->Text[0], "i like \"cats\", and");
  type(editor->Text[3], "Why \"cats\", then?");
  type(editor->Text[7], "ok");
  type(editor->Text[6], "3.5");
  editor->Check2->click();
  editor->Text[0]->setFocus();  // the priority box loses the focus
  // The priority 3.5 is shown as 4 once the box loses focus.
  EXPECT_EQ(editor->Text[6]->text(), "4");
  // A priority of 0 that is still in the box when Accept is clicked is written as 1.
  type(editor->Text[6], "0");
  // Enter on the button leaves the focus in the priority box.
  editor->Command1->click();
  EXPECT_EQ(boxText(*editor, 0), "YOU LIKE 'CATS', AND");
  EXPECT_EQ(boxText(*editor, 6), "1");
  EXPECT_EQ(editor->Label1->text(), "2");
  EXPECT_EQ(dir.read("kb.brn"),
            record("ONE") +
                "\"YOU LIKE 'CATS', AND\",\"\",\"\",\"Why 'cats', then?\",\"\",\"\",1,#TRUE#,"
                "#TRUE#,\"ok\"\r\n" +
                record("THREE"));
  EXPECT_TRUE(ui.boxes.empty());
}

// Losing focus to another window changes nothing, so the save rewrites the file byte for byte.
TEST_F(FrmKeywordTest, APriorityLeftAsShownIsWrittenBackAsRead) {
  const std::string before = record("ONE", "", 7);
  auto editor = open(before);
  editor->Text[6]->setFocus();
  // Another window takes the focus (the search box, say): the box keeps what it shows.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  EXPECT_EQ(editor->Text[6]->text(), "7");
  editor->Command1->click();
  EXPECT_EQ(dir.read("kb.brn"), before);
}

TEST_F(FrmKeywordTest, TooMuchTextIsRefusedAndNothingWritten) {
  const std::string before = record("ONE");
  auto editor = open(before);
  // "ONE" and "2" stay: 4 characters; the first response brings the total to 321.
  type(editor->Text[3], QString(317, 'x'));
  type(editor->Text[1], "my dog");
  editor->Command1->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "There is too much info. Please shorten it");
  EXPECT_EQ(dir.read("kb.brn"), before);
  // A refused Accept still leaves the typed text converted in its box, here "my dog" shown as YOUR
  // DOG, while the file keeps its old bytes.
  EXPECT_EQ(boxText(*editor, 1), "YOUR DOG");
  EXPECT_EQ(editor->Text[3]->text().size(), 317);
}

// The blank entry from Command9 is counted as record 6 until it is deleted. After B is deleted it
// becomes record 5, so Command6 reaches it, deleting it shows record 4, and the file still ends
// with E.
TEST_F(FrmKeywordTest, NewEntryAndDeleteEntry) {
  auto editor = open(record("A") + record("B") + record("C") + record("D") + record("E"));
  editor->Command9->click();
  EXPECT_EQ(editor->Label1->text(), "6");
  EXPECT_EQ(boxText(*editor, 6), "1");
  EXPECT_FALSE(editor->Check1->isChecked());
  EXPECT_FALSE(editor->Check2->isChecked());
  editor->Command3->click();
  editor->Command5->click();
  editor->Command7->click();  // B goes, C takes its number
  EXPECT_EQ(editor->Label1->text(), "2");
  EXPECT_EQ(boxText(*editor, 0), "C");
  editor->Command6->click();
  editor->Command7->click();  // after the last record, the new last one
  EXPECT_EQ(editor->Label1->text(), "4");
  EXPECT_EQ(dir.read("kb.brn"), record("A") + record("C") + record("D") + record("E"));

  // Deleting the only record deletes the file and closes the editor. The closing is deferred,
  // hence the flush before the pointer is checked.
  auto single = open(record("ONLY"));
  single->Command7->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(single.isNull());
  EXPECT_FALSE(std::filesystem::exists(dir / "kb.brn"));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FrmKeywordTest, SearchMovesToTheNextMatchOrSaysNotFound) {
  auto editor = open(record("CAT") + record("BIRD", "HOT DOG") + record("DOG"));
  // Each click takes the next queued prompt answer, and the empty string cancels.
  ui.inputs = {"dog", "dog", "dog", ""};
  // The first "dog" matches record 2 through its fifth field, HOT DOG, even though its search is
  // BIRD. This shows that the search is case-insensitive and looks beyond the search field.
  editor->Command10->click();
  EXPECT_EQ(editor->Label1->text(), "2");
  editor->Command10->click();
  EXPECT_EQ(editor->Label1->text(), "3");
  // With no later match, the shown record stays put and a single not-found box names the record
  // the search started after.
  editor->Command10->click();  // on the last record
  EXPECT_EQ(editor->Label1->text(), "3");
  editor->Command10->click();  // cancelled
  ASSERT_EQ(ui.prompts.size(), 4u);
  EXPECT_EQ(ui.prompts[0], "Enter a search String.  Vel will find the next match starting from position 1");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "\"dog not found in knowledge database after record 3.");
}

TEST_F(FrmKeywordTest, ADamagedFileIsReportedAndTheWindowCloses) {
  // Three damaged cases: an empty file, a record cut short after its seventh field, and no file at
  // all (a null text means nothing is written).
  const std::pair<const char*, const char*> cases[] = {
      {"empty.brn", ""},
      {"short.brn", "\"A\",\"\",\"\",\"R\",\"\",\"\",1\r\n"},
      {"missing.brn", nullptr},
  };
  for (const auto& [name, text] : cases) {
    if (text) dir.write(name, text);
    ui.boxes.clear();
    auto editor = openFile(name);
    EXPECT_TRUE(editor.isNull()) << name;
    ASSERT_EQ(ui.boxes.size(), 1u) << name;
    EXPECT_EQ(ui.boxes[0].text, "Brain file is corrupt");
  }
}

TEST_F(FrmKeywordTest, AFailedWriteIsRetriedThenReportedAndTheBoxesKeepTheText) {
  auto editor = open(record("ONE") + record("TWO"));
  // The file turns into a folder: every write fails.
  std::filesystem::remove(dir / "kb.brn");
  std::filesystem::create_directory(dir / "kb.brn");
  type(editor->Text[3], "A new reply");
  ui.answers = {vel::MsgResult::Abort};
  editor->Command1->click();
  ASSERT_EQ(ui.boxes.size(), 1u);  // a hundred silent retries, then the question
  EXPECT_EQ(ui.boxes[0].buttons, vel::MsgButtons::AbortRetryIgnore);
  EXPECT_NE(ui.boxes[0].text.find(" in Brivo Vel Brain Editor: frmKeyword.Command1_Click"), std::string::npos)
      << ui.boxes[0].text;
  EXPECT_EQ(editor->Text[3]->text(), "A new reply");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "kb.brn"));
}

TEST_F(FrmKeywordTest, HelpSaysToDo) {
  auto editor = open(record("ONE"));
  editor->Command8->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "To do");
}

// Each Menu line is file;caption;description;editor type. ToolsCommand(81) opens the first entry
// and 82 the second. The two entries spell the type differently, one in lower case with a trailing
// space, yet both reach the keyword editor.
constexpr char kKeywordBrain[] =
    "'Type=Brain\r\n"
    "'Name=Keyword Brain\r\n"
    "'Language=VBScript\r\n"
    "'DataFolder=kw\r\n"
    "'MenuBegin\r\n"
    "'Menu=kb.brn;Replies;Keyword replies.;keywordbrain \r\n"
    "'Menu=bad.brn;Broken;A damaged file.;KEYWORDBRAIN\r\n"
    "'MenuEnd\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  GetResponse = \"\"\r\n"
    "End Function\r\n";

TEST_F(FrmKeywordTest, TheToolsMenuOpensItWithTheEntrysCaption) {
  dir.write("kw.bvp", kKeywordBrain);
  std::filesystem::create_directory(dir / "kw");
  dir.write("kw/kb.brn", record("HELLO"));
  dir.write("kw/bad.brn", "\"HELLO\"\r\n");
  auto main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "kw.bvp").string()));
  // The keyword editor loads the damaged file, reports it and closes. It leaves no MDI child
  // behind and no entry among the project's open editors.
  main->ToolsCommand(82);  // the damaged file
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Brain file is corrupt");
  EXPECT_EQ(main->mdiArea()->findChild<QWidget*>("frmKeyword"), nullptr);
  EXPECT_TRUE(main->project().OpenEditors().empty());

  main->ToolsCommand(81);
  auto* editor = main->mdiArea()->findChild<frmKeyword*>("frmKeyword");
  ASSERT_NE(editor, nullptr);
  // The editor's title is the menu entry's caption, not the file name.
  EXPECT_EQ(editor->windowTitle(), "Replies");
  EXPECT_EQ(editor->Text[0]->text(), "HELLO");
  EXPECT_FALSE(main->project().OpenEditors().empty());
  // Deleting the last record closes its child frame without a question.
  editor->Command7->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(main->mdiArea()->findChild<QWidget*>("frmKeyword"), nullptr);
  EXPECT_TRUE(main->project().OpenEditors().empty());
  // Still only the one box from the damaged file: closing after the last record asks nothing.
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
