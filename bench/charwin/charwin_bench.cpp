// The character window's speed goals, with the default brain and the 2-D face from its plug-in:
// a typed sentence to the reply shown (median and 99th percentile of the talk button's turn,
// script host included), the idle window's processor share while its face animates and its
// expression timer runs, and the resident memory after 100 and after 1,000 turns.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/ResidentMemory.h"
#include "charwin/logic/FaceFactory.h"
#include "charwin/logic/FrmAssLogic.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "core/ScriptHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "skills/SkillChain.h"
#include "tests/support/SilentUi.h"

namespace {

namespace fs = std::filesystem;

// Stands in for both the program launcher and the launch host: startProgram and openWithDefault
// report success without starting anything, and launcher() hands back this same object, so the
// skill chain's launches all end here.
struct NothingLaunched : win::Launcher, Assistant::LaunchHost {
  bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return true;
  }
  bool openWithDefault(const std::string&) override { return true; }
  win::Launcher& launcher() override { return *this; }
  void enableUnloader() override {}
};

// Command sink that drops every command string it is given.
struct NoTags : core::CommandSink {
  void VelCommand(const std::string&) override {}
};

// A plain window with the controls the talk button uses and the 2-D face in its container.
class Window : public charwin::FrmAssHost, public charwin::Responder {
 public:
  // VelFace gets a fixed 125×115 size and a layout of its own with zero margins, so a face surface
  // added later by embedFace fills it; the four controls are then stacked in one vertical layout
  // on the plain widget, which makes them its children.
  explicit Window(charwin::FaceFactory& faces) : m_faces(faces) {
    auto* layout = new QVBoxLayout(&widget);
    VelFace = new QWidget;
    VelFace->setFixedSize(125, 115);
    new QVBoxLayout(VelFace);
    VelFace->layout()->setContentsMargins(0, 0, 0, 0);
    skinVel = new QPlainTextEdit;
    skinUser = new QLineEdit;
    skinTalk = new QLabel;
    for (QWidget* w : {VelFace, static_cast<QWidget*>(skinVel), static_cast<QWidget*>(skinUser),
                       static_cast<QWidget*>(skinTalk)})
      layout->addWidget(w);
  }

  QRect windowGeometry() const override { return widget.geometry(); }
  void moveWindow(const QRect& r) override { widget.setGeometry(r); }
  // A fixed 1280×1024 is reported whatever the real screen is, so the window logic gets the same
  // numbers on every machine.
  QSize screenSize() const override { return {1280, 1024}; }
  bool isVisible() const override { return widget.isVisible(); }
  int windowState() const override { return 0; }
  void setWindowState(int) override {}
  // Text crosses between std::string and Qt as Latin-1 in both directions here and in the text
  // methods below: one byte for each character.
  void setCaption(const std::string& t) override { widget.setWindowTitle(QString::fromLatin1(t.c_str())); }
  void setHourglass(bool) override {}
  void setTopmost() override {}
  void setOpacity(int) override {}
  void unloadWindow() override {}
  std::string userText() const override { return skinUser->text().toLatin1().toStdString(); }
  void setUserText(const std::string& t) override { skinUser->setText(QString::fromLatin1(t.c_str())); }
  std::string replyText() const override { return skinVel->toPlainText().toLatin1().toStdString(); }
  void setReplyText(const std::string& t) override { skinVel->setPlainText(QString::fromLatin1(t.c_str())); }
  void setStatusText(const std::string& t) override { skinTalk->setText(QString::fromLatin1(t.c_str())); }
  QRect faceArea() const override { return VelFace->geometry(); }
  void setFaceBackground(int, int, int) override {}
  // A timer that was never set reads as off; the count check keeps at() from throwing on a missing
  // key.
  bool timerEnabled(charwin::Timer t) const override { return m_timers.count(t) && m_timers.at(t); }
  // Timers are only recorded as on or off and never run; BM_IdleWindow drives the face and
  // keep-animating timers itself.
  void setTimerEnabled(charwin::Timer t, bool on) override { m_timers[t] = on; }
  void setTimerInterval(charwin::Timer, int) override {}
  // The factory is asked for the face by its class id; when it gives none, false comes back and
  // the container is left as it was, otherwise the plug-in's surface widget is added to VelFace's
  // layout.
  bool embedFace(const std::string& progId) override {
    m_face = m_faces.create(progId);
    if (!m_face) return false;
    VelFace->layout()->addWidget(qobject_cast<QWidget*>(m_face->face().surface()));
    return true;
  }
  // Null while no face is embedded and again after deleteFace.
  faces::FacePlugin* face() override { return m_face ? &m_face->face() : nullptr; }
  void deleteFace() override { m_face = {}; }
  void LoadSkinData() override {}
  void LoadSkinImages() override {}
  void ReDrawSkin() override {}
  QSize skinBaseSize() const override { return {600, 400}; }
  std::string skinTransparencyList() const override { return {}; }

