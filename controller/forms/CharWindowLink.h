// The character window as the controller drives it, over the window loaded by the user interface.
// It is the program's recognition service: the recogniser lives in the character window.
#pragma once

#include "controller/forms/frmRightClick.h"
#include "core/ProgramServices.h"

namespace gui {
class QtUi;
}
class FrmAss;

class CharWindowLink : public CharWindowAccess, public core::Recognition {
 public:
  explicit CharWindowLink(gui::QtUi& ui) : m_ui(ui) {}

  void show() override;
  void close() override;
  void setReply(const std::string& text) override;
  void typeResponse(const std::string& sentence, bool fromChannel) override;
  bool callFace(const std::string& member, const std::vector<std::string>& args) override;
  void startTutorial() override;
  void PauseRec() override;
  void ResumeRec() override;
  void SetupRec() override;
  // Dictation into the pad: the pad's Begin and Stop Dictation reach the window through these.
  bool beginDictation() override;
  void pauseDictation() override;
  void updateFace() override;
  bool visible() override;
  std::string reply() override;

  // The window, loaded (hidden) when it is not.
  FrmAss* form();
  // The window while it is loaded, else null.
  FrmAss* loadedForm() const;

 private:
  gui::QtUi& m_ui;
};
