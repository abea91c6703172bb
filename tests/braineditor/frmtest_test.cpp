// The brain tester, the creator wizard and the Open Brain Project dialog through their real
// widgets, over real files and the real script host.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <map>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>

#include "braineditor/forms/frmLoad.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/forms/frmTest.h"
#include "braineditor/forms/frmWizard.h"
#include "braineditor/logic/BrainTester.h"
#include "script/ScriptControl.h"
#include "tests/braineditor/BrainEditorFixture.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "ui_frmLoad.h"
#include "ui_frmTest.h"
#include "ui_frmWizard.h"

namespace {

using namespace braineditor;
namespace fs = std::filesystem;

// gtest builds a fresh fixture for each test, so dir, ui (the record of message boxes and queued
// answers), openMain and whenModal from the second base start anew in every test.
class FrmTestTest : public testing::Test, public testing_support::BrainEditorFixture {
 protected:
  // Loads small.bvp from the test folder into a shown main window and only then runs it; the
  // tester returned is the one main holds after Run.
  frmTest& openTester() {
    main = openMain();
    main->show();
    EXPECT_TRUE(main->LoadProject((dir / "small.bvp").string()));
    main->mnuRunClick();
    return *main->tester();
  }
  // The shipped brain, copied into the test's folder, opened as the project.
  bool openDefaultBrain() {
    // VEL_SOURCE_DIR names the source tree; the brain and its DefBrain folder are copied into the
    // test folder so teaching and saving change only the copies.
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::copy_file(assets / "vel5.bvp", dir / "vel5.bvp");
    // Recursive, so subfolders of DefBrain come along; without the option fs::copy takes only the
    // folder's direct files.
    fs::copy(assets / "DefBrain", dir / "DefBrain", fs::copy_options::recursive);
    main = openMain();
    main->show();
    // Returns the load result so callers can ASSERT on it before touching main's tester.
    return main->LoadProject((dir / "vel5.bvp").string());
  }
  // Fills the input box and presses the button as a user would; the first test shows the box is
  // emptied after each ask.
  void ask(frmTest& tester, const QString& sentence) {
    tester.ui->Text12->setText(sentence);
    tester.ui->Command1->click();
  }
  // Set by openMain inside each helper, so a test calls a helper, or openMain itself, before using
  // main.
  std::unique_ptr<frmMain> main;
};

TEST_F(FrmTestTest, ASentenceGetsTheBrainsReplyAndTheStateCarriesOver) {
  frmTest& tester = openTester();
  EXPECT_EQ(tester.windowTitle(), "Brain Tester");
  EXPECT_EQ(tester.ui->Text1->text(), "User");
  EXPECT_EQ(tester.ui->Text2->text(), "Vel");
  EXPECT_EQ(tester.ui->Slider1->maximum(), 50);
  // Working Dir shows the data folder named after the project, beside small.bvp, with a trailing
  // slash.
  EXPECT_EQ(tester.ui->Text25->text().toStdString(), (dir / "small").string() + "/");
  ask(tester, "Hi there.");
  EXPECT_EQ(tester.ui->Text4->toPlainText(), " Hello User, I am Vel.");
  EXPECT_EQ(tester.ui->Text3->text(), "happy");
  // Text17 reads 1 after one sentence and 3 after two more, so its value carries over from one ask
  // to the next.
  EXPECT_EQ(tester.ui->Text17->text(), "1");
  EXPECT_TRUE(tester.ui->Text12->text().isEmpty());
  ask(tester, "One. Two.");
  EXPECT_EQ(tester.ui->Text17->text(), "3");
  // Reset Memory empties the script's fields, Working Dir too, and keeps Vel Cmd.
  tester.ui->Command2->click();
  EXPECT_TRUE(tester.ui->Text17->text().isEmpty());
  EXPECT_TRUE(tester.ui->Text25->text().isEmpty());
  // Vel Cmd still reads happy after the reset, while the other two fields are emptied.
  EXPECT_EQ(tester.ui->Text3->text(), "happy");
}

// A question taught in the question-and-answer editor is answered in the tester when asked in the
// taught words, though the brain's substitutions change a taught word ("favourite" to "favorite")
// before it matches; the taught rows show as they will be written.
TEST_F(FrmTestTest, AQuestionTaughtInTheEditorIsAnsweredInTheTaughtWords) {
  ASSERT_TRUE(openDefaultBrain());
  main->ToolsCommand(84);  // Small Talk
  frmQA* smallTalk = nullptr;
  // Searches the open MDI children for the frmQA window the Tools command opened; if several
  // match, the last one wins.
  for (QMdiSubWindow* child : main->mdiArea()->subWindowList())
    if (auto* found = dynamic_cast<frmQA*>(child->widget())) smallTalk = found;
  ASSERT_NE(smallTalk, nullptr);
  const std::size_t rowsBefore = smallTalk->rows().size();
  // Registered before Command5 is clicked, since that click opens the modal teaching dialog these
  // steps fill in and confirm.
  whenModal([](QWidget* modal) {
    auto* teach = static_cast<frmQA2*>(modal);
    QTest::keyClicks(teach->Text2, "What is your favourite plant?");
    QTest::keyClicks(teach->Text1, "Which plant is your favourite one");
    teach->Text4->setPlainText("A fern: it never needs flowers.");
    // Check1 is Auto Extract, as the next test's cases show.
    teach->Check1->setChecked(true);
    teach->Command1->click();
  });
  smallTalk->Command5->click();
  const std::vector<QaRow> rows = smallTalk->rows();
  // Two questions make two rows, and the empty row stays last: with 10 rows before, the new ones
  // sit at 9 and 10 and the empty row at 11.
  ASSERT_EQ(rows.size(), rowsBefore + 2);
  // Keys are stored in capitals, with words such as is and your dropped and favourite already
  // spelt favorite.
  EXPECT_EQ(rows[rowsBefore - 1], (QaRow{"WHAT FAVORITE PLANT", "A fern: it never needs flowers."}));
  EXPECT_EQ(rows[rowsBefore], (QaRow{"WHICH PLANT FAVORITE ONE", "A fern: it never needs flowers."}));
  EXPECT_EQ(rows.back(), QaRow{});
  // Saved before Run, so the taught rows are in the files on disk when the tester asks.
  ASSERT_TRUE(main->SaveProject(false));

  main->mnuRunClick();
  frmTest& tester = *main->tester();
  for (const char* question : {"What is your favourite plant?", "Which plant is your favourite one?"}) {
    ask(tester, question);
    EXPECT_NE(tester.ui->Text4->toPlainText().indexOf("A fern: it never needs flowers."), -1)
        << question << ": " << tester.ui->Text4->toPlainText().toStdString();
  }
}

// An author who teaches the default brain its own answer to a question its favourites list already
// answers (colour, food) gets that answer in the tester, whichever question-and-answer file it was
// taught into and whether Auto Extract was on: no shipped record stands in its way.
TEST_F(FrmTestTest, ATaughtAnswerToAFavouriteIsTheOneTheTesterGives) {
  struct Case {
    int toolsCommand;  // the Tools menu item of the file taught into
    const char* question;
    const char* answer;
    bool autoExtract;
    std::array<const char*, 2> asked;
  };
  // The two cases differ in the file taught into, in Auto Extract and in how the second question
  // is spelt.
  const std::vector<Case> cases = {
      {81,  // About Me
       "What is your favourite colour?",
       "My favourite colour is green.",
       true,
       {"What is your favourite colour?", "what's your favorite color"}},
      {84,  // Small Talk
       "What is your favourite food?",
       "My favourite food is soup.",
       false,
       {"What is your favourite food?", "What's your favourite food?"}},
  };
  ASSERT_TRUE(openDefaultBrain());
  for (const Case& c : cases) {
    main->ToolsCommand(c.toolsCommand);
    frmQA* file = nullptr;
    for (QMdiSubWindow* child : main->mdiArea()->subWindowList())
      if (auto* found = dynamic_cast<frmQA*>(child->widget()); found && child->isVisible()) file = found;
    ASSERT_NE(file, nullptr);
    whenModal([&c](QWidget* modal) {
      auto* teach = static_cast<frmQA2*>(modal);
      QTest::keyClicks(teach->Text2, c.question);
      teach->Text4->setPlainText(c.answer);
      teach->Check1->setChecked(c.autoExtract);
      teach->Command1->click();
    });
    file->Command5->click();
    file->Command3->click();  // OK saves the file and closes it
  }
  main->mnuRunClick();
  frmTest& tester = *main->tester();
  // The questions take turns, as the same question asked twice in a row is remarked on.
  for (std::size_t turn = 0; turn < 2; ++turn)
    for (const Case& c : cases) {
      ask(tester, c.asked[turn]);
      EXPECT_NE(tester.ui->Text4->toPlainText().indexOf(c.answer), -1)
          << c.asked[turn] << ": " << tester.ui->Text4->toPlainText().toStdString();
    }
  // No message box at any point, so no script error came up in either file or any turn.
  EXPECT_TRUE(ui.boxes.empty());
}

// The default brain in the tester after Reset Memory, which empties Working Dir: each sentence
// runs without a script error, what needs no data file is answered, and nothing is learned into
// the current folder.
TEST_F(FrmTestTest, TheDefaultBrainAnswersAfterResetMemory) {
  testing_support::TempDir elsewhere;
  // The current folder is an empty temporary folder, so the last check can tell whether anything
  // was written there once Working Dir is empty.
  testing_support::ScopedCurrentFolder here(elsewhere.path());
  ASSERT_TRUE(openDefaultBrain());
  main->mnuRunClick();
  frmTest& tester = *main->tester();
  tester.ui->Slider1->setValue(25);
  ask(tester, "My dog is called Rex.");
  // Before the reset, what is learned goes into the project's folder.
  EXPECT_TRUE(fs::exists(dir / "Useruser.brn"));
  EXPECT_NE(tester.ui->Text4->toPlainText().indexOf("Rex"), -1)
      << tester.ui->Text4->toPlainText().toStdString();
  tester.ui->Command2->click();
  ASSERT_TRUE(tester.ui->Text25->text().isEmpty());
  for (const char* sentence :
       {"Hello there.", "My cat is called Tom.", "What is my name?", "What is 7 plus 5?"}) {
    ask(tester, sentence);
    // The streamed message is built only when the expectation fails, that is, when boxes is not
    // empty, so back() has an element.
    EXPECT_TRUE(ui.boxes.empty()) << sentence << ": " << ui.boxes.back().text;
    ui.boxes.clear();
  }
  // 12 is the answer to 7 plus 5, the last sentence asked.
  EXPECT_NE(tester.ui->Text4->toPlainText().indexOf("12"), -1)
      << tester.ui->Text4->toPlainText().toStdString();
  // Nothing was learned relative to the current folder after Working Dir was emptied.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(FrmTestTest, UnsavedEditsAreOfferedForSavingFirst) {
  frmTest& tester = openTester();
  frmScript& editor = *main->script();
  // Typed over the whole text, as an edit the undo history and the modified flag see.
  const QString edited = editor.CodeMax1->toPlainText().replace("hello", "howdy");
  editor.CodeMax1->selectAll();
  editor.CodeMax1->textCursor().insertText(edited);
  ASSERT_TRUE(editor.modified());
  // Cancel: nothing runs.
  ui.answers.push_back(vel::MsgResult::Cancel);
  ask(tester, "Hi.");
  ASSERT_EQ(ui.boxes.size(), 1u);
  // Cancel stops the run before the brain is asked, so the reply box stays empty.
  EXPECT_EQ(ui.boxes.back().text, braineditor::kSaveBeforeRunQuestion);
  EXPECT_TRUE(tester.ui->Text4->toPlainText().isEmpty());
  // No: the file on disk runs and the editor keeps its text.
  ui.answers.push_back(vel::MsgResult::No);
  ask(tester, "Hi.");
  EXPECT_EQ(tester.ui->Text4->toPlainText(), " Hello User, I am Vel.");
  EXPECT_TRUE(editor.CodeMax1->toPlainText().contains("howdy"));
  EXPECT_TRUE(editor.modified());
  // Yes: saved, and the new text runs.
  ui.answers.push_back(vel::MsgResult::Yes);
  ask(tester, "Hi.");
  // The reply now carries the edited greeting, and the saved project holds the new text.
  EXPECT_EQ(tester.ui->Text4->toPlainText(), " Howdy User, I am Vel.");
  EXPECT_FALSE(editor.modified());
  EXPECT_NE(dir.read("small.bvp").find("howdy"), std::string::npos);
}

TEST_F(FrmTestTest, AScriptErrorOpensTheEditorOnTheFailingLine) {
  std::string script = testing_support::kSmallBrain;
  script.replace(script.find("  If hate"), 0, "  x = 1 / 0\r\n");  // line 10
  dir.write("small.bvp", script);
  frmTest& tester = openTester();
  // Closed first, so the script editor seen at the end must have been reopened by the error.
  main->closeScriptEditor();
  ask(tester, "Hi.");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text.rfind("Error 11 has occured on line 10 in column ", 0), 0u)
      << ui.boxes.back().text;
  EXPECT_EQ(ui.boxes.back().icon, vel::MsgIcon::Exclamation);
  ASSERT_NE(main->script(), nullptr);
  const QTextCursor cursor = main->script()->CodeMax1->textCursor();
  EXPECT_EQ(cursor.selectedText().trimmed(), "x = 1 / 0");
  EXPECT_EQ(main->script()->CodeMax1->document()->findBlock(cursor.selectionStart()).blockNumber(), 9);
}

