// The hidden recognition form: it holds the speech-recognition control XChantSR1 and passes its
// events to whoever handles them (the character window).
#pragma once

#include <QWidget>
#include <functional>

#include "platform/speech/SpeechRecognizer.h"

namespace core {
class App;
}

class frmSR : public QWidget {
 public:
  explicit frmSR(core::App& app, QWidget* parent = nullptr);
  ~frmSR() override;

  speech::SpeechRecognizer XChantSR1;
  // The control's event and its failure, as the character window handles them.
  std::function<void()> XChantSR1_HasEvent;
  std::function<void(const std::string&)> XChantSR1_HasFailed;

 private:
  void Form_Load();
  void Form_Unload();
  core::App& m_app;
};
