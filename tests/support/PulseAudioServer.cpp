// The private PulseAudio daemon of the sound tests.
#include "tests/support/PulseAudioServer.h"

#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace testing_support {
namespace {

// The sound tools report in English whatever the locale of the tests: their words are read.
const std::vector<std::string> kReadableOutput{"LC_ALL=C"};

}  // namespace

PulseAudioServer::Recording::Recording(pid_t pid, std::filesystem::path file)
    : m_pid(pid), m_file(std::move(file)) {}

// Ending a recording that was never stopped still signals and reaps its recorder here; the samples
// that stop() returns are then discarded.
PulseAudioServer::Recording::~Recording() {
  stop();
}

// Safe to call twice: the first call clears m_pid, so a later call (as from the destructor) only
// reads the file again.
std::vector<int16_t> PulseAudioServer::Recording::stop() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGINT);
    // The recorder ends at once on the signal; one that does not is killed well before the
    // common limit, and its file keeps what it had written.
    waitForChild(m_pid, std::chrono::seconds(10));
    m_pid = -1;
  }
  // The recorder writes raw s16le, two bytes a sample, so an odd last byte is left out: 3201 bytes
  // give 1600 samples.
  const std::string bytes = readFile(m_file);
  std::vector<int16_t> samples(bytes.size() / 2);
  // The bytes are copied as they stand into int16_t; the guard skips the copy when the file was
  // empty or missing.
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

PulseAudioServer::PulseAudioServer(std::string sinkName) : m_sinkName(std::move(sinkName)) {}

PulseAudioServer::~PulseAudioServer() {
  stop();
}

std::string PulseAudioServer::unavailableReason() {
  // The first of the four programs not found on the path is the one named; an empty result means
  // all four were found.
  for (const char* program : {"pulseaudio", "pactl", "parec", "paplay"}) {
    if (!onPath(program)) {
      return std::string("no sound server here: '") + program +
             "' is not installed (Debian packages pulseaudio, pulseaudio-utils)";
    }
  }
  return {};
}

bool PulseAudioServer::soundRequired() {
  // Only the exact value "1" requires sound; unset, "true" or "yes" leave a missing daemon a skip.
  const char* v = std::getenv("VEL_REQUIRE_SOUND");
  return v && std::string(v) == "1";
}

std::string PulseAudioServer::serverAddress() const {
  return "unix:" + (m_dir.path() / "runtime" / "native").string();
}

