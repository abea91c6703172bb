// The text-to-speech control over the speech module.
#include "platform/speech/TextToSpeech.h"

#include "base/VelError.h"
#include "platform/speech/SpeechModule.h"

namespace speech {

TextToSpeech::TextToSpeech(QObject* parent) : QObject(parent) {}

TextToSpeech::~TextToSpeech() {
  std::lock_guard lock(m_watch->mutex);
  m_watch->target = nullptr;
}

void TextToSpeech::loadInBackground() {
  {
    std::lock_guard lock(m_watch->mutex);
    m_watch->target = this;
  }
  openSpeechModuleInBackground([watch = m_watch] {
    try {
      speechModule().warmUp();
    } catch (const vel::VelError&) {
      // No module: said when the control is used.
    }
    std::lock_guard lock(watch->mutex);
    if (!watch->target) return;
    QMetaObject::invokeMethod(
        watch->target,
        [target = static_cast<TextToSpeech*>(watch->target)] {
          try {
            target->control();
          } catch (const vel::VelError&) {
            // Said again, and asked for by silentReason(), when it is used.
          }
        },
        Qt::QueuedConnection);
  });
}

TtsControl& TextToSpeech::control() {
  if (!m_control) {
    m_control = speechModule().createTts([this] { emit HasEvent(); });
    if (m_voice) m_control->SetStringProperty(CSPEngine, *std::exchange(m_voice, std::nullopt));
  }
  return *m_control;
}

int TextToSpeech::GetResourceCount(int resource) {
  if (resource == CSREvent && !m_control) return 0;
  return control().GetResourceCount(resource);
}

ChantResource TextToSpeech::GetResource(int resource, int index) {
  return control().GetResource(resource, index);
}

void TextToSpeech::RemoveResource(int resource, int index) {
  if (m_control) m_control->RemoveResource(resource, index);
}

void TextToSpeech::RegisterCallback(int callback) {
  control().RegisterCallback(callback);
}

void TextToSpeech::StartPlayback(const std::string& text) {
  control().StartPlayback(text);
}

void TextToSpeech::StopPlayback() {
  if (m_control) m_control->StopPlayback();
}

std::string TextToSpeech::GetStringProperty(int property) {
  return control().GetStringProperty(property);
}

// A voice chosen while the module is still opening waits for the control, and the later choice
// wins; unknown names leave the voice as it is, as always.
void TextToSpeech::SetStringProperty(int property, const std::string& value) {
  if (!m_control && property == CSPEngine && !speechModuleSettled()) {
    m_voice = value;
    return;
  }
  control().SetStringProperty(property, value);
}

std::string TextToSpeech::silentReason() {
  try {
    return control().silentReason();
  } catch (const vel::VelError& error) {
    return error.description();
  }
}

void TextToSpeech::prepareOutput() {
  control().prepareOutput();
}

bool TextToSpeech::playing() const {
  return m_control && speechModule().ttsPlaying(*m_control);
}

}  // namespace speech