TEST_F(FrmTestTest, AScriptThatLoopsStopsAtTheTimeBudgetOnItsLine) {
  dir.write("small.bvp",
            "Function GetResponse(s, u, v, l, d, h, sw, i, c, p, t, m2, m3, m4, m5)\r\n"
            "  Do\r\n"
            "  Loop\r\n"
            "End Function\r\n");
  main = openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((dir / "small.bvp").string()));
  main->mnuRunClick();
  // The budget is cut to 300 ms so the endless Do Loop is stopped quickly.
  main->scriptHost()->setTimeBudget(std::chrono::milliseconds(300));
  ask(*main->tester(), "Hi.");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text.rfind("Error ", 0), 0u) << ui.boxes.back().text;
  const int line = main->script()->CodeMax1->textCursor().blockNumber();
  // Blocks 1 and 2, counting from 0, are the Do and Loop lines; either one may be running when the
  // budget runs out.
  EXPECT_TRUE(line == 1 || line == 2) << line;
}

TEST_F(FrmTestTest, DebugModeMarksTheInputAndDoublesLineBreaks) {
  dir.write("small.bvp",
            "Function GetResponse(s, u, v, l, d, h, sw, i, c, p, t, m2, m3, m4, m5)\r\n"
            "  GetResponse = s & \"<vbcrlf>next<storevars>Hate=1\"\r\n"
            "End Function\r\n");
  frmTest& tester = openTester();
  tester.ui->Check1->setChecked(true);
  ask(tester, "hi");
  // In debug mode the input comes back marked and capitalised, the line break is shown doubled and
  // nothing from the storevars tag appears.
  EXPECT_EQ(tester.ui->Text4->toPlainText(), " <UseDebugMode>Hi\n\nnext");
}