bool PulseAudioServer::start() {
  // A running daemon is kept as it is, and m_error is not touched then; otherwise m_error is
  // cleared here when all programs are present.
  if (running()) return true;
  m_error = unavailableReason();
  if (!m_error.empty()) return false;
  const auto runtime = m_dir.path() / "runtime";
  const auto home = m_dir.path() / "home";
  std::filesystem::create_directories(runtime);
  std::filesystem::create_directories(home);
  ::chmod(runtime.c_str(), 0700);
  const std::string socket = (runtime / "native").string();
  // The daemon stays in the foreground, so m_pid is the daemon itself and stop() can signal and
  // reap it. Its modules give the null sink, a source remapped from the sink's monitor, and the
  // socket that serverAddress() names, open without authentication. The runtime and home folders
  // point into the temporary folder, and its output goes to daemon.log.
  m_pid =
      spawn({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
             "--disallow-exit", "--load=module-null-sink sink_name=" + m_sinkName,
             "--load=module-remap-source master=" + m_sinkName + ".monitor source_name=" + microphoneName(),
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
            m_dir.path() / "daemon.log", {"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + home.string()});
  if (m_pid <= 0) {
    m_error = "the sound server could not be started";
    return false;
  }
  // The earlier value is saved before it is overwritten, so that stop() can put it back.
  if (const char* old = std::getenv("PULSE_SERVER")) {
    m_hadPulseServer = true;
    m_oldPulseServer = old;
  }
  ::setenv("PULSE_SERVER", serverAddress().c_str(), 1);
  // Readiness: the daemon answers once its modules are loaded.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // A daemon that has already exited ends the wait at once, and its log becomes the error.
    if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) break;
    // Ready once pactl, run with LC_ALL=C for English output, reports our sink as the default
    // sink, which only happens after the modules are loaded.
    if (pactl({"info"}).find("Default Sink: " + m_sinkName) != std::string::npos) {
      pactl({"set-default-source", microphoneName()});
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  m_error = "the sound server did not answer: " + readFile(m_dir.path() / "daemon.log");
  // Stopping here also restores $PULSE_SERVER, which was already pointed at the daemon.
  stop();
  return false;
}

void PulseAudioServer::stop() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    reap(m_pid);
    m_pid = -1;
  }
  // When no earlier value was saved, the variable is removed, even if start() never set it.
  if (m_hadPulseServer) {
    ::setenv("PULSE_SERVER", m_oldPulseServer.c_str(), 1);
  } else {
    ::unsetenv("PULSE_SERVER");
  }
  m_hadPulseServer = false;
}

std::string PulseAudioServer::pactl(const std::vector<std::string>& args) const {
  std::vector<std::string> command{"pactl", "--server=" + serverAddress()};
  command.insert(command.end(), args.begin(), args.end());
  const auto output = m_dir.path() / "pactl.out";
  const pid_t pid = spawn(command, output, kReadableOutput);
  // Each call overwrites pactl.out. A command that could not be spawned or did not reap
  // successfully gives "".
  if (pid <= 0 || !reap(pid)) return {};
  return readFile(output);
}

PulseAudioServer::Played PulseAudioServer::playOnce(const std::filesystem::path& file,
                                                    std::optional<std::chrono::milliseconds> stallAt,
                                                    std::string& said) const {
  // A buffer of 200 ms keeps the player fed through short stalls of a busy machine; the verbose
  // player says when its stream ran dry all the same.
  const auto log = m_dir.path() / "paplay.log";
  const pid_t pid = spawn(
      {"paplay", "-v", "--server=" + serverAddress(), "--latency-msec=200", "-d", m_sinkName, file.string()},
      log, kReadableOutput);
  // With stallAt, the player is frozen by SIGSTOP for two seconds, so its 200 ms buffer runs out,
  // then resumed.
  if (pid > 0 && stallAt) {
    std::this_thread::sleep_for(*stallAt);
    ::kill(pid, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::kill(pid, SIGCONT);
  }
  const bool played = pid > 0 && reap(pid);
  said = readFile(log);
  if (!played) return Played::Failed;
  // The stream runs dry once at its end, before it drains; running dry and starting again means
  // that part of the sound was not there in time.
  const size_t dry = said.find("Stream underrun.");
  // One underrun at the end alone is clean. "Stream underrun." followed later by "Stream started."
  // counts as a dropped block.
  if (dry != std::string::npos && said.find("Stream started.", dry) != std::string::npos)
    return Played::DroppedBlock;
  return Played::Clean;
}

testing::AssertionResult PulseAudioServer::play(const std::filesystem::path& file,
                                                std::optional<std::chrono::milliseconds> stallAt) const {
  std::string said;
  switch (playOnce(file, stallAt, said)) {
    case Played::Clean:
      return testing::AssertionSuccess();
    case Played::DroppedBlock:
      return testing::AssertionFailure() << "the test's player dropped a block of " << file
                                         << " (its stream ran dry and started again: the machine is too "
                                            "busy); what is heard now has a gap";
    case Played::Failed:
      break;
  }
  return testing::AssertionFailure() << "the player could not play " << file << ": " << said;
}

testing::AssertionResult PulseAudioServer::playCleanly(
    const std::filesystem::path& file, const std::function<void()>& settle,
    std::optional<std::chrono::milliseconds> stallFirstAt) const {
  std::string said;
  // Only the first attempt is stalled; settle runs before attempts two to five, never before the
  // first. A failed playback ends the loop at once, with no further tries.
  for (int attempt = 0; attempt < kCleanPlayTries; ++attempt) {
    if (attempt > 0 && settle) settle();
    switch (playOnce(file, attempt == 0 ? stallFirstAt : std::nullopt, said)) {
      case Played::Clean:
        return testing::AssertionSuccess();
      case Played::DroppedBlock:
        std::cerr << "The test's player dropped a block of " << file
                  << " (the machine is busy); played again.\n";
        continue;
      case Played::Failed:
        return testing::AssertionFailure() << "the player could not play " << file << ": " << said;
    }
  }
  return testing::AssertionFailure()
         << "the test's player dropped a block of " << file << " each of " << kCleanPlayTries
         << " times (its stream ran dry and started again: the machine is too busy)";
}

std::unique_ptr<PulseAudioServer::Recording> PulseAudioServer::record(int rate,
                                                                      std::chrono::milliseconds latency) {
  // The count is shared by every server in the process, so file names stay distinct:
  // recording1.raw, recording2.raw, and so on.
  static int count = 0;
  const auto file = m_dir.path() / ("recording" + std::to_string(++count) + ".raw");
  const pid_t pid = spawn({"parec", "--server=" + serverAddress(), "-d", m_sinkName + ".monitor",
                           "--format=s16le", "--rate=" + std::to_string(rate), "--channels=1",
                           "--latency-msec=" + std::to_string(latency.count()), "--raw"},
                          file, {}, true);
  if (pid <= 0) return nullptr;
  auto recording = std::make_unique<Recording>(pid, file);
  // The recording begins once the recorder's stream is connected to the monitor.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // Any source output listed (a non-empty output) is taken as the recorder's stream being
    // connected.
    if (!pactl({"list", "short", "source-outputs"}).empty()) return recording;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // On timeout the recording is destroyed, which stops and reaps the recorder.
  return nullptr;
}

double rootMeanSquare(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  // The squares are summed in double. Example: {3, -4} gives sqrt((9 + 16) / 2) ≈ 3.54; no samples
  // gives 0.
  for (int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / samples.size());
}

size_t loudSamples(const std::vector<int16_t>& samples, int threshold) {
  size_t n = 0;
  // Strictly above the threshold, and widened to int before abs so that -32768 is counted
  // correctly: with 500, the values 501 and -600 count but 500 does not.
  for (int16_t s : samples) n += std::abs(int(s)) > threshold;
  return n;
}

}  // namespace testing_support
