// A brain author's data files through the real main window and its editors, over real files: names
// found in any letter case, damaged and oversized files never cut short, links out of the brain
// refused, failed saves reported, and the shell's windows and menus across projects.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "base/Files.h"
#include "braineditor/forms/frmEditGrid.h"
#include "braineditor/forms/frmLoad.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/forms/frmSentList.h"
#include "braintools/DataFile.h"
#include "platform/brain/QaIndex.h"
#include "tests/braineditor/BrainEditorFixture.h"
#include "tests/support/SameText.h"

namespace {

namespace fs = std::filesystem;
using namespace braineditor;

// A brain whose data folder "data" holds the files of these menu entries (file;caption;;type).
std::string brainWith(const std::vector<std::string>& entries) {
  std::string script =
      "'Type=Brain\r\n'Name=Files Brain\r\n'Language=VBScript\r\n'DataFolder=data\r\n'MenuBegin\r\n";
  for (const std::string& entry : entries) script += "'Menu=" + entry + "\r\n";
  return script +
         "'MenuEnd\r\n"
         "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, "
         "m4, m5)\r\n  GetResponse = \"\"\r\nEnd Function\r\n";
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataFilesTest : public testing::Test, public testing_support::BrainEditorFixture {
 protected:
  frmMain& openBrain(const std::vector<std::string>& entries) {
    dir.write("files.bvp", brainWith(entries));
    fs::create_directories(dir / "data");
    main = openMain();
    main->show();
    EXPECT_TRUE(main->LoadProject((dir / "files.bvp").string()));
    return *main;
  }
  // Lets windows closed earlier go, as the event loop does between two user actions.
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  template <typename Editor>
  Editor* editor() const {
    for (QMdiSubWindow* child : main->mdiArea()->subWindowList())
      if (auto* found = dynamic_cast<Editor*>(child->widget())) return found;
    return nullptr;
  }
  std::unique_ptr<frmMain> main;
};

TEST_F(DataFilesTest, NamesAreFoundInAnyLetterCaseByEveryEditorAndTheReadme) {
  struct C {
    const char* entry;    // as the script names it
    const char* onDisk;   // as the folder holds it
    const char* content;  // a file of its type
    const char* kept;     // a piece of it that a save keeps
  } cases[] = {
      {"notes.brn;Notes;;SENTENCELIST", "Notes.BRN", "Hello there.\r\n", "Hello there."},
      {"gen.brn;Gen;;SENTGEN", "GEN.brn", "#Beggining\r\nGood\r\n#Middle\r\nmorning\r\n#End\r\nfriend\r\n",
       "morning"},
      {"subst.brn;Subst;;SUBSTITUTION", "Subst.Brn", "\"U\",\"you\"\r\n", "\"you\""},
      {"topics.brn;Topics;;TOPICFOCUS", "TOPICS.BRN", "\"HELLO\",\"15\"\r\n", "HELLO"},
      {"qa.brn;Questions;;QABRAIN", "QA.brn", "@Paris is in France.\r\n PARIS\r\n", "Paris is in France."},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.entry);
    dir.write(std::string("data/") + c.onDisk, c.content);
    frmMain& window = openBrain({c.entry});
    window.ToolsCommand(81);
    EXPECT_EQ(window.project().OpenEditors().entries(), std::vector<int>{1});
    EXPECT_TRUE(window.SaveProject(false));
    // The author's file was read and written back; no second file beside it.
    EXPECT_EQ(namesIn(dir / "data"), std::vector<std::string>{c.onDisk});
    EXPECT_NE(dir.read(std::string("data/") + c.onDisk).find(c.kept), std::string::npos);
    ui.answers = {vel::MsgResult::No, vel::MsgResult::No};
    ASSERT_TRUE(window.CloseProject());
    settle();
    fs::remove_all(dir / "data");
  }

  // The readme the wizard writes as "readme.txt", opened from the Help menu's "Readme.Txt".
  dir.write("data/readme.txt", "Ask my brain about the weather.\r\n");
  frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST"});
  window.action("mnuReadme")->trigger();
  auto* readme = editor<frmSentList>();
  ASSERT_NE(readme, nullptr);
  EXPECT_EQ(readme->Text1->toPlainText(), "Ask my brain about the weather.\n");
  readme->Command1->click();  // OK
  settle();
  EXPECT_EQ(namesIn(dir / "data"), std::vector<std::string>{"readme.txt"});
  EXPECT_EQ(dir.read("data/readme.txt"), "Ask my brain about the weather.\r\n");
}

TEST_F(DataFilesTest, ADamagedFileIsNamedAtItsLineAndIsNeverCutShortWithoutAsking) {
  const std::string tooLong(braintools::kMaxDataLineBytes + 10, 'x');
  struct C {
    const char* entry;
    std::string content;
    const char* tail;  // what stands after the damage
  } cases[] = {
      {"subst.brn;Subst;;SUBSTITUTION", "\"U\",\"you\"\r\n\"" + tooLong + "\",\"x\"\r\n\"R\",\"are\"\r\n",
       "\"are\""},
      {"topics.brn;Topics;;TOPICFOCUS",
       "\"HELLO\",\"15\"\r\n\"" + tooLong + "\",\"15\"\r\n\"BYE\",\"25\"\r\n", "BYE"},
      {"gen.brn;Gen;;SENTGEN", "#Beggining\r\n" + tooLong + "\r\n#Middle\r\nmorning\r\n", "morning"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string file = std::string(c.entry).substr(0, std::string(c.entry).find(';'));
    dir.write("data/" + file, c.content);
    frmMain& window = openBrain({c.entry});
    ui.boxes.clear();
    window.ToolsCommand(81);
    // The author is told which line is damaged when the window opens.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("line 2 of " + (dir / "data" / file).string()), std::string::npos)
        << ui.boxes[0].text;
    // File > Save asks first; No keeps the file whole and the window open.
    ui.answers = {vel::MsgResult::No};
    EXPECT_FALSE(window.SaveProject(false));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].buttons, vel::MsgButtons::YesNo);
    EXPECT_NE(ui.boxes[1].text.find("the rest of the file"), std::string::npos) << ui.boxes[1].text;
    // Enter keeps the file: No is the default button.
    EXPECT_EQ(ui.boxes[1].defaultButton, vel::MsgDefault::Second);
    EXPECT_EQ(dir.read("data/" + file), c.content);
    EXPECT_TRUE(window.project().OpenEditors().contains(1));
    // Yes: the author agreed to the shorter file.
    ui.answers = {vel::MsgResult::Yes};
    EXPECT_TRUE(window.SaveProject(false));
    EXPECT_EQ(dir.read("data/" + file).find(c.tail), std::string::npos);
    ui.answers = {vel::MsgResult::No, vel::MsgResult::No};
    ASSERT_TRUE(window.CloseProject());
    settle();
    fs::remove_all(dir / "data");
  }
}

