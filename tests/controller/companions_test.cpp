// The tray menu's companion programs over the real build layout: the menu looks beside VelAsst
// (where the build leaves it) and starts the real VelAimBot and VelBrainEditor.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <memory>
#include <vector>

#include "tests/controller/logic/TrayFixture.h"

namespace {

namespace fs = std::filesystem;

// Starts what it is asked to for real, as a child the test can watch and end.
class StartingLauncher : public testing_support::RecordingLauncher {
 public:
  ~StartingLauncher() override {
    for (auto& process : started) {
      process->kill();
      process->waitForFinished(5000);
    }
  }
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workFolder) override {
    RecordingLauncher::startProgram(program, arguments, workFolder);
    auto& process = started.emplace_back(std::make_unique<QProcess>());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(QString::fromStdString(workFolder));
    process->start(QString::fromStdString(program), {});
    return process->waitForStarted(10000);
  }
  std::vector<std::unique_ptr<QProcess>> started;
};

class CompanionLayoutTest : public tray_test::TrayTest {
 protected:
  CompanionLayoutTest() : real(app, windows, starting, VEL_PROGRAMS_DIR) {}
  StartingLauncher starting;
  controller::TrayMenuCommands real;
};

TEST_F(CompanionLayoutTest, TheMenuStartsTheRealCompanionProgramsFromBesideVelAsst) {
  const fs::path programs = VEL_PROGRAMS_DIR;
  ASSERT_TRUE(fs::is_regular_file(programs / "VelAsst"));
  const struct {
    const char* item;
    const char* program;
  } cases[] = {{"mnuAIM", "VelAimBot"}, {"mnuBrainEdit", "VelBrainEditor"}};
  for (const auto& c : cases) {
    ui->boxes.clear();
    real.run(c.item);
    EXPECT_TRUE(ui->boxes.empty()) << c.item << ": " << (ui->boxes.empty() ? "" : ui->boxes[0].text);
    ASSERT_FALSE(starting.started.empty()) << c.item;
    QProcess& process = *starting.started.back();
    ASSERT_EQ(starting.launches.back().program, (programs / c.program).string());
    // The child is that program itself, running.
    EXPECT_EQ(process.state(), QProcess::Running) << c.program;
    std::error_code ec;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(process.processId()) + "/exe", ec),
              fs::canonical(programs / c.program))
        << c.program;
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace
