// The 3-D character player.
#include "platform/player/HaptekPlayer.h"

#include <QLoggingCategory>

#include "base/Encoding.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "platform/speech/TtsControl.h"

Q_LOGGING_CATEGORY(lcPlayer, "vel.player")

namespace player {

namespace fs = std::filesystem;

// Registering for audio start and stop is what lets takeSpeechEvents follow whether the voice is
// heard.
HaptekPlayer::HaptekPlayer(PlayerView& view, speech::TtsControl* tts) : m_view(view), m_tts(tts) {
  if (m_tts) {
    m_tts->RegisterCallback(speech::CCDAudioStart);
    m_tts->RegisterCallback(speech::CCDAudioStop);
  }
}

void HaptekPlayer::put(int dispatchId, const std::string& text) {
  // Any other dispatch id is ignored.
  if (dispatchId == kDispCommand) run(text);
  // The answer is kept until the next query, and each get(kDispQuery) returns it.
  if (dispatchId == kDispQuery) m_answer = answer(text);
}

std::string HaptekPlayer::get(int dispatchId) {
  return dispatchId == kDispQuery ? m_answer : std::string();
}

void HaptekPlayer::run(const std::string& text) {
  // The commands run in order. An action text run by "startcachedownload" comes back here, so
  // actions may nest.
  for (const Command& command : parseCommands(text)) execute(command);
}

// A file command's action waits for its download; the download is the file itself, so the action
// runs when the download is started.
void HaptekPlayer::execute(const Command& c) {
  if (c.name == "setgrouphypertext") {
    // Later settings for the same group id replace the earlier action.
    m_actions[c.arg("i0")] = c.arg("action");
  } else if (c.name == "setcachedownload") {
    m_downloads[c.arg("i0")] = c.arg("file");
  } else if (c.name == "startcachedownload") {
    const std::string id = c.arg("i0");
    const auto action = m_actions.find(id);
    if (action == m_actions.end()) return;
    // The action is copied and erased before it runs. A repeated start of the same id then does
    // nothing, and the action may set a new action for its own id.
    const std::string text = action->second;
    m_actions.erase(action);
    m_downloads.erase(id);
    run(text);
  } else if (c.name == "load") {
    loadFile(c.arg("file"));
  } else if (c.name == "loadbackgrnd") {
    loadBackground(c.arg("file"));
  } else if (c.name == "sapittsload") {
    // The index is only checked against the voices when it is used, in voiceInfo.
    m_voice = static_cast<int>(vel::numberValue(c.arg("i0")));
  } else {
    qCDebug(lcPlayer) << "passed over:" << c.name.c_str();
  }
}

// A path of a command names a file only when no part of it leads out of its folder.
std::optional<fs::path> HaptekPlayer::fileOf(const std::string& path) const {
  const std::string stored = vel::fromStoredPath(path);
  // An empty path, or one ending in '/', names a folder rather than a file.
  if (stored.empty() || stored.back() == '/') return std::nullopt;
  // Any ".." part rejects the path, for example "chars/../x.htr".
  for (const std::string& part : vel::split(stored, "/"))
    if (part == "..") return std::nullopt;
  // Command paths are in cp1252 and are converted to UTF-8 for the file system; the file name is
  // then matched in its folder regardless of letter case.
  const fs::path utf8(vel::cp1252ToUtf8(stored));
  return vel::resolveCaseBlind(utf8.parent_path(), utf8.filename().string());
}

void HaptekPlayer::loadFile(const std::string& path) {
  const std::optional<fs::path> file = fileOf(path);
  if (!file) return;
  // A ".htr" file replaces the whole package and starts its first clip, which readCharacterPackage
  // guarantees exists.
  if (vel::equalsNoCase(file->extension().string(), ".htr")) {
    std::optional<CharacterPackage> package = readCharacterPackage(*file);
    if (!package) {
      qCWarning(lcPlayer) << "no character in" << file->c_str();
      return;
    }
    m_package = std::move(package);
    // m_clip points into m_package's clip vector, so it must be re-pointed whenever the package is
    // replaced, as here.
    m_clip = &m_package->clips.front();
    m_view.showPackage(*m_package);
    m_view.playClip(*m_clip);
    return;
  }
  // Any other file names a clip of the loaded package; without a package it is ignored.
  if (!m_package) return;
  // The name is turned back into cp1252 to match the clip names as the package writes them. An
  // unknown clip leaves the current one playing.
  if (const Clip* clip = m_package->clip(vel::utf8ToCp1252(file->filename().string()))) {
    m_clip = clip;
    m_view.playClip(*clip);
  }
}

void HaptekPlayer::loadBackground(const std::string& path) {
  const std::optional<fs::path> file = fileOf(path);
  if (!file) return;
  m_background = *file;
  m_view.showBackground(*file);
}

std::string HaptekPlayer::voiceInfo(int index, const std::string& what) {
  // Without a control, or with an index outside the engine list, the answer is empty.
  if (!m_tts || index < 0 || index >= m_tts->GetResourceCount(speech::CSREngine)) return {};
  const speech::ChantResource voice = m_tts->GetResource(speech::CSREngine, index);
  // The braces are stripped: "{ABC-1}" becomes "ABC-1".
  if (what == "guid") return vel::replaceAll(vel::replaceAll(voice.EngineID, "{", ""), "}", "");
  if (what == "product") return voice.Engine;
  return {};
}

std::string HaptekPlayer::answer(const std::string& query) {
  // "status tts sapiinfo 0 guid" becomes five upper-cased words.
  const std::vector<std::string> words = vel::split(vel::toUpper(vel::trim(query)), " ");
  if (words.size() == 1 && words[0] == "RELEASE") return kRelease;
  if (words.size() >= 3 && words[0] == "STATUS" && words[1] == "TTS") {
    if (words[2] == "SAPICOUNT")
      return std::to_string(m_tts ? m_tts->GetResourceCount(speech::CSREngine) : 0);
    if (words[2] == "SAPIINFO" && words.size() == 5)
      return voiceInfo(static_cast<int>(vel::numberValue(words[3])), vel::toLower(words[4]));
  }
  return {};
}

void HaptekPlayer::say(const std::string& text) {
  if (!m_tts) return;
  // When the chosen voice is out of range, the name is empty and the engine is left as it was.
  const std::string voice = voiceInfo(m_voice, "product");
  if (!voice.empty()) m_tts->SetStringProperty(speech::CSPEngine, voice);
  m_tts->StartPlayback(text);
}

void HaptekPlayer::takeSpeechEvents() {
  if (!m_tts) return;
  // Events are taken from the front, in the order they arrived, until none is left.
  while (m_tts->GetResourceCount(speech::CSREvent) > 0) {
    const speech::ChantResource event = m_tts->GetResource(speech::CSREvent, 0);
    m_tts->RemoveResource(speech::CSREvent, 0);
    // Any other event keeps the current state, and the view hears only of real changes.
    const bool speaking = event.ChantCallback == speech::CCDAudioStart  ? true
                          : event.ChantCallback == speech::CCDAudioStop ? false
                                                                        : m_speaking;
    if (speaking != m_speaking) {
      m_speaking = speaking;
      m_view.speakingChanged(speaking);
    }
  }
}

}  // namespace player
