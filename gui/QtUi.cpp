// The user interface over real windows.
#include "gui/QtUi.h"

#include <QDialog>
#include <QEventLoop>

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSpacerItem>

#include "base/WindowNames.h"
#include "gui/Text.h"
#include "gui/TraceWindow.h"

namespace gui {

namespace {

Q_LOGGING_CATEGORY(lcUi, "vel.gui")

QMessageBox::StandardButtons standardButtons(vel::MsgButtons buttons) {
  switch (buttons) {
    case vel::MsgButtons::Ok:
      return QMessageBox::Ok;
    case vel::MsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case vel::MsgButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case vel::MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vel::MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case vel::MsgButtons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(vel::MsgIcon icon) {
  switch (icon) {
    case vel::MsgIcon::None:
      return QMessageBox::NoIcon;
    case vel::MsgIcon::Critical:
      return QMessageBox::Critical;
    case vel::MsgIcon::Question:
      return QMessageBox::Question;
    case vel::MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case vel::MsgIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The button chosen; a box closed without a button counts as its escape choice.
vel::MsgResult result(int button, vel::MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return vel::MsgResult::Ok;
    case QMessageBox::Abort:
      return vel::MsgResult::Abort;
    case QMessageBox::Retry:
      return vel::MsgResult::Retry;
    case QMessageBox::Ignore:
      return vel::MsgResult::Ignore;
    case QMessageBox::Yes:
      return vel::MsgResult::Yes;
    case QMessageBox::No:
      return vel::MsgResult::No;
    case QMessageBox::Cancel:
      return vel::MsgResult::Cancel;
    default:
      break;
  }
  if (buttons == vel::MsgButtons::Ok) return vel::MsgResult::Ok;
  if (buttons == vel::MsgButtons::YesNo) return vel::MsgResult::No;
  if (buttons == vel::MsgButtons::AbortRetryIgnore) return vel::MsgResult::Abort;
  return vel::MsgResult::Cancel;
}

// What a message box's title needs beside its text: the window manager's icon and buttons and the
// margins around them.
constexpr int kTitleRoom = 160;

// A box's caption: its own title, or the program's name when it has none.
QString caption(const std::string& title) {
  return title.empty() ? QApplication::applicationName() : toQString(title);
}

}  // namespace

QtUi::QtUi(WindowDirectory directory) : m_directory(std::move(directory)) {}

QtUi::~QtUi() {
  unloadAll();
}

vel::MsgResult QtUi::messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                                vel::MsgIcon icon) {
  QMessageBox box(standardIcon(icon), caption(title), toDisplayText(text), standardButtons(buttons),
                  QApplication::activeWindow());
  // Room for the whole title beside the window manager's buttons, however short the text.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleRoom, 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return result(box.exec(), buttons);
}

std::string QtUi::inputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultText) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(caption(title));
  dialog.setLabelText(toDisplayText(prompt));
  dialog.setTextValue(toQString(defaultText));
  if (dialog.exec() != QDialog::Accepted) return {};
  return fromQString(dialog.textValue());
}

void QtUi::showWindow(const std::string& name) {
  QWidget* shown = load(name);
  if (shown == nullptr) {
    qCWarning(lcUi, "There is no window named \"%s\"", name.c_str());
    return;
  }
  // A minimised window comes back as it was before: showing a window brings it to the user.
  if (shown->windowState() & Qt::WindowMinimized)
    shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
  shown->show();
  shown->raise();
  shown->activateWindow();
}

void QtUi::showNewWindow(const std::string& name) {
  if (QWidget* open = window(name); open && open->close()) unload(name);
  showWindow(name);
}

void QtUi::showModal(const std::string& name) {
  QPointer<QWidget> shown = load(name);
  if (shown == nullptr) {
    qCWarning(lcUi, "There is no window named \"%s\"", name.c_str());
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
    dialog->exec();
  } else {
    shown->setWindowModality(Qt::ApplicationModal);
    shown->show();
    while (shown && shown->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (shown) unload(name);
}

void QtUi::beep() {
  QApplication::beep();
}

void QtUi::appendDebugText(const std::string& text) {
  if (auto* trace = dynamic_cast<TraceWindow*>(load(vel::window::kFrmDebug))) trace->appendTrace(text);
}

QWidget* QtUi::load(const std::string& name) {
  if (QWidget* loaded = window(name)) return loaded;
  if (m_app == nullptr) return nullptr;
  std::unique_ptr<QWidget> made = m_directory.create(name, WindowContext{*m_app});
  if (!made) return nullptr;
  QWidget* raw = made.release();
  m_loaded[name] = raw;
  return raw;
}

QWidget* QtUi::window(const std::string& name) const {
  auto found = m_loaded.find(name);
  return found == m_loaded.end() ? nullptr : found->second.data();
}

void QtUi::unload(const std::string& name) {
  auto found = m_loaded.find(name);
  if (found == m_loaded.end()) return;
  QPointer<QWidget> loaded = found->second;
  m_loaded.erase(found);
  delete loaded.data();
}

void QtUi::unloadAll() {
  while (!m_loaded.empty()) unload(m_loaded.begin()->first);
}

}  // namespace gui
