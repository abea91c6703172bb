// The user interface over real windows.
#include "gui/QtUi.h"

#include <QDialog>
#include <QEventLoop>

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <vector>

#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/NestedWait.h"
#include "gui/ShownAgain.h"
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

// The button of that place, counted from the left as the buttons stand.
QMessageBox::StandardButton nthButton(vel::MsgButtons buttons, vel::MsgDefault which) {
  using B = QMessageBox;
  std::vector<B::StandardButton> order;
  switch (buttons) {
    case vel::MsgButtons::Ok:
      order = {B::Ok};
      break;
    case vel::MsgButtons::OkCancel:
      order = {B::Ok, B::Cancel};
      break;
    case vel::MsgButtons::AbortRetryIgnore:
      order = {B::Abort, B::Retry, B::Ignore};
      break;
    case vel::MsgButtons::YesNoCancel:
      order = {B::Yes, B::No, B::Cancel};
      break;
    case vel::MsgButtons::YesNo:
      order = {B::Yes, B::No};
      break;
    case vel::MsgButtons::RetryCancel:
      order = {B::Retry, B::Cancel};
      break;
  }
  const size_t at = which == vel::MsgDefault::First ? 0 : which == vel::MsgDefault::Second ? 1 : 2;
  return at < order.size() ? order[at] : B::NoButton;
}

// Shows the box in front of every window, also of one that stays on top (the splash screen), and
// with each line that is a single word (a file's path, an address) whole on one line, as far as
// the screen is wide.
int runBox(QMessageBox& box) {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box && window->isVisible() && (window->windowFlags() & Qt::WindowStaysOnTopHint)) {
      box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
      break;
    }
  }
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    int widest = 0, longest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n'))) {
      const int width = label->fontMetrics().horizontalAdvance(line);
      longest = std::max(longest, width);
      if (!line.contains(QLatin1Char(' '))) widest = std::max(widest, width);
    }
    // The box itself keeps narrower than the screen by its icon and margins, and Qt breaks
    // anywhere in a label wider than the screen less 480 pixels. Qt wraps the text only when the
    // label's least width is more than half the screen (at most 500 pixels): the least width set
    // here is at least that much when a line of words is longer, or that line is cut off unbroken.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int limit = (screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000)) - 120;
    const int wrapsFrom = std::min(screenWidth / 2, 500);
    const int least = std::max(widest, std::min(longest, wrapsFrom)) + 4;
    if (widest > 0) label->setMinimumWidth(std::min(least, std::max(limit, 200)));
  }
  // Room for the whole title beside the window manager's buttons, however short the text.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleRoom, 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  NestedWait nested;
  return box.exec();
}

}  // namespace

QtUi::QtUi(WindowDirectory directory) : m_directory(std::move(directory)) {}

QString QtUi::caption(const std::string& title) const {
  if (!title.empty()) return toQString(title);
  return m_app ? toQString(m_app->appTitle()) : QApplication::applicationName();
}

QtUi::~QtUi() {
  unloadAll();
}

vel::MsgResult QtUi::messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                                vel::MsgIcon icon) {
  QMessageBox box(standardIcon(icon), caption(title), toDisplayText(text), standardButtons(buttons),
                  QApplication::activeWindow());
  return result(runBox(box), buttons);
}

vel::MsgResult QtUi::messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                                vel::MsgIcon icon, vel::MsgDefault defaultButton) {
  QMessageBox box(standardIcon(icon), caption(title), toDisplayText(text), standardButtons(buttons),
                  QApplication::activeWindow());
  if (QAbstractButton* marked = box.button(nthButton(buttons, defaultButton)))
    box.setDefaultButton(qobject_cast<QPushButton*>(marked));
  return result(runBox(box), buttons);
}

std::string QtUi::inputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultText) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(caption(title));
  dialog.setLabelText(toDisplayText(prompt));
  dialog.setTextValue(toQString(defaultText));
  NestedWait nested;
  if (dialog.exec() != QDialog::Accepted) return {};
  return fromQString(dialog.textValue());
}

void QtUi::showWindow(const std::string& name) {
  QWidget* shown = load(name);
  if (shown == nullptr) {
    qCWarning(lcUi, "There is no window named \"%s\"", name.c_str());
    return;
  }
  const bool onShow = shown->isVisible();
  // A minimised window comes back as it was before: showing a window brings it to the user.
  if (shown->windowState() & Qt::WindowMinimized)
    shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
  shown->show();
  shown->raise();
  shown->activateWindow();
  if (onShow)
    if (auto* again = dynamic_cast<gui::ShownAgain*>(shown)) again->shownAgain();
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
  {
    NestedWait nested;
    if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
      dialog->exec();
    } else {
      shown->setWindowModality(Qt::ApplicationModal);
      shown->show();
      while (shown && shown->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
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
  if (!loaded) return;
  // A handler waiting below may still use the window: it goes once all have returned.
  if (!afterNestedWaits(loaded, [loaded] { delete loaded.data(); })) loaded->hide();
}

void QtUi::release(const std::string& name) {
  auto found = m_loaded.find(name);
  if (found == m_loaded.end()) return;
  QPointer<QWidget> released = found->second;
  m_loaded.erase(found);
  if (!released) return;
  released->hide();
  // Held, while a handler waits below, until all have returned (keepWindowsWhileNested).
  released->deleteLater();
}

void QtUi::unloadAll() {
  while (!m_loaded.empty()) unload(m_loaded.begin()->first);
}

}  // namespace gui
