// The brain editor's main window through its real widgets: a project's Tools menu, the script
// editor with its colouring, questions and counts, and the window's remembered place.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <QLabel>
#include <QTableWidget>
#include "braineditor/forms/VbsHighlighter.h"
#include "braineditor/forms/frmEditGrid.h"
#include "braineditor/forms/frmLoad.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/forms/frmSentList.h"
#include "braineditor/forms/frmTest.h"
#include "braineditor/logic/MainPlacement.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaIndex.h"
#include "tests/braineditor/BrainEditorFixture.h"
#include "tests/support/WhenModal.h"
#include "ui_frmLoad.h"

namespace {

using namespace braineditor;

class FrmMainTest : public testing::Test, public testing_support::BrainEditorFixture {
 protected:
  frmMain& openProject() {
    main = openMain();
    main->show();
    EXPECT_TRUE(main->LoadProject((dir / "small.bvp").string()));
    return *main;
  }
  std::unique_ptr<frmMain> main;
};

// The colour the document shows at a line and column.
QColor colourAt(QPlainTextEdit& editor, int line, int column) {
  const QTextBlock block = editor.document()->findBlockByNumber(line);
  for (const QTextLayout::FormatRange& range : block.layout()->formats())
    if (column >= range.start && column < range.start + range.length)
      return range.format.foreground().color();
  return QColor();
}

TEST_F(FrmMainTest, AProjectBringsItsToolsMenuAndTheScriptEditor) {
  frmMain& window = openProject();
  const QList<QAction*> bar = window.menuBar()->actions();
  ASSERT_GE(bar.size(), 4);
  EXPECT_EQ(bar[0]->text(), "&File");
  EXPECT_EQ(bar[1]->text(), "&Edit");
  EXPECT_EQ(bar[2]->text(), "Tools");
  QStringList tools;
  for (QAction* item : window.toolsMenu()->actions()) tools << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(tools, (QStringList{"Run/Test Script", "Edit Script", "-", "Notes && Tips", "Odd"}));
  ASSERT_NE(window.script(), nullptr);
  EXPECT_TRUE(window.searchMenu()->menuAction()->isVisible());
  EXPECT_TRUE(window.script()->CodeMax1->toPlainText().startsWith("'Type=Brain\n"));
  EXPECT_FALSE(window.script()->modified());
  EXPECT_FALSE(window.action("mnuUndo")->isEnabled());  // nothing to undo yet
}

TEST_F(FrmMainTest, AnEntryOfNoKnownTypeSaysSoAndOpensNothing) {
  frmMain& window = openProject();
  window.ToolsCommand(82);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "No known editor exists for this file. Please check the script file for errors.");
  EXPECT_EQ(ui.boxes[0].title, "Error opening file");
  EXPECT_EQ(ui.boxes[0].icon, vel::MsgIcon::Critical);
  EXPECT_TRUE(window.project().OpenEditors().empty());
}

TEST_F(FrmMainTest, TheReadmeDoesNothingBeforeAProjectIsOpen) {
  main = openMain();
  main->action("mnuReadme")->trigger();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
  // The toolbar's Find does nothing while the script editor is closed.
  main->action("Find")->trigger();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FrmMainTest, TheScriptIsColouredOnTheDocument) {
  frmMain& window = openProject();
  QPlainTextEdit& editor = *window.script()->CodeMax1;
  editor.setPlainText("IF x Then s = \"it's\" ' done\nrem no comment\nend if\nx = vbcrlf");
  using braineditor::VbsKind;
  const QColor keyword = VbsHighlighter::colourOf(VbsKind::Keyword);
  EXPECT_EQ(colourAt(editor, 0, 0), keyword);
  EXPECT_EQ(colourAt(editor, 0, 5), keyword);
  EXPECT_EQ(colourAt(editor, 0, 16),
            VbsHighlighter::colourOf(VbsKind::String));  // the apostrophe in the string
  EXPECT_EQ(colourAt(editor, 0, 22), VbsHighlighter::colourOf(VbsKind::Comment));
  EXPECT_FALSE(colourAt(editor, 1, 0).isValid());
  EXPECT_EQ(colourAt(editor, 2, 4), keyword);
  EXPECT_EQ(colourAt(editor, 3, 6), VbsHighlighter::colourOf(VbsKind::Constant));
  // A keystroke colours its line again.
  editor.moveCursor(QTextCursor::End);
  QTest::keyClick(&editor, Qt::Key_Return);
  QTest::keyClicks(&editor, "Dim");
  EXPECT_EQ(colourAt(editor, 4, 0), keyword);
}

TEST_F(FrmMainTest, ClosingTheScriptEditorAsksOnlyAboutChanges) {
  frmMain& window = openProject();
  EXPECT_TRUE(window.closeScriptEditor());
  EXPECT_TRUE(ui.boxes.empty());
  struct Case {
    vel::MsgResult answer;
    bool closes;
    bool saved;
  };
  for (const Case& c : {Case{vel::MsgResult::Cancel, false, false}, Case{vel::MsgResult::No, true, false},
                        Case{vel::MsgResult::Yes, true, true}}) {
    window.mnuEditScriptClick();
    frmScript* editor = window.script();
    editor->CodeMax1->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->CodeMax1, "' more");
    ui.boxes.clear();
    ui.answers.push_back(c.answer);
    EXPECT_EQ(window.closeScriptEditor(), c.closes);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Would you like to save changes to the VBScript?");
    EXPECT_EQ(dir.read("small.bvp").ends_with("' more\r\n") || dir.read("small.bvp").ends_with("' more"),
              c.saved);
    if (!c.closes) {
      EXPECT_TRUE(editor->modified());
      EXPECT_TRUE(editor->CodeMax1->toPlainText().endsWith("' more"));
      editor->CodeMax1->document()->setModified(false);
      EXPECT_TRUE(window.closeScriptEditor());
    }
    dir.write("small.bvp", testing_support::kSmallBrain);
  }
}

TEST_F(FrmMainTest, TheScriptIsSavedWithItsNoBreakSpaces) {
  dir.write("small.bvp", std::string(testing_support::kSmallBrain) + "' 10\xA0km\r\n");
  frmMain& window = openProject();
  window.mnuEditScriptClick();
  frmScript* editor = window.script();
  editor->CodeMax1->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor->CodeMax1, "' more");
  ui.answers.push_back(vel::MsgResult::Yes);
  EXPECT_TRUE(window.closeScriptEditor());
  EXPECT_EQ(dir.read("small.bvp"), std::string(testing_support::kSmallBrain) + "' 10\xA0km\r\n' more");
}

TEST_F(FrmMainTest, TheCountsOfTheSearchMenu) {
  frmMain& window = openProject();
  window.script()->CodeMax1->setPlainText("a  b\nc");
  for (const char* name : {"word", "charcount", "linecount", "countall"}) window.action(name)->trigger();
  ASSERT_EQ(ui.boxes.size(), 4u);
  EXPECT_EQ(ui.boxes[0].text, "Words: 3");
  EXPECT_EQ(ui.boxes[1].text, "Characters: 7");
  EXPECT_EQ(ui.boxes[2].text, "Lines: 2");
  EXPECT_EQ(ui.boxes[3].text, "Words: 3\nCharacters:7\nLines: 2");
  EXPECT_EQ(ui.boxes[3].title, "Count All");
  EXPECT_EQ(ui.boxes[3].icon, vel::MsgIcon::Information);
}

