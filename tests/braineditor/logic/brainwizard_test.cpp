// The brain creator wizard's checks and the project it makes, in a real program folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/Files.h"
#include "base/VelError.h"
#include "braineditor/logic/BrainWizard.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using braineditor::WizardNames;

// The template script has four header lines and two body lines, and its DefBrain folder holds two
// data files. The projects made in these tests copy from these files.
class BrainWizardTest : public testing::Test {
 protected:
  BrainWizardTest() {
    dir.write(
        "vel5.bvp",
        "'Type=Brain\r\n'Name=Default\r\n'Language=VBScript\r\n'DataFolder=DefBrain\r\nLine five\r\nLine six\r\n");
    fs::create_directory(dir / "DefBrain");
    dir.write("DefBrain/aboutme.brn", "about me\r\n");
    dir.write("DefBrain/hellodetect.brn", "hello\r\n");
  }
  testing_support::TempDir dir;
};

TEST_F(BrainWizardTest, NamesAreCleanedAndTheFirstFailingCheckIsReported) {
  dir.write("Taken.bvp", "x");
  // Each case pairs a brain name and a folder with the first message wizardCheck gives, or none.
  // In the third case both names are bad and the name's message wins, so the name is checked
  // first. "taken" fails because Taken.bvp exists, though the case differs.
  const struct {
    const char* name;
    const char* folder;
    std::optional<std::string> message;
  } cases[] = {
      {"A", "mybrain", braineditor::kMsgNoName},
      {"!!?", "mybrain", braineditor::kMsgNoName},
      {"", "two words", braineditor::kMsgNoName},
      {"My Brain", "m", braineditor::kMsgNoSubfolder},
      {"My Brain", "two words", braineditor::kMsgTwoWords},
      {"My Brain", "a/b", braineditor::kMsgNotAName},
      {"My Brain", "c:drive", braineditor::kMsgNotAName},
      {"My Brain", "taken", braineditor::kMsgExists},
      {"My Brain!", "mybrain", std::nullopt},
  };
  for (const auto& c : cases) {
    const WizardNames names = braineditor::cleanWizardNames(c.name, c.folder);
    EXPECT_EQ(braineditor::wizardCheck(dir.path(), names), c.message) << c.name << " / " << c.folder;
  }
  // Cleaning trims the spaces and drops the "!" from the name, and strips the leading dots from
  // the folder.
  EXPECT_EQ(braineditor::cleanWizardNames(" My Brain! ", "..mybrain").brainName, "My Brain");
  EXPECT_EQ(braineditor::cleanWizardNames(" My Brain! ", "..mybrain").subFolder, "mybrain");
}

TEST_F(BrainWizardTest, FinishMakesTheScriptTheDataFolderAndTheReadme) {
  // The wizard reads the template from the first folder and writes into the second. The timestamp
  // string goes into the readme unchanged.
  const fs::path script = braineditor::createBrainProject(dir.path(), dir.path(), {"My Brain", "mybrain"},
                                                          "12/13/2026 9:41:00 AM");
  EXPECT_EQ(script, dir / "mybrain.bvp");
  // The four header lines are rewritten from the names, and the template's remaining lines are
  // kept as they are.
  EXPECT_EQ(
      vel::readWholeFile(script),
      "'Type=Brain\r\n'Name=My Brain\r\n'Language=VBScript\r\n'DataFolder=mybrain\r\nLine five\r\nLine six\r\n");
  EXPECT_EQ(dir.read("mybrain/aboutme.brn"), "about me\r\n");
  EXPECT_EQ(dir.read("mybrain/hellodetect.brn"), "hello\r\n");
  EXPECT_EQ(dir.read("mybrain/readme.txt"),
            "The \"My Brain\" brain was created on 12/13/2026 9:41:00 AM\r\n");
}

