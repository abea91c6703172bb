// The speech-recognition control over the speech module.
#include "platform/speech/SpeechRecognizer.h"

#include "platform/speech/SpeechModule.h"

namespace speech {

SpeechRecognizer::~SpeechRecognizer() = default;

SrControl& SpeechRecognizer::control() {
  // The first use opens the speech module; if that throws, m_control stays null and the next call
  // tries again.
  if (!m_control) {
    m_control = speechModule().createSr();
    // Forwarding through this wrapper's own members lets callers set or change HasEvent and
    // HasFailed at any time; capturing this is sound because the wrapper owns the control.
    m_control->HasEvent = [this] {
      if (HasEvent) HasEvent();
    };
    m_control->HasFailed = [this](const std::string& reason) {
      if (HasFailed) HasFailed(reason);
    };
  }
  return *m_control;
}

int SpeechRecognizer::GetResourceCount(int resource) {
  // Polling for events before any control exists returns 0 without loading the module.
  if (resource == CSREvent && !m_control) return 0;
  return control().GetResourceCount(resource);
}

ChantResource SpeechRecognizer::GetResource(int resource, int index) {
  return control().GetResource(resource, index);
}

void SpeechRecognizer::RemoveResource(int resource, int index) {
  // Without a control there is nothing to remove, and the module is not opened for it.
  if (m_control) m_control->RemoveResource(resource, index);
}

void SpeechRecognizer::RegisterCallback(int callback) {
  control().RegisterCallback(callback);
}

void SpeechRecognizer::SetStringProperty(int property, const std::string& value) {
  control().SetStringProperty(property, value);
}

std::string SpeechRecognizer::GetStringProperty(int property) {
  return control().GetStringProperty(property);
}

long SpeechRecognizer::DefineResource(int resource, const std::string& descriptor) {
  return control().DefineResource(resource, descriptor);
}

void SpeechRecognizer::EnableResource(int resource, long id) {
  control().EnableResource(resource, id);
}

void SpeechRecognizer::DisableResource(int resource, long id) {
  control().DisableResource(resource, id);
}

bool SpeechRecognizer::microphoneOpen() const {
  // Reports false without opening the module when no control has been made.
  return m_control && speechModule().microphoneOpen(*m_control);
}

}  // namespace speech