TEST_F(FrmMainTest, FindAndReplaceInTheScript) {
  frmMain& window = openProject();
  frmScript& editor = *window.script();
  editor.CodeMax1->setPlainText("one two one\nONE");
  editor.findText = "one";
  editor.ExecuteCmd(kCmdFindNext);
  EXPECT_EQ(editor.CodeMax1->textCursor().selectionStart(), 0);
  editor.ExecuteCmd(kCmdFindNext);
  EXPECT_EQ(editor.CodeMax1->textCursor().selectionStart(), 8);
  editor.ExecuteCmd(kCmdFindPrevious);
  EXPECT_EQ(editor.CodeMax1->textCursor().selectionStart(), 0);
  // Replace All through the dialog, as one step that Undo takes back.
  whenModal([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("txtFind")->setText("one");
    dialog->findChild<QLineEdit*>("txtReplace")->setText("1");
    dialog->findChild<QPushButton*>("cmdReplaceAll")->click();
    dialog->close();
  });
  editor.ExecuteCmd(kCmdReplace);
  EXPECT_EQ(editor.CodeMax1->toPlainText(), "1 two 1\n1");
  EXPECT_EQ(ui.boxes.back().text, "3 replaced.");
  window.action("mnuUndo")->setEnabled(true);
  window.action("mnuUndo")->trigger();
  EXPECT_EQ(editor.CodeMax1->toPlainText(), "one two one\nONE");
  // Go to line counts from 0.
  editor.ExecuteCmd(kCmdGotoLine, 1);
  EXPECT_EQ(editor.CodeMax1->textCursor().blockNumber(), 1);
}

TEST_F(FrmMainTest, UndoAndRedoFollowTheScriptEditorsFocus) {
  frmMain& window = openProject();
  QPlainTextEdit& script = *window.script()->CodeMax1;
  script.moveCursor(QTextCursor::End);
  QTest::keyClicks(&script, "' more");
  script.undo();
  window.mnuRunClick();
  EXPECT_FALSE(window.action("mnuUndo")->isEnabled());
  EXPECT_FALSE(window.action("mnuRedo")->isEnabled());
  window.mnuEditScriptClick();
  EXPECT_FALSE(window.action("mnuUndo")->isEnabled());  // undone already
  EXPECT_TRUE(window.action("mnuRedo")->isEnabled());
}

TEST_F(FrmMainTest, ThePlaceIsRememberedUnlessMinimised) {
  main = openMain();
  // The first start: a useful size, centred on the screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(main->geometry().center(), screen.center());
  EXPECT_GE(main->width(), std::min(1000, screen.width() * 9 / 10));
  EXPECT_GE(main->height(), std::min(700, screen.height() * 9 / 10));
  main->show();
  main->setGeometry(150, 100, 700, 500);
  ASSERT_TRUE(main->close());
  const win::RegistryStore store(dir / "registry.reg");
  const braineditor::MainPlacement place = braineditor::readMainPlacement(store);
  EXPECT_EQ(place, (braineditor::MainPlacement{2250, 1500, 10500, 7500}));
  // A minimised window leaves the stored place alone.
  main = openMain();
  EXPECT_EQ(main->geometry(), QRect(150, 100, 700, 500));
  main->showMinimized();
  main->setGeometry(10, 10, 500, 400);
  ASSERT_TRUE(main->close());
  EXPECT_EQ(braineditor::readMainPlacement(store), place);
}

}  // namespace

namespace {

// A project whose Tools menu opens a question-and-answer file and a substitution file.
constexpr char kDataBrain[] =
    "'Type=Brain\r\n"
    "'Name=Data Brain\r\n"
    "'Language=VBScript\r\n"
    "'DataFolder=data\r\n"
    "'MenuBegin\r\n"
    "'Menu=qa.brn;Questions;What Vel answers.;QABRAIN\r\n"
    "'Menu=subst.brn;Substitutions;Words replaced.;SUBSTITUTION\r\n"
    "'Menu=notes.brn;Notes;Sentences.;SENTENCELIST\r\n"
    "'MenuEnd\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  GetResponse = \"\"\r\n"
    "End Function\r\n";

class FrmMainEditorsTest : public testing::Test, public testing_support::BrainEditorFixture {};

TEST_F(FrmMainEditorsTest, TheToolsMenuOpensEditsAndSavesDataFiles) {
  dir.write("data.bvp", kDataBrain);
  std::filesystem::create_directory(dir / "data");
  dir.write("data/qa.brn", "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n");
  dir.write("data/subst.brn", "\"U\",\"you\"\r\n");
  auto main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "data.bvp").string()));

  main->ToolsCommand(82);
  auto* grid = dynamic_cast<frmEditGrid*>(main->mdiArea()->findChild<QWidget*>("frmEditGrid"));
  ASSERT_NE(grid, nullptr);
  grid->grid->setCurrentCell(1, 0);
  grid->grid->setItem(1, 0, new QTableWidgetItem("R"));
  grid->grid->setItem(1, 1, new QTableWidgetItem("are"));
  grid->Command3->click();
  QApplication::processEvents();
  EXPECT_EQ(dir.read("data/subst.brn"), "\"U\",\"you\"\r\n\"R\",\"are\"\r\n");

  main->ToolsCommand(81);
  auto* qa = dynamic_cast<frmQA*>(main->mdiArea()->findChild<QWidget*>("frmQA"));
  ASSERT_NE(qa, nullptr);
  EXPECT_EQ(qa->lblDescription()->text(), "What Vel answers.");
  qa->model()->setData(qa->model()->index(1, 0), "capital germany");
  qa->model()->setData(qa->model()->index(1, 1), "Berlin is the capital of Germany.");
  ui.answers = {vel::MsgResult::Yes};
  qa->Command6->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(main->mdiArea()->findChild<QWidget*>("frmQA"), nullptr);
  EXPECT_TRUE(main->project().OpenEditors().empty());
  EXPECT_TRUE(brain::readQaIndex(dir / "data" / "qa.brn").has_value());
  const brain::Brain brain;
  EXPECT_EQ(brain.qbrain("what is the capital of germany", (dir / "data" / "qa.brn").string()).reply,
            "@Berlin is the capital of Germany.");
  EXPECT_EQ(brain.qbrain("what is the capital of france", (dir / "data" / "qa.brn").string()).reply,
            "@Paris is the capital of France.");
}

// Opens the data brain with its question-and-answer file and a substitution grid of `pairs`.
std::unique_ptr<frmMain> openDataBrain(testing_support::BrainEditorFixture& fixture,
                                       const std::string& pairs) {
  fixture.dir.write("data.bvp", kDataBrain);
  std::filesystem::create_directories(fixture.dir / "data");
  fixture.dir.write("data/qa.brn", "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n");
  fixture.dir.write("data/subst.brn", pairs);
  fixture.dir.write("data/notes.brn", "A note\r\n");
  auto main = fixture.openMain();
  main->show();
  EXPECT_TRUE(main->LoadProject((fixture.dir / "data.bvp").string()));
  return main;
}