TEST_F(BrainWizardTest, AShortTemplateGivesTheHeaderAlone) {
  // A template of four lines or fewer, or an empty one, yields the new four-line header alone.
  EXPECT_EQ(braineditor::newScriptText({"B", "f"}, "'a\r\n'b\r\n'c\r\n'd\r\n"),
            "'Type=Brain\r\n'Name=B\r\n'Language=VBScript\r\n'DataFolder=f\r\n");
  EXPECT_EQ(braineditor::newScriptText({"B", "f"}, ""),
            "'Type=Brain\r\n'Name=B\r\n'Language=VBScript\r\n'DataFolder=f\r\n");
}

TEST_F(BrainWizardTest, AnExistingFolderIsAskedAboutAndKeepsItsOtherFiles) {
  // With no folder of that name nothing is asked. A folder named MyBrain counts as existing though
  // its case differs.
  EXPECT_EQ(braineditor::existingFolderQuestion(dir.path(), {"My Brain", "mybrain"}), std::nullopt);
  fs::create_directory(dir / "MyBrain");
  dir.write("MyBrain/mine.brn", "mine");
  ASSERT_TRUE(braineditor::existingFolderQuestion(dir.path(), {"My Brain", "mybrain"}));
  // The existing MyBrain folder is reused: its own file stays, the template's files join it, and
  // no mybrain folder is made.
  braineditor::createBrainProject(dir.path(), dir.path(), {"My Brain", "mybrain"}, "now");
  EXPECT_EQ(dir.read("MyBrain/mine.brn"), "mine");
  EXPECT_EQ(dir.read("MyBrain/aboutme.brn"), "about me\r\n");
  EXPECT_FALSE(fs::exists(dir / "mybrain"));
}

TEST_F(BrainWizardTest, AFailingStepLeavesNothingHalfMade) {
  // Without the template nothing is made.
  fs::remove(dir / "vel5.bvp");
  // Without a template the call throws before making either the data folder or the script.
  EXPECT_THROW(braineditor::createBrainProject(dir.path(), dir.path(), {"My Brain", "mybrain"}, "now"),
               vel::VelError);
  EXPECT_FALSE(fs::exists(dir / "mybrain"));
  EXPECT_FALSE(fs::exists(dir / "mybrain.bvp"));
  // A script made meanwhile by someone else is not replaced, and the folder made for it goes.
  dir.write("vel5.bvp", "'a\r\n'b\r\n'c\r\n'd\r\nbody\r\n");
  const fs::path script = dir / "mybrain.bvp";
  // A directory at the script's path makes the final write fail. The data folder made earlier in
  // the same call is then removed.
  fs::create_directory(script);  // a folder where the script should go
  EXPECT_THROW(braineditor::createBrainProject(dir.path(), dir.path(), {"My Brain", "mybrain"}, "now"),
               vel::VelError);
  EXPECT_FALSE(fs::exists(dir / "mybrain"));
}

}  // namespace

