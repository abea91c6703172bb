// The notification-area icon.
#include "controller/forms/TrayIcon.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "controller/forms/Pictures.h"
#include "controller/logic/TrayMenuCommands.h"

namespace controller {

namespace {

QIcon iconFromResources(const char* name) {
  return iconInSizes(QString(":/controller/icons/") + name, {16, 22, 24, 32, 48, 64});
}

// Runs a handler of the icon; a failure is logged and the program goes on.
void guarded(const char* place, const std::function<void()>& handler) {
  runHandler(std::string("frmRightClick.") + place, handler);
}

}  // namespace

TrayIcon::TrayIcon(std::function<void()> onLeftClick, std::function<QMenu*()> makeMenu, QObject* parent)
    : QObject(parent), m_onLeftClick(std::move(onLeftClick)), m_makeMenu(std::move(makeMenu)) {
  tmrTrayAnimate = new QTimer(this);
  tmrTrayAnimate->setInterval(TrayAnimation::kFirstIntervalMs);
  connect(tmrTrayAnimate, &QTimer::timeout, this, [this] { tmrTrayAnimate_Timer(); });
}

// Making the icon reads its pictures and asks the desktop about its notification area, which takes
// a while: it is made when first needed, or ahead of that while the start-up waits.
QSystemTrayIcon* TrayIcon::icon() {
  if (m_icon) return m_icon;
  m_icon = new QSystemTrayIcon(formIcon(), this);
  m_icon->setToolTip(kTrayTip);
  connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) leftClick();
    if (reason == QSystemTrayIcon::Context) rightClick();
  });
  return m_icon;
}

QIcon TrayIcon::formIcon() {
  return iconFromResources("velasst");
}
QIcon TrayIcon::leftIcon() {
  return iconFromResources("icoLeft");
}
QIcon TrayIcon::rightIcon() {
  return iconFromResources("icoRight");
}

bool TrayIcon::trayAvailable() {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::GoSystemTray() {
  guarded("GoSystemTray", [&] {
    icon()->setIcon(formIcon());
    InTray = true;
    m_icon->setToolTip(kTrayTip);
    m_icon->hide();
    m_icon->show();
  });
}

void TrayIcon::removeIcon() {
  guarded("Form_QueryUnload", [&] {
    if (m_icon) m_icon->hide();
  });
}

void TrayIcon::startAnimation() {
  m_animation.start();
  tmrTrayAnimate->start(TrayAnimation::kFirstIntervalMs);
}

void TrayIcon::show(TrayIconKind kind) {
  icon()->setIcon(kind == TrayIconKind::Left    ? leftIcon()
                  : kind == TrayIconKind::Right ? rightIcon()
                                                : formIcon());
}

bool TrayIcon::iconLost() const {
  return !m_icon || !m_icon->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable() ||
         m_icon->geometry().isEmpty();
}

void TrayIcon::tmrTrayAnimate_Timer() {
  TrayAnimationStep step = m_animation.tick();
  tmrTrayAnimate->setInterval(step.nextIntervalMs);
  guarded("tmrTrayAnimate_Timer", [&] { show(step.icon); });
  if (!step.last) return;
  guarded("tmrTrayAnimate_Timer", [&] {
    if (InTray && iconLost()) GoSystemTray();
  });
  tmrTrayAnimate->stop();
}

void TrayIcon::leftClick() {
  if (m_busy) return;
  m_busy = true;
  guarded("Form_MouseMove", [&] { m_onLeftClick(); });
  m_busy = false;
}

void TrayIcon::rightClick() {
  if (m_busy || m_menu) return;
  m_busy = true;
  guarded("Form_MouseMove", [&] {
    QMenu* menu = m_makeMenu();
    connect(menu, &QMenu::aboutToHide, this, [menu] { menu->deleteLater(); });
    m_menu = menu;
    // At the pointer, but below the icon rather than over it when the pointer is on the icon.
    QPoint place = QCursor::pos();
    QRect iconPlace = icon()->geometry();
    if (iconPlace.contains(place)) place.setY(iconPlace.bottom() + 1);
    menu->popup(place);
    menu->activateWindow();
  });
  m_busy = false;
}

}  // namespace controller