class FrmWizardTest : public testing::Test, public testing_support::BrainEditorFixture {
 protected:
  FrmWizardTest() {
    // Template for new brains: the first test shows a new project file is this text with Name and
    // DataFolder replaced.
    dir.write("vel5.bvp",
              "'Type=Brain\r\n'Name=Default\r\n'Language=VBScript\r\n'DataFolder=DefBrain\r\nbody\r\n");
  }
};

TEST_F(FrmWizardTest, ThreePagesThenFinishMakesTheBrain) {
  frmWizard wizard(ui, dir.path(), dir.path());
  EXPECT_EQ(wizard.windowTitle(), "Brain Creator Wizard");
  // Command2 is disabled on the first page and enabled from the second on.
  EXPECT_FALSE(wizard.ui->Command2->isEnabled());
  EXPECT_EQ(wizard.ui->picWizard->currentIndex(), 0);
  wizard.ui->Command1->click();
  EXPECT_TRUE(wizard.ui->Command2->isEnabled());
  EXPECT_TRUE(wizard.ui->Option1->isChecked());
  EXPECT_FALSE(wizard.ui->Option2->isEnabled());
  wizard.ui->Command1->click();
  EXPECT_EQ(wizard.ui->Command1->text(), "Finish");
  // A failing check keeps page 3 with the cleaned names.
  wizard.ui->Text1->setText("My Brain!");
  wizard.ui->Text2->setText("my brain");
  wizard.ui->Command1->click();
  EXPECT_EQ(ui.boxes.back().text, "The subfolder name can only be 1 word.");
  // CurrentPage counts from 1, so a failed check leaves the wizard on its last page.
  EXPECT_EQ(wizard.CurrentPage, 3);
  EXPECT_EQ(wizard.ui->Text1->text(), "My Brain");
  EXPECT_TRUE(wizard.NewProjectFile.empty());
  wizard.ui->Text2->setText("mybrain");
  wizard.ui->Command1->click();
  EXPECT_EQ(wizard.NewProjectFile, (dir / "mybrain.bvp").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "mybrain"));
  EXPECT_EQ(dir.read("mybrain.bvp"),
            "'Type=Brain\r\n'Name=My Brain\r\n'Language=VBScript\r\n'DataFolder=mybrain\r\nbody\r\n");
}

