// The question-and-answer editor, its teach dialog and the compiler window through their real
// widgets, over real files; the brain answers from what they write.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/Files.h"
#include "base/Text.h"
#include "braineditor/forms/frmCompileVelDB.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/forms/frmQA.h"
#include "braintools/Module1.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaIndex.h"
#include "tests/braineditor/BrainEditorFixture.h"
#include "tests/support/WithoutFileAccessOverride.h"

namespace {

using braineditor::QaRow;
using testing_support::BrainEditorFixture;

// Two records in the text form: an "@" line with the answer, then a keyword line that starts with
// a blank, every line ending in CR LF. The same bytes are expected back from any save that leaves
// both records untouched.
constexpr char kQa[] =
    "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n"
    "@Berlin is the capital of Germany.\r\n CAPITAL GERMANY\r\n";

// Each test gets a fresh BrainEditorFixture: a folder that files are written into and a ui that
// records every message box in boxes and takes its replies from the queued answers. Tests queue an
// answer before any action that asks something.
class FrmQaTest : public ::testing::Test {
 protected:
  // An editor over `name` in the fixture's folder, shown.
  QPointer<braineditor::frmQA> open(const char* name) {
    // The editor is given the fixture's ui and folder, and the name passed to LoadBrainFile is a
    // file in that folder. The QPointer becomes null once the window deletes itself, which is how
    // tests see that OK closed it.
    auto* editor = new braineditor::frmQA(fixture.ui, fixture.dir.path());
    editor->LoadBrainFile(name, 3, std::nullopt);
    editor->setWindowTitle("Capitals");
    editor->show();
    // EXPECT rather than ASSERT, so the helper still returns. The waits make sure synthesized keys
    // and clicks reach an exposed, active window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    return editor;
  }
  // This reads the display role, which for a very long cell may be shorter than the stored text.
  static QString cell(const braineditor::frmQA& editor, int row, int column) {
    return editor.model()->index(row, column).data().toString();
  }
  // This only moves the current index. Enter, Delete and Add New Empty Row then act on that cell
  // or row.
  static void select(braineditor::frmQA& editor, int row, int column) {
    editor.grid->setCurrentIndex(editor.model()->index(row, column));
  }
  static void doubleClick(braineditor::frmQA& editor, int row, int column) {
    select(editor, row, column);
    // visualRect is in viewport coordinates, so both clicks are sent to the viewport and not to
    // the view itself.
    const QRect cell = editor.grid->visualRect(editor.grid->model()->index(row, column));
    // A double click is a click followed by the double-click event.
    QTest::mouseClick(editor.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(editor.grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Lets any queued reaction to the double click run, such as showing Text1, before the caller
    // checks it.
    QApplication::processEvents();
  }
  std::string reply(const char* question, const char* name) {
    // A new Brain answers from the file's path, so the reply reflects only what is on disk and
    // nothing held by the editor.
    return brain::Brain().qbrain(question, (fixture.dir / name).string()).reply;
  }

  BrainEditorFixture fixture;
};

// A missing file opens as two empty rows. The headers are checked by their exact text.
TEST_F(FrmQaTest, OpensEitherFormWithATrailingEmptyRow) {
  auto missing = open("new.brn");
  EXPECT_EQ(missing->rows(), (std::vector<QaRow>{{}, {}}));
  EXPECT_TRUE(missing->grid->isVisible());
  EXPECT_FALSE(missing->Label1->isVisible());
  EXPECT_EQ(missing->model()->headerData(0, Qt::Horizontal).toString(), "Keyword List:");
  EXPECT_EQ(missing->model()->headerData(1, Qt::Horizontal).toString(), "Vel's Response:");
  delete missing;

  // The compiled form must load into the same rows as the text form, followed by the trailing
  // empty row, and must not count as changed.
  fixture.dir.write("qa.brn", kQa);
  ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  auto compiled = open("qa.brn");
  EXPECT_TRUE(compiled->isCompiled());
  EXPECT_EQ(compiled->rows(), (std::vector<QaRow>{{"CAPITAL FRANCE", "Paris is the capital of France."},
                                                  {"CAPITAL GERMANY", "Berlin is the capital of Germany."},
                                                  {}}));
  EXPECT_FALSE(compiled->changed());
  delete compiled;
}

// Opening the box with a double click selects the whole text, so typing replaces it. Enter then
// moves the current row from 0 to 1.
TEST_F(FrmQaTest, DoubleClickTypingAndEnterStoreTheCellAndMoveDown) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  doubleClick(*editor, 0, 1);
  ASSERT_TRUE(editor->Text1->isVisible());
  EXPECT_EQ(editor->Text1->text(), "Paris is the capital of France.");
  EXPECT_EQ(editor->Text1->selectedText(), editor->Text1->text());
  EXPECT_TRUE(editor->changed());  // filling the box counts as a change
  QTest::keyClicks(editor->Text1, "Say \"Paris\"");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_EQ(cell(*editor, 0, 1), "Say \"Paris\"");
  EXPECT_EQ(editor->grid->currentIndex().row(), 1);

  // Enter on the last row stores without moving; Escape drops the box's text.
  select(*editor, 2, 0);
  // Row 2 is the trailing empty row, the last of three. Enter on the grid opens the box there, and
  // Enter in the box stores "capital spain" while the current row stays at 2.
  QTest::keyClick(editor->grid, Qt::Key_Return);
  QTest::keyClicks(editor->Text1, "capital spain");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  EXPECT_EQ(editor->grid->currentIndex().row(), 2);
  EXPECT_EQ(cell(*editor, 2, 0), "capital spain");
  // ShowEdit reopens the box on the same cell. Escape then hides it, gives focus back to the grid
  // and leaves the cell unchanged.
  editor->ShowEdit();
  QTest::keyClicks(editor->Text1, "dropped");
  QTest::keyClick(editor->Text1, Qt::Key_Escape);
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_TRUE(editor->grid->hasFocus());
  EXPECT_EQ(cell(*editor, 2, 0), "capital spain");

  // Delete removes the selected row, Add New Empty Row inserts one at the current row.
  select(*editor, 1, 0);
  // Deleting row 1 (Berlin) leaves 2 rows. Command1 at row 0 puts an empty row first, making 3.
  QTest::keyClick(editor->grid, Qt::Key_Delete);
  EXPECT_EQ(editor->rows().size(), 2u);
  select(*editor, 0, 0);
  editor->Command1->click();
  EXPECT_EQ(editor->rows().front(), QaRow{});
  EXPECT_EQ(editor->rows().size(), 3u);
  delete editor;
}

// What is typed stays typed: Tab and a click on another cell or control store it in the cell it
// was typed for, as Enter does; only Escape drops it.
TEST_F(FrmQaTest, LeavingTheBoxByTabOrAClickStoresItsText) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  // Each case names how the box is left and whether the typed text should end up in row 0's
  // answer.
  struct Case {
    const char* name;
    std::function<void(braineditor::frmQA&)> leave;
    bool stored;
  };
  const Case cases[] = {
      {"Tab", [](braineditor::frmQA& e) { QTest::keyClick(e.Text1, Qt::Key_Tab); }, true},
      {"a click on another cell",
       [](braineditor::frmQA& e) {
         const QRect other = e.grid->visualRect(e.model()->index(1, 1));
         QTest::mouseClick(e.grid->viewport(), Qt::LeftButton, {}, other.center());
       },
       true},
      {"a click on a button", [](braineditor::frmQA& e) { e.Command1->setFocus(Qt::MouseFocusReason); },
       true},
      // File > Save from the menu or its key, the box still open.
      {"a save", [](braineditor::frmQA& e) { e.SaveCurFile(); }, true},
      {"Escape", [](braineditor::frmQA& e) { QTest::keyClick(e.Text1, Qt::Key_Escape); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reopens the box on row 0's answer. The double click selects the whole text, so
    // the previous case's text is replaced and the cell holds exactly "typed before " plus the
    // case name.
    doubleClick(*editor, 0, 1);
    ASSERT_TRUE(editor->Text1->isVisible());
    const QString before = cell(*editor, 0, 1);
    QTest::keyClicks(editor->Text1, QString("typed before ") + c.name);
    c.leave(*editor);
    QApplication::processEvents();
    EXPECT_FALSE(editor->Text1->isVisible());
    EXPECT_EQ(cell(*editor, 0, 1), c.stored ? QString("typed before ") + c.name : before);
    // Row 1 keeps its answer even when the click lands on row 1's answer: the text goes to the
    // cell it was typed for.
    EXPECT_EQ(cell(*editor, 1, 1), "Berlin is the capital of Germany.");
  }
  // The file shows the state at the save. The Escape case that follows writes nothing.
  EXPECT_EQ(
      vel::readWholeFile(fixture.dir / "qa.brn"),
      "@typed before a save\r\n CAPITAL FRANCE\r\n@Berlin is the capital of Germany.\r\n CAPITAL GERMANY\r\n");
  // The queued No answers any save question asked as the editor is deleted, so the file stays as
  // just checked.
  fixture.ui.answers = {vel::MsgResult::No};
  delete editor;
}

// With 60 rows, scrolling by one keeps row 3 on screen and the box moves with it. Scrolling to 30
// takes row 3 out of view, and the box hides.
TEST_F(FrmQaTest, ScrollingTheCellAwayHidesTheBox) {
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "@Answer " + std::to_string(i) + "\r\n WORD" + std::to_string(i) + "\r\n";
  fixture.dir.write("qa.brn", text);
  auto editor = open("qa.brn");
  doubleClick(*editor, 3, 0);
  ASSERT_TRUE(editor->Text1->isVisible());
  editor->grid->verticalScrollBar()->setValue(1);
  EXPECT_TRUE(editor->Text1->isVisible());  // still in reach: it follows its cell
  // The box's position in the editor is the grid's position, plus the viewport's offset inside the
  // grid, plus the cell's rectangle in the viewport.
  EXPECT_EQ(editor->Text1->geometry().topLeft(),
            editor->grid->geometry().topLeft() + editor->grid->viewport()->geometry().topLeft() +
                editor->grid->visualRect(editor->grid->model()->index(3, 0)).topLeft());
  editor->grid->verticalScrollBar()->setValue(30);
  EXPECT_FALSE(editor->Text1->isVisible());
  // Nothing was typed, so hiding the box leaves the cell's text as it was loaded.
  EXPECT_EQ(cell(*editor, 3, 0), "WORD3");
  delete editor;
}

TEST_F(FrmQaTest, TeachingAddsOneRowPerQuestionText) {
  struct Case {
    braineditor::TeachFields fields;
    std::vector<QaRow> rows;
  };
  // Fields are three question texts, the answer, then the Auto Extract switch. Every question that
  // is not empty gives a row with its keywords in capitals and the answer trimmed. The answer "K"
  // case expects no rows, and an empty first question with a second one given yields one row.
  const Case cases[] = {
      {{"what is up", "whats up", "what's new", " Not much. ", false},
       {{"WHAT IS UP", "Not much."}, {"WHATS UP", "Not much."}, {"WHAT'S NEW", "Not much."}}},
      {{"what is up", "", "", "K", false}, {}},
      {{"", "second only", "", "Ok", false}, {{"SECOND ONLY", "Ok"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(braineditor::taughtRows(c.fields), c.rows) << c.fields.TeachQuestion;
  // With Auto Extract on, the keywords are the question with its stop words removed, then put in
  // capitals.
  EXPECT_EQ(
      braineditor::taughtRows({"what is the capital of france", "", "", "Paris.", true}).front().keywords,
      vel::toUpper(Module1::RemoveStopWords("what is the capital of france")));
  // Auto Extract drops the sentence's punctuation with its stop words.
  for (const auto& [question, keywords] : {std::pair{"What is your favourite plant?", "WHAT FAVOURITE PLANT"},
                                           std::pair{"what's your favourite plant!!", "WHAT FAVOURITE PLANT"},
                                           std::pair{"favourite, plant.", "FAVOURITE PLANT"}})
    EXPECT_EQ(vel::toUpper(braineditor::taughtRows({question, "", "", "A fern.", true}).front().keywords),
              keywords)
        << question;

  // The brain's substitutions are made in the question first, as the brain makes them in what the
  // user says, so every taught keyword is one the brain can find.
  const std::vector<braintools::PairRecord> substitutions = {
      {"WHAT'S", "WHAT IS"}, {"FAVOURITE", "FAVORITE"}, {"COLOUR", "COLOR"}, {"U", "YOU"}};
  // Trace of the first case: "What's your favourite colour?" becomes "WHAT IS YOUR FAVORITE COLOR"
  // after substitution, and extraction leaves "WHAT FAVORITE COLOR". The third case shows that
  // substitutions match whole words only, so COLOURFUL and FAVOURITES keep their spelling.
  for (const auto& [fields, keywords] :
       {std::pair{braineditor::TeachFields{"What's your favourite colour?", "", "", "Blue.", true},
                  "WHAT FAVORITE COLOR"},
        std::pair{braineditor::TeachFields{"favourite colour of u", "", "", "Blue.", false},
                  "FAVORITE COLOR OF YOU"},
        std::pair{braineditor::TeachFields{"Colourful, favourites!", "", "", "Blue.", true},
                  "COLOURFUL FAVOURITES"}}) {
    const auto rows = braineditor::taughtRows(fields, substitutions);
    ASSERT_EQ(rows.size(), 1u) << fields.TeachQuestion;
    EXPECT_EQ(rows[0].keywords, keywords) << fields.TeachQuestion;
  }

  // Through the real dialog: the rows come before the empty row, as they will be written, and
  // count as a change.
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  // whenModal runs the callback on the modal that Command5 opens, the teach dialog. Check1 starts
  // unchecked, so each question is stored in capitals as typed.
  BrainEditorFixture::whenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    auto* teach = static_cast<braineditor::frmQA2*>(dialog);
    EXPECT_FALSE(teach->Check1->isChecked());
    QTest::keyClicks(teach->Text2, "who are you");
    QTest::keyClicks(teach->Text1, "your name");
    teach->Text4->setPlainText("I am Vel.");
    // Command1 accepts the dialog. The text typed in Text2 becomes the earlier row, before the
    // text typed in Text1.
    teach->Command1->click();
  });
  editor->Command5->click();
  const std::vector<QaRow> rows = editor->rows();
  // Two loaded rows, two taught rows and the trailing empty row: 5 in all.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2], (QaRow{"WHO ARE YOU", "I am Vel."}));
  EXPECT_EQ(rows[3], (QaRow{"YOUR NAME", "I am Vel."}));
  EXPECT_EQ(rows[4], QaRow{});
  EXPECT_TRUE(editor->changed());

  // Command2 dismisses the dialog without adding anything, so the count stays at 5.
  BrainEditorFixture::whenModal([](QWidget* modal) {
    auto* teach = static_cast<braineditor::frmQA2*>(modal);
    QTest::keyClicks(teach->Text2, "ignored");
    teach->Text4->setPlainText("Ignored.");
    teach->Command2->click();
  });
  editor->Command5->click();
  EXPECT_EQ(editor->rows().size(), 5u);
  fixture.ui.answers = {vel::MsgResult::No};
  delete editor;
}

// On a text-form file, OK writes and closes without a single box. The edited keywords are written
// in capitals.
TEST_F(FrmQaTest, OkSavesTextFormsWithoutAsking) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  editor->model()->setData(editor->model()->index(1, 0), "capital germany deutschland");
  editor->Command3->click();
  QApplication::processEvents();
  EXPECT_TRUE(fixture.ui.boxes.empty());
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(vel::readWholeFile(fixture.dir / "qa.brn"),
            "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n"
            "@Berlin is the capital of Germany.\r\n CAPITAL GERMANY DEUTSCHLAND\r\n");
}

// A large file edited in a few places: every record is written in the editor's own form, the ones
// the author left alone too, whatever their line ends, letters or blanks: "@" and the trimmed
// answer, a blank and the trimmed keywords in capitals, CR LF.
TEST_F(FrmQaTest, AFiftyMegabyteFileEditedInAFewPlacesIsWrittenInTheEditorsForm) {
  // records holds each record as the file presents it, and written holds the same record as the
  // editor should write it. Both are built from the same index i.
  std::vector<std::string> records, written;
  std::size_t size = 0;
  const struct {
    const char* read;
    const char* written;
  } shapes[] = {
      {"@Say \"hello\" to %d.\r\n HELLO %d\r\n", "@Say \"hello\" to %d.\r\n HELLO %d\r\n"},
      {"@  Padded answer %d  \r\n  lower case keys %d  \r\n", "@Padded answer %d\r\n LOWER CASE KEYS %d\r\n"},
      {"@Line feeds only %d\n WORD%d\n", "@Line feeds only %d\r\n WORD%d\r\n"},
      {"@Caf\xE9 cr\xE8me %d, \xABquoted\xBB\r\n CAF\xC9  TWO  BLANKS %d\r\n",
       "@Caf\xE9 cr\xE8me %d, \xABquoted\xBB\r\n CAF\xC9  TWO  BLANKS %d\r\n"},
      {"@Lone carriage returns %d\r word%d\r", "@Lone carriage returns %d\r\n WORD%d\r\n"},
  };
  // 160 bytes fit the longest shape with two ints filled in.
  char line[160];
  // Records are added until the file reaches 50 << 20 = 52,428,800 bytes. The five shapes repeat
  // by i % 5.
  for (int i = 0; size < (std::size_t{50} << 20); ++i) {
    const auto& shape = shapes[i % std::size(shapes)];
    std::snprintf(line, sizeof line, shape.read, i, i);
    records.emplace_back(line);
    size += records.back().size();
    std::snprintf(line, sizeof line, shape.written, i, i);
    written.emplace_back(line);
  }
  std::string text;
  text.reserve(size);
  for (const std::string& record : records) text += record;
  fixture.dir.write("big.brn", text);

  auto editor = open("big.brn");
  EXPECT_TRUE(fixture.ui.boxes.empty());
  // No box during loading, and one row per record plus the trailing empty row.
  ASSERT_EQ(editor->rows().size(), records.size() + 1);
  // Through the box: an answer, a keyword list far down; a row removed; a question taught.
  doubleClick(*editor, 7, 1);
  editor->Text1->setText("A new answer.");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  // The row is scrolled into view first, because the double click aims at its on-screen rectangle.
  const int far = static_cast<int>(records.size()) - 3;
  editor->grid->scrollTo(editor->model()->index(far, 0));
  doubleClick(*editor, far, 0);
  editor->Text1->setText("new keys");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  // Row 100 is removed after the edits at rows 7 and far, so those rows keep their indices in the
  // expected text.
  select(*editor, 100, 0);
  editor->DeleteCur();
  BrainEditorFixture::whenModal([](QWidget* modal) {
    auto* teach = static_cast<braineditor::frmQA2*>(modal);
    QTest::keyClicks(teach->Text2, "taught question");
    teach->Text4->setPlainText("Taught.");
    teach->Command1->click();
  });
  editor->Command5->click();
  // OK on this text-form file saves without asking and closes the window.
  editor->Command3->click();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());

  // A record's answer (after the "@") and keyword line.
  const auto linesOf = [](const std::string& record) {
    const std::size_t end = record.find_first_of("\r\n");
    const std::size_t next = end + (record.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return std::pair{record.substr(1, end - 1),
                     record.substr(next, record.find_first_of("\r\n", next) - next)};
  };
  std::string expected;
  expected.reserve(size);
  // The expected file follows record order, leaves out record 100, and takes every untouched
  // record in its written form.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto [answer, keywords] = linesOf(records[i]);
    // An edited record as the editor writes it: trimmed, the keywords in capitals, CR LF.
    if (i == 7) {
      expected += "@A new answer.\r\n " + vel::toUpper(vel::trim(keywords)) + "\r\n";
    } else if (static_cast<int>(i) == far) {
      // Only the keywords were edited here, yet the answer is written trimmed as well.
      expected += "@" + vel::trim(answer) + "\r\n NEW KEYS\r\n";
    } else if (i != 100) {
      expected += written[i];
    }
  }
  // The taught row is written last, after every row from the file.
  expected += "@Taught.\r\n TAUGHT QUESTION\r\n";
  const std::string saved = vel::readWholeFile(fixture.dir / "big.brn");
  EXPECT_EQ(saved.size(), expected.size());
  // The 50 MB strings are compared with == and only the first differing offset is reported, so a
  // failure does not print both files.
  EXPECT_TRUE(saved == expected)
      << "first difference at byte "
      << std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end()).first - saved.begin();
}

// A compiled file is written back in text form by every save, also one the author only looked
// at: OK asks the recompile question (Yes compiles it again, No leaves it in text form), and the
// project's save writes it without asking. A changed one is asked about the same way.
TEST_F(FrmQaTest, ACompiledFileIsWrittenBackInTextForm) {
  // Each case saves a freshly compiled, unchanged file in its own way and checks whether a
  // compiled index is there afterwards.
  const struct {
    const char* name;
    std::function<void(braineditor::frmQA&)> save;
    std::deque<vel::MsgResult> answers;
    bool compiledAfter;
  } cases[] = {
      {"OK, recompiled", [](braineditor::frmQA& e) { e.Command3->click(); }, {vel::MsgResult::Yes}, true},
      {"OK, left in text form",
       [](braineditor::frmQA& e) { e.Command3->click(); },
       {vel::MsgResult::No},
       false},
      {"the project's save", [](braineditor::frmQA& e) { e.SaveCurFile(); }, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.dir.write("qa.brn", kQa);
    ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
    // Boxes from the previous case are cleared, so index 0 is this case's first question.
    fixture.ui.boxes.clear();
    fixture.ui.answers = c.answers;
    auto editor = open("qa.brn");
    ASSERT_TRUE(editor->isCompiled());
    c.save(*editor);
    QApplication::processEvents();
    // The question first (a compilation then says it is complete); the project's save asks nothing.
    ASSERT_EQ(fixture.ui.boxes.empty(), c.answers.empty());
    if (!c.answers.empty())
      EXPECT_NE(fixture.ui.boxes[0].text.find("recompile this database"), std::string::npos)
          << fixture.ui.boxes[0].text;
    EXPECT_EQ(brain::readQaIndex(fixture.dir / "qa.brn").has_value(), c.compiledAfter);
    // The text form written back equals kQa byte for byte.
    if (!c.compiledAfter) EXPECT_EQ(vel::readWholeFile(fixture.dir / "qa.brn"), kQa);
    // After OK the window is already gone. After the project's save it is still open and is closed
    // here.
    if (editor) editor->close();
    QApplication::processEvents();
  }

  fixture.dir.write("qa.brn", kQa);
  ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  fixture.ui.boxes.clear();
  auto changed = open("qa.brn");
  // The changed compiled file gets a single question, one that names what No does, and No writes
  // the edit in text form.
  changed->model()->setData(changed->model()->index(0, 1), "Paris, on the Seine.");
  fixture.ui.answers = {vel::MsgResult::No};
  changed->Command3->click();
  QApplication::processEvents();
  EXPECT_TRUE(changed.isNull());
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_NE(fixture.ui.boxes[0].text.find("No saves your changes uncompiled"), std::string::npos)
      << fixture.ui.boxes[0].text;
  EXPECT_EQ(
      vel::readWholeFile(fixture.dir / "qa.brn"),
      "@Paris, on the Seine.\r\n CAPITAL FRANCE\r\n@Berlin is the capital of Germany.\r\n CAPITAL GERMANY\r\n");
}

// However loading ends, the pointer is the normal one again; a cell is never handed to the view
// longer than a screen can show.
TEST_F(FrmQaTest, LoadingRestoresThePointerAndTheViewGetsAScreenfulOfACell) {
  // "../outside.brn" lies outside the folder, and "qa.brn" has not been written yet. Loading may
  // throw either way, and the override cursor must be gone in both cases.
  for (const char* name : {"../outside.brn", "qa.brn"}) {
    SCOPED_TRACE(name);
    QPointer<braineditor::frmQA> editor = new braineditor::frmQA(fixture.ui, fixture.dir.path());
    try {
      editor->LoadBrainFile(name, 3, std::nullopt);
    } catch (const vel::VelError&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    delete editor;
  }
  // The answer is one character under kQaAnswerLineLimit. The display role stays within 1000
  // characters, the edit role holds all of it, and OK writes it back in full.
  const std::string answer(brain::kQaAnswerLineLimit - 1, 'a');
  fixture.dir.write("qa.brn", "@" + answer + "\r\n LONG\r\n");
  auto editor = open("qa.brn");
  EXPECT_LE(editor->model()->index(0, 1).data(Qt::DisplayRole).toString().size(), 1000);
  EXPECT_EQ(editor->model()->index(0, 1).data(Qt::EditRole).toString().toStdString(), answer);
  editor->Command3->click();
  EXPECT_EQ(vel::readWholeFile(fixture.dir / "qa.brn"), "@" + answer + "\r\n LONG\r\n");
}

TEST_F(FrmQaTest, AFailedSaveKeepsTheWindowAndItsChanges) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  doubleClick(*editor, 0, 0);
  QTest::keyClicks(editor->Text1, "NEW KEYS");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  // A folder now stands where the file was: nothing can be written there.
  std::filesystem::remove(fixture.dir / "qa.brn");
  std::filesystem::create_directory(fixture.dir / "qa.brn");
  editor->Command3->click();
  QApplication::processEvents();
  ASSERT_FALSE(editor.isNull());
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_NE(fixture.ui.boxes[0].text.find("could not be saved"), std::string::npos);
  EXPECT_TRUE(editor->changed());
  EXPECT_EQ(cell(*editor, 0, 0), "NEW KEYS");

  // Closing asks about the changes; No lets it go.
  fixture.ui.answers = {vel::MsgResult::No};
  editor->close();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());
  // The question uses the "Capitals" title that open set.
  EXPECT_EQ(fixture.ui.boxes.back().text,
            "Would you like to save changes to the \"Capitals\" Question & Answer file?");
}

TEST_F(FrmQaTest, CompileThenEditThenRecompileKeepsTheAnswers) {
  fixture.dir.write("qa.brn", kQa);
  // The brain answers from the text file before anything is compiled.
  const std::string before = reply("what is the capital of germany", "qa.brn");
  ASSERT_EQ(before, "@Berlin is the capital of Germany.");

  auto editor = open("qa.brn");
  // Yes answers the question that Command6 asks, whose box has the title "Compile database". After
  // compiling, the window closes and the brain gives the same reply from the compiled file.
  fixture.ui.answers = {vel::MsgResult::Yes};
  editor->Command6->click();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(fixture.ui.boxes.at(0).title, "Compile database");
  EXPECT_TRUE(brain::readQaIndex(fixture.dir / "qa.brn").has_value());
  EXPECT_EQ(reply("what is the capital of germany", "qa.brn"), before);

  // Edit the compiled file; OK asks to recompile. No leaves it in text form, Yes compiles again.
  auto edit = [&](const char* answer, vel::MsgResult recompile) {
    auto again = open("qa.brn");
    EXPECT_TRUE(again->isCompiled());
    again->model()->setData(again->model()->index(0, 1), answer);
    fixture.ui.answers = {recompile};
    again->Command3->click();
    QApplication::processEvents();
    EXPECT_TRUE(again.isNull());
    EXPECT_TRUE(std::any_of(fixture.ui.boxes.begin(), fixture.ui.boxes.end(), [](const auto& box) {
      return box.text.find("recompile this database") != std::string::npos;
    }));
    EXPECT_EQ(brain::readQaIndex(fixture.dir / "qa.brn").has_value(), recompile == vel::MsgResult::Yes);
    EXPECT_EQ(reply("capital of france", "qa.brn"), std::string("@") + answer);
    EXPECT_EQ(reply("what is the capital of germany", "qa.brn"), before);
  };
  edit("Paris, on the Seine.", vel::MsgResult::No);
  // The file is recompiled here so that the second edit also starts from the compiled form.
  ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  edit("Paris, of course.", vel::MsgResult::Yes);
}

TEST_F(FrmQaTest, CancelAsksOnlyWhileTheCompilationCanStillBeUndone) {
  struct Case {
    const char* name;
    int cancelAt;  // the overall progress at which Cancel is pressed; -1 for never
    bool closes;   // the window is closed then rather than its Cancel clicked
    vel::MsgResult answer;
    brain::QaCompileResult result;
    std::vector<std::string> boxes;
  };
  const std::string question =
      "If you cancel now, the database will be saved in ASCII mode instead. Are you sure you want to cancel?";
  const Case cases[] = {
      {"early, Yes", 1, false, vel::MsgResult::Yes, brain::QaCompileResult::Cancelled, {question}},
      {"closed early, Yes", 1, true, vel::MsgResult::Yes, brain::QaCompileResult::Cancelled, {question}},
      {"before saving, Yes", 9, false, vel::MsgResult::Yes, brain::QaCompileResult::Cancelled, {question}},
      {"before saving, No",
       9,
       false,
       vel::MsgResult::No,
       brain::QaCompileResult::Compiled,
       {question, "Compilation complete"}},
      // The compiled file is written: Cancel is off, and closing the window offers nothing that
      // could no longer be done.
      {"closed once written",
       10,
       true,
       vel::MsgResult::Yes,
       brain::QaCompileResult::Compiled,
       {"Compilation complete"}},
      {"never", -1, false, vel::MsgResult::Yes, brain::QaCompileResult::Compiled, {"Compilation complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.dir.write("qa.brn", kQa);
    fixture.ui.boxes.clear();
    // An answer is queued only where the question is expected.
    fixture.ui.answers.clear();
    // An answer is queued only where the question is expected, so an unexpected question finds no
    // answer waiting.
    if (std::find(c.boxes.begin(), c.boxes.end(), question) != c.boxes.end()) fixture.ui.answers = {c.answer};
    braineditor::frmCompileVelDB compiler(fixture.ui);
    EXPECT_EQ(compiler.windowTitle(), "Compile Vel Q&A Database");
    // The slot fires on each step of the overall bar while CompileDB is running. At cancelAt it
    // either closes the window or clicks Cancel (Command1).
    QObject::connect(compiler.ProgressBar2, &QProgressBar::valueChanged, &compiler, [&](int value) {
      if (value != c.cancelAt) return;
      if (c.closes) {
        EXPECT_TRUE(compiler.isVisible());
        compiler.close();
      } else {
        EXPECT_TRUE(compiler.Command1->isEnabled());
        compiler.Command1->click();
      }
    });
    // Cancelled leaves no index and the original bytes. Compiled leaves an index, ProgressBar2 at
    // 10 and ProgressBar1 at 100. In every case the window is hidden once CompileDB returns.
    EXPECT_EQ(compiler.CompileDB(fixture.dir / "qa.brn"), c.result);
    std::vector<std::string> shown;
    for (const auto& box : fixture.ui.boxes) shown.push_back(box.text);
    EXPECT_EQ(shown, c.boxes);
    EXPECT_EQ(brain::readQaIndex(fixture.dir / "qa.brn").has_value(),
              c.result == brain::QaCompileResult::Compiled);
    if (c.result == brain::QaCompileResult::Cancelled) {
      EXPECT_EQ(vel::readWholeFile(fixture.dir / "qa.brn"), kQa);
    }
    EXPECT_FALSE(compiler.isVisible());
    if (c.result == brain::QaCompileResult::Compiled) {
      EXPECT_EQ(compiler.ProgressBar2->value(), 10);
      EXPECT_EQ(compiler.ProgressBar1->value(), 100);
    }
  }
}

// A project whose Tools menu opens two question-and-answer files.
constexpr char kQaBrain[] =
    "'Type=Brain\r\n"
    "'Name=Answers\r\n"
    "'Language=VBScript\r\n"
    "'DataFolder=answers\r\n"
    "'MenuBegin\r\n"
    "'Menu=qa.brn;Capitals;What Vel answers.;QABRAIN\r\n"
    "'Menu=broken.brn;Broken;A damaged file.;QABRAIN\r\n"
    "'MenuEnd\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  GetResponse = \"\"\r\n"
    "End Function\r\n";

TEST_F(FrmQaTest, TheCompilerIsAFramedWindowOfItsOwnModalToTheEditorAndCentredOnIt) {
  fixture.dir.write("answers.bvp", kQaBrain);
  std::filesystem::create_directory(fixture.dir / "answers");
  fixture.dir.write("answers/qa.brn", kQa);
  // Loading the project and running ToolsCommand(81) opens qa.brn from the project's menu in an
  // MDI editor named "frmQA".
  auto main = fixture.openMain();
  main->resize(900, 700);
  main->show();
  ASSERT_TRUE(main->LoadProject((fixture.dir / "answers.bvp").string()));
  main->ToolsCommand(81);
  auto* editor = dynamic_cast<braineditor::frmQA*>(main->mdiArea()->findChild<QWidget*>("frmQA"));
  ASSERT_NE(editor, nullptr);

  // What the compiler window is while it works, seen when it reports its last step.
  bool seen = false;
  QTimer watch;
  // The zero-interval timer fires whenever the event loop is idle, including the loop that runs
  // while the compiler is modal. seen makes sure the window is checked only once.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* compiler = editor->findChild<braineditor::frmCompileVelDB*>();
    if (!compiler || !compiler->isVisible() || seen) return;
    seen = true;
    EXPECT_TRUE(compiler->isWindow());
    EXPECT_FALSE(compiler->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(compiler->windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(compiler->windowModality(), Qt::WindowModal);
    EXPECT_EQ(QApplication::activeModalWidget(), compiler);
    const QPoint centre = editor->mapToGlobal(editor->rect().center());
    // Within the few pixels a window frame may shift it by.
    EXPECT_LE((compiler->geometry().center() - centre).manhattanLength(), 6);
  });
  watch.start(0);
  // Yes answers the question asked when Command6 is clicked. The compile then ends with an Ok-only
  // "Compilation complete" box.
  fixture.ui.answers = {vel::MsgResult::Yes};
  editor->Command6->click();
  watch.stop();
  EXPECT_TRUE(seen);
  ASSERT_FALSE(fixture.ui.boxes.empty());
  EXPECT_EQ(fixture.ui.boxes.back().text, "Compilation complete");
  EXPECT_EQ(fixture.ui.boxes.back().buttons, vel::MsgButtons::Ok);
  EXPECT_TRUE(brain::readQaIndex(fixture.dir / "answers" / "qa.brn").has_value());
}

TEST_F(FrmQaTest, AFileItCannotReadIsNamedAndNeverWrittenOver) {
  fixture.dir.write("qa.brn", kQa);
  ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  const std::string compiled = vel::readWholeFile(fixture.dir / "qa.brn");
  std::string badFlag = compiled;
  badFlag[4 + 5] = 7;  // the first node's word flag
  struct Case {
    const char* name;
    std::string bytes;
    std::string why;
    bool unreadable = false;
  };
  const Case cases[] = {
      {"truncated compiled file", compiled.substr(0, compiled.size() - 20), "damaged compiled"},
      {"damaged compiled file", badFlag, "word flag"},
      {"UTF-16 text", std::string("\xFF\xFE@\0H\0i\0\r\0\n\0 \0H\0I\0\r\0\n\0", 22), "UTF-16"},
      // The system's own words, in the locale the test runs under.
      {"no read permission", kQa, std::strerror(EACCES), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = fixture.dir.write("broken.brn", c.bytes);
    fixture.ui.boxes.clear();
    QPointer<braineditor::frmQA> editor = new braineditor::frmQA(fixture.ui, fixture.dir.path());
    if (c.unreadable) {
      ::chmod(file.c_str(), 0);
      testing_support::WithoutFileAccessOverride asUser;
      // When running as root, the file stays readable unless the override can be dropped. In that
      // case only this row is skipped and the permission is restored first.
      if (::geteuid() == 0 && !asUser.active()) {
        // Only this row is skipped: the file stays readable to root while it keeps its override.
        std::fprintf(stderr, "skipped \"%s\": root's file access override could not be dropped\n", c.name);
        ::chmod(file.c_str(), 0644);
        delete editor;
        continue;
      }
      editor->LoadBrainFile("broken.brn", 3, std::nullopt);
    } else {
      editor->LoadBrainFile("broken.brn", 3, std::nullopt);
    }
    ::chmod(file.c_str(), 0644);
    ASSERT_FALSE(editor.isNull());
    // The editor closes itself, shows exactly one "Error opening file" box naming the path and the
    // reason, and is deleted once deferred deletions run. The file's bytes are left untouched.
    EXPECT_TRUE(editor->closedItself());
    ASSERT_EQ(fixture.ui.boxes.size(), 1u);
    EXPECT_EQ(fixture.ui.boxes[0].title, "Error opening file");
    EXPECT_NE(fixture.ui.boxes[0].text.find(file.string()), std::string::npos) << fixture.ui.boxes[0].text;
    EXPECT_NE(fixture.ui.boxes[0].text.find(c.why), std::string::npos) << fixture.ui.boxes[0].text;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(vel::readWholeFile(file), c.bytes);
  }

  // Inside the shell no window opens, and saving the project writes nothing over the file.
  fixture.dir.write("answers.bvp", kQaBrain);
  std::filesystem::create_directory(fixture.dir / "answers");
  fixture.dir.write("answers/broken.brn", badFlag);
  auto main = fixture.openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((fixture.dir / "answers.bvp").string()));
  fixture.ui.boxes.clear();
  // Inside the shell, 82 opens the damaged broken.brn. No editor appears and none is registered,
  // one box names the file, and SaveProject leaves its bytes as they were.
  main->ToolsCommand(82);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main->mdiArea()->findChild<QWidget*>("frmQA"), nullptr);
  EXPECT_TRUE(main->project().OpenEditors().empty());
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_NE(fixture.ui.boxes[0].text.find("broken.brn"), std::string::npos);
  main->SaveProject(false);
  EXPECT_EQ(vel::readWholeFile(fixture.dir / "answers" / "broken.brn"), badFlag);
}

}  // namespace
