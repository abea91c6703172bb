// The character window as the controller drives it, over the window loaded by the user interface.
#pragma once

#include "controller/forms/frmRightClick.h"

namespace gui {
class QtUi;
}
class FrmAss;

class CharWindowLink : public CharWindowAccess {
 public:
  explicit CharWindowLink(gui::QtUi& ui) : m_ui(ui) {}

  void show() override;
  void close() override;
  void setReply(const std::string& text) override;
  void typeResponse(const std::string& sentence) override;
  bool callFace(const std::string& member, const std::vector<std::string>& args) override;
  void startTutorial() override;
  void updateFace() override;
  bool visible() override;
  std::string reply() override;

  // The window, loaded (hidden) when it is not.
  FrmAss* form();

 private:
  gui::QtUi& m_ui;
};