// Question-and-answer and sentence-generator files whose records or lists cannot be read as the
// other readers read them: named at their line when the window opens, shown only up to the damage,
// never compiled, and written shorter only when the author agrees.
TEST_F(DataFilesTest, ADamagedQuestionOrGeneratorFileIsNeverScrambledOrCompiledWithoutAsking) {
  const std::string one = "@Paris is in France.\r\n PARIS\r\n";
  struct C {
    const char* name;
    const char* entry;
    std::string content;
    std::string where;  // how the message names the damaged line
    std::string kept;   // the file after Yes to the shorter file
  } cases[] = {
      {"a blank line between records", "qa.brn;Questions;;QABRAIN",
       one + "\r\n@Rome is in Italy.\r\n ROME\r\n@Bern is in Switzerland.\r\n BERN\r\n", "line 3", one},
      {"a lone CR inside an answer", "qa.brn;Questions;;QABRAIN",
       one + "@Rome is in\rItaly.\r\n ROME\r\n@Bern is in Switzerland.\r\n BERN\r\n", "line 5",
       one + "@Rome is in\r\n ITALY.\r\n"},
      {"an answer line without \"@\"", "qa.brn;Questions;;QABRAIN", one + "Rome is in Italy.\r\n ROME\r\n",
       "line 3", one},
      {"an answer without its keyword line", "qa.brn;Questions;;QABRAIN", one + "@Rome is in Italy.\r\n",
       "line 3", one},
      {"a keyword line missing between records", "qa.brn;Questions;;QABRAIN",
       one + "@Rome is in Italy.\r\n@Bern is in Switzerland.\r\n BERN\r\n@Oslo is in Norway.\r\n OSLO\r\n",
       "line 4", one},
      {"an answer line over the limit", "qa.brn;Questions;;QABRAIN",
       one + "@" + std::string(brain::kQaAnswerLineLimit, 'a') + "\r\n LONG\r\n", "line 3", one},
      {"a keyword line over the limit", "qa.brn;Questions;;QABRAIN",
       one + "@Long keywords.\r\n " + std::string(brain::kQaKeywordLineLimit, 'K') + "\r\n", "line 4", one},
      // One line of megabytes is damage like any other: the grid never gets it.
      {"an answer line of megabytes", "qa.brn;Questions;;QABRAIN",
       one + "@" + std::string(std::size_t{8} << 20, 'a') + "\r\n HUGE\r\n", "line 3", one},
      {"lines before the first marker", "gen.brn;Gen;;SENTGEN",
       "stray\r\n#Beggining\r\nGood\r\n#Middle\r\nmorning\r\n#End\r\nfriend\r\n", "line 1 of",
       "#Beggining\r\n#Middle\r\n#End\r\n"},
      {"an entry that begins with \"#\"", "gen.brn;Gen;;SENTGEN",
       "#Beggining\r\nGood\r\n#hash\r\n#Middle\r\nmorning\r\n#End\r\nfriend\r\n", "line 3 of",
       "#Beggining\r\nGood\r\n#Middle\r\n#End\r\n"},
      {"a fourth marker", "gen.brn;Gen;;SENTGEN",
       "#Beggining\r\nGood\r\n#Middle\r\nmorning\r\n#End\r\nfriend\r\n#More\r\nlost\r\n", "line 7 of",
       "#Beggining\r\nGood\r\n#Middle\r\nmorning\r\n#End\r\nfriend\r\n"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.entry).substr(0, std::string(c.entry).find(';'));
    const bool qa = std::string(c.entry).ends_with("QABRAIN");
    dir.write("data/" + file, c.content);
    frmMain& window = openBrain({c.entry});
    ui.boxes.clear();
    window.ToolsCommand(81);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Damaged data file");
    EXPECT_NE(ui.boxes[0].text.find((dir / "data" / file).string()), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find(c.where), std::string::npos) << ui.boxes[0].text;
    if (qa) {
      // The compiler names the same line.
      testing_support::TempDir copy;
      copy.write("qa.brn", c.content);
      std::string refused;
      try {
        brain::compileQaFile(copy / "qa.brn");
      } catch (const brain::QaFileError& error) {
        refused = error.what();
      }
      EXPECT_NE(refused.find(", " + c.where + ": "), std::string::npos) << refused;
      EXPECT_NE(ui.boxes[0].text.find(", " + c.where + ": "), std::string::npos) << ui.boxes[0].text;
    }
    // No cell holds more than a line within the limits.
    if (auto* questions = editor<frmQA>()) {
      for (const QaRow& row : questions->rows()) EXPECT_LE(row.answer.size(), brain::kQaAnswerLineLimit);
    }
    // File > Save asks first; No keeps the file whole and the window open.
    ui.answers = {vel::MsgResult::No};
    EXPECT_FALSE(window.SaveProject(false));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].title, "Damaged data file");
    EXPECT_EQ(ui.boxes[1].buttons, vel::MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes[1].defaultButton, vel::MsgDefault::Second);
    EXPECT_EQ(dir.read("data/" + file), c.content);
    EXPECT_TRUE(window.project().OpenEditors().contains(1));
    if (qa) {
      // "Compile DB..." saves first: No to the shorter file compiles nothing and keeps the window.
      auto* questions = editor<frmQA>();
      ASSERT_NE(questions, nullptr);
      ui.answers = {vel::MsgResult::Yes, vel::MsgResult::No};
      questions->Command6->click();
      settle();
      EXPECT_EQ(dir.read("data/" + file), c.content);
      EXPECT_EQ(editor<frmQA>(), questions);
    }
    // Yes: the author agreed to the shorter file.
    ui.answers = {vel::MsgResult::Yes};
    EXPECT_TRUE(window.SaveProject(false));
    EXPECT_EQ(dir.read("data/" + file), c.kept);
    ui.answers = {vel::MsgResult::No, vel::MsgResult::No};
    ASSERT_TRUE(window.CloseProject());
    settle();
    fs::remove_all(dir / "data");
  }
}

