// The program's icon in the notification area: its tip, its three pictures and their animation,
// a left click that brings up the character window and a right click that pops up the main menu.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>

#include "controller/logic/TrayAnimation.h"

class QSystemTrayIcon;
class QTimer;

namespace controller {

inline constexpr const char* kTrayTip = "Click to get Vel Assistant, or right click to get options.";

class TrayIcon : public QObject {
 public:
  // `onLeftClick` brings up the character window; `makeMenu` builds the main menu afresh (its
  // check marks set) each time it pops up; the icon owns the menu until it closes.
  TrayIcon(std::function<void()> onLeftClick, std::function<QMenu*()> makeMenu, QObject* parent = nullptr);

  // The icon's three pictures, from the program's resources.
  static QIcon formIcon();
  static QIcon leftIcon();
  static QIcon rightIcon();

  // Whether the desktop has a notification area.
  static bool trayAvailable();

  // Adds the icon to the notification area (again, when it was lost) and sets InTray.
  void GoSystemTray();
  // Removes the icon; the shutdown sequence calls it.
  void removeIcon();
  // Starts a run of the animation (the reminder timer does, once a minute, while InTray is set).
  void startAnimation();
  void tmrTrayAnimate_Timer();

  // The left and right clicks; a click while the menu is open is ignored.
  void leftClick();
  void rightClick();

  bool InTray = false;
  // The icon in the notification area, made on first use.
  QSystemTrayIcon* icon();
  QTimer* tmrTrayAnimate = nullptr;
  // The main menu while it is open; null otherwise.
  QMenu* openMenu() const { return m_menu; }
  const TrayAnimation& animation() const { return m_animation; }

 private:
  void show(TrayIconKind kind);
  bool iconLost() const;

  QSystemTrayIcon* m_icon = nullptr;
  std::function<void()> m_onLeftClick;
  std::function<QMenu*()> m_makeMenu;
  TrayAnimation m_animation;
  QPointer<QMenu> m_menu;
  bool m_busy = false;
};

}  // namespace controller