TEST_F(FrmMainEditorsTest, EditCutCopyAndPasteWorkOnTheGridsCellsAndRows) {
  auto main = openDataBrain(*this, "\"U\",\"you\"\r\n\"R\",\"are\"\r\n");
  main->ToolsCommand(82);
  auto* window = dynamic_cast<frmEditGrid*>(main->mdiArea()->findChild<QWidget*>("frmEditGrid"));
  ASSERT_NE(window, nullptr);
  QTableWidget* grid = window->grid;
  QApplication::setActiveWindow(main.get());
  grid->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), grid);
  QClipboard* clipboard = QApplication::clipboard();

  // The current cell, by the menu and by the toolbar.
  grid->setCurrentCell(0, 1);
  main->action("mnuCopy")->trigger();
  EXPECT_EQ(clipboard->text(), "you");
  grid->setCurrentCell(1, 1);
  main->action("Paste")->trigger();
  EXPECT_EQ(grid->item(1, 1)->text(), "you");
  EXPECT_TRUE(window->parentWidget()->windowTitle().endsWith(" *"));
  grid->setCurrentCell(1, 0);
  main->action("Cut")->trigger();
  EXPECT_EQ(clipboard->text(), "R");
  EXPECT_EQ(grid->item(1, 0)->text(), "");

  // A whole row goes to the clipboard as a line with its cells tab-separated.
  grid->selectionModel()->select(grid->model()->index(0, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  main->action("mnuCopy")->trigger();
  EXPECT_EQ(clipboard->text(), "U\tyou");
  // Lines and tabs from elsewhere fill the rows and cells from the current cell on.
  clipboard->setText("A\tB\r\nC\tD\r\n");
  grid->clearSelection();
  grid->setCurrentCell(0, 0);
  main->action("mnuPaste")->trigger();
  EXPECT_EQ(main->statusPanel()->text(), "Pasted 4 cells");
  window->Command3->click();
  QApplication::processEvents();
  EXPECT_EQ(dir.read("data/subst.brn"), "\"A\",\"B\"\r\n\"C\",\"D\"\r\n");
  EXPECT_TRUE(ui.boxes.empty());
}

// An author who made a brain with the wizard finds it in the Open dialog: it starts in the folder
// new brains go to, not where the template was found.
TEST_F(FrmMainEditorsTest, TheOpenDialogStartsWhereNewBrainsGo) {
  const std::filesystem::path work = dir / "work";
  std::filesystem::create_directory(work);
  dir.write("work/garden.bvp", "'Type=Brain\r\n'Name=Garden Helper\r\n");
  auto editor = openMain([&](braineditor::BrainEditorContext& context) { context.brainFolder = work; });
  frmMain& main = *editor;
  main.show();
  QStringList listed;
  whenModal([&](QWidget* modal) {
    auto* load = dynamic_cast<frmLoad*>(modal);
    if (!load) {
      modal->close();
      return;
    }
    for (int i = 0; i < load->ui->List1->count(); ++i) listed << load->ui->List1->item(i)->text();
    load->ui->CancelButton->click();
  });
  EXPECT_EQ(main.chooseProject(), "");
  EXPECT_EQ(listed, QStringList{"garden.bvp <Garden Helper>"});
}

// The question-and-answer grid is edited through its floating edit box, not the view's own
// editors: cut and paste reach its cells all the same, and what they change is saved.
TEST_F(FrmMainEditorsTest, EditCutAndPasteChangeTheQuestionAndAnswerGrid) {
  auto main = openDataBrain(*this, "\"U\",\"you\"\r\n");
  main->ToolsCommand(81);
  auto* qa = dynamic_cast<frmQA*>(main->mdiArea()->findChild<QWidget*>("frmQA"));
  ASSERT_NE(qa, nullptr);
  QApplication::setActiveWindow(main.get());
  qa->grid->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), qa->grid);
  QClipboard* clipboard = QApplication::clipboard();

  qa->grid->setCurrentIndex(qa->model()->index(0, 0));
  main->action("mnuCopy")->trigger();
  EXPECT_EQ(clipboard->text(), "CAPITAL FRANCE");
  clipboard->setText("CAPITAL OF FRANCE");
  main->action("mnuPaste")->trigger();
  EXPECT_EQ(main->statusPanel()->text(), "Pasted 1 cell");
  EXPECT_EQ(qa->model()->index(0, 0).data().toString(), "CAPITAL OF FRANCE");
  EXPECT_TRUE(qa->parentWidget()->windowTitle().endsWith(" *"));

  qa->grid->setCurrentIndex(qa->model()->index(0, 1));
  main->action("Cut")->trigger();
  EXPECT_EQ(clipboard->text(), "Paris is the capital of France.");
  EXPECT_EQ(qa->model()->index(0, 1).data().toString(), "");
  main->action("Paste")->trigger();
  EXPECT_EQ(qa->model()->index(0, 1).data().toString(), "Paris is the capital of France.");

  ui.answers = {vel::MsgResult::No};
  qa->Command3->click();  // OK
  QApplication::processEvents();
  EXPECT_EQ(dir.read("data/qa.brn"), "@Paris is the capital of France.\r\n CAPITAL OF FRANCE\r\n");
}

TEST_F(FrmMainEditorsTest, TheWindowMenuListsTheOpenWindowsAndCascadeKeepsTheirSizes) {
  auto main = openDataBrain(*this, "\"U\",\"you\"\r\n");
  main->resize(1100, 760);
  main->ToolsCommand(82);
  QMdiSubWindow* script = nullptr;
  QMdiSubWindow* grid = nullptr;
  for (QMdiSubWindow* child : main->mdiArea()->subWindowList()) {
    if (child->widget()->objectName() == "frmScript") script = child;
    if (child->widget()->objectName() == "frmEditGrid") grid = child;
  }
  ASSERT_TRUE(script && grid);

  // Cascade stacks them with their own sizes.
  const QSize scriptSize = script->size(), gridSize = grid->size();
  main->action("mnuWindowCascade")->trigger();
  EXPECT_EQ(script->size(), scriptSize);
  EXPECT_EQ(grid->size(), gridSize);
  EXPECT_NE(script->pos(), grid->pos());

  // The open windows are listed under the arrangements; choosing one brings it to the front.
  QMenu* windows = main->menuBar()->findChild<QMenu*>("mnuWindow");
  ASSERT_NE(windows, nullptr);
  emit windows->aboutToShow();
  QStringList listed;
  QAction* toScript = nullptr;
  for (QAction* item : windows->actions()) {
    if (item->isSeparator() || item->objectName().startsWith("mnuWindow")) continue;
    listed << item->text();
    if (item->text().endsWith("VBScript")) toScript = item;
  }
  EXPECT_EQ(listed, (QStringList{"&1 VBScript", "&2 Substitutions"}));
  ASSERT_NE(toScript, nullptr);
  toScript->trigger();
  EXPECT_EQ(main->mdiArea()->activeSubWindow(), script);
}

TEST_F(FrmMainEditorsTest, TheStatusBarSaysSavedAfterOK) {
  auto main = openDataBrain(*this, "\"U\",\"you\"\r\n");
  main->ToolsCommand(82);
  auto* window = dynamic_cast<frmEditGrid*>(main->mdiArea()->findChild<QWidget*>("frmEditGrid"));
  ASSERT_NE(window, nullptr);
  window->grid->setItem(0, 1, new QTableWidgetItem("thou"));
  window->Command3->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(dir.read("data/subst.brn"), "\"U\",\"thou\"\r\n");
  EXPECT_EQ(main->statusPanel()->text(), "Saved Substitutions");
}