// Pair and topic-focus records: one the reader cannot take whole is damage, named at its line; one
// it takes is written back byte for byte unless the author changed it.
TEST_F(DataFilesTest, PairAndTopicRecordsAreTakenWholeOrNamedAsDamage) {
  struct C {
    const char* name;
    const char* entry;
    std::string content;
    std::string where;  // how the notice names the damaged line
  } cases[] = {
      {"a doubled quote inside a field", "subst.brn;Subst;;SUBSTITUTION",
       "\"SAY \"\"HI\"\"\",\"HELLO\"\r\n\"U\",\"you\"\r\n", "line 1 of"},
      {"text after a closing quote", "subst.brn;Subst;;SUBSTITUTION",
       "\"U\",\"you\"\r\n\"a\"\"b\",\"c\"\r\n\"R\",\"are\"\r\n", "line 2 of"},
      {"an unclosed quote", "subst.brn;Subst;;SUBSTITUTION",
       "\"U\",\"you\"\r\n\"R\",\"are\r\n\"Y\",\"yes\"\r\n", "line 2 of"},
      {"a doubled quote in a keyword", "topics.brn;Topics;;TOPICFOCUS",
       "\"HELLO\",\"15\"\r\n\"SAY \"\"HI\"\"\",\"15\"\r\n", "line 2 of"},
      {"an unclosed quote in a keyword", "topics.brn;Topics;;TOPICFOCUS",
       "\"HELLO,\"15\"\r\n\"BYE\",\"25\"\r\n", "line 1 of"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.entry).substr(0, std::string(c.entry).find(';'));
    dir.write("data/" + file, c.content);
    frmMain& window = openBrain({c.entry});
    ui.boxes.clear();
    window.ToolsCommand(81);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Damaged data file");
    EXPECT_NE(ui.boxes[0].text.find(c.where + " " + (dir / "data" / file).string()), std::string::npos)
        << ui.boxes[0].text;
    // No made-up pair and no cut field is shown.
    if (auto* grid = editor<frmEditGrid>()) {
      for (const auto& pair : grid->pairs()) {
        EXPECT_EQ(pair.KeyText.find("SAY"), std::string::npos);
        EXPECT_EQ(pair.ValueText.find('\r'), std::string::npos);
      }
    }
    ui.answers = {vel::MsgResult::No};
    EXPECT_FALSE(window.SaveProject(false));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].defaultButton, vel::MsgDefault::Second);
    EXPECT_EQ(dir.read("data/" + file), c.content);
    ui.answers = {vel::MsgResult::No, vel::MsgResult::No};
    ASSERT_TRUE(window.CloseProject());
    settle();
    EXPECT_EQ(dir.read("data/" + file), c.content);
    fs::remove_all(dir / "data");
  }
}

