// The hidden recognition form.
#include "charwin/forms/frmSR.h"

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"

frmSR::frmSR(core::App& app, QWidget* parent) : QWidget(parent), m_app(app) {
  setObjectName("frmSR");
  // An event with no handler has its resource removed, while a failure with no handler is simply
  // ignored.
  XChantSR1.HasEvent = [this] {
    if (XChantSR1_HasEvent)
      XChantSR1_HasEvent();
    else
      XChantSR1.RemoveResource(speech::CSREvent, 0);  // nobody listens: the event is dropped
  };
  XChantSR1.HasFailed = [this](const std::string& reason) {
    if (XChantSR1_HasFailed) XChantSR1_HasFailed(reason);
  };
  // Form_Load runs last in the constructor and Form_Unload in the destructor; their debug lines
  // are wrapped so that a failing log call does not stop either.
  Form_Load();
}

frmSR::~frmSR() {
  Form_Unload();
}

void frmSR::Form_Load() {
  if (m_app.shared.DebugMode) vel::skipFailure([] { Assistant::DebugLog("SR Form has been loaded"); });
}

void frmSR::Form_Unload() {
  if (m_app.shared.DebugMode) vel::skipFailure([] { Assistant::DebugLog("SR Form has been unloaded"); });
}