// The help's index: with no help file it says so under the window's caption; otherwise the help
// opens.
TEST_F(FrmMainTest, SearchHelpIndexOpensTheHelpOrSaysThereIsNone) {
  const std::filesystem::path help = dir / "BrainEditorHelp.html";
  auto editor = openMain([&](braineditor::BrainEditorContext& context) { context.helpFile = help; });
  frmMain& window = *editor;
  window.SearchHelpIndex();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "Unable to display Help Contents. There is no Help associated with this project.");
  EXPECT_EQ(ui.boxes[0].title, window.windowTitle().toStdString());
  EXPECT_TRUE(launcher.launches.empty());
  dir.write("BrainEditorHelp.html", "<html></html>");
  window.SearchHelpIndex();
  ASSERT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(launcher.launches[0], (testing_support::Launch{"open", {help.string()}, ""}));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(FrmMainTest, HelpOpensTheHelpFileOrSaysWhereItIs) {
  const std::filesystem::path help = dir / "BrainEditorHelp.html";
  auto editor = openMain([&](braineditor::BrainEditorContext& context) { context.helpFile = help; });
  frmMain& window = *editor;
  // Missing: where it belongs.
  window.action("Help")->trigger();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "The brain editor's help is missing: it belongs beside the program, at " + help.string() + ".");
  EXPECT_TRUE(launcher.launches.empty());
  // There: the desktop opens it; without a program for it, the author is told where it is.
  dir.write("BrainEditorHelp.html", "<html></html>");
  launcher.openSucceeds = false;
  window.action("mnuHelpContents")->trigger();
  ASSERT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(launcher.launches[0], (testing_support::Launch{"open", {help.string()}, ""}));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text,
            "The help cannot be shown: this desktop has no program that shows web pages. The help "
            "is the file " +
                help.string() + "; open it in a web browser or a text editor.");
  launcher.openSucceeds = true;
  window.action("mnuHelpContents")->trigger();
  EXPECT_EQ(launcher.launches.size(), 2u);
  EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(FrmMainTest, AMenuLineAddedToTheScriptShowsInTheToolsMenuOnceSaved) {
  frmMain& window = openProject();
  dir.write("small/notes.brn", "A note\r\n");
  dir.write("small/extra.brn", "First extra line\r\n");
  window.ToolsCommand(81);  // the notes, entry 1
  ASSERT_TRUE(window.project().OpenEditors().contains(1));
  // A line put in before the notes' line, saved with File > Save.
  QPlainTextEdit& editor = *window.script()->CodeMax1;
  editor.setPlainText(editor.toPlainText().replace(
      "'MenuBegin\n", "'MenuBegin\n'Menu=extra.brn;Extra Words;More of them.;SENTENCELIST\n"));
  window.action("mnuFileSave")->trigger();
  QStringList tools;
  for (QAction* item : window.toolsMenu()->actions()) tools << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(tools,
            (QStringList{"Run/Test Script", "Edit Script", "-", "Extra Words", "Notes && Tips", "Odd"}));
  // The open notes editor now stands for the notes' new entry: choosing it again replaces that
  // window instead of opening a second one on the same file.
  EXPECT_EQ(window.project().OpenEditors().entries(), std::vector<int>{2});
  auto editorsOn = [&](const QString& caption) {
    int count = 0;
    for (QMdiSubWindow* child : window.mdiArea()->subWindowList())
      if (child->widget()->windowTitle() == caption) ++count;
    return count;
  };
  for (QAction* item : window.toolsMenu()->actions())
    if (item->text() == "Notes && Tips") item->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(editorsOn("Notes & Tips"), 1);
  for (QAction* item : window.toolsMenu()->actions())
    if (item->text() == "Extra Words") item->trigger();
  EXPECT_EQ(editorsOn("Extra Words"), 1);
  EXPECT_EQ(window.project().OpenEditors().entries(), (std::vector<int>{2, 1}));
  // Closed, each takes its own number off the list, once the list filled from its file has asked.
  ui.answers = {vel::MsgResult::No};
  EXPECT_TRUE(window.closeDataEditor(2));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Would you like to save changes to the \"Notes & Tips\" Sentence List?");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.project().OpenEditors().entries(), std::vector<int>{1});
}

}  // namespace

