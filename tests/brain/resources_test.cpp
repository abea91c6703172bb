// The pipeline with the default brain when its resources fail: a FIFO among the data files, a
// missing data folder, memory running out, and pastes far beyond a sane size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <new>

#include "base/Files.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

using brain_test::DefaultBrainTest;

TEST_F(DefaultBrainTest, AFifoAmongTheDataFilesIsPassedOver) {
  std::filesystem::remove(folder / "DefBrain" / "insulting.brn");
  ASSERT_EQ(::mkfifo((folder / "DefBrain" / "insulting.brn").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((folder / "Annuser.brn").c_str(), 0644), 0);
  EXPECT_NE(say("Hello"), "");
  EXPECT_NE(say("What is your name?"), "");
  say("The capital of Peru is Lima.");  // cannot be stored, and does not wait for a writer
}

TEST_F(DefaultBrainTest, AMissingDataFolderIsToldOnce) {
  std::filesystem::remove_all(folder / "DefBrain");
  say("Hello");
  say("How are you?");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("\"DefBrain\" is missing"), std::string::npos) << ui->boxes[0].text;
}

// A paste beyond the sane size is cut; the debug log says so.
TEST_F(DefaultBrainTest, AnOversizedPasteIsCutAndLogged) {
  app.shared.DebugMode = true;
  std::string paste(200 * 1024, 'a');
  std::string input = paste;
  BrivoVel::GetResponse(input);
  EXPECT_NE(ui->debugText.find("Input of 204800 characters cut to its first 65536"), std::string::npos)
      << ui->debugText;
}

// Memory running out outside the script host is the trap's message, and the program goes on.
class FailingUi : public testing_support::RecordingUi {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override {
    if (title == "Vel Diagnostics") throw std::bad_alloc();
    return RecordingUi::messageBox(text, title, buttons, icon);
  }
};

TEST(PipelineResources, RunningOutOfMemoryIsReportedNotFatal) {
  auto ui = std::make_shared<FailingUi>();
  core::App app(ui);
  app.shared.VelDir = "/nonexistent/";
  app.setBrain(std::make_shared<brain::Brain>());
  app.setSkills(std::make_shared<brain_test::QuietSkills>());
  app.setCommands(std::make_shared<brain_test::NameCommands>());
  app.DiagnosticsMode = true;
  std::string input = "Hello";
  EXPECT_EQ(BrivoVel::GetResponse(input), "");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("Error 7"), std::string::npos) << ui->boxes[0].text;
  EXPECT_NE(ui->boxes[0].text.find("Out of memory"), std::string::npos);
  EXPECT_FALSE(app.Responding);
}

}  // namespace
