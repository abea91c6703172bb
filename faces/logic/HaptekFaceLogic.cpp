// The 3-D face's behaviour.
#include "faces/logic/HaptekFaceLogic.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "base/Encoding.h"
#include "base/ErrorNumbers.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "platform/win/modRegistry.h"

namespace faces {

namespace fs = std::filesystem;

namespace {

// The application name under which savedBackground and saveBackground keep each character's
// background in the registry.
constexpr const char* kRegistryApplication = "Brivo Vel Assistant 5.0";

// Error 91 is thrown whenever the command layer is needed before LoadEngine has created it.
[[noreturn]] void noObject() {
  throw vel::VelError(91, "Object variable or With block variable not set");
}

std::string upperTrim(const std::string& text) {
  return vel::toUpper(vel::trim(text));
}

// The fields of a comma-separated text, line ends separating as commas do.
std::vector<std::string> fieldsOf(const std::string& text) {
  // A quoted field is kept verbatim up to its closing quote, and anything after that quote up to
  // the separator is dropped; an unquoted field is trimmed instead. Leading blanks are skipped
  // before either kind. A quote that never closes takes the rest of the text.
  std::vector<std::string> fields;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= n) break;
    std::string field;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      field = text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      i = close == std::string::npos ? n : close + 1;
      while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
    } else {
      const size_t end = text.find_first_of(",\r\n", i);
      field = vel::trim(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? n : end;
    }
    fields.push_back(field);
    // A CR LF pair counts as one separator.
    if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    if (i < n) ++i;
    // A line end right after a field ends it; blank lines give no fields.
    while (i < n && (text[i] == '\r' || text[i] == '\n')) ++i;
  }
  return fields;
}

// A text as a 16-bit integer, as the count answer is converted: a number, rounded half to even.
int integerOf(const std::string& text) {
  // Examples: " 12 " gives 12, while "2.5" gives 2 and "3.5" gives 4 by half-to-even rounding. An
  // empty text, or one with trailing characters such as "12a", throws error 13. A value of 40000,
  // or a NaN, fails the range test and throws error 6.
  const std::string trimmed = vel::trim(text);
  char* end = nullptr;
  const double value = trimmed.empty() ? 0 : std::strtod(trimmed.c_str(), &end);
  if (trimmed.empty() || *end != '\0') throw vel::VelError(13, "Type mismatch");
  if (!(value >= -32768.5 && value < 32767.5)) throw vel::VelError(6, "Overflow");
  return static_cast<int>(vel::roundHalfEven(value));
}

std::string nameOf(const fs::path& path) {
  return vel::utf8ToCp1252(path.filename().string());
}

}  // namespace

std::array<std::string, 17> readExpressionList(const std::string& text, std::array<std::string, 17> clips) {
  const std::vector<std::string> fields = fieldsOf(text);
  if (fields.empty()) throw vel::VelError(62, "Input past end of file");
  // i steps over the even field positions, so with an odd field count the last key is paired with
  // an empty clip name. Keys that never appear keep the value they had in the clips passed in.
  for (size_t i = 0; i + 1 < fields.size() + 1; i += 2) {
    const std::string key = upperTrim(fields[i]);
    const std::string file = i + 1 < fields.size() ? fields[i + 1] : std::string();
    const auto at = std::find(kClipKeys.begin(), kClipKeys.end(), key);
    if (at == kClipKeys.end() || !vel::isBareFileName(file, kPlayerSyntax)) continue;
    clips[size_t(at - kClipKeys.begin())] = file;
  }
  return clips;
}

std::string chooseClip(const std::string& expression, const std::function<double()>& random) {
  const std::string key = upperTrim(vel::toUpper(vel::replaceAllNoCase(expression, "talk", "")));
  // Each call draws afresh, so a later branch tests a new number. For ANGRY the odds are 40%
  // ANGRY1, 33% ANGRY2 (0.6 × 0.55) and 27% ANGRY3.
  auto r = [&] { return random() * 100; };
  if (key == "ANGRY") return r() < 40 ? "ANGRY1" : r() > 45 ? "ANGRY2" : "ANGRY3";
  for (const char* single : {"RUNPROG", "SNOOZE", "WRITE", "LEARN"})
    if (key == single) return single;
  if (key == "HAPPY") return r() < 70 ? "HAPPY1" : "HAPPY2";
  // SAD gives 40% SAD1, then 30% each for SAD2 and SAD3.
  if (key == "SAD") return r() < 40 ? "SAD1" : r() < 50 ? "SAD2" : "SAD3";
  if (key == "SURPRISED") return r() < 50 ? "SURPRISED1" : "SURPRISED2";
  // Any other key, NORMAL included, gives NORMAL1 half the time and NORMAL2 and NORMAL3 a quarter
  // each.
  return r() < 50 ? "NORMAL1" : r() < 50 ? "NORMAL2" : "NORMAL3";
}

