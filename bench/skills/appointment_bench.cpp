// The appointment skill's cost per sentence, measured against one person exchange of the brain
// component on the same sentence; the goal is a typed sentence answered well under a millisecond.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Ui.h"
#include "core/App.h"
#include "platform/brain/Brain.h"
#include "skills/AssistantAppointments.h"
#include "skills/AssistantTimeWords.h"
#include "tests/support/SilentUi.h"

namespace {

// Sentences that reach the skill without being stored: no file is touched.
const char* const kSentences[] = {" how are you doing this fine evening my friend ",
                                  " I feel fine today, thank you for asking ",
                                  " tell me about the weather in London "};

void personExchange(benchmark::State& state) {
  brain::Brain b;
  for (auto _ : state) {
    for (const char* s : kSentences) benchmark::DoNotOptimize(b.SwitchPerson(s));
  }
}

void getAppointment(benchmark::State& state) {
  core::App app(std::make_shared<testing_support::SilentUi>());
  app.setBrain(std::make_shared<brain::Brain>());
  app.shared.VelDir = "/nonexistent/";
  for (auto _ : state) {
    for (const char* s : kSentences) benchmark::DoNotOptimize(Assistant::GetAppointment(s, ""));
  }
}

void rewriteAppointment(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* s : kSentences) benchmark::DoNotOptimize(Assistant::RewriteAppointment(s));
  }
}

void reformatDate(benchmark::State& state) {
  core::App app(std::make_shared<testing_support::SilentUi>());
  app.setBrain(std::make_shared<brain::Brain>());
  const std::string event = "dentist on Saturday, December 12, 2026 at 3:30 pm";
  for (auto _ : state) benchmark::DoNotOptimize(Assistant::ReformatDate(event, "h:mmam/pm"));
}

BENCHMARK(personExchange);
BENCHMARK(getAppointment);
BENCHMARK(rewriteAppointment);
BENCHMARK(reformatDate);

}  // namespace

BENCHMARK_MAIN();