  std::string GetResponse(std::string& input) override { return BrivoVel::GetResponse(input); }

  QWidget widget;
  QWidget* VelFace;
  QPlainTextEdit* skinVel;
  QLineEdit* skinUser;
  QLabel* skinTalk;

 private:
  charwin::FaceFactory& m_faces;
  script::Ref<charwin::FaceObject> m_face;
  std::map<charwin::Timer, bool> m_timers;
};

// The program folder with the default brain, the application object and the window.
struct Assistant5 {
  // The folder is wiped and recreated so each run starts from fresh copies of the script and
  // DefBrain; the working directory is then moved into it, and the options are cleared before the
  // ones the run needs are set. Form_Load runs before the widget is shown and Form_Activate after
  // it.
  Assistant5()
      : folder(fs::temp_directory_path() / "vel-charwin-bench"),
        app(std::make_shared<testing_support::SilentUi>()) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::copy_file(assets / "vel5.bvp", folder / "vel5.bvp");
    fs::copy(assets / "DefBrain", folder / "DefBrain", fs::copy_options::recursive);
    old = fs::current_path();
    fs::current_path(folder);
    app.shared.VelDir = folder.string() + "/";
    app.options = {};
    app.options.ScriptFile = "vel5.bvp";
    app.options.ScriptLanguage = "VBScript";
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    app.options.FaceClass = "VelFaceAsst.UVelFace";
    app.options.BGColor = "255255255";
    brain::registerBrainObjects(registry);
    app.setBrain(std::make_shared<brain::Brain>());
    app.setVelScript(core::makeVelScript(app.ui(), registry));
    app.setSkills(std::make_shared<Assistant::SkillChain>(launch));
    app.setCommands(std::make_shared<NoTags>());
    faces.loadPlugins(VEL_PLUGIN_DIR);
    logic.Form_Load();
    window.widget.show();
    logic.Form_Activate();
  }
  // The previous working directory is restored before the folder is removed, so the process is not
  // left inside a deleted directory.
  ~Assistant5() {
    fs::current_path(old);
    fs::remove_all(folder);
  }

  // One typed sentence through the talk button; the time it took in microseconds.
  double turn(const char* sentence) {
    // The sentence goes into the input box before the clock starts; only the talk button's
    // Command1_Click is timed.
    window.skinUser->setText(sentence);
    const auto start = std::chrono::steady_clock::now();
    logic.turn().Command1_Click();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }

  fs::path folder, old;
  core::App app;
  com::Registry registry;
  NothingLaunched launch;
  charwin::FaceFactory faces{registry};
  Window window{faces};
  charwin::FrmAssLogic logic{app, window, window};
};

// Ten sentences taken in turn, one of them made-up words.
const char* const kSentences[] = {
    "Hello",         "What is your name?", "How old are you?",    "Do you like music?", "I like jazz",
    "You are smart", "Thank you",          "Blorp fizzle wamble", "What can you do?",   "Goodbye"};