HaptekFaceLogic::HaptekFaceLogic(std::function<void()> yield, std::function<double()> random,
                                 AdvancedVF3::Clock now)
    : m_yield(std::move(yield)), m_random(std::move(random)), m_now(std::move(now)) {
  // Without a supplied source, a Mersenne Twister seeded from the steady clock is used. It is held
  // by shared_ptr so the lambda stays copyable, as std::function requires.
  if (!m_random) {
    auto engine = std::make_shared<std::mt19937>(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    m_random = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
  }
}

HaptekFaceLogic::~HaptekFaceLogic() = default;

AdvancedVF3& HaptekFaceLogic::vf3() {
  if (!m_vf3) noObject();
  return *m_vf3;
}

const std::string& HaptekFaceLogic::clip(const std::string& key) const {
  // An unknown key returns this static empty string, so the returned reference stays valid.
  static const std::string none;
  const auto at = std::find(kClipKeys.begin(), kClipKeys.end(), upperTrim(key));
  return at == kClipKeys.end() ? none : m_clips[size_t(at - kClipKeys.begin())];
}

// A name that reaches the player must stay inside the characters folder and out of its syntax.
std::string HaptekFaceLogic::bareName(const std::string& name) {
  if (!vel::isBareFileName(name, kPlayerSyntax))
    throw vel::VelError(vel::kErrBadFileName, "Bad file name or number");
  return name;
}

// Spoken only: a reply that looks like a command is said, never run.
void HaptekFaceLogic::Speak(const std::string& TextString) {
  vf3().Say(TextString);
}

bool HaptekFaceLogic::LoadEngine(const std::string& EngineGUID, const std::string& VoiceName) {
  // The command layer is created only once; later calls only reselect the voice.
  if (!m_engineLoaded) {
    m_engineLoaded = true;
    m_vf3 = std::make_unique<AdvancedVF3>(m_yield, m_now);
    if (!m_vf3->Init(hostedPlayer())) {
      // No answer from the player: the next LoadEngine tries again.
      m_vf3.reset();
      m_engineLoaded = false;
      throw vel::VelError(440, "The 3-D player did not start");
    }
  }
  const std::string countText = vf3().HapQuery("status tts sapicount");
  const int count = integerOf(countText);
  int chosen = 0;
  bool found = false;
  const std::string wantedId = upperTrim(EngineGUID);
  const std::string wantedVoice = upperTrim(VoiceName);
  // Indices 0 through count are scanned, and each GUID match overwrites chosen. With a non-empty
  // VoiceName, the first match whose product also matches stops the scan. Example: with GUID
  // matches at 1 and 3 and a product match at 3, voice 3 is loaded. With no GUID match, voice 0 is
  // still loaded and false is returned.
  for (int i = 0; i <= count; ++i) {
    const std::string index = std::to_string(i);
    if (upperTrim(vf3().HapQuery("status tts sapiinfo " + index + " guid")) != wantedId) continue;
    chosen = i;
    found = true;
    if (!VoiceName.empty() &&
        upperTrim(vf3().HapQuery("status tts sapiinfo " + index + " product")) == wantedVoice)
      break;
  }
  vf3().SendText("\\sapittsload[i0=" + std::to_string(chosen) + "]");
  ReSizeFace();
  return found;
}

void HaptekFaceLogic::LoadFace(const std::string& WorkingDir, const std::string& filename) {
  AdvancedVF3& commands = vf3();
  // The name is validated before RootURL changes, so a rejected name throws with the previous root
  // left in place.
  bareName(filename);
  commands.RootURL = vel::withTrailingSeparator(vel::fromStoredPath(WorkingDir));
  commands.UseFile(filename, "R");

  const fs::path folder(vel::cp1252ToUtf8(commands.RootURL));
  m_backgrounds.clear();
  std::error_code ec;
  // A directory error ends the scan quietly, leaving the list empty or partial.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = nameOf(it->path());
    if (name.size() >= 8 && vel::equalsNoCase(name.substr(name.size() - 8), "back.jpg") &&
        vel::isBareFileName(name, kPlayerSyntax))
      m_backgrounds.push_back(name);
  }
  // std::sort orders by bytes, so upper-case names come before lower-case ones; the arrows step
  // through this order.
  std::sort(m_backgrounds.begin(), m_backgrounds.end());

  // The background is chosen in this order: the one saved for this character, then the file named
  // after it (e.g. bob.htr gives bobback.jpg), then hapback.jpg.
  std::string saved = savedBackground(filename);
  if (!vel::isBareFileName(saved, kPlayerSyntax)) saved.clear();
  // useBackgroundAt saves arrow choices under this name.
  m_characterFile = filename;
  if (!saved.empty()) {
    commands.UseBackground(saved, "R");
    setPositionOf(saved);
  } else {
    const std::string own = vel::replaceAllNoCase(filename, ".htr", "back.jpg");
    std::error_code existsError;
    if (fs::is_regular_file(vel::resolveCaseBlind(folder, own), existsError)) {
      commands.UseBackground(own, "R");
      setPositionOf(own);
    } else {
      commands.UseBackground("hapback.jpg", "R");
      setPositionOf("HAPBACK.JPG");
    }
  }

  // The expression list for bob.htr is bob.psn, or default.psn when bob.psn is not a regular file;
  // if neither can be read, error 53 is thrown.
  fs::path list = vel::resolveCaseBlind(folder, vel::replaceAllNoCase(filename, ".htr", ".psn"));
  std::error_code listError;
  if (!fs::is_regular_file(list, listError)) list = vel::resolveCaseBlind(folder, "default.psn");
  const std::optional<std::string> text = vel::tryReadWholeFile(list);
  if (!text) throw vel::VelError(53, "File not found");
  m_clips = readExpressionList(*text, m_clips);
  StartAnimation();
  ReSizeFace();
}

