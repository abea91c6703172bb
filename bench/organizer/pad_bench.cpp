// Opening an RTF document into the word pad's text box against loading the same text as plain
// text into the same box, and saving it as RTF against saving it as plain text, at 1.25, 2.5 and
// 5 MB of RTF, in processor time. Two kinds of document: "dense", where every few words change
// font, weight or slant (the worst case: one formatted piece of text per 35 characters), and
// "letter", paragraphs of running text with a bold word, an underlined and an italic phrase and a
// centred heading now and then, as people write them. The counters hold the ratios; compare sizes
// for linear growth. The figures depend on what earlier cases left in the heap: for steady ones, run
// each case in a process of its own (--benchmark_filter='Open.*/5120/1/').
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QTextDocument>

#include <ctime>
#include <filesystem>
#include <functional>

#include "organizer/forms/RichTextBox.h"
#include "organizer/logic/RichText.h"

namespace {

namespace fs = std::filesystem;
using organizer::rtf::Align;

enum Kind { kDense = 0, kLetter = 1 };

const QString kWords[] = {QStringLiteral("The quick brown fox "), QStringLiteral("jumps over "),
                          QStringLiteral("the lazy dog, "), QStringLiteral("caf\u00e9 au lait "),
                          QStringLiteral("and then rests. ")};

organizer::rtf::Run run(const QString& text, bool bold = false, bool italic = false, bool underline = false,
                        const QString& font = QStringLiteral("DejaVu Sans"), double pointSize = 11) {
  organizer::rtf::Run r;
  r.format.font = font;
  r.format.pointSize = pointSize;
  r.format.bold = bold;
  r.format.italic = italic;
  r.format.underline = underline;
  r.text = text;
  return r;
}

// A paragraph of every few words in another format.
organizer::rtf::Paragraph denseParagraph(int p) {
  organizer::rtf::Paragraph paragraph;
  paragraph.align = p % 7 == 0 ? Align::Center : Align::Left;
  for (int r = 0; r < 12; ++r)
    paragraph.runs.push_back(
        run(kWords[(p + r) % 5] + kWords[(p + 2 * r) % 5], r % 3 == 0, r % 4 == 1, false,
            r % 5 == 0 ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans")));
  return paragraph;
}

// A paragraph of running text (about 600 characters) with a bold word, an underlined and an
// italic phrase; every eighth paragraph is a centred heading.
organizer::rtf::Paragraph letterParagraph(int p) {
  organizer::rtf::Paragraph paragraph;
  if (p % 8 == 0) {
    paragraph.align = Align::Center;
    paragraph.runs.push_back(
        run(kWords[p % 5] + kWords[(p + 1) % 5], true, false, false, QStringLiteral("DejaVu Serif"), 16));
    return paragraph;
  }
  auto words = [p](int from, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += kWords[(p + from + i * 3) % 5];
    return text;
  };
  paragraph.runs.push_back(run(words(0, 12)));
  paragraph.runs.push_back(run(kWords[p % 5].trimmed(), true));
  paragraph.runs.push_back(run(QStringLiteral(" ") + words(1, 12)));
  paragraph.runs.push_back(run(words(2, 2), false, false, true));
  paragraph.runs.push_back(run(words(3, 10)));
  paragraph.runs.push_back(run(words(4, 3), false, true));
  paragraph.runs.push_back(run(words(5, 6)));
  return paragraph;
}

// A document of the kind's paragraphs whose RTF is about `bytes` long (at least that long).
QByteArray makeRtf(qsizetype bytes, Kind kind) {
  organizer::rtf::Document document;
  auto add = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int p = int(document.paragraphs.size());
      document.paragraphs.push_back(kind == kDense ? denseParagraph(p) : letterParagraph(p));
    }
  };
  add(64);
  const qsizetype sample = organizer::rtf::write(document).size();
  add(int(bytes * 64 / sample));
  QByteArray rtf = organizer::rtf::write(document);
  while (rtf.size() < bytes) {
    add(64);
    rtf = organizer::rtf::write(document);
  }
  return rtf;
}

const char* kindName(int64_t kind) {
  return kind == kDense ? "dense" : "letter";
}

// The processor time of this thread that the step takes: steady on a busy machine, where wall
// time is not. `faults`, where given, gains the page faults the step took: on some virtual machines
// each costs microseconds, and a step that needs fresh memory pays for it where one that reuses
// memory freed just before does not.
double seconds(const std::function<void()>& step, double* faults = nullptr) {
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  };
  auto faultsNow = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
  };
  const double startFaults = faultsNow();
  const double start = now();
  step();
  const double took = now() - start;
  if (faults) *faults += faultsNow() - startFaults;
  return took;
}

void BM_OpenRtfAgainstPlainText(benchmark::State& state) {
  state.SetLabel(kindName(state.range(1)));
  const QByteArray rtf = makeRtf(state.range(0) * 1024, Kind(state.range(1)));
  const QString plain = organizer::rtf::read(rtf).plainText();
  organizer::RichTextBox box;
  box.resize(800, 600);
  double rtfTime = 0, plainTime = 0, rtfFaults = 0, plainFaults = 0;
  for (auto _ : state) {
    rtfTime += seconds([&] { box.setRtf(rtf); }, &rtfFaults);
    plainTime += seconds([&] { box.setPlainText(plain); }, &plainFaults);
  }
  const double n = double(state.iterations());
  state.counters["rtf_mb"] = double(rtf.size()) / (1024.0 * 1024.0);
  state.counters["open_rtf_ms"] = rtfTime * 1000 / n;
  state.counters["load_plain_ms"] = plainTime * 1000 / n;
  state.counters["open_ratio"] = rtfTime / plainTime;
  state.counters["open_faults"] = rtfFaults / n;
  state.counters["plain_faults"] = plainFaults / n;
}
BENCHMARK(BM_OpenRtfAgainstPlainText)
    ->ArgsProduct({{1280, 2560, 5120}, {kDense, kLetter}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SaveRtfAgainstPlainText(benchmark::State& state) {
  state.SetLabel(kindName(state.range(1)));
  const QByteArray rtf = makeRtf(state.range(0) * 1024, Kind(state.range(1)));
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
BENCHMARK(BM_SaveRtfAgainstPlainText)
    ->ArgsProduct({{1280, 2560, 5120}, {kDense, kLetter}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
