// Opening an RTF document into the word pad's text box against loading the same text as plain
// text into the same box, and saving it as RTF against saving it as plain text, at 1.25, 2.5 and
// 5 MB of RTF, in processor time. The counters hold the ratios; run with --benchmark_filter=. and compare sizes for
// linear growth.
#include <benchmark/benchmark.h>

#include <QTextDocument>
#include <ctime>
#include <functional>
#include <filesystem>

#include "organizer/forms/RichTextBox.h"
#include "organizer/logic/RichText.h"

namespace {

namespace fs = std::filesystem;
using organizer::rtf::Align;

// A document of formatted paragraphs whose RTF is about `bytes` long.
organizer::rtf::Document makeDocument(qsizetype bytes) {
  static const QString words[] = {QStringLiteral("The quick brown fox "), QStringLiteral("jumps over "),
                                  QStringLiteral("the lazy dog, "), QStringLiteral("caf\u00e9 au lait "),
                                  QStringLiteral("and then rests. ")};
  organizer::rtf::Document document;
  qsizetype size = 0;
  for (int p = 0; size < bytes; ++p) {
    organizer::rtf::Paragraph paragraph;
    paragraph.align = p % 7 == 0 ? Align::Center : Align::Left;
    for (int r = 0; r < 12; ++r) {
      organizer::rtf::Run run;
      run.format.font = r % 5 == 0 ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
      run.format.pointSize = 11;
      run.format.bold = r % 3 == 0;
      run.format.italic = r % 4 == 1;
      run.text = words[(p + r) % 5] + words[(p + 2 * r) % 5];
      size += run.text.size() + 16;
      paragraph.runs.push_back(std::move(run));
    }
    document.paragraphs.push_back(std::move(paragraph));
  }
  return document;
}

// The processor time of this thread that the step takes: steady on a busy machine, where wall
// time is not.
double seconds(const std::function<void()>& step) {
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  };
  const double start = now();
  step();
  return now() - start;
}

void BM_OpenRtfAgainstPlainText(benchmark::State& state) {
  const QByteArray rtf = organizer::rtf::write(makeDocument(state.range(0) * 1024));
  const QString plain = organizer::rtf::read(rtf).plainText();
  organizer::RichTextBox box;
  box.resize(800, 600);
  double rtfTime = 0, plainTime = 0;
  for (auto _ : state) {
    rtfTime += seconds([&] { box.setRtf(rtf); });
    plainTime += seconds([&] { box.setPlainText(plain); });
  }
  state.counters["rtf_mb"] = double(rtf.size()) / (1024.0 * 1024.0);
  state.counters["open_rtf_ms"] = rtfTime * 1000 / double(state.iterations());
  state.counters["load_plain_ms"] = plainTime * 1000 / double(state.iterations());
  state.counters["open_ratio"] = rtfTime / plainTime;
}
BENCHMARK(BM_OpenRtfAgainstPlainText)->Arg(1280)->Arg(2560)->Arg(5120)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveRtfAgainstPlainText(benchmark::State& state) {
  const QByteArray rtf = organizer::rtf::write(makeDocument(state.range(0) * 1024));
  organizer::RichTextBox box;
  box.setRtf(rtf);
  const fs::path folder = fs::temp_directory_path() / ("pad_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  double rtfTime = 0, plainTime = 0;
  for (auto _ : state) {
    rtfTime += seconds([&] { box.SaveFile(folder / "doc.rtf", true); });
    plainTime += seconds([&] { box.SaveFile(folder / "doc.txt", false); });
  }
  fs::remove_all(folder);
  state.counters["rtf_mb"] = double(rtf.size()) / (1024.0 * 1024.0);
  state.counters["save_rtf_ms"] = rtfTime * 1000 / double(state.iterations());
  state.counters["save_plain_ms"] = plainTime * 1000 / double(state.iterations());
  state.counters["save_ratio"] = rtfTime / plainTime;
}
BENCHMARK(BM_SaveRtfAgainstPlainText)->Arg(1280)->Arg(2560)->Arg(5120)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
