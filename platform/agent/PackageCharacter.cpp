// A desktop agent character from a character package.
#include "platform/agent/PackageCharacter.h"

#include "base/Text.h"
#include "base/VelError.h"
#include "platform/speech/TtsControl.h"

namespace agent {

// The window is sized to the package's own width and height, and the constructor ends in the rest
// pose so the window has a picture from the start.
PackageCharacter::PackageCharacter(player::CharacterPackage package, CharacterView& view,
                                   speech::TtsControl* tts)
    : m_package(std::move(package)),
      m_view(view),
      m_tts(tts),
      m_width(m_package.width),
      m_height(m_package.height) {
  // Registering the audio start and stop callbacks makes the control queue the events that
  // takeSpeechEvents drains to keep m_speaking and the view in step.
  if (m_tts) {
    m_tts->RegisterCallback(speech::CCDAudioStart);
    m_tts->RegisterCallback(speech::CCDAudioStop);
  }
  m_view.resize(m_width, m_height);
  rest();
}

// The voice whose engine identifier matches, braces or not.
void PackageCharacter::setTTSModeID(const std::string& id) {
  // bare removes braces and outer spaces and upper-cases, so "{ab-1}" and " AB-1 " both compare as
  // "AB-1".
  auto bare = [](const std::string& text) {
    return vel::toUpper(vel::trim(vel::replaceAll(vel::replaceAll(text, "{", ""), "}", "")));
  };
  // Without a control the count is 0, so the setter always throws. The first matching voice wins,
  // and m_ttsModeId keeps the id exactly as given.
  const int count = m_tts ? m_tts->GetResourceCount(speech::CSREngine) : 0;
  for (int i = 0; i < count; ++i) {
    const speech::ChantResource voice = m_tts->GetResource(speech::CSREngine, i);
    // An id that is empty after stripping never matches, not even a voice whose engine identifier
    // is empty.
    if (bare(voice.EngineID) == bare(id) && !bare(id).empty()) {
      m_ttsModeId = id;
      m_voiceName = voice.Engine;
      return;
    }
  }
  throw vel::VelError(-2147213303, "The text-to-speech mode is not available");
}

void PackageCharacter::setWidth(int width) {
  // Sizes below 1 become 1 (setWidth(0) gives 1), and every change reaches the view at once.
  m_width = std::max(1, width);
  m_view.resize(m_width, m_height);
}

void PackageCharacter::setHeight(int height) {
  m_height = std::max(1, height);
  m_view.resize(m_width, m_height);
}

// Falls back to the first clip when the package has no rest pose, so the package must hold at
// least one clip.
void PackageCharacter::rest() {
  if (const player::Clip* clip = m_package.clip(kRestPose))
    m_view.play(*clip, true);
  else
    m_view.play(m_package.clips.front(), true);
}

// Showing a shown character brings it to the front again (above a window that was raised over it).
void PackageCharacter::Show(bool fast) {
  // setShown runs even when the character is already shown, which raises the window again. The
  // show clip plays only on the first show, and fast skips it.
  const bool wasShown = m_shown;
  m_shown = true;
  m_view.setShown(true);
  if (wasShown) return;
  if (const player::Clip* clip = fast ? nullptr : m_package.clip("Show")) m_view.play(*clip, false);
}

void PackageCharacter::Hide(bool) {
  if (!m_shown) return;
  m_shown = false;
  // The balloon is cleared first, since otherwise it would stay on screen without its character.
  m_view.balloon({}, false);
  m_view.setShown(false);
}

void PackageCharacter::MoveTo(int x, int y) {
  m_view.moveTo(x, y);
}

void PackageCharacter::Speak(const std::string& text) {
  // With the balloon style off, an empty text is passed, which takes away any balloon still
  // showing.
  m_view.balloon((m_balloonStyle & kBalloonOn) ? text : std::string(), false);
  if (!m_tts) return;
  // The voice is set again before each playback, so the one chosen by setTTSModeID applies.
  if (!m_voiceName.empty()) m_tts->SetStringProperty(speech::CSPEngine, m_voiceName);
  m_tts->StartPlayback(text);
}

void PackageCharacter::Think(const std::string& text) {
  m_view.balloon(text, true);
}

void PackageCharacter::Play(const std::string& animation) {
  const player::Clip* clip = m_package.clip(animation);
  // An unknown animation throws and leaves the current clip playing.
  if (!clip) throw vel::VelError(-2147213304, "The animation \"" + animation + "\" is not in the character");
  m_view.play(*clip, false);
}

void PackageCharacter::Stop() {
  rest();
}

void PackageCharacter::StopAll() {
  // Playback is stopped only while the audio events say the voice is running.
  if (m_tts && m_speaking) m_tts->StopPlayback();
  m_view.balloon({}, false);
  rest();
}

void PackageCharacter::takeSpeechEvents() {
  if (!m_tts) return;
  // Drains the queue front first by reading index 0 and then removing it. Events other than start
  // and stop, and a repeated start, change nothing and do not notify the view.
  while (m_tts->GetResourceCount(speech::CSREvent) > 0) {
    const speech::ChantResource event = m_tts->GetResource(speech::CSREvent, 0);
    m_tts->RemoveResource(speech::CSREvent, 0);
    bool speaking = m_speaking;
    if (event.ChantCallback == speech::CCDAudioStart) speaking = true;
    if (event.ChantCallback == speech::CCDAudioStop) speaking = false;
    if (speaking == m_speaking) continue;
    m_speaking = speaking;
    m_view.speakingChanged(speaking);
    // The balloon stays a moment after the words, then goes.
    if (!speaking && !(m_balloonStyle & kBalloonOn)) m_view.balloon({}, false);
  }
}

}  // namespace agent