void HaptekFaceLogic::setPositionOf(const std::string& name) {
  const std::string wanted = upperTrim(name);
  for (size_t i = 0; i < m_backgrounds.size(); ++i)
    if (upperTrim(m_backgrounds[i]) == wanted) m_position = static_cast<int>(i);
}

void HaptekFaceLogic::HapFile(const std::string& filename) {
  // vf3() is evaluated before the argument, so error 91 comes ahead of the file-name check when no
  // engine is loaded.
  vf3().UseFile(bareName(filename), "R");
}

void HaptekFaceLogic::HapBack(const std::string& filename) {
  vf3().UseBackground(bareName(filename), "R");
}

void HaptekFaceLogic::ReadProperties(const PropertyBag& bag) {
  FaceControl::ReadProperties(bag);
  // A face read from a bag gets 101 ms rather than the new face's 100, and the widget is told so
  // that its timer follows.
  m_interval = kReadInterval;
  intervalChanged(m_interval);
}

void HaptekFaceLogic::WriteProperties(PropertyBag& bag) const {
  FaceControl::WriteProperties(bag);
  bag.write<int32_t>("FramesPerSecond", m_interval, 0);
}

void HaptekFaceLogic::Timer1_Timer() {
  if (!m_vf3) return;
  // On 15 in 3000 draws, i.e. 0.5% of ticks, the applied expression is forgotten, so the current
  // one is applied again with a fresh clip draw.
  if (m_random() * 3000 < 15) m_lastApplied.clear();
  if (m_faceExpression == m_lastApplied) return;
  m_lastApplied = m_faceExpression;
  m_vf3->UseFile(clip(chooseClip(m_lastApplied, m_random)), "R");
}

void HaptekFaceLogic::useBackgroundAt() {
  const int last = static_cast<int>(m_backgrounds.size()) - 1;
  // Returns silently when there are no backgrounds or no engine, where vf3() would throw.
  if (last < 0 || !m_vf3) return;
  // The position wraps both ways: with three backgrounds, stepping past 2 gives 0 and stepping
  // below 0 gives 2.
  if (m_position > last) m_position = 0;
  if (m_position < 0) m_position = last;
  const std::string& name = m_backgrounds[size_t(m_position)];
  m_vf3->UseBackground(name, "R");
  saveBackground(m_characterFile, name);
}

void HaptekFaceLogic::Picture1_MouseDown() {
  if (m_backgrounds.empty()) return;
  ++m_position;
  useBackgroundAt();
}

void HaptekFaceLogic::Picture2_MouseDown() {
  if (m_backgrounds.empty()) return;
  --m_position;
  useBackgroundAt();
}

std::string HaptekFaceLogic::savedBackground(const std::string& characterFile) {
  return modRegistry::GetRegSetting(kRegistryApplication, "HapBack", characterFile);
}

void HaptekFaceLogic::saveBackground(const std::string& characterFile, const std::string& background) {
  modRegistry::SaveRegSetting(kRegistryApplication, "HapBack", characterFile, background);
}

}  // namespace faces
