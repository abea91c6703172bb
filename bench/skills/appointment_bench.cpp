// The appointment skill per sentence; the goal is a typed sentence answered well under a
// millisecond.
//  - appointment sentences: each one stores its event in "apptmnts.dat" of a temporary program
//    folder holding 200 other events (the conflict check reads them all); the file is put back
//    between calls, outside the timed part;
//  - delete requests: each one finds and removes its event from the same file;
//  - sentences that are no appointment: read by the skill, nothing stored;
//  - the reference: the brain's person exchange alone on the appointment sentences, the first step
//    the skill takes on every sentence.
// The rewording of a sentence and of a stored event's date follow.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Files.h"
#include "base/Text.h"
#include "core/App.h"
#include "platform/brain/Brain.h"
#include "skills/AssistantAppointmentFile.h"
#include "skills/AssistantAppointments.h"
#include "skills/AssistantTimeWords.h"
#include "tests/support/SilentUi.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kAppointments[] = {" dentist tomorrow at 3:30 pm ", " gym tomorrow at 11:00 ",
                                     " nap on December 27 at 1 pm ", " party on January 2 "};
const char* const kNotAppointments[] = {" how are you doing this fine evening my friend ",
                                        " I feel fine today, thank you for asking ",
                                        " tell me about the weather in London "};

// A program folder in the temporary folder with an appointment file of 200 events.
struct Program {
  Program() : app(std::make_shared<testing_support::SilentUi>()) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    app.setBrain(std::make_shared<brain::Brain>());
    app.shared.VelDir = folder.string() + "/";
    app.shared.RemindersAllowed = true;
    std::string text;
    for (int i = 0; i < 200; ++i)
      text += "meeting number " + std::to_string(i) + " about the plans\r\n" + std::to_string(1 + i % 12) +
              "/" + std::to_string(1 + i % 28) + "/2030\r\n" + (i % 3 ? "10:00:00" : ":") + "\r\n";
    restore(text);
  }
  ~Program() { fs::remove_all(folder); }

  fs::path file() const { return Assistant::appointmentFile(""); }
  std::string content() const { return vel::readWholeFile(file()); }
  void restore(const std::string& text) const { vel::writeFileAtomic(file(), text); }

  fs::path folder = fs::temp_directory_path() / "vel-appointment-bench";
  core::App app;
};

// Times each call on its own; the file goes back to `before` after each, outside the timed part.
template <class Call>
void timeEachThenRestore(benchmark::State& state, const Program& program, const std::string& before,
                         Call call) {
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(call());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    program.restore(before);
  }
}

void BM_AppointmentSentence_Stores(benchmark::State& state) {
  Program program;
  const std::string before = program.content();
  for (const char* s : kAppointments) {
    if (!vel::containsNoCase(Assistant::GetAppointment(s, ""), "Remind you") || program.content() == before) {
      state.SkipWithError((std::string("not stored as an appointment:") + s).c_str());
      return;
    }
    program.restore(before);
  }
  size_t i = 0;
  timeEachThenRestore(state, program, before, [&] {
    return Assistant::GetAppointment(kAppointments[i++ % std::size(kAppointments)], "");
  });
}
BENCHMARK(BM_AppointmentSentence_Stores)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_AppointmentSentence_Deletes(benchmark::State& state) {
  Program program;
  Assistant::GetAppointment(" dentist tomorrow at 10:00 ", "");
  const std::string withEvent = program.content();
  const char* const kDelete = " cancel the dentist tomorrow at 10:00 ";
  Assistant::GetAppointment(kDelete, "");
  if (program.content().size() >= withEvent.size()) {
    state.SkipWithError("the delete request removed nothing");
    return;
  }
  program.restore(withEvent);
  timeEachThenRestore(state, program, withEvent, [&] { return Assistant::GetAppointment(kDelete, ""); });
}
BENCHMARK(BM_AppointmentSentence_Deletes)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_NotAnAppointment(benchmark::State& state) {
  Program program;
  const std::string before = program.content();
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Assistant::GetAppointment(kNotAppointments[i++ % std::size(kNotAppointments)], ""));
  if (program.content() != before) state.SkipWithError("a sentence that is no appointment was stored");
}
BENCHMARK(BM_NotAnAppointment)->Unit(benchmark::kMicrosecond);

void BM_PersonExchange_Reference(benchmark::State& state) {
  brain::Brain b;
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(b.SwitchPerson(kAppointments[i++ % std::size(kAppointments)]));
}
BENCHMARK(BM_PersonExchange_Reference)->Unit(benchmark::kMicrosecond);

void BM_RewriteAppointment(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(Assistant::RewriteAppointment(kAppointments[i++ % std::size(kAppointments)]));
}
BENCHMARK(BM_RewriteAppointment)->Unit(benchmark::kMicrosecond);

void BM_ReformatDate(benchmark::State& state) {
  core::App app(std::make_shared<testing_support::SilentUi>());
  app.setBrain(std::make_shared<brain::Brain>());
  const std::string event = "dentist on Saturday, December 12, 2026 at 3:30 pm";
  for (auto _ : state) benchmark::DoNotOptimize(Assistant::ReformatDate(event, "h:mmam/pm"));
}
BENCHMARK(BM_ReformatDate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
