// The project operations over real script files, with the windows they drive recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>

#include "base/Files.h"
#include "braineditor/logic/BrainProject.h"
#include "braineditor/logic/MainPlacement.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Windows that do what the project asks and record it; the script editor's own question can be
// cancelled.
class Windows : public braineditor::ProjectWindows {
 public:
  bool scriptEditorOpen() override { return editorOpen; }
  bool scriptModified() override { return modified; }
  bool saveScript(const fs::path& path) override {
    if (scriptSaveFails) return false;  // the failure has been shown to the author
    vel::writeFileAtomic(path, text);
    saved.push_back(path);
    modified = false;
    return true;
  }
  bool closeScriptEditor() override {
    if (editorRefusesToClose) return false;
    editorOpen = false;
    return true;
  }
  void closeTester() override { ++testerClosed; }
  bool closeDataEditor(int entry) override {
    closedEditors.push_back(entry);
    return true;
  }
  bool saveDataEditor(int entry) override {
    savedEditors.push_back(entry);
    return true;
  }
  std::optional<fs::path> askScriptPath(const fs::path&) override {
    if (paths.empty()) return std::nullopt;
    fs::path next = paths.front();
    paths.pop_front();
    return next;
  }
  std::string chooseProject() override { return chosen; }
  std::string runWizard() override { return created; }
  void showWelcome() override { ++welcomes; }
  void projectOpened(const braineditor::ToolsMenu& tools) override {
    editorOpen = true;
    menus.push_back(tools);
  }

  bool editorOpen = false, modified = false, editorRefusesToClose = false, scriptSaveFails = false;
  std::string text = "new text\r\n";
  std::deque<fs::path> paths;
  std::string chosen, created;
  std::vector<fs::path> saved;
  std::vector<int> closedEditors, savedEditors;
  std::vector<braineditor::ToolsMenu> menus;
  int testerClosed = 0, welcomes = 0;
};

class BrainProjectTest : public testing::Test {
 protected:
  BrainProjectTest() {
    dir.write(
        "mine.bvp",
        "'Type=Brain\r\n'Name=Mine\r\n'DataFolder= data \r\n'MenuBegin\r\n'Menu=notes.brn;Notes;The notes.;SENTENCELIST\r\n"
        "'MenuEnd\r\nFunction GetResponse()\r\nEnd Function\r\n");
    fs::create_directory(dir / "data");
    ui.failOnUnexpectedQuestion = true;
  }
  testing_support::TempDir dir;
  testing_support::RecordingUi ui;
  Windows windows;
  braineditor::BrainProject project{ui, windows};
};

TEST_F(BrainProjectTest, OpeningReadsTheHeaderAndBuildsTheToolsMenu) {
  ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
  EXPECT_EQ(project.ScriptPath(), dir / "mine.bvp");
  EXPECT_EQ(project.DataPath(), (dir / "data").string() + "/");
  EXPECT_EQ(project.LastMenuId(), 83);
  ASSERT_EQ(windows.menus.size(), 1u);
  EXPECT_EQ(windows.menus[0].items.back().text, "Notes");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BrainProjectTest, AScriptThatCannotBeReadIsReportedAndNothingOpens) {
  std::ofstream big(dir / "big.bvp");
  big.close();
  fs::resize_file(dir / "big.bvp", (16u << 20) + 1);
  for (const fs::path& script : {dir / "missing.bvp", dir / "big.bvp"}) {
    ui.boxes.clear();
    EXPECT_FALSE(project.LoadProject(script.string()));
    ASSERT_EQ(ui.boxes.size(), 1u) << script;
    EXPECT_NE(ui.boxes[0].text.find("cannot be opened"), std::string::npos);
    EXPECT_EQ(ui.boxes[0].icon, vel::MsgIcon::Critical);
  }
  EXPECT_TRUE(project.ScriptPath().empty());
  EXPECT_TRUE(windows.menus.empty());
  EXPECT_EQ(windows.welcomes, 2);
}

TEST_F(BrainProjectTest, NothingChosenShowsTheWelcomeMenu) {
  EXPECT_FALSE(project.LoadProject(""));
  EXPECT_EQ(windows.welcomes, 1);
}

TEST_F(BrainProjectTest, ClosingAsksOnceAndFollowsTheAnswer) {
  const struct {
    vel::MsgResult answer;
    bool closed;
    size_t saves;
  } cases[] = {
      {vel::MsgResult::Cancel, false, 0}, {vel::MsgResult::No, true, 0}, {vel::MsgResult::Yes, true, 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
    windows.modified = true;
    windows.saved.clear();
    ui.boxes.clear();
    ui.answers.push_back(c.answer);
    EXPECT_EQ(project.CloseProject(), c.closed);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, braineditor::kSaveProjectQuestion);
    EXPECT_EQ(ui.boxes[0].buttons, vel::MsgButtons::YesNoCancel);
    EXPECT_EQ(windows.saved.size(), c.saves);
    EXPECT_EQ(windows.editorOpen, !c.closed);
    windows.modified = false;
    project.CloseProject();
  }
}

// An open data-file editor makes the project count as changed, whatever it holds: the question
// comes, and after Yes or No every editor is closed in turn (each asking about its own changes as
// it closes). With only an unchanged script nothing is asked.
TEST_F(BrainProjectTest, OpenDataEditorsAlwaysAskThenEachIsClosed) {
  const struct {
    std::vector<int> open;
    std::optional<vel::MsgResult> answer;  // none: no question
    bool closed;
    std::vector<int> saved;
  } cases[] = {
      {{}, std::nullopt, true, {}},
      {{3, 1}, vel::MsgResult::Yes, true, {3, 1}},
      {{3, 1}, vel::MsgResult::No, true, {}},
      {{3, 1}, vel::MsgResult::Cancel, false, {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
    for (int entry : c.open) project.OpenEditors().add(entry);
    windows.savedEditors.clear();
    windows.closedEditors.clear();
    ui.boxes.clear();
    if (c.answer) ui.answers.push_back(*c.answer);
    EXPECT_EQ(project.CloseProject(), c.closed);
    ASSERT_EQ(ui.boxes.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(ui.boxes[0].text, braineditor::kSaveProjectQuestion);
    }
    EXPECT_EQ(windows.savedEditors, c.saved);
    EXPECT_EQ(windows.closedEditors, c.closed ? c.open : std::vector<int>{});
    EXPECT_EQ(project.OpenEditors().empty(), c.closed);
    EXPECT_EQ(windows.editorOpen, !c.closed);
    if (!c.closed) {
      for (int entry : c.open) project.OpenEditors().remove(entry);
      ASSERT_TRUE(project.CloseProject());
    }
  }
}

// A script that cannot be saved still leaves every open data file saved, and the save says it failed.
TEST_F(BrainProjectTest, AFailedScriptSaveStillSavesTheOpenDataFiles) {
  ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
  project.OpenEditors().add(3);
  project.OpenEditors().add(1);
  windows.scriptSaveFails = true;
  EXPECT_FALSE(project.SaveProject(false));
  EXPECT_EQ(windows.savedEditors, (std::vector<int>{3, 1}));
  windows.scriptSaveFails = false;
  EXPECT_TRUE(project.SaveProject(false));
  EXPECT_EQ(windows.savedEditors, (std::vector<int>{3, 1, 3, 1}));
}

// Yes to the project's question and a save that fails: the project stays open with its changes,
// nothing else is closed or asked.
TEST_F(BrainProjectTest, AFailedSaveOnClosingKeepsTheProjectOpen) {
  ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
  windows.modified = true;
  project.OpenEditors().add(2);
  windows.scriptSaveFails = true;
  windows.testerClosed = 0;
  ui.answers.push_back(vel::MsgResult::Yes);
  EXPECT_FALSE(project.CloseProject());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, braineditor::kSaveProjectQuestion);
  EXPECT_TRUE(windows.editorOpen);
  EXPECT_TRUE(windows.modified);
  EXPECT_EQ(windows.testerClosed, 0);
  EXPECT_TRUE(windows.closedEditors.empty());
  EXPECT_TRUE(project.OpenEditors().contains(2));
  // Opening another project stops there too.
  ui.answers.push_back(vel::MsgResult::Yes);
  EXPECT_FALSE(project.LoadProject((dir / "mine.bvp").string()));
  EXPECT_EQ(windows.menus.size(), 1u);
}

TEST_F(BrainProjectTest, CancellingTheScriptEditorsOwnQuestionKeepsTheProjectOpen) {
  ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
  windows.editorRefusesToClose = true;
  windows.testerClosed = 0;
  EXPECT_FALSE(project.CloseProject());
  EXPECT_EQ(windows.testerClosed, 0);
  // Opening another project stops there too.
  EXPECT_FALSE(project.LoadProject((dir / "mine.bvp").string()));
  EXPECT_EQ(windows.menus.size(), 1u);
}

TEST_F(BrainProjectTest, SaveAsTakesThePathOnlyOnceTheOverwriteIsAgreed) {
  ASSERT_TRUE(project.LoadProject((dir / "mine.bvp").string()));
  dir.write("other.bvp", "keep me");
  // No to the overwrite, then the dialog again, cancelled: nothing saved, the path unchanged.
  windows.paths = {dir / "other.bvp"};
  ui.answers.push_back(vel::MsgResult::No);
  EXPECT_FALSE(project.SaveProject(true));
  EXPECT_EQ(project.ScriptPath(), dir / "mine.bvp");
  EXPECT_EQ(ui.boxes.back().text, braineditor::kOverwriteQuestion);
  EXPECT_EQ(ui.boxes.back().title, braineditor::kOverwriteTitle);
  // A later plain save goes to the project's own script.
  EXPECT_TRUE(project.SaveProject(false));
  EXPECT_EQ(dir.read("other.bvp"), "keep me");
  EXPECT_EQ(windows.saved.back(), dir / "mine.bvp");
  // Yes: the new path, and the save goes there.
  windows.paths = {dir / "other.bvp"};
  ui.answers.push_back(vel::MsgResult::Yes);
  EXPECT_TRUE(project.SaveProject(true));
  EXPECT_EQ(project.ScriptPath(), dir / "other.bvp");
  EXPECT_EQ(dir.read("other.bvp"), "new text\r\n");
  // A new file is taken without a question.
  const size_t asked = ui.boxes.size();
  windows.paths = {dir / "third.bvp"};
  EXPECT_TRUE(project.SaveProject(true));
  EXPECT_EQ(ui.boxes.size(), asked);
}

TEST_F(BrainProjectTest, NewProjectOpensWhatTheWizardMadeAndSaysSo) {
  windows.created = (dir / "mine.bvp").string();
  project.NewProject();
  EXPECT_EQ(project.ScriptPath(), dir / "mine.bvp");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, braineditor::kNewProjectMessage);
  // A cancelled wizard opens nothing.
  windows.created.clear();
  ui.boxes.clear();
  project.NewProject();
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(MainPlacement, DefaultsAndRoundTrip) {
  testing_support::TempDir dir;
  win::RegistryStore store(dir / "registry.reg");
  EXPECT_EQ(braineditor::readMainPlacement(store), (braineditor::MainPlacement{1000, 1000, 6500, 6500}));
  braineditor::writeMainPlacement(store, {1500, 2250, 9000, 7500});
  EXPECT_EQ(braineditor::readMainPlacement(store), (braineditor::MainPlacement{1500, 2250, 9000, 7500}));
  // A value that is no number keeps its default.
  store.setValue(store.createKey(win::HKEY_CURRENT_USER, braineditor::kSettingsKey), "MainTop",
                 {win::RegistryType::String, ""});
  EXPECT_EQ(braineditor::readMainPlacement(store).MainTop, 1000);
}

}  // namespace
