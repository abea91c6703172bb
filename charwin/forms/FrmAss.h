// The character window: a borderless window dressed by the skin, with the face area, the reply
// box, the input box, the status line and the painted buttons.
#pragma once

#include <functional>

#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>

#include "charwin/logic/clsAlpha.h"
#include "core/ProgramServices.h"
#include "skin/SkinData.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {
class App;
}
namespace vel {
class ErrorTrap;
}
namespace charwin {
class FrmAssBehaviour;
class LevelMeter;
class SkinPicture;
}  // namespace charwin

class FrmAss : public QWidget, private charwin::LayeredWindow {
 public:
  // `skin` is the skin record of the program's run: it outlives the window. The window takes the
  // program's menus and recognition from the services of `app`.
  FrmAss(core::App& app, skin::SkinData& skin, QWidget* parent = nullptr);
  ~FrmAss() override;
  // Called first thing when the window is destroyed, while its parts still stand: what watches the
  // window lets go of it here.
  std::function<void()> onDestroying;

  // Dresses the window: reads the skin description, applies its pictures, colours and fonts,
  // and lays it out.
  void Form_Load();
  // Pictures, colours and fonts of the skin record; gives the window the skin's size at scale 1.
  void LoadSkinImages();
  // Reads the built-in skin's pictures and those of the size handle into the program's picture
  // cache, where the window finds them, so that a window made later does not wait for them.
  static void preloadDefaultSkin();
  // Makes the kinds of controls the window is built of once, off the screen, and draws them, so the
  // style, fonts and text layout they use the first time are ready before the window is made.
  static void warmUpControls();
  // Scales the skin to SkinSize (lowered until it fits on the screen), places every part, sets
  // the font sizes and makes the window region once per size. Never reports an error.
  void ReDrawSkin();
  // The window region: the whole window minus the skin's see-through rectangles.
  void MakeSkinRegion();
  // Applies a transparency level (0 to 255, clamped) if the face allows it, and shows or hides
  // the controller's transparency menu accordingly.
  void SetTrans(int level);
  // Makes the window layered (with an opacity) or not, as clsAlpha asks.
  charwin::LayeredWindow& layeredWindow() { return *this; }

  // The window's behaviour, once it is attached (it is a child of the window).
  charwin::FrmAssBehaviour* behaviour = nullptr;

  // Set while the user drags the window by its skin.
  bool Dragging = false;
  std::unique_ptr<charwin::clsAlpha> WindowAlpha;

  charwin::SkinPicture* skinBack;
  QFrame* skinFace;
  QWidget* VelFace;
  charwin::SkinPicture* skinMenu;
  charwin::SkinPicture* skinMic;
  charwin::SkinPicture* skinMinimize;
  charwin::SkinPicture* skinClose;
  QPushButton* Command1;
  QPlainTextEdit* skinVel;
  QLineEdit* skinUser;
  QLabel* skinTalk;
  charwin::LevelMeter* ProgressBar1;
  // The auto-respond status box: kept hidden, as the skin places no such box.
  QLabel* SpchInfo;
  charwin::SkinPicture* picSize;
  charwin::SkinPicture* imgSizeUp;
  charwin::SkinPicture* imgSizeDown;
  charwin::SkinPicture* skinMenuHotspot;
  charwin::SkinPicture* skinMicHotspot;
  charwin::SkinPicture* skinMinimizeHotspot;
  charwin::SkinPicture* skinCloseHotspot;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createHotspots();
  void connectSignals();
  void placeParts(float scale);
  void setFontSizes(float scale);
  bool loadPicture(charwin::SkinPicture* control, const std::string& name, const char* builtIn,
                   vel::ErrorTrap& trap);
  void skinMicHotspot_MouseDown();
  QPoint belowControl(const QWidget* control) const;
  bool dragEvent(QObject* watched, QEvent* event);

  void setLayered(bool on) override;
  void setOpacity(uint8_t opacity) override;
  void redrawAll() override;

  std::shared_ptr<core::ProgramMenus> m_menus;
  std::shared_ptr<core::Recognition> m_recognition;
  skin::SkinData& m_skin;
  int m_layoutDepth = 0;
  bool m_manualDrag = false;
  QPoint m_dragStart, m_windowStart;
};
