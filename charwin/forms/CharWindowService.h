// The character window as the rest of the program reaches it (the program's character-window
// service), over the window loaded by the user interface. It is also the program's recognition
// service: the recogniser lives in the character window.
//
// Every way the window closes ends here: the window unloads (its close request and unload
// handlers), then the service releases it (the voice lets go of it, the user interface forgets
// it), so the next call that needs the window makes a new one and loads it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ProgramServices.h"

namespace gui {
class QtUi;
}
class FrmAss;

class CharWindowService : public core::CharacterWindow, public core::Recognition {
 public:
  // `unloaded` runs when the window reports that it has unloaded (none: nothing more happens than
  // the release).
  explicit CharWindowService(gui::QtUi& ui, std::function<void()> unloaded = {})
      : m_ui(ui), m_unloaded(std::move(unloaded)) {}

  void show() override;
  void close() override;
  void hide() override;
  bool visible() override;
  void setReplyText(const std::string& text) override;
  std::string replyText() override;
  void typeResponse(const std::string& sentence, bool fromChannel) override;
  bool callFace(const std::string& member, const std::vector<std::string>& args) override;
  void updateFace() override;
  void startTutorial() override;
  void SetTrans(int16_t opacity) override;
  void ResizeAgent(int percent) override;
  void ReDrawSkin() override;
  void enableUnloader() override;
  void charWindowUnloaded() override;
  void release() override;

  void PauseRec() override;
  void ResumeRec() override;
  void SetupRec() override;
  // Dictation into the pad: the pad's Begin and Stop Dictation reach the window through these.
  bool beginDictation() override;
  void pauseDictation() override;

  // The window, loaded (hidden) when it is not; never one that has unloaded.
  FrmAss* form();
  // The window while it is loaded, else null.
  FrmAss* loadedForm() const;

 private:
  gui::QtUi& m_ui;
  std::function<void()> m_unloaded;
};
