// The dialog and clipboard reader.
#include "controller/logic/Reader.h"

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"

namespace controller {
namespace {

// Removes every NUL character, not only the first, so a text with embedded NULs keeps all its
// other characters.
std::string withoutNuls(std::string text) {
  std::erase(text, '\0');
  return text;
}

}  // namespace

Reader::Reader(core::App& app, WindowInspector& windows, ClipboardSource& clipboard)
    : m_app(app), m_windows(windows), m_clipboard(clipboard) {}

// The class of the window in front is only asked for while dialogs are read: asking costs a trip
// over the desktop's accessibility bus, and nobody needs the answer otherwise.
void Reader::tmrMonitor_Timer() {
  // With dialog reading off, the last class is carried over unchanged, so turning it on later
  // compares against the class seen before.
  std::string className = LastForegroundClass;
  if (m_app.options.ReadDialog) {
    // If the query fails, className keeps the last class, so the tick counts as no change of
    // window.
    vel::skipFailure([&] { className = vel::trim(withoutNuls(m_windows.foregroundClass())); });
    readDialog(className);
  }
  if (m_app.options.ReadClipboard) readClipboard();
  LastForegroundClass = className;
}

void Reader::readDialog(const std::string& className) {
  core::SharedState& shared = m_app.shared;
  // Leaving the front window stops speech only when this reader started it, as DialogReading
  // shows; other speech goes on.
  if (className != LastForegroundClass && shared.Speaking && shared.DialogReading) {
    shared.DialogReading = false;
    vel::skipFailure([&] {
      if (const auto& voice = m_app.services.voice) voice->stopPlayback();
    });
  }
  // A dialog is read once, on the tick its class first comes to the front; later ticks with the
  // same class return here.
  if (className != kDialogClass || className == LastForegroundClass) return;
  std::string text;
  vel::skipFailure([&] {
    text = dialogText(m_windows.staticTexts());
    if (text.empty()) text = vel::trim(withoutNuls(m_windows.fallbackText()));
  });
  // An empty text or one about a buddy list is not spoken, and DialogReading stays as it was.
  if (text.empty() || vel::containsNoCase(text, "Buddy List:")) return;
  shared.DialogReading = true;
  vel::skipFailure([&] {
    // Ampersands are removed only here, just before speaking, because dialogText keeps them.
    if (const auto& voice = m_app.services.voice) voice->SpeakVel(vel::replaceAll(text, "&", ""));
  });
}

std::string Reader::dialogText(const std::vector<std::string>& statics) {
  // Only the first field is compared with the file-dialog captions. For example, ["Look &in:",
  // "x"] gives "Look in." and the other fields are ignored.
  std::string text = statics.empty() ? std::string() : vel::trim(withoutNuls(statics.front()));
  if (text == "Save &in:") return "Save file as.";
  if (text == "Look &in:") return "Look in.";
  for (size_t i = 1; i < statics.size(); ++i) {
    const std::string next = withoutNuls(statics[i]);
    // Fields holding a "%" are left out. For example, ["Delete?", "50%", " Sure "] gives "Delete?
    // Sure".
    if (next.find('%') == std::string::npos) text += " " + vel::trim(next);
  }
  return vel::trim(text);
}

void Reader::readClipboard() {
  // ClipboardWait counts the ticks left to skip. A read sets it to 1 and the same tick brings it
  // to 0, so each tick reads. A long text sets 4, which leaves 3, so three ticks pass before the
  // next read.
  if (ClipboardWait < 1) {
    ClipboardWait = 1;
    vel::skipFailure([&] {
      const ClipboardContent content = m_clipboard.read();
      // A password manager's copy is never said aloud, but counts as seen.
      if (content.text != LastClipboardText && !content.secret && m_app.services.voice)
        m_app.services.voice->SpeakVel(content.text);
      if (content.text.size() > kLongClipboardText) ClipboardWait = 4;
      // Every text is remembered, spoken or not, so a secret or repeated copy is not said on a
      // later tick. A failing read leaves the last text unchanged.
      LastClipboardText = content.text;
    });
  }
  --ClipboardWait;
}

void Reader::rememberClipboard() {
  // Taking the current text as seen keeps the first tick from reading aloud what was already on
  // the clipboard.
  vel::skipFailure([&] { LastClipboardText = m_clipboard.read().text; });
}

}  // namespace controller