namespace {

using braineditor::frmEditGrid;
using braineditor::frmMain;
using braineditor::frmQA;

class FrmMainEditTest : public testing::Test, public testing_support::BrainEditorFixture {
 protected:
  // The data brain open, the main window active.
  frmMain& open(const std::string& pairs, const std::string& qa = "") {
    main = openDataBrain(*this, pairs);
    if (!qa.empty()) dir.write("data/qa.brn", qa);
    QApplication::setActiveWindow(main.get());
    return *main;
  }
  template <typename Window>
  Window* window(const char* name) {
    return dynamic_cast<Window*>(main->mdiArea()->findChild<QWidget*>(name));
  }
  // A project whose sentence list has a caption longer than any title bar, that list open and active.
  void openLongCaptionedList(QMdiSubWindow*& frame, frmSentList*& notes) {
    dir.write("long.bvp", "'Type=Brain\r\n'DataFolder=long\r\n'MenuBegin\r\n'Menu=notes.brn;" +
                              std::string(150, 'N') + ";A list.;SENTENCELIST\r\n'MenuEnd\r\n");
    std::filesystem::create_directories(dir / "long");
    dir.write("long/notes.brn", "A note\r\n");
    main = openMain();
    main->show();
    ASSERT_TRUE(main->LoadProject((dir / "long.bvp").string()));
    QApplication::setActiveWindow(main.get());
    main->ToolsCommand(81);
    frame = main->mdiArea()->activeSubWindow();
    notes = window<frmSentList>("frmSentList");
    ASSERT_TRUE(frame && notes);
  }
  // Whether each of the Edit commands is enabled, menu and toolbar alike: "UuRrXxCcVv" order.
  // Types `text` key by key into whichever control has the keyboard, as a user does.
  static void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  std::string enabled() {
    emit main->menuBar()->findChild<QMenu*>("mnuEdit")->aboutToShow();
    std::string shown;
    for (const char* name :
         {"mnuUndo", "Undo", "mnuRedo", "Redo", "mnuCut", "Cut", "mnuCopy", "Copy", "mnuPaste", "Paste"})
      shown += main->action(name)->isEnabled() ? "1" : "0";
    return shown;
  }
  std::unique_ptr<frmMain> main;
};

// Undo and Redo, by the menu, the toolbar and the keys, work on the window in front: a grid has
// nothing to undo, and the script behind it is left alone.
TEST_F(FrmMainEditTest, UndoWorksOnTheWindowInFrontOnly) {
  frmMain& window = open("\"U\",\"you\"\r\n");
  QPlainTextEdit& script = *window.script()->CodeMax1;
  script.setFocus();
  QApplication::clipboard()->clear();
  EXPECT_EQ(enabled(), "0000000000");  // nothing typed or selected yet, the clipboard empty
  script.moveCursor(QTextCursor::End);
  QTest::keyClicks(&script, "' kept");
  EXPECT_EQ(enabled().substr(0, 4), "1100");

  window.ToolsCommand(82);
  auto* grid = this->window<frmEditGrid>("frmEditGrid");
  ASSERT_NE(grid, nullptr);
  grid->grid->setFocus();
  grid->grid->setCurrentCell(0, 0);
  QApplication::clipboard()->clear();
  EXPECT_EQ(enabled(), "0000111100");
  window.action("mnuUndo")->trigger();
  window.action("Undo")->trigger();
  QTest::keyClick(grid->grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(script.toPlainText().endsWith("' kept"));
  EXPECT_TRUE(window.script()->modified());
  EXPECT_EQ(grid->grid->item(0, 0)->text(), "U");

  // A sentence list's text box undoes its own typing.
  window.ToolsCommand(83);
  auto* notes = this->window<braineditor::frmSentList>("frmSentList");
  ASSERT_NE(notes, nullptr);
  notes->Text1->setFocus();
  notes->Text1->moveCursor(QTextCursor::End);
  QTest::keyClicks(notes->Text1, "More");
  EXPECT_EQ(enabled().substr(0, 4), "1100");
  window.action("mnuUndo")->trigger();
  EXPECT_EQ(notes->Text1->toPlainText(), "A note\n");
  EXPECT_EQ(enabled().substr(0, 4), "0011");
  window.action("Redo")->trigger();
  EXPECT_EQ(notes->Text1->toPlainText(), "A note\nMore");
  EXPECT_TRUE(script.toPlainText().endsWith("' kept"));

  // Back in the script, its own typing is undone.
  window.mnuEditScriptClick();
  EXPECT_EQ(enabled().substr(0, 4), "1100");
  window.action("mnuUndo")->trigger();
  EXPECT_FALSE(script.toPlainText().contains("' kept"));
  EXPECT_EQ(notes->Text1->toPlainText(), "A note\nMore");
}

// The usual keys cut, copy and paste in the grids, as the Edit menu does, which shows them.
TEST_F(FrmMainEditTest, TheUsualKeysCutCopyAndPasteInTheGrids) {
  frmMain& window = open("\"U\",\"you\"\r\n\"R\",\"are\"\r\n");
  EXPECT_EQ(window.action("mnuCut")->shortcut(), QKeySequence("Ctrl+X"));
  EXPECT_EQ(window.action("mnuCopy")->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(window.action("mnuPaste")->shortcut(), QKeySequence("Ctrl+V"));
  window.ToolsCommand(82);
  auto* editor = this->window<frmEditGrid>("frmEditGrid");
  ASSERT_NE(editor, nullptr);
  QTableWidget* grid = editor->grid;
  grid->setFocus();
  QClipboard* clipboard = QApplication::clipboard();
  const struct {
    int row, column;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* clipboard;
    const char* cell;
  } steps[] = {
      {0, 1, Qt::Key_C, Qt::ControlModifier, "you", "you"},
      {1, 1, Qt::Key_V, Qt::ControlModifier, "you", "you"},
      {1, 0, Qt::Key_X, Qt::ControlModifier, "R", ""},
      {1, 0, Qt::Key_Insert, Qt::ShiftModifier, "R", "R"},
      {0, 0, Qt::Key_Insert, Qt::ControlModifier, "U", "U"},
      {0, 1, Qt::Key_Delete, Qt::ShiftModifier, "you", ""},
  };
  for (const auto& step : steps) {
    grid->setCurrentCell(step.row, step.column);
    QTest::keyClick(grid, step.key, step.modifiers);
    EXPECT_EQ(clipboard->text(), step.clipboard) << step.row << step.column << step.key;
    EXPECT_EQ(grid->item(step.row, step.column)->text(), step.cell) << step.row << step.column << step.key;
  }
  EXPECT_EQ(grid->rowCount(), 3);  // Shift+Delete cuts the cell, it does not delete the row
  editor->Command3->click();
  QApplication::processEvents();
  EXPECT_EQ(dir.read("data/subst.brn"), "\"U\",\"\"\r\n\"R\",\"you\"\r\n");

  // The question-and-answer grid, by the same keys.
  window.ToolsCommand(81);
  auto* qa = this->window<frmQA>("frmQA");
  ASSERT_NE(qa, nullptr);
  qa->grid->setFocus();
  qa->grid->setCurrentIndex(qa->model()->index(0, 1));
  QTest::keyClick(qa->grid, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "Paris is the capital of France.");
  EXPECT_EQ(qa->model()->index(0, 1).data().toString(), "");
  QTest::keyClick(qa->grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(qa->model()->index(0, 1).data().toString(), "Paris is the capital of France.");
}

// A long answer, shown shortened in the grid, goes to the clipboard whole: cut and pasted back,
// the file is saved as it was, byte for byte.
TEST_F(FrmMainEditTest, CutAndCopyTakeALongCellsWholeText) {
  std::string answer;
  while (answer.size() < 611) answer += "Saturn has rings of ice and rock; ";
  answer.resize(611);
  answer.back() = '.';
  const std::string file = "@" + answer + "\r\n RINGS SATURN\r\n";
  frmMain& window = open("\"U\",\"you\"\r\n", file);
  window.ToolsCommand(81);
  auto* qa = this->window<frmQA>("frmQA");
  ASSERT_NE(qa, nullptr);
  qa->grid->setFocus();
  qa->grid->setCurrentIndex(qa->model()->index(0, 1));
  ASSERT_LT(qa->model()->index(0, 1).data(Qt::DisplayRole).toString().size(), 611);  // shown shortened
  window.action("mnuCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), answer);
  window.action("mnuCut")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), answer);
  window.action("mnuPaste")->trigger();
  ui.answers = {vel::MsgResult::No, vel::MsgResult::No};
  qa->Command3->click();  // OK
  QApplication::processEvents();
  EXPECT_EQ(dir.read("data/qa.brn"), file);
}

// A brain with a fixed topic list (fixed keys) and a True list (fixed values).
constexpr char kFixedBrain[] =
    "'Type=Brain\r\n"
    "'Name=Fixed Brain\r\n"
    "'DataFolder=fixed\r\n"
    "'MenuBegin\r\n"
    "'Menu=fixed.brn;Fixed Topics;Fixed keys.;TOPICSEARCHFIXED\r\n"
    "'Menu=true.brn;True Topics;Fixed values.;TOPICSEARCHTRUE\r\n"
    "'MenuEnd\r\n";

// Cutting whole rows empties only the cells the author may change: a fixed list's keys and a
// True list's "True" stay.
TEST_F(FrmMainEditTest, CuttingRowsLeavesTheFixedCells) {
  dir.write("fixed.bvp", kFixedBrain);
  std::filesystem::create_directory(dir / "fixed");
  const std::string pairs = "\"HELLO\",\"greeting\"\r\n\"BYE\",\"True\"\r\n";
  dir.write("fixed/fixed.brn", pairs);
  dir.write("fixed/true.brn", pairs);
  main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "fixed.bvp").string()));
  QApplication::setActiveWindow(main.get());
  const struct {
    int command;
    const char* file;
    const char* copied;
    const char* key;  // what the first row shows after the cut
    const char* value;
    const char* saved;  // (a row without a key is not saved)
  } cases[] = {
      {81, "fixed/fixed.brn", "HELLO\tgreeting", "HELLO", "", "\"HELLO\",\"\"\r\n\"BYE\",\"True\"\r\n"},
      {82, "fixed/true.brn", "HELLO\tTrue", "", "True", "\"BYE\",\"True\"\r\n"},
  };
  for (const auto& c : cases) {
    main->ToolsCommand(c.command);
    auto* editor = window<frmEditGrid>("frmEditGrid");
    ASSERT_NE(editor, nullptr);
    editor->grid->setFocus();
    editor->grid->setCurrentCell(0, 0);
    editor->grid->selectionModel()->select(editor->grid->model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    main->action("mnuCut")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), c.copied) << c.file;
    EXPECT_EQ(editor->grid->item(0, 0)->text(), c.key) << c.file;
    EXPECT_EQ(editor->grid->item(0, 1)->text(), c.value) << c.file;
    editor->Command3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(dir.read(c.file), c.saved);
  }
}