// Pair and topic-focus files are written in their own form, every row alike, the ones nobody
// edited too: both texts quoted, CR LF; a row whose key, trimmed, is empty is left out (a key with
// blanks around a word keeps them); a true column reads "True" in every row.
TEST_F(DataFilesTest, PairAndTopicFilesAreWrittenInTheirOwnForm) {
  const auto setCell = [](int row, int column, const char* text) {
    return [=](frmMain& main) {
      for (QMdiSubWindow* child : main.mdiArea()->subWindowList())
        if (auto* grid = dynamic_cast<frmEditGrid*>(child->widget())) {
          if (!grid->grid->item(row, column)) grid->grid->setItem(row, column, new QTableWidgetItem);
          grid->grid->item(row, column)->setText(text);
        }
    };
  };
  struct C {
    const char* name;
    const char* entry;
    std::string content;
    std::function<void(frmMain&)> edit;  // none: saved without an edit
    std::string saved;
  } cases[] = {
      {"blanks, bare fields, mixed line ends, no last line end",
       "subst.brn;Subst;;SUBSTITUTION",
       "\r\n  \"U\" , \"you\"  \n\n\"R\",are\r\"Y\",  \"yes\"\r\n\"A\",\"b\",\"C\",\"d\"\r\n\"last\",\"one\"",
       {},
       "\"U\",\"you\"\r\n\"R\",\"are\"\r\n\"Y\",\"yes\"\r\n\"A\",\"b\"\r\n\"C\",\"d\"\r\n\"last\",\"one\"\r\n"},
      {"one pair edited", "subst.brn;Subst;;SUBSTITUTION", "  \"U\" , \"you\"  \n\"R\",are\r\"Y\",\"yes\"",
       setCell(1, 1, "ARE"), "\"U\",\"you\"\r\n\"R\",\"ARE\"\r\n\"Y\",\"yes\"\r\n"},
      {"blank lines and blanks after the last pair",
       "subst.brn;Subst;;SUBSTITUTION",
       "\"U\",\"you\"\r\n\"R\",\"are\"\r\n\r\n  \r\n\n",
       {},
       "\"U\",\"you\"\r\n\"R\",\"are\"\r\n"},
      {"keys of blanks dropped, blanks around a key kept", "subst.brn;Subst;;SUBSTITUTION",
       "\"  \",\"dropped\"\r\n\" U \",\"you\"\r\n", setCell(2, 1, "no key"), "\" U \",\"you\"\r\n"},
      {"a true column holding other texts",
       "true.brn;True;;TOPICSEARCHTRUE",
       "\"A\",\"yes\"\n\"B\",1\r\n",
       {},
       "\"A\",\"True\"\r\n\"B\",\"True\"\r\n"},
      {"a true column with a key edited", "true.brn;True;;TOPICSEARCHTRUE", "\"A\",\"yes\"\n\"B\",1\r\n",
       setCell(1, 0, "C"), "\"A\",\"True\"\r\n\"C\",\"True\"\r\n"},
      {"blanks after the last topic",
       "topics.brn;Topics;;TOPICFOCUS",
       "\"HELLO\",\"15\"\r\n   \r\n\r\n",
       {},
       "\"HELLO\",\"15\"\r\n"},
      {"the placeholder and odd blanks",
       "topics.brn;Topics;;TOPICFOCUS",
       "\"\",15\n\"HELLO\" ,\"15\"\r\n\"BYE\",  25  \r\n",
       {},
       "\"HELLO\",\"15\"\r\n\"BYE\",\"25\"\r\n"},
      {"a new file's placeholder alone", "topics.brn;Topics;;TOPICFOCUS", "\"\",15\r\n", {}, ""},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.entry).substr(0, std::string(c.entry).find(';'));
    dir.write("data/" + file, c.content);
    frmMain& window = openBrain({c.entry});
    ui.boxes.clear();
    window.ToolsCommand(81);
    EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
    if (c.edit) c.edit(window);
    EXPECT_TRUE(window.SaveProject(false));
    EXPECT_PRED_FORMAT2(testing_support::SameText, dir.read("data/" + file), c.saved);
    ui.answers = {vel::MsgResult::No, vel::MsgResult::No};
    ASSERT_TRUE(window.CloseProject());
    settle();
    fs::remove_all(dir / "data");
  }
}