// The vector is taken by value, so sorting leaves the caller's order alone. The index is p times
// the count, rounded down and held to the last element: with 1,000 times, p = 0.99 gives index 990
// and p = 0.5 gives index 500. An empty vector gives 0.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Processor time of all the process's threads, in seconds, rather than wall time.
double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_TypedSentenceToReply(benchmark::State& state) {
  Assistant5 assistant;
  std::vector<double> times;
  size_t i = 0;
  // With the fixed 1,000 iterations and ten sentences, each sentence is typed exactly 100 times.
  for (auto _ : state) times.push_back(assistant.turn(kSentences[i++ % std::size(kSentences)]));
  state.counters["median_us"] = percentile(times, 0.5);
  state.counters["p99_us"] = percentile(times, 0.99);
}
BENCHMARK(BM_TypedSentenceToReply)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// Thirty seconds of an idle window: the face's own timer, the expression every 100 ms and the
// keep-animating timer every 999 ms.
void BM_IdleWindow(benchmark::State& state) {
  // These timers fire only while an event loop runs on this thread, so the window's timers run
  // during the settle loop and the idle loop below, not between them.
  Assistant5 assistant;
  QTimer face, keepAnimating;
  QObject::connect(&face, &QTimer::timeout, [&] { assistant.logic.expression().Face_Timer(); });
  QObject::connect(&keepAnimating, &QTimer::timeout,
                   [&] { assistant.logic.expression().KeepAnimating_Timer(); });
  face.start(100);
  keepAnimating.start(999);
  double share = 0;
  {  // The window's first paint (fonts, pictures) is not idling.
    // A one-second loop before measuring, with the timers already running.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
  }
  for (auto _ : state) {
    const double cpuStart = processSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;
    QTimer::singleShot(30000, &idle, &QEventLoop::quit);
    idle.exec();
    // Processor seconds over wall seconds: for example 0.09 s on a processor over 30 s gives
    // 0.003, reported as 0.3 %. With several busy threads the share can pass 1.
    share = (processSeconds() - cpuStart) / (static_cast<double>(wall.elapsed()) / 1000.0);
  }
  state.counters["cpu_percent"] = share * 100;
}
BENCHMARK(BM_IdleWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// Live heap bytes and resident memory after turns 100, 500 and 1,000; the transcript's own
// growth (bounded at 1 MB) is counted apart.
void BM_MemoryOver1000Turns(benchmark::State& state) {
  Assistant5 assistant;
  std::map<int, std::pair<double, double>> at;  // turn: heap KB, resident KB
  for (auto _ : state) {
    // All 1,000 turns run inside the single iteration; processEvents after each turn lets the
    // events it queued run before any sample is taken.
    for (int i = 1; i <= 1000; ++i) {
      assistant.turn(kSentences[static_cast<size_t>(i) % std::size(kSentences)]);
      QCoreApplication::processEvents();
      // uordblks from glibc's mallinfo2 is the number of bytes in allocated heap chunks, turned
      // into KB here.
      if (i == 100 || i == 500 || i == 1000)
        at[i] = {static_cast<double>(mallinfo2().uordblks) / 1024.0,
                 static_cast<double>(bench::residentKb())};
    }
  }
  // The transcript's size in KB is reported beside the heap figures, so that its share of the
  // growth can be told apart.
  const double transcriptKb = static_cast<double>(assistant.app.shared.Transcript.size()) / 1024.0;
  state.counters["heap_100_kb"] = at[100].first;
  state.counters["heap_1000_kb"] = at[1000].first;
  // Growth between the samples: for example 5,000 KB at turn 100 and 5,600 KB at turn 1,000 give
  // 600 KB.
  state.counters["heap_growth_100_to_1000_kb"] = at[1000].first - at[100].first;
  state.counters["heap_growth_500_to_1000_kb"] = at[1000].first - at[500].first;
  state.counters["rss_100_kb"] = at[100].second;
  state.counters["rss_1000_kb"] = at[1000].second;
  state.counters["transcript_kb"] = transcriptKb;
}
BENCHMARK(BM_MemoryOver1000Turns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