// Exit with data-file editors open asks the project's question whether or not anything changed;
// after No each window asks about its own unsaved changes as it closes (the script editor, the
// grid, the sentence list, whose filling counts as a change), after Yes nothing more is asked.
TEST_F(FrmMainEditTest, ExitAsksForTheProjectThenEachWindowForItself) {
  using vel::MsgResult;
  const struct {
    const char* name;
    bool change;
    std::vector<MsgResult> answers;  // the project's question first, then each window's own
    bool saved;
  } cases[] = {
      {"nothing changed, No", false, {MsgResult::No, MsgResult::No}, false},
      {"changes, No to every question",
       true,
       {MsgResult::No, MsgResult::No, MsgResult::No, MsgResult::No},
       false},
      {"changes, No, then Yes for each window",
       true,
       {MsgResult::No, MsgResult::Yes, MsgResult::Yes, MsgResult::Yes},
       true},
      {"changes, Yes", true, {MsgResult::Yes}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    frmMain& window = open("\"U\",\"you\"\r\n");
    window.ToolsCommand(83);
    auto* notes = this->window<braineditor::frmSentList>("frmSentList");
    ASSERT_NE(notes, nullptr);
    ui.answers = {MsgResult::No};
    notes->Command2->click();  // Cancel: its own question, the file held text
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Would you like to save changes to the \"Notes\" Sentence List?");
    window.ToolsCommand(82);
    window.ToolsCommand(83);
    auto* grid = this->window<frmEditGrid>("frmEditGrid");
    notes = this->window<braineditor::frmSentList>("frmSentList");
    ASSERT_TRUE(grid && notes);
    if (c.change) {
      grid->grid->setFocus();
      grid->grid->setCurrentCell(0, 1);
      QApplication::clipboard()->setText("thou");
      window.action("mnuPaste")->trigger();
      notes->Text1->appendPlainText("More");
      window.script()->CodeMax1->appendPlainText("' more");
    }
    ui.boxes.clear();
    ui.answers.assign(c.answers.begin(), c.answers.end());
    window.action("mnuFileExit")->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.answers.empty());
    ASSERT_EQ(ui.boxes.size(), c.answers.size());
    EXPECT_EQ(ui.boxes[0].text, braineditor::kSaveProjectQuestion);
    EXPECT_EQ(dir.read("data/subst.brn"), c.saved ? "\"U\",\"thou\"\r\n" : "\"U\",\"you\"\r\n");
    EXPECT_EQ(dir.read("data/notes.brn").find("More") != std::string::npos, c.saved);
    if (!c.saved) {
      EXPECT_EQ(dir.read("data/notes.brn"), "A note\r\n");
    }
    EXPECT_EQ(dir.read("data.bvp").find("' more") != std::string::npos, c.saved);
  }
}

// A caption of any length in a brain from elsewhere is shown cut, in the Tools menu, the window's
// title and the status bar.
TEST_F(FrmMainEditTest, AVeryLongCaptionIsShownCut) {
  const std::string caption(900000, 'N');
  dir.write("long.bvp", "'Type=Brain\r\n'DataFolder=long\r\n'MenuBegin\r\n'Menu=notes.brn;" + caption +
                            ";A list.;SENTENCELIST\r\n'MenuEnd\r\n");
  std::filesystem::create_directory(dir / "long");
  dir.write("long/notes.brn", "A note\r\n");
  main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "long.bvp").string()));
  const QList<QAction*> tools = main->toolsMenu()->actions();
  ASSERT_EQ(tools.size(), 4);
  const QString shown = QString(99, 'N') + QChar(0x2026);
  EXPECT_EQ(tools[3]->text(), shown);
  main->ToolsCommand(81);
  QMdiSubWindow* child = main->mdiArea()->activeSubWindow();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->widget()->windowTitle(), shown);
  EXPECT_EQ(main->statusPanel()->text(), "Opened " + shown);
}

// A caption cut in the Tools menu never ends in half of a doubled "&": that half would make the
// ellipsis an access key and hide the ampersand the author wrote.
TEST_F(FrmMainEditTest, ALongMenuCaptionIsNeverCutInsideADoubledAmpersand) {
  const struct {
    std::string caption;
    QString shown;
  } cases[] = {
      // The cut falls between the two halves: the ampersand goes with the rest.
      {std::string(98, 'N') + "&" + std::string(10, 'N'), QString(98, 'N') + QChar(0x2026)},
      // Both halves lie before the cut: the ampersand stays.
      {std::string(97, 'N') + "&" + std::string(10, 'N'), QString(97, 'N') + "&&" + QChar(0x2026)},
      // Two ampersands, the second one's halves on either side of the cut: only the first stays.
      {std::string(96, 'N') + "&&" + std::string(10, 'N'), QString(96, 'N') + "&&" + QChar(0x2026)},
  };
  std::filesystem::create_directory(dir / "long");
  dir.write("long/notes.brn", "A note\r\n");
  for (const auto& c : cases) {
    dir.write("long.bvp", "'Type=Brain\r\n'DataFolder=long\r\n'MenuBegin\r\n'Menu=notes.brn;" + c.caption +
                              ";A list.;SENTENCELIST\r\n'MenuEnd\r\n");
    main = openMain();
    main->show();
    ASSERT_TRUE(main->LoadProject((dir / "long.bvp").string()));
    const QList<QAction*> tools = main->toolsMenu()->actions();
    ASSERT_EQ(tools.size(), 4);
    EXPECT_EQ(tools[3]->text(), c.shown) << c.caption;
  }
}

// The tester's answer box can be copied from, but it is the script's to write: no Cut, no Paste.
TEST_F(FrmMainEditTest, TheTestersAnswerBoxOffersCopyOnly) {
  main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "small.bvp").string()));
  QApplication::setActiveWindow(main.get());
  main->mnuRunClick();
  frmTest* tester = main->tester();
  ASSERT_NE(tester, nullptr);
  auto* input = tester->findChild<QLineEdit*>("Text12");
  auto* answer = tester->findChild<QPlainTextEdit*>("Text4");
  ASSERT_TRUE(input && answer);
  QTest::keyClicks(input, "Hi there.");
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_FALSE(answer->toPlainText().isEmpty());
  QApplication::clipboard()->setText("pasted");
  answer->setFocus();
  answer->selectAll();
  EXPECT_EQ(enabled(), "0000001100");
  main->action("mnuCut")->trigger();
  QTest::keyClick(answer, Qt::Key_X, Qt::ControlModifier);
  main->action("Paste")->trigger();
  EXPECT_EQ(answer->toPlainText(), " Hello User, I am Vel.");
  EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
}