TEST_F(DataFilesTest, ASentenceListItCannotKeepIsNotOpenedAndStaysWhole) {
  struct C {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a line over the limit",
       [](const fs::path& file) {
         vel::writeFileAtomic(
             file, "first\r\n" + std::string(braintools::kMaxDataLineBytes + 1, 'y') + "\r\nlast\r\n");
       }},
      {"a file over the limit",
       [](const fs::path& file) {
         vel::writeFileAtomic(file, "first\r\n");
         fs::resize_file(file, braintools::kMaxDataFileBytes + 1);  // sparse: no disk taken
       }},
      // Its line ends could not be written back in its encoding.
      {"UTF-16 text",
       [](const fs::path& file) { vel::writeFileAtomic(file, std::string("\xFF\xFEH\0i\0\r\0\n\0", 10)); }},
      {"UTF-16 text without its byte-order mark",
       [](const fs::path& file) { vel::writeFileAtomic(file, std::string("H\0i\0\r\0\n\0", 8)); }},
      // Its first character has no zero byte; its line ends have.
      {"Chinese UTF-16 text without its byte-order mark",
       [](const fs::path& file) {
         vel::writeFileAtomic(file, std::string("\x60\x4F\x7D\x59\r\0\n\0\x16\x4E\r\0\n\0", 14));
       }},
      {"big-endian UTF-16 text without its byte-order mark",
       [](const fs::path& file) { vel::writeFileAtomic(file, std::string("\0H\0i", 4)); }},
      {"big-endian Chinese UTF-16 text without its byte-order mark",
       [](const fs::path& file) {
         vel::writeFileAtomic(file, std::string("\x4F\x60\x59\x7D\0\r\0\n\x4E\x16\0\n", 12));
       }},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(dir / "data");
    const fs::path file = dir / "data" / "notes.brn";
    c.make(file);
    const auto size = fs::file_size(file);
    frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST"});
    ui.boxes.clear();
    window.ToolsCommand(81);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, vel::MsgIcon::Critical);
    EXPECT_NE(ui.boxes[0].text.find(file.string()), std::string::npos) << ui.boxes[0].text;
    settle();
    EXPECT_EQ(editor<frmSentList>(), nullptr);
    EXPECT_TRUE(window.project().OpenEditors().empty());
    EXPECT_TRUE(window.SaveProject(false));
    EXPECT_EQ(fs::file_size(file), size);
    ASSERT_TRUE(window.CloseProject());
    settle();
    fs::remove_all(dir / "data");
  }
}

