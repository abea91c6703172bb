// One reminder pass over an appointment file of 10,000 records, as the controller's timer runs it
// about once a minute; the goal is a pass well under 20 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Files.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "organizer/logic/ReminderEngine.h"
#include "platform/brain/Brain.h"
#include "tests/support/SilentUi.h"

namespace {

using namespace core::Y2KFix;

class QuietHost : public organizer::ReminderHost {
 public:
  void startTrayAnimation() override {}
  void VelCommand(const std::string&) override {}
};

// A shown character window that keeps the last reply.
class QuietWindow : public core::CharacterWindow {
 public:
  bool visible() override { return true; }
  void setReplyText(const std::string& text) override { shown = text; }
  std::string shown;
};

std::tm fixedNow() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 12;
  t.tm_hour = 9;
  t.tm_min = 41;
  return t;
}

// A program folder with the appointment file: records spread over the year ahead, every third one
// without a time, a few rules.
struct Program {
  Program() : app(std::make_shared<testing_support::SilentUi>()) {
    char pattern[] = "/tmp/reminder-bench-XXXXXX";
    folder = mkdtemp(pattern);
    app.shared.VelDir = folder.string() + "/";
    app.shared.RemindersAllowed = true;
    app.setBrain(std::make_shared<brain::Brain>());
    app.localNow = fixedNow;
    std::string content;
    for (int i = 0; i < 10000; ++i) {
      const std::string date = Y2KDateAdd("d", 1 + i % 365, "12/12/2026");
      const bool timed = i % 3 != 0;
      const std::string time = timed ? std::to_string(8 + i % 10) + ":30:00" : ":";
      content += "meeting " + std::to_string(i) + " on " + Y2KFormat(date, "Long Date") + "\r\n" + date +
                 "\r\n" + (time.size() == 7 ? "0" + time : time) + "\r\n";
    }
    vel::writeFileAtomic(folder / "apptmnts.dat", content);
    vel::writeFileAtomic(folder / "UserEvnt.dat", "birthday  (191)\r\nstandup  (884)\r\ngym  (895)\r\n");
  }
  ~Program() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  core::App app;
};

void reminderPass(benchmark::State& state) {
  Program program;
  QuietHost host;
  program.app.services.charWindow = std::make_shared<QuietWindow>();
  organizer::ReminderEngine engine(host);
  engine.ReminderTicks = 1;
  for (auto _ : state) {
    engine.Appointments_Timer();
    engine.ReminderTicks = 1;
  }
}

void reminderDayPass(benchmark::State& state) {
  Program program;
  QuietHost host;
  auto window = std::make_shared<QuietWindow>();
  program.app.services.charWindow = window;
  organizer::ReminderEngine engine(host);
  for (auto _ : state) {
    engine.ReminderTicks = 0;
    engine.Appointments_Timer();
  }
  state.counters["announced_chars"] = static_cast<double>(window->shown.size());
}

BENCHMARK(reminderPass)->Unit(benchmark::kMillisecond);
BENCHMARK(reminderDayPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