namespace {

TEST(TemplateFolder, TheFirstFolderHoldingBothTheScriptAndItsDataFolder) {
  testing_support::TempDir dir;
  // Builds a folder that may hold the template script, its defbrain folder, both, or neither, and
  // returns its path.
  const auto folder = [&](const char* name, bool script, bool data) {
    std::filesystem::create_directories(dir / name);
    if (script) dir.write(std::string(name) + "/VEL5.BVP", "'Type=Brain\r\n");
    if (data) std::filesystem::create_directories(dir / name / "defbrain");
    return dir / name;
  };
  const auto started = folder("started", false, false);
  const auto halfway = folder("halfway", true, false);  // the script without its data folder
  const auto beside = folder("beside", true, true);
  const auto other = folder("other", true, true);
  struct C {
    std::vector<std::filesystem::path> folders;
    std::optional<std::filesystem::path> found;
  } cases[] = {
      {{started, beside}, beside}, {{halfway, beside, other}, beside},
      {{other, beside}, other},    {{started, halfway}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const C& c : cases) EXPECT_EQ(braineditor::templateFolder(c.folders), c.found);
  // The message names every folder that was searched.
  const std::string message = braineditor::missingTemplateMessage({started, halfway});
  EXPECT_NE(message.find(started.string()), std::string::npos);
  EXPECT_NE(message.find(halfway.string()), std::string::npos);
}

TEST_F(BrainWizardTest, TheBrainIsMadeWhereTheAuthorWorksFromTheTemplateBesideTheProgram) {
  // The template lies beside the program; the author works in a folder of their own.
  const fs::path work = dir / "work";
  fs::create_directory(work);
  // A writable start folder is used as it is. A start folder that is gone falls back to the home
  // folder.
  EXPECT_EQ(braineditor::newBrainFolder(work, dir / "home"), work);
  // A start folder that cannot be written to (here: one that is gone) gives the home folder.
  EXPECT_EQ(braineditor::newBrainFolder(dir / "gone", dir / "home"), dir / "home");
  // The template still comes from dir, and everything is written under work.
  const fs::path script = braineditor::createBrainProject(dir.path(), work, {"My Brain", "mybrain"}, "now");
  EXPECT_EQ(script, work / "mybrain.bvp");
  EXPECT_EQ(vel::readWholeFile(work / "mybrain" / "aboutme.brn"), "about me\r\n");
  EXPECT_FALSE(fs::exists(dir / "mybrain.bvp"));
  EXPECT_FALSE(fs::exists(dir / "mybrain"));
  // The checks look where the brain goes.
  EXPECT_EQ(braineditor::wizardCheck(work, {"My Brain", "mybrain"}), braineditor::kMsgExists);
  EXPECT_EQ(braineditor::wizardCheck(dir.path(), {"My Brain", "mybrain"}), std::nullopt);
}

TEST_F(BrainWizardTest, TheClosingMessageSaysWhereAndWhetherVelListsIt) {
  win::RegistryStore registry(dir / "registry.reg");
  // With no VelDir value recorded, no program folder is known.
  EXPECT_EQ(braineditor::velProgramFolder(registry), std::nullopt);
  const fs::path vel = dir / "vel";
  fs::create_directory(vel);
  // As the assistant records its folder at each start.
  registry.setValue(
      registry.createKey(win::HKEY_LOCAL_MACHINE, "Software\\Tormelin\\Brivo Vel Assistant 5.0\\VelConfig"),
      "VelDir", {win::RegistryType::String, vel.string()});
  ASSERT_EQ(braineditor::velProgramFolder(registry), vel);
  const std::string start =
      "A new project has been created in " + (dir / "work").string() +
      ". You may edit the personality and knowledge of your brain by using the \"tools\" menu. If you have "
      "programming experience, you may edit the source code of the brain script. ";
  // A known program folder is named in the message, an unknown one is left out, and both forms
  // give the copying advice.
  EXPECT_EQ(braineditor::newProjectMessage(dir / "work" / "mine.bvp", vel),
            start + "Vel's brain options list the brains in Vel's own program folder (" + vel.string() +
                "): copy mine.bvp and its sub folder there to use this brain with Vel.");
  EXPECT_EQ(braineditor::newProjectMessage(dir / "work" / "mine.bvp", std::nullopt),
            start +
                "Vel's brain options list the brains in Vel's own program folder: copy mine.bvp and its "
                "sub folder there to use this brain with Vel.");
  // When the script already lies in the program folder, even one given with a trailing slash, the
  // copying advice is replaced by a note that the brain will be listed.
  EXPECT_EQ(
      braineditor::newProjectMessage(vel / "mine.bvp", fs::path(vel.string() + "/")),
      "A new project has been created in " + vel.string() +
          ". You may edit the personality and knowledge of your brain by using the \"tools\" menu. If you "
          "have programming experience, you may edit the source code of the brain script. This new brain "
          "will show up in Vel's brain options.");
  EXPECT_EQ(braineditor::wizardFolderText(vel),
            "The new brain and its sub folder will be made in " + vel.string());
}

}  // namespace
