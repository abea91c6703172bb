// The brain editor's main window through its real widgets: a project's Tools menu, the script
// editor with its colouring, questions and counts, and the window's remembered place.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <QLabel>
#include <QTableWidget>
#include "braineditor/forms/VbsHighlighter.h"
#include "braineditor/forms/frmEditGrid.h"
#include "braineditor/forms/frmLoad.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/logic/MainPlacement.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaIndex.h"
#include "tests/braineditor/BrainEditorFixture.h"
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
  EXPECT_TRUE(window.action("mnuUndo")->isEnabled());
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
  window.mnuRunClick();
  EXPECT_FALSE(window.action("mnuUndo")->isEnabled());
  window.mnuEditScriptClick();
  EXPECT_TRUE(window.action("mnuUndo")->isEnabled());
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
  // Closed, each takes its own number off the list. A sentence list counts its loading as a
  // change, so closing it asks first.
  ui.answers.push_back(vel::MsgResult::No);
  EXPECT_TRUE(window.closeDataEditor(2));
  EXPECT_TRUE(ui.answers.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.project().OpenEditors().entries(), std::vector<int>{1});
}

}  // namespace