// Paste is offered only where it can change the cell: never on a True list's fixed "True" nor on
// a fixed list's keys.
TEST_F(FrmMainEditTest, PasteIsOfferedOnlyOnCellsItMayChange) {
  dir.write("fixed.bvp", kFixedBrain);
  std::filesystem::create_directory(dir / "fixed");
  const std::string pairs = "\"HELLO\",\"greeting\"\r\n\"BYE\",\"True\"\r\n";
  dir.write("fixed/fixed.brn", pairs);
  dir.write("fixed/true.brn", pairs);
  const struct {
    int command;
    int row, column;
    bool paste;
    const char* cell;  // what the cell shows after Ctrl+V
  } cases[] = {
      {81, 0, 0, false, "HELLO"},
      {81, 0, 1, true, "pasted"},
      {82, 1, 1, false, "True"},
      {82, 1, 0, true, "pasted"},
  };
  for (const auto& c : cases) {
    main = openMain();
    main->show();
    ASSERT_TRUE(main->LoadProject((dir / "fixed.bvp").string()));
    QApplication::setActiveWindow(main.get());
    main->ToolsCommand(c.command);
    auto* editor = window<frmEditGrid>("frmEditGrid");
    ASSERT_NE(editor, nullptr);
    editor->grid->setFocus();
    editor->grid->setCurrentCell(c.row, c.column);
    QApplication::clipboard()->setText("pasted");
    EXPECT_EQ(enabled().substr(8), c.paste ? "11" : "00") << c.command << c.row << c.column;
    QTest::keyClick(editor->grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->grid->item(c.row, c.column)->text(), c.cell) << c.command << c.row << c.column;
  }
}

// Closing a data window gives the keyboard back to the window it was opened from: the tester's
// next sentence goes into the tester, never into the script behind it.
TEST_F(FrmMainEditTest, ClosingADataWindowOpenedFromTheTesterBringsTheTesterBack) {
  const struct {
    const char* how;
    int command;
    std::function<void(QWidget&)> close;
  } cases[] = {
      {"a grid's Cancel", 82, [](QWidget& editor) { dynamic_cast<frmEditGrid&>(editor).Command4->click(); }},
      {"a grid's OK", 82, [](QWidget& editor) { dynamic_cast<frmEditGrid&>(editor).Command3->click(); }},
      // The list, filled from its file, asks first: No.
      {"a list's Cancel", 83,
       [](QWidget& editor) { dynamic_cast<braineditor::frmSentList&>(editor).Command2->click(); }},
      {"the frame's close", 83, [](QWidget& editor) { editor.parentWidget()->close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    frmMain& window = open("\"U\",\"you\"\r\n");
    const QString script = window.script()->CodeMax1->toPlainText();
    window.mnuRunClick();
    QMdiSubWindow* tester = window.mdiArea()->activeSubWindow();
    ASSERT_TRUE(tester && tester->widget() == window.tester());
    window.ToolsCommand(c.command);
    QMdiSubWindow* data = window.mdiArea()->activeSubWindow();
    ASSERT_TRUE(data && data != tester);
    ui.answers = {vel::MsgResult::No};
    c.close(*data->widget());
    ui.answers.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), tester);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "Hi");
    EXPECT_EQ(window.tester()->findChild<QLineEdit*>("Text12")->text(), "Hi");
    EXPECT_EQ(window.script()->CodeMax1->toPlainText(), script);
    EXPECT_FALSE(window.script()->modified());
  }
}

// File > Close closes the project's windows and keeps its Tools menu: until another project opens,
// the menu opens the closed project's script and files again. What is changed in them then is the
// closed project's own: File > Save writes it to the closed project's file (and says so, and no
// more), and the next open asks to save it first.
TEST_F(FrmMainEditTest, FileCloseKeepsTheProjectsToolsMenuUntilTheNextProjectOpens) {
  frmMain& window = open("\"U\",\"you\"\r\n");
  const QString script = window.script()->CodeMax1->toPlainText();
  auto menuTitles = [&] {
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions())
      if (menu->isVisible()) titles << menu->text();
    return titles;
  };
  auto toolsItem = [&](const QString& text) -> QAction* {
    if (!window.toolsMenu()) return nullptr;
    for (QAction* item : window.toolsMenu()->actions())
      if (item->text() == text) return item;
    return nullptr;
  };
  whenModal([](QWidget* welcome) { welcome->close(); });
  window.action("mnuFileClose")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(menuTitles().join(' ').toStdString(), "&File &Edit Tools &Window &Help");

  // A data file, the script and the tester of the closed project open again from it.
  ASSERT_NE(toolsItem("Substitutions"), nullptr);
  toolsItem("Substitutions")->trigger();
  auto* grid = this->window<frmEditGrid>("frmEditGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->grid->item(0, 1)->text(), "you");
  auto retype = [&](const char* text) {
    QApplication::setActiveWindow(&window);
    window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(grid->parentWidget()));
    grid->grid->setFocus();
    grid->grid->setCurrentCell(0, 1);
    QTest::keyClick(grid->grid, Qt::Key_Return);
    QTest::keyClicks(grid->Text1, text);
    QTest::keyClick(grid->Text1, Qt::Key_Return);
  };
  retype("thou");
  window.action("mnuFileSave")->trigger();
  EXPECT_EQ(dir.read("data/subst.brn"), "\"U\",\"thou\"\r\n");
  EXPECT_EQ(window.statusPanel()->text().toStdString(), "Saved the open data files");
  EXPECT_EQ(dir.read("data.bvp"), kDataBrain);
  ASSERT_NE(toolsItem("Edit Script"), nullptr);
  toolsItem("Edit Script")->trigger();
  ASSERT_NE(window.script(), nullptr);
  EXPECT_EQ(window.script()->CodeMax1->toPlainText(), script);
  toolsItem("Run/Test Script")->trigger();
  ASSERT_NE(window.tester(), nullptr);
  EXPECT_EQ(window.tester()->findChild<QLineEdit*>("Text25")->text().toStdString(),
            (dir / "data").string() + "/");
  retype("thee");

  // The next project: one question for the changes, the closed project's file saved, its own menu.
  ui.answers = {vel::MsgResult::Yes};
  ASSERT_TRUE(window.LoadProject((dir / "small.bvp").string()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Would you like to save changes made to the entire project before closing it?");
  EXPECT_EQ(dir.read("data/subst.brn"), "\"U\",\"thee\"\r\n");
  EXPECT_EQ(menuTitles().count("Tools"), 1);
  EXPECT_EQ(toolsItem("Substitutions"), nullptr);
  EXPECT_NE(toolsItem("Notes && Tips"), nullptr);
}

// File > Save, from the menu or the toolbar, with no script and no data file open (before the first
// project, or after File > Close) writes nothing, asks nothing and says that nothing was saved;
// Save As asks for the new name as always, then says the same.
TEST_F(FrmMainEditTest, SaveWithNothingOpenSavesNothingAndSaysSo) {
  struct Case {
    const char* when;
    bool projectClosed;
    const char* command;
  };
  const Case cases[] = {
      {"no project yet", false, "mnuFileSave"},   {"no project yet", false, "Save"},
      {"no project yet", false, "mnuFileSaveAs"}, {"after File > Close", true, "mnuFileSave"},
      {"after File > Close", true, "Save"},       {"after File > Close", true, "mnuFileSaveAs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.when) + ", " + c.command);
    if (c.projectClosed) {
      open("\"U\",\"you\"\r\n");
      whenModal([](QWidget* welcome) { welcome->close(); });
      main->action("mnuFileClose")->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    } else {
      main = openMain();
      main->show();
    }
    const auto before = std::filesystem::last_write_time(dir / "small.bvp");
    bool asked = false;
    QPointer<QTimer> dialog = testing_support::whenModal<QFileDialog>([&](QFileDialog* named) {
      asked = true;
      named->reject();
    });
    ui.boxes.clear();
    main->action(c.command)->trigger();
    QApplication::processEvents();
    delete dialog;
    // Save As asks for the script's new name all the same (here the dialog is cancelled).
    EXPECT_EQ(asked, std::string(c.command) == "mnuFileSaveAs");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(main->statusPanel()->text().toStdString(), "Nothing saved: no script or data file is open");
    EXPECT_EQ(std::filesystem::last_write_time(dir / "small.bvp"), before);
    if (c.projectClosed) {
      EXPECT_EQ(dir.read("data.bvp"), kDataBrain);
    }
  }
}

// A caption too long for the title bar still shows the change mark after it.
TEST_F(FrmMainEditTest, ALongTitleKeepsTheChangeMarkInSight) {
  for (const int width : {420, 600}) {
    SCOPED_TRACE(width);
    QMdiSubWindow* frame = nullptr;
    frmSentList* notes = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLongCaptionedList(frame, notes));
    frame->resize(width, frame->height());
    const int bar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    const QImage unchanged = frame->grab(QRect(0, 0, frame->width(), bar)).toImage();
    QTest::keyClicks(notes->Text1, "x");
    EXPECT_TRUE(frame->windowTitle().endsWith(" *")) << frame->windowTitle().toStdString();
    // The mark shows: the title bar looks different once the list changed.
    EXPECT_NE(frame->grab(QRect(0, 0, frame->width(), bar)).toImage(), unchanged);

    // The Window menu lists it by its whole caption with the mark.
    QMenu* windows = main->menuBar()->findChild<QMenu*>("mnuWindow");
    emit windows->aboutToShow();
    QStringList listed;
    for (QAction* item : windows->actions())
      if (item->property("openWindow").toBool() && !item->isSeparator()) listed << item->text();
    EXPECT_EQ(listed.value(1), "&2 " + QString(99, 'N') + QChar(0x2026) + " *");
  }
}

// A changed window's title is fitted again as the window is resized: narrowed, its change mark
// stays in sight (its title bar is not the unchanged window's at that width); widened, more of the
// caption shows again.
TEST_F(FrmMainEditTest, AChangedTitleIsFittedAgainAsTheWindowIsResized) {
  QMdiSubWindow* frame = nullptr;
  frmSentList* notes = nullptr;
  ASSERT_NO_FATAL_FAILURE(openLongCaptionedList(frame, notes));
  const int bar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
  auto titleBar = [&] { return frame->grab(QRect(0, 0, frame->width(), bar)).toImage(); };
  frame->resize(420, frame->height());
  const QImage unchangedNarrow = titleBar();
  frame->resize(600, frame->height());
  QTest::keyClicks(notes->Text1, "x");
  const QString wide = frame->windowTitle();
  ASSERT_TRUE(wide.endsWith(" *")) << wide.toStdString();

  frame->resize(420, frame->height());
  EXPECT_TRUE(frame->windowTitle().endsWith(" *"));
  EXPECT_LT(frame->windowTitle().size(), wide.size());
  EXPECT_NE(titleBar(), unchangedNarrow) << "the change mark is out of sight";
  frame->resize(600, frame->height());
  EXPECT_EQ(frame->windowTitle(), wide);
}

// Only Enter and a double click open a grid cell's box: characters typed on a cell open nothing,
// change nothing and never move the grid to another row.
TEST_F(FrmMainEditTest, TypingIntoAGridCellOpensNothing) {
  frmMain& window = open("\"U\",\"you\"\r\n\"R\",\"are\"\r\n\"Y\",\"yes\"\r\n");
  const struct {
    int command;
    int column;
    const char* typed;
  } cases[] = {{82, 0, "Ry"}, {81, 1, "Lyon"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    window.ToolsCommand(c.command);
    QMdiSubWindow* frame = window.mdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    QAbstractItemView* grid = nullptr;
    QWidget* box = nullptr;
    if (auto* pairs = dynamic_cast<frmEditGrid*>(frame->widget())) {
      grid = pairs->grid;
      box = pairs->Text1;
    } else if (auto* qa = dynamic_cast<frmQA*>(frame->widget())) {
      grid = qa->grid;
      box = qa->Text1;
    }
    ASSERT_TRUE(grid && box);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, c.column));
    const QString before = grid->model()->index(0, c.column).data().toString();
    type(c.typed);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->model()->index(0, c.column).data().toString(), before);
    EXPECT_FALSE(frame->windowTitle().endsWith(" *")) << frame->windowTitle().toStdString();
  }
}