TEST_F(DataFilesTest, AFailedSaveIsReportedAndKeepsTheEditorAndItsChanges) {
  dir.write("data/notes.brn", "first\r\n");
  frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST"});
  window.ToolsCommand(81);
  auto* notes = editor<frmSentList>();
  ASSERT_NE(notes, nullptr);
  notes->Text1->setPlainText("second\n");
  // A folder now stands where the file was: nothing can be written there.
  fs::remove(dir / "data/notes.brn");
  fs::create_directory(dir / "data/notes.brn");
  ui.boxes.clear();
  window.action("mnuFileSave")->trigger();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("could not be saved"), std::string::npos);
  EXPECT_NE(ui.boxes[0].text.find((dir / "data/notes.brn").string()), std::string::npos) << ui.boxes[0].text;
  EXPECT_TRUE(window.statusPanel()->text().startsWith("Not saved"));
  EXPECT_EQ(editor<frmSentList>(), notes);
  EXPECT_TRUE(notes->changed());
  EXPECT_EQ(notes->Text1->toPlainText(), "second\n");
  EXPECT_TRUE(window.project().OpenEditors().contains(1));

  // Leaving with Yes to the project's question: the save fails again, it is said, and nothing
  // closes or asks anything more.
  ui.boxes.clear();
  ui.answers = {vel::MsgResult::Yes};
  EXPECT_FALSE(window.close());
  settle();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, kSaveProjectQuestion);
  EXPECT_NE(ui.boxes[1].text.find("could not be saved"), std::string::npos) << ui.boxes[1].text;
  EXPECT_EQ(editor<frmSentList>(), notes);
  EXPECT_EQ(notes->Text1->toPlainText(), "second\n");
}

