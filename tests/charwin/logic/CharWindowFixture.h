// One character window's behaviour over fakes, on a fresh application object and settings folder.
#pragma once

#include <gtest/gtest.h>

#include "charwin/logic/FrmAssLogic.h"
#include "core/App.h"
#include "tests/charwin/logic/FakeCharWindow.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"

class CharWindowTest : public ::testing::Test {
 protected:
  CharWindowTest() {
    // Linking the host to the logic lets FakeHost::setUserText pass real text changes on to the
    // turn's skinUser_Change, as the form's text box would.
    host.logic = &logic;
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    app.options.FaceClass = "VelFaceAsst.UVelFace";
    app.options.BGColor = "048096255";
  }

  // The log entries that start with `prefix`.
  std::vector<std::string> logged(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind from position 0 can only match at the start, so this keeps the entries that begin with
    // the prefix, in their logged order.
    for (const auto& entry : log)
      if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
    return out;
  }

  testing_support::ScopedConfigHome config;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui};
  charwin_fakes::Log log;
  charwin_fakes::FakeHost host{log};
  // The fake is installed as the app's voice, menus and character window services before logic,
  // which is declared below it, is constructed.
  std::shared_ptr<charwin_fakes::FakeController> controller =
      charwin_fakes::FakeController::connect(app, log);
  charwin_fakes::FakeResponder responder;
  charwin::FrmAssLogic logic{app, host, responder};
  // Its parts.
  charwin::ConversationTurn& turn = logic.turn();
  charwin::SpeechInput& speechInput = logic.speech();
  charwin::ExpressionLogic& expression = logic.expression();
};
