// The clipboard and the desktop's windows for the reader.
#include "controller/forms/ReaderSources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "core/AssistantDebugLog.h"
#include "platform/atspi/WindowReader.h"

// Messages go under the category "vel.controller.reader", so Qt's logging rules can switch the
// reader's messages on or off on their own.
Q_LOGGING_CATEGORY(lcReader, "vel.controller.reader")

namespace controller {

// An empty content comes back when there is no clipboard. Otherwise the text is read as UTF-8 and
// converted to Windows-1252.
ClipboardContent QtClipboardSource::read() {
  ClipboardContent content;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return content;
  content.text = vel::utf8ToCp1252(clipboard->text().toStdString());
  // A copy without the hint gives no data for that format, so secret stays false. The value is
  // trimmed first, so "secret" followed by a newline still counts.
  if (const QMimeData* data = clipboard->mimeData())
    content.secret = data->data("x-kde-passwordManagerHint").trimmed() == "secret";
  return content;
}

DesktopInspector::DesktopInspector() : m_windows(atspi::openDesktopWindows()) {}

DesktopInspector::~DesktopInspector() = default;

// Empty when there is no bus or no front window. A window of this program gives "own " plus its
// role, another program's dialog gives kDialogClass, and any other window gives its role.
std::string DesktopInspector::foregroundClass() {
  if (!m_windows->available()) {
    // m_toldMissing keeps the missing-bus message to one per inspector. Later calls return empty
    // without logging.
    if (!m_toldMissing) {
      m_toldMissing = true;
      const std::string line = "The dialog reader reads nothing: " + m_windows->error() + ".";
      qCInfo(lcReader, "%s", line.c_str());
      vel::skipFailure([&] { Assistant::DebugLog(line); });
    }
    return {};
  }
  const std::optional<atspi::FrontWindow> front = m_windows->foregroundWindow();
  if (!front) return {};
  // Only other programs' dialogs are read: this program's own windows get a class of their own.
  if (front->ownProcess) return "own " + front->role;
  return front->dialog ? std::string(kDialogClass) : front->role;
}

// Each label is converted to Windows-1252 in place, and the order is kept.
std::vector<std::string> DesktopInspector::staticTexts() {
  std::vector<std::string> texts = m_windows->labelTexts();
  for (std::string& text : texts) text = vel::utf8ToCp1252(text);
  return texts;
}

std::string DesktopInspector::fallbackText() {
  return vel::utf8ToCp1252(m_windows->staticText());
}

}  // namespace controller