TEST_F(DataFilesTest, LinksLeadingOutOfTheBrainAreRefusedWithAMessage) {
  fs::create_directories(dir / "elsewhere");
  dir.write("elsewhere/private.txt", "not the brain's\r\n");
  fs::create_directories(dir / "data");
  fs::create_symlink(dir / "elsewhere/private.txt", dir / "data/notes.brn");
  frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST", "subst.brn;Subst;;SUBSTITUTION"});
  fs::create_symlink(dir / "elsewhere/new.brn", dir / "data/subst.brn");  // a save would create it
  for (int command : {81, 82}) {
    SCOPED_TRACE(command);
    ui.boxes.clear();
    window.ToolsCommand(command);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("outside the brain's data folder"), std::string::npos)
        << ui.boxes[0].text;
    settle();
    EXPECT_TRUE(window.project().OpenEditors().empty());
  }
  EXPECT_TRUE(window.SaveProject(false));
  EXPECT_EQ(dir.read("elsewhere/private.txt"), "not the brain's\r\n");
  EXPECT_FALSE(fs::exists(dir / "elsewhere/new.brn"));

  // A data folder that is itself a link out of the brain's folder: the project does not open.
  ASSERT_TRUE(window.CloseProject());
  fs::create_directories(dir / "other");
  dir.write("other/linked.bvp", brainWith({}));
  fs::create_symlink(dir / "elsewhere", dir / "other/data");
  ui.boxes.clear();
  // After the message the welcome menu comes up again: the author leaves it.
  whenModal([](QWidget* welcome) { welcome->close(); });
  EXPECT_FALSE(window.LoadProject((dir / "other/linked.bvp").string()));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes[0].text.find("outside the brain's folder"), std::string::npos) << ui.boxes[0].text;
}

TEST_F(DataFilesTest, ASecondProjectKeepsTheSearchMenu) {
  openBrain({});
  ASSERT_TRUE(main->LoadProject((dir / "files.bvp").string()));
  settle();
  // (Asserted: without the menu the toolbar's Find opens nothing for the dialog hook below.)
  ASSERT_TRUE(main->searchMenu()->menuAction()->isVisible());
  // Its script editor takes the Edit commands: a change typed there can be undone.
  QTest::keyClicks(main->script()->CodeMax1, "x");
  EXPECT_TRUE(main->action("mnuUndo")->isEnabled());
  main->action("mnuUndo")->trigger();
  EXPECT_FALSE(main->script()->modified());
  // The toolbar's Find opens the script editor's find dialog.
  QString found;
  whenModal([&found](QWidget* modal) {
    found = modal->windowTitle();
    modal->close();
  });
  main->action("Find")->trigger();
  EXPECT_EQ(found, "Find");
}

TEST_F(DataFilesTest, ReChoosingAnOpenEntryKeepsItForFileSave) {
  dir.write("data/notes.brn", "first\r\n");
  frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST"});
  window.ToolsCommand(81);
  ui.answers = {vel::MsgResult::No};  // the first window's own question as it closes
  window.ToolsCommand(81);
  settle();
  EXPECT_TRUE(window.project().OpenEditors().contains(1));
  auto* notes = editor<frmSentList>();
  ASSERT_NE(notes, nullptr);
  notes->Text1->setPlainText("second\n");
  window.action("mnuFileSave")->trigger();
  EXPECT_EQ(dir.read("data/notes.brn"), "second\r\n");
}

TEST_F(DataFilesTest, AnEditorOpensAtTheSizeItWasMadeFor) {
  dir.write("data/notes.brn", "first\r\n");
  frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST"});
  window.resize(1100, 800);
  window.ToolsCommand(81);
  auto* notes = editor<frmSentList>();
  ASSERT_NE(notes, nullptr);
  EXPECT_GE(notes->width(), 500);
  EXPECT_GE(notes->Text1->height(), 250);
  // Wholly inside the main window, where its buttons can be reached.
  const QRect frame = notes->parentWidget()->geometry();
  EXPECT_TRUE(window.mdiArea()->viewport()->rect().contains(frame)) << frame.x() << "," << frame.y();
}