TEST_F(FrmWizardTest, AnExistingDataFolderIsUsedOnlyWhenTheUserAgrees) {
  std::filesystem::create_directory(dir / "taken");
  frmWizard wizard(ui, dir.path(), dir.path());
  // Jumps straight to the last page by setting CurrentPage and calling ShowPage.
  wizard.CurrentPage = 3;
  wizard.ShowPage();
  wizard.ui->Text1->setText("Taken Brain");
  wizard.ui->Text2->setText("taken");
  // No leaves no project file; the second click, answered Yes, creates it in the existing folder.
  ui.answers.push_back(vel::MsgResult::No);
  wizard.ui->Command1->click();
  EXPECT_EQ(ui.boxes.back().buttons, vel::MsgButtons::YesNo);
  EXPECT_TRUE(wizard.NewProjectFile.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.bvp"));
  ui.answers.push_back(vel::MsgResult::Yes);
  wizard.ui->Command1->click();
  EXPECT_EQ(wizard.NewProjectFile, (dir / "taken.bvp").string());
}

TEST_F(FrmWizardTest, TheOpenDialogShowsABrainItCannotReadGreyedWithTheReason) {
  // A link whose target does not exist, so the entry cannot be read.
  std::filesystem::create_symlink(dir / "moved-away.bvp", dir / "gone.bvp");
  // A named pipe with a .bvp name: present in the folder but not a regular file.
  ASSERT_EQ(::mkfifo((dir / "pipe.bvp").c_str(), 0600), 0);
  frmLoad load(ui, QString::fromStdString(dir.path().string()));
  std::map<QString, QListWidgetItem*> listed;
  for (int i = 0; i < load.ui->List1->count(); ++i)
    listed[load.ui->List1->item(i)->text()] = load.ui->List1->item(i);
  const QString gone = "gone.bvp - cannot be read: it is a link to a file that does not exist";
  const QString pipe = "pipe.bvp - cannot be read: it is not a file";
  // On failure the first listed text is printed to show how entries actually read.
  ASSERT_TRUE(listed.count(gone)) << listed.begin()->first.toStdString();
  ASSERT_TRUE(listed.count(pipe));
  EXPECT_TRUE(listed.count("small.bvp <Small Brain>"));
  // Greyed: it cannot be chosen, by a click or a double click.
  for (QListWidgetItem* line : {listed[gone], listed[pipe]}) {
    EXPECT_FALSE(line->flags() & Qt::ItemIsEnabled);
    load.show();
    const QRect place = load.ui->List1->visualItemRect(line);
    // A double click on a disabled item must not choose it, nor may OK afterwards.
    QTest::mouseDClick(load.ui->List1->viewport(), Qt::LeftButton, {}, place.center());
    load.ui->OKButton->click();
    EXPECT_TRUE(load.ChosenProject.empty());
    EXPECT_TRUE(load.isVisible());
  }
  // Unreadable entries are reported only in their list text, never in a message box.
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FrmWizardTest, TheOpenDialogListsBrainsOnly) {
  dir.write("face.bvp", "'Type=Face\r\n'Name=A Face\r\n");
  // A lower-case key and a padded value still mark a brain, and a name holding angle brackets is
  // shown unchanged.
  dir.write("odd.bvp", "'type= brain \r\n'Name=Odd <One>\r\n");
  std::string late(5000, ' ');
  late.append("\r\n'Type=Brain\r\n");
  // Its Type line follows 5000 blanks and a line end, and the file is not listed.
  dir.write("late.bvp", late);
  frmLoad load(ui, QString::fromStdString(dir.path().string()));
  QStringList listed;
  for (int i = 0; i < load.ui->List1->count(); ++i) listed << load.ui->List1->item(i)->text();
  listed.sort();
  // Sorted first, so the check does not rest on the order the folder is read in.
  EXPECT_EQ(listed, (QStringList{"odd.bvp <Odd <One>>", "small.bvp <Small Brain>", "vel5.bvp <Default>"}));
  // Open with nothing selected keeps the dialog open.
  load.show();
  load.ui->OKButton->click();
  EXPECT_TRUE(load.isVisible());
  EXPECT_TRUE(load.ChosenProject.empty());
  // Selects the odd.bvp entry by its text prefix, so OK has a choice to accept.
  for (int i = 0; i < load.ui->List1->count(); ++i)
    if (load.ui->List1->item(i)->text().startsWith("odd")) load.ui->List1->setCurrentRow(i);
  load.ui->OKButton->click();
  EXPECT_FALSE(load.isVisible());
  EXPECT_EQ(load.ChosenProject, (dir / "odd.bvp").string());
}

}  // namespace