// A True list's fixed cell takes no typing, and the grid stays where it is.
TEST_F(FrmMainEditTest, TypingIntoAFixedGridCellChangesNothing) {
  dir.write("fixed.bvp", kFixedBrain);
  std::filesystem::create_directory(dir / "fixed");
  dir.write("fixed/true.brn", "\"HELLO\",\"True\"\r\n\"TRUE\",\"True\"\r\n");
  main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "fixed.bvp").string()));
  QApplication::setActiveWindow(main.get());
  main->ToolsCommand(82);
  auto* editor = window<frmEditGrid>("frmEditGrid");
  ASSERT_NE(editor, nullptr);
  editor->grid->setFocus();
  editor->grid->setCurrentCell(0, 1);
  type("T");
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_EQ(editor->grid->currentRow(), 0);
  EXPECT_EQ(editor->grid->item(0, 1)->text(), "True");
  EXPECT_FALSE(editor->parentWidget()->windowTitle().endsWith(" *"));
}

// Edit > Options... sets the script's font through the font dialog.
TEST_F(FrmMainEditTest, OptionsSetsTheScriptsFont) {
  frmMain& window = open("\"U\",\"you\"\r\n");
  QFont chosen = window.script()->CodeMax1->font();
  chosen.setPointSize(chosen.pointSize() + 7);
  whenModal([chosen](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFontDialog*>(modal)) {
      dialog->setCurrentFont(chosen);
      dialog->accept();
    } else {
      modal->close();
    }
  });
  window.action("mnuToolsOptions")->trigger();
  EXPECT_EQ(window.script()->CodeMax1->font().pointSize(), chosen.pointSize());
  // Cancelled, the font stays.
  whenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QFontDialog*>(modal);
    if (dialog) dialog->setCurrentFont(QFont("Monospace", 30));
    modal->close();
  });
  window.action("mnuToolsOptions")->trigger();
  EXPECT_EQ(window.script()->CodeMax1->font().pointSize(), chosen.pointSize());
}

// Tile Horizontal stacks the windows at the area's full width, Tile Vertical puts them side by
// side at its full height, and Arrange Icons lines the minimised ones up along the bottom.
TEST_F(FrmMainEditTest, TheWindowMenuTilesAndArrangesTheWindows) {
  frmMain& window = open("\"U\",\"you\"\r\n");
  window.resize(1000, 700);
  window.ToolsCommand(82);
  const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
  ASSERT_EQ(children.size(), 2);
  const QSize area = window.mdiArea()->viewport()->size();
  window.action("mnuWindowTileHorizontal")->trigger();
  EXPECT_EQ(children[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
  EXPECT_EQ(children[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));
  window.action("mnuWindowTileVertical")->trigger();
  EXPECT_EQ(children[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
  EXPECT_EQ(children[1]->geometry(), QRect(area.width() / 2, 0, area.width() / 2, area.height()));
  for (QMdiSubWindow* child : children) {
    child->showMinimized();
    child->move(300, 100);
  }
  window.action("mnuWindowArrangeIcons")->trigger();
  EXPECT_EQ(children[0]->pos(), QPoint(0, area.height() - children[0]->height()));
  EXPECT_EQ(children[1]->pos(), QPoint(children[0]->width(), area.height() - children[1]->height()));
}

}  // namespace