TEST_F(DataFilesTest, TheStatusBarAndTheTitlesSayWhatHappened) {
  dir.write("data/notes.brn", "first\r\n");
  frmMain& window = openBrain({"notes.brn;Notes;;SENTENCELIST"});
  EXPECT_EQ(window.statusPanel()->text(), "Opened files.bvp");
  window.ToolsCommand(81);
  auto* notes = editor<frmSentList>();
  ASSERT_NE(notes, nullptr);
  auto* frame = qobject_cast<QMdiSubWindow*>(notes->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Notes");
  notes->Text1->appendPlainText("more");
  EXPECT_EQ(frame->windowTitle(), "Notes *");
  EXPECT_EQ(notes->windowTitle(), "Notes");  // what the save question quotes
  window.action("mnuFileSave")->trigger();
  EXPECT_EQ(frame->windowTitle(), "Notes");
  EXPECT_EQ(window.statusPanel()->text(), "Saved files.bvp and its open data files");
  // The script editor shows its own unsaved text the same way.
  QMdiSubWindow* scriptFrame = nullptr;
  for (QMdiSubWindow* child : window.mdiArea()->subWindowList())
    if (child->widget() == window.script()) scriptFrame = child;
  ASSERT_NE(scriptFrame, nullptr);
  window.script()->CodeMax1->appendPlainText("' a change");
  EXPECT_EQ(scriptFrame->windowTitle(), "VBScript *");
}

// The question-and-answer editor marks its unsaved rows the same way, and its compiling is said.
TEST_F(DataFilesTest, TheQuestionAndAnswerEditorMarksItsChangesAndSaysItCompiled) {
  dir.write("data/qa.brn", "@Paris is in France.\r\n PARIS\r\n");
  frmMain& window = openBrain({"qa.brn;Questions;;QABRAIN"});
  window.ToolsCommand(81);
  auto* qa = editor<frmQA>();
  ASSERT_NE(qa, nullptr);
  auto* frame = qobject_cast<QMdiSubWindow*>(qa->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Questions");
  qa->grid->setCurrentIndex(qa->model()->index(0, 1));
  qa->ShowEdit();  // the cell's box opened: it counts as a change
  EXPECT_EQ(frame->windowTitle(), "Questions *");
  ui.answers = {vel::MsgResult::Yes, vel::MsgResult::Ok};  // compile it; "Compilation complete"
  qa->Command6->click();
  settle();
  EXPECT_EQ(window.statusPanel()->text(), "Compiled qa.brn");
}

TEST_F(DataFilesTest, WithoutATemplateBrainTheWizardSaysWhereItLookedAsItOpens) {
  // The program folder holds no vel5.bvp: the author is told before filling the wizard in.
  main = openMain();
  QStringList shown;
  QTimer closer;  // closes whatever modal window comes up, so nothing waits for a user
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown << modal->windowTitle();
      modal->close();
    }
  });
  closer.start(20);
  main->action("mnuFileNew")->trigger();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("vel5.bvp"), std::string::npos);
  EXPECT_NE(ui.boxes[0].text.find(dir.path().string()), std::string::npos) << ui.boxes[0].text;
  EXPECT_FALSE(shown.contains("Brain Creator Wizard"));
  EXPECT_TRUE(main->project().ScriptPath().empty());
}

TEST_F(DataFilesTest, TheOpenDialogSaysWhatABrainScriptCanDo) {
  frmLoad load(ui, QString::fromStdString(dir.path().string()));
  auto* help = load.findChild<QLabel*>("lblHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisibleTo(&load));
  EXPECT_TRUE(help->text().contains("read, write and delete your files"));
  EXPECT_TRUE(help->text().contains("cannot start other programs or reach the network"));
}

TEST_F(DataFilesTest, TheUsualKeys) {
  main = openMain();
  const std::pair<const char*, QKeySequence> keys[] = {
      {"mnuFileSave", QKeySequence::Save}, {"mnuFileOpen", QKeySequence::Open},
      {"mnuFileNew", QKeySequence::New},   {"find", QKeySequence("Ctrl+F")},
      {"findnext", QKeySequence("F3")},    {"mnureplace", QKeySequence("Ctrl+H")},
      {"goto", QKeySequence("Ctrl+G")},    {"mnuUndo", QKeySequence("Ctrl+Z")},
      {"mnuRedo", QKeySequence("Ctrl+Y")},
  };
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(name);
    EXPECT_EQ(main->action(name)->shortcut(), key);
  }
}

}  // namespace
