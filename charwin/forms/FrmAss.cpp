// The character window: its controls, the skin applied to them, dragging and the skin buttons.
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <initializer_list>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "base/WindowNames.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/logic/SkinLayout.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/SettingsFiles.h"
#include "skin/SkinLoader.h"

using charwin::SkinPicture;

namespace {

// Skin text is Windows-1252, so it is converted to UTF-8 before Qt reads it; otherwise letters
// beyond ASCII would be misread.
QString fromText(const std::string& text) {
  return QString::fromStdString(vel::cp1252ToUtf8(text));
}

// A picture file, decoded once for each version of the file.
QPixmap readPicture(const QString& path) {
  const QFileInfo info(path);
  // The key joins the path, the file's modification time in milliseconds and its size. An edited
  // file therefore gets a new key and is decoded again, while an unchanged one comes from
  // QPixmapCache.
  const QString key = path + '|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + '|' +
                      QString::number(info.size());
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  QImageReader reader(path);
  const QImage image = reader.read();
  // Why a decode failed is worked out only afterwards: a file that does not exist gives
  // kErrFileNotFound, and any other unreadable file gives 481. Neither is cached, so the next call
  // tries again.
  if (image.isNull()) {
    if (!info.exists()) throw vel::VelError(vel::kErrFileNotFound, "File not found");
    throw vel::VelError(481, "Invalid picture");
  }
  picture = QPixmap::fromImage(image);
  QPixmapCache::insert(key, picture);
  return picture;
}

std::filesystem::path skinsFolder(const core::App& app) {
  // A skins folder set in the shared settings wins, converted from Windows-1252 for the path. An
  // empty setting falls back to "skins" under the program folder.
  if (!app.shared.SkinsFolder.empty())
    return std::filesystem::path(vel::cp1252ToUtf8(app.shared.SkinsFolder));
  return core::programFolder(app) / "skins";
}

// The skin stores Windows colour numbers, and windowsColour turns each into a QColor. The edit
// boxes pass Base/Text. The status label passes Window/WindowText, which it fills because
// autoFillBackground is set in createControls.
void setColours(QWidget* control, QPalette::ColorRole background, QPalette::ColorRole text,
                int32_t backColour, int32_t foreColour) {
  QPalette palette = control->palette();
  palette.setColor(background, charwin::windowsColour(backColour));
  palette.setColor(text, charwin::windowsColour(foreColour));
  control->setPalette(palette);
}

// The built-in skin's pictures: background, menu, microphone, minimise and close.
constexpr const char* kDefaultSkinPictures[] = {
    ":/frmDefaultSkin/imgSkin.png", ":/frmDefaultSkin/imgMenu.png", ":/frmDefaultSkin/imgMic.png",
    ":/frmDefaultSkin/imgMin.png", ":/frmDefaultSkin/imgClose.png"};
// The pictures of the size handle, whatever the skin.
constexpr const char* kSizePictures[] = {":/frmDefaultSkin/imgSizeUp.png",
                                         ":/frmDefaultSkin/imgSizeDown.png"};

void setFontName(QWidget* control, const std::string& name) {
  QFont font = control->font();
  font.setFamily(fromText(name));
  control->setFont(font);
}

void setPointSize(QWidget* control, int size) {
  QFont font = control->font();
  // A size below 1 becomes 1, since Qt ignores point sizes below 1 and the font would keep its old
  // size.
  font.setPointSize(std::max(1, size));
  control->setFont(font);
}

const char kSpeechSetupQuestion[] =
    "Before using this function, you must first activate speech recognition in Vel's general "
    "options. Would you like to go to the general options now?";

}  // namespace

// The order matters: createHotspots names controls that createControls made, and connectSignals
// wires both. m_menus and m_recognition come from the program's services and are checked for null
// at each use.
FrmAss::FrmAss(core::App& app, skin::SkinData& skin, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_menus(app.services.menus),
      m_recognition(app.services.recognition),
      m_skin(skin) {
  setObjectName(vel::window::kFrmAss);
  createControls();
  createHotspots();
  connectSignals();
}

FrmAss::~FrmAss() {
  // The body runs before the QWidget base deletes the child controls, so onDestroying still sees a
  // whole window.
  if (onDestroying) onDestroying();
}

void FrmAss::createControls() {
  skinBack = new SkinPicture(this);
  skinFace = new QFrame(this);
  VelFace = new QWidget(skinFace);
  skinMenu = new SkinPicture(this);
  skinMic = new SkinPicture(this);
  skinMinimize = new SkinPicture(this);
  skinClose = new SkinPicture(this);
  Command1 = new QPushButton(this);
  Command1->resize(1, 1);
  Command1->setFocusPolicy(Qt::NoFocus);
  skinVel = new QPlainTextEdit(this);
  skinVel->setReadOnly(true);
  skinVel->setFrameShape(QFrame::NoFrame);
  skinVel->setAccessibleName("Reply");
  skinUser = new QLineEdit(this);
  skinUser->setFrame(false);
  skinUser->setTextMargins(4, 0, 4, 0);
  skinUser->setAccessibleName("Input");
  skinTalk = new QLabel(this);
  skinTalk->setAutoFillBackground(true);
  skinTalk->setAccessibleName("Status");
  skinTalk->setIndent(4);
  ProgressBar1 = new charwin::LevelMeter(this);
  SpchInfo = new QLabel(this);
  // SpchInfo is made hidden and nothing in this file shows it.
  SpchInfo->hide();
  picSize = new SkinPicture(this);
  picSize->resize(20, 20);
  imgSizeUp = new SkinPicture(this);
  imgSizeDown = new SkinPicture(this);
  imgSizeUp->setPicture(QPixmap(kSizePictures[0]));
  imgSizeDown->setPicture(QPixmap(kSizePictures[1]));
  // The pressed pictures, the size handle with its two pictures, and the level meter start hidden.
  // The hotspots reveal the pressed pictures only while the mouse is down, and placeParts shows
  // the meter only when recognition is enabled.
  for (QWidget* hidden :
       {static_cast<QWidget*>(skinMenu), static_cast<QWidget*>(skinMic), static_cast<QWidget*>(skinMinimize),
        static_cast<QWidget*>(skinClose), static_cast<QWidget*>(picSize), static_cast<QWidget*>(imgSizeUp),
        static_cast<QWidget*>(imgSizeDown), static_cast<QWidget*>(ProgressBar1)})
    hidden->hide();
  Command1->stackUnder(skinVel);
}

void FrmAss::createHotspots() {
  // The hotspots are separate from the pictures they reveal: the pictures stay hidden, and the
  // hotspots take the mouse.
  skinMenuHotspot = new SkinPicture(this);
  skinMicHotspot = new SkinPicture(this);
  skinMinimizeHotspot = new SkinPicture(this);
  skinCloseHotspot = new SkinPicture(this);
  const std::pair<QObject*, const char*> names[] = {{skinBack, "skinBack"},
                                                    {skinFace, "skinFace"},
                                                    {VelFace, "VelFace"},
                                                    {skinMenu, "skinMenu"},
                                                    {skinMic, "skinMic"},
                                                    {skinMinimize, "skinMinimize"},
                                                    {skinClose, "skinClose"},
                                                    {Command1, "Command1"},
                                                    {skinVel, "skinVel"},
                                                    {skinUser, "skinUser"},
                                                    {skinTalk, "skinTalk"},
                                                    {ProgressBar1, "ProgressBar1"},
                                                    {SpchInfo, "SpchInfo"},
                                                    {picSize, "picSize"},
                                                    {imgSizeUp, "imgSizeUp"},
                                                    {imgSizeDown, "imgSizeDown"},
                                                    {skinMenuHotspot, "skinMenuHotspot"},
                                                    {skinMicHotspot, "skinMicHotspot"},
                                                    {skinMinimizeHotspot, "skinMinimizeHotspot"},
                                                    {skinCloseHotspot, "skinCloseHotspot"}};
  for (const auto& [control, name] : names) control->setObjectName(name);
}

void FrmAss::connectSignals() {
  // Pressing Return in the input box clicks the hidden Command1 button, so typed input is
  // submitted through that button's click.
  connect(skinUser, &QLineEdit::returnPressed, Command1, &QPushButton::click);
  for (QObject* draggable :
       {static_cast<QObject*>(skinBack), static_cast<QObject*>(VelFace), static_cast<QObject*>(skinTalk)}) {
    // The window filters the mouse events of these three controls to drag itself (eventFilter,
    // dragEvent). Mouse tracking delivers moves with no button held, which dragEvent uses to clear
    // Dragging.
    draggable->installEventFilter(this);
    static_cast<QWidget*>(draggable)->setMouseTracking(true);
  }
  // Each hotspot shows its pressed picture on mouse-down and hides it on mouse-up.
  auto pressed = [](SkinPicture* hotspot, SkinPicture* picture) {
    hotspot->onMouseDown = [picture] { picture->show(); };
    hotspot->onMouseUp = [picture] { picture->hide(); };
  };
  pressed(skinMenuHotspot, skinMenu);
  pressed(skinMinimizeHotspot, skinMinimize);
  pressed(skinCloseHotspot, skinClose);
  skinMenuHotspot->onClick = [this] {
    const QPoint where = belowControl(skinMenuHotspot);
    if (m_menus) m_menus->popUpMainMenu(where.x(), where.y());
  };
  skinMinimizeHotspot->onClick = [this] { showMinimized(); };
  // With a behaviour attached, closing goes through its unloadWindow so the unload runs; a bare
  // window just closes.
  skinCloseHotspot->onClick = [this] {
    if (behaviour)
      behaviour->unloadWindow();
    else
      close();
  };
  // The microphone toggles on mouse-down rather than on click, and skinMicHotspot_MouseDown
  // manages its picture itself instead of through the pressed helper.
  skinMicHotspot->onMouseDown = [this] { skinMicHotspot_MouseDown(); };
  skinMic->onClick = [] {};
  // The size handle swaps to the down picture while pressed and back on release, taking both from
  // the hidden imgSizeDown and imgSizeUp controls.
  picSize->onMouseDown = [this] { picSize->setPicture(imgSizeDown->picture()); };
  picSize->onMouseUp = [this] { picSize->setPicture(imgSizeUp->picture()); };
  picSize->onClick = [this] {
    const QPoint where = belowControl(picSize);
    if (m_menus) m_menus->popUpAgentSizeMenu(where.x(), where.y());
  };
}

// The screen point at a control's left edge and bottom edge, where its menu pops up.
QPoint FrmAss::belowControl(const QWidget* control) const {
  // The control's position is in window coordinates, so (x, y + height) is its bottom-left corner,
  // mapped to the screen. A control at (10,20) with height 16 maps window point (10,36).
  return mapToGlobal(QPoint(control->x(), control->y() + control->height()));
}

void FrmAss::skinMicHotspot_MouseDown() {
  core::App& app = core::app();
  // Any failure inside run is reported by the trap under the program's title and this procedure's
  // name, instead of escaping the mouse handler.
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": FrmAss.skinMicHotspot_MouseDown");
  trap.run([&] {
    if (app.options.SREnabled) {
      app.shared.DictationMode = false;
      // With recognition enabled, the picture's visibility is the microphone's state: a hidden
      // picture means it was off, so this press turns it on. Dictation mode is cleared first.
      const bool on = skinMic->isHidden();
      skinMic->setVisible(on);
      if (m_recognition) on ? m_recognition->ResumeRec() : m_recognition->PauseRec();
      skinTalk->setText(on ? "Microphone is ON" : "Microphone is OFF");
      return;
    }
    // Without recognition, the user is asked whether to open the options window on its speech
    // page.
    if (app.ui().messageBox(kSpeechSetupQuestion, "Speech Recognition Setup", vel::MsgButtons::YesNo,
                            vel::MsgIcon::None) == vel::MsgResult::Yes) {
      app.shared.OptionsOnSpeechPage = true;
      app.ui().showWindow(vel::window::kFrmOptions1);
    }
  });
}

void FrmAss::Form_Load() {
  core::App& app = core::app();
  // The skin data must be loaded first, because LoadSkinImages and ReDrawSkin both read it.
  SkinLoader::LoadSkinData(app, m_skin);
  LoadSkinImages();
  ReDrawSkin();
}

// QPixmap keeps what it read from a file in the picture cache.
void FrmAss::preloadDefaultSkin() {
  // Each temporary is thrown away at once; only the cache entry it leaves matters, so the first
  // window finds these pictures already decoded.
  for (const char* picture : kDefaultSkinPictures) QPixmap{QString(picture)};
  for (const char* picture : kSizePictures) QPixmap{QString(picture)};
}

void FrmAss::warmUpControls() {
  // The window is never shown because of WA_DontShowOnScreen. Its controls are its children, so
  // all of them are destroyed on return.
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* frame = new QFrame(&window);
  auto* button = new QPushButton(&window);
  auto* reply = new QPlainTextEdit(QStringLiteral("Vel"), &window);
  reply->setFrameShape(QFrame::NoFrame);
  auto* input = new QLineEdit(QStringLiteral("Vel"), &window);
  input->setFrame(false);
  auto* status = new QLabel(QStringLiteral("Vel"), &window);
  for (QWidget* control : std::initializer_list<QWidget*>{frame, button, reply, input, status})
    control->resize(80, 24);
  // The built-in skin's fonts at its size at full scale: a family this desktop lacks is replaced,
  // and finding the replacements is most of a first text's time.
  const skin::SkinData skin;
  // The default SkinData gives the built-in skin's font size, taken at scale 1.
  const int size = charwin::boxFontSize(skin.SkinFontSize, 1, skin.SkinBoxFontSize);
  for (auto [control, family] : {std::pair<QWidget*, const std::string&>{reply, skin.SkinVelFontName},
                                 {input, skin.SkinUserFontName},
                                 {status, skin.SkinTalkFontName}}) {
    setFontName(control, family);
    setPointSize(control, size);
  }
  window.resize(160, 120);
  QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
  // Rendering into the image does the work of a first paint (fonts resolved, controls polished)
  // without anything reaching the screen.
  window.render(&canvas);
}

void FrmAss::LoadSkinImages() {
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": SkinLoader.LoadSkinImages");
  const skin::SkinData& k = m_skin;
  // The window first takes the skin's unscaled size; ReDrawSkin scales it later.
  skinBack->resize(k.SkinWidth, k.SkinHeight);
  resize(skinBack->size());
  skinBack->move(0, 0);
  setColours(skinVel, QPalette::Base, QPalette::Text, k.SkinVelBGColor, k.SkinVelFGColor);
  setFontName(skinVel, k.SkinVelFontName);
  setColours(skinUser, QPalette::Base, QPalette::Text, k.SkinUserBGColor, k.SkinUserFGColor);
  setFontName(skinUser, k.SkinUserFontName);
  setColours(skinTalk, QPalette::Window, QPalette::WindowText, k.SkinTalkBGColor, k.SkinTalkFGColor);
  setFontName(skinTalk, k.SkinTalkFontName);
  ProgressBar1->setColours(charwin::windowsColour(k.SkinVolBGColor),
                           charwin::windowsColour(k.SkinVolFGColor));
  // Alignment is matched trimmed and upper-cased; any other value leaves the label's current
  // alignment.
  const std::string align = vel::toUpper(vel::trim(k.SkinTalkAlign));
  if (align == "LEFT")
    skinTalk->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  else if (align == "RIGHT")
    skinTalk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  else if (align == "CENTER")
    skinTalk->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  // "DEFAULT" is compared exactly, without the trimming used for alignment. The built-in pictures
  // are used and the skins folder is not read.
  if (k.SkinPic == "DEFAULT") {
    skinBack->setPicture(QPixmap(kDefaultSkinPictures[0]));
    skinMenu->setPicture(QPixmap(kDefaultSkinPictures[1]));
    skinMic->setPicture(QPixmap(kDefaultSkinPictures[2]));
    skinMinimize->setPicture(QPixmap(kDefaultSkinPictures[3]));
    skinClose->setPicture(QPixmap(kDefaultSkinPictures[4]));
    return;
  }
  // The && chain stops at the first picture for which the user chose to leave; the later pictures
  // keep what they had.
  loadPicture(skinBack, k.SkinPic, "imgSkin", trap) &&
      loadPicture(skinMenu, k.SkinMenuPic, "imgMenu", trap) &&
      loadPicture(skinMic, k.SkinMicPic, "imgMic", trap) &&
      loadPicture(skinMinimize, k.SkinMinimizePic, "imgMin", trap) &&
      loadPicture(skinClose, k.SkinClosePic, "imgClose", trap);
}

// Loads one picture of the skins folder into its control under the error trap. A name that
// is not a bare file name is refused and the built-in picture takes its place. Returns false
// when the user chose to leave the procedure.
bool FrmAss::loadPicture(SkinPicture* control, const std::string& name, const char* builtIn,
                         vel::ErrorTrap& trap) {
  core::App& app = core::app();
  const std::optional<std::filesystem::path> path = SkinLoader::skinPicturePath(skinsFolder(app), name);
  if (!path) {
    // A failure to write the log is skipped, so logging cannot stop the fallback.
    vel::skipFailure([&] { Assistant::DebugLog("Skin picture name refused: " + name); });
    control->setPicture(QPixmap(QString(":/frmDefaultSkin/%1.png").arg(builtIn)));
    return true;
  }
  // The trap's result is passed on: false tells LoadSkinImages to stop loading the remaining
  // pictures.
  return trap.run([&] { control->setPicture(readPicture(QString::fromStdString(path->string()))); });
}

void FrmAss::ReDrawSkin() {
  core::App& app = core::app();
  // Resizes made during layout fire resizeEvent, which calls back here. Depth 0 runs and nests one
  // pass at depth 1; a third call, at depth 2, returns, so the recursion ends. A blocked redraw
  // does nothing.
  if (app.shared.SkinRedrawBlocked || m_layoutDepth > 1) return;
  ++m_layoutDepth;
  // The guard lowers the depth on every exit, including the early return after a failed fit and
  // any exception.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{m_layoutDepth};
  try {
    // A maximised window cannot take the skin's size, so it is restored first. A failure there
    // does not stop the layout.
    if (isMaximized()) showNormal();
  } catch (...) {
  }
  try {
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024×768 screen is assumed so the fit still has bounds.
    const QSize screenSize = display ? display->geometry().size() : QSize(1024, 768);
    const charwin::SkinFit fit = charwin::fitSkin(m_skin, app.options.SkinSize, screenSize, pos());
    if (fit.moved) move(fit.position);
    if (fit.failed) {
      app.ui().messageBox("An error occured while loading and sizing the skin. No skin is loaded.",
                          app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
      return;
    }
    if (fit.maxSizeChecked && m_menus) m_menus->checkMaxSizeMenu();
    // The fitted scale is stored back in the options, so MakeSkinRegion and later layouts use it.
    app.options.SkinSize = fit.scale;
    // Only a shown, non-minimised window is resized. A hidden one keeps its size, which is why
    // MadeFrmAss queues a layout on show when asked.
    if (!isMinimized() && isVisible())
      setGeometry(QRect(fit.position, charwin::scaledSkinSize(m_skin, fit.scale)));
    placeParts(fit.scale);
    // The mask is made only while the shared RegionMade flag is clear; this pass sets it, so later
    // layouts keep the existing mask.
    if (!app.shared.RegionMade) {
      app.shared.RegionMade = true;
      MakeSkinRegion();
    }
  } catch (...) {
    // A failing layout ends silently; the next one places the parts again.
  }
}

// Hides the parts, places them at the scale, sets their fonts, and shows them again.
void FrmAss::placeParts(float scale) {
  const bool micShown = !skinMic->isHidden();
  QWidget* const parts[] = {skinBack, skinMenuHotspot, skinMicHotspot, skinVel,  skinUser,
                            skinTalk, skinMic,         Command1,       skinFace, ProgressBar1};
  for (QWidget* part : parts) part->hide();
  const charwin::SkinRects r = charwin::layoutSkin(m_skin, scale, size());
  skinBack->setGeometry(r.skinBack);
  // Each pressed picture shares its hotspot's rectangle, so it appears exactly under the mouse.
  for (QWidget* part : {static_cast<QWidget*>(skinMenu), static_cast<QWidget*>(skinMenuHotspot)})
    part->setGeometry(r.skinMenu);
  for (QWidget* part : {static_cast<QWidget*>(skinMic), static_cast<QWidget*>(skinMicHotspot)})
    part->setGeometry(r.skinMic);
  for (QWidget* part : {static_cast<QWidget*>(skinClose), static_cast<QWidget*>(skinCloseHotspot)})
    part->setGeometry(r.skinClose);
  for (QWidget* part : {static_cast<QWidget*>(skinMinimize), static_cast<QWidget*>(skinMinimizeHotspot)})
    part->setGeometry(r.skinMinimize);
  skinVel->setGeometry(r.skinVel);
  skinUser->setGeometry(r.skinUser);
  skinTalk->setGeometry(r.skinTalk);
  picSize->move(r.picSize);
  // The size handle is reset to its up picture, in case the layout ran while it was pressed.
  picSize->setPicture(imgSizeUp->picture());
  ProgressBar1->setGeometry(r.ProgressBar1);
  skinFace->setGeometry(r.skinFace);
  VelFace->setGeometry(r.VelFace);
  Command1->move(r.Command1);
  setFontSizes(scale);
  // The pressed pictures, the size pictures and the meter are left out here; skinMic is restored
  // from its saved state and the meter is handled below.
  for (QWidget* part : {static_cast<QWidget*>(skinBack), static_cast<QWidget*>(skinMenuHotspot),
                        static_cast<QWidget*>(skinMicHotspot), static_cast<QWidget*>(skinUser),
                        static_cast<QWidget*>(skinVel), static_cast<QWidget*>(skinTalk),
                        static_cast<QWidget*>(Command1), static_cast<QWidget*>(skinFace)})
    part->show();
  skinMic->setVisible(micShown);
  // The input box takes the focus only when the window is shown and enabled.
  if (isVisible() && isEnabled()) {
    setFocus();
    if (skinUser->isEnabled()) skinUser->setFocus();
  }
  if (core::app().options.SREnabled) ProgressBar1->show();
}

void FrmAss::setFontSizes(float scale) {
  const core::App& app = core::app();
  // boxFontSize receives the current box size as well. The result is written back into the skin
  // record passed in at construction, so later readers of that record see the scaled size.
  m_skin.SkinBoxFontSize =
      static_cast<int16_t>(charwin::boxFontSize(m_skin.SkinFontSize, scale, m_skin.SkinBoxFontSize));
  setPointSize(skinVel, m_skin.SkinBoxFontSize);
  setPointSize(skinUser, m_skin.SkinBoxFontSize);
  // The status line's size also depends on whether recognition is enabled.
  setPointSize(skinTalk, charwin::talkFontSize(m_skin, m_skin.SkinBoxFontSize, app.options.SREnabled));
}

void FrmAss::MakeSkinRegion() {
  // The full rectangle is at least the skin's size at the current scale, so that a region made
  // while the window still has its unscaled size does not clip it once it is shown scaled.
  const QSize wanted = charwin::scaledSkinSize(m_skin, core::app().options.SkinSize);
  // The window may still be unscaled: at 200×150 with a scaled skin of 300×225, the mask covers
  // 300×225.
  QRegion region(QRect(0, 0, std::max(width(), wanted.width()), std::max(height(), wanted.height())));
  // The full mask is set before any cut-out is taken, so a failure while cutting leaves a usable
  // mask.
  setMask(region);
  try {
    for (const QRect& cut : charwin::skinCutOuts(m_skin.Transparency, core::app().options.SkinSize))
      region -= cut;
  } catch (...) {
    return;  // the window keeps the full rectangle
  }
  setMask(region);
}

void FrmAss::SetTrans(int level) {
  core::App& app = core::app();
  // Where transparency is not allowed, its menu item is hidden and no alpha object is made.
  if (!charwin::transparencyAllowed(app.options.FaceClass, app.shared.LayeredAvailable, app.shared.Face3D)) {
    if (m_menus) m_menus->setTransparencyMenuVisible(false);
    return;
  }
  // The alpha object is made on first use and then kept.
  if (!WindowAlpha) WindowAlpha = std::make_unique<charwin::clsAlpha>();
  WindowAlpha->SetTransparency(*this, true, charwin::opacityFromLevel(level));
  if (m_menus) m_menus->setTransparencyMenuVisible(true);
}

void FrmAss::setLayered(bool on) {
  // Turning layering on changes nothing here; turning it off restores full opacity.
  if (!on) setWindowOpacity(1.0);
}

void FrmAss::setOpacity(uint8_t opacity) {
  // Opacity 0–255 maps to 0.0–1.0: 255 is opaque and 128 is about 0.5.
  setWindowOpacity(opacity / 255.0);
}

void FrmAss::redrawAll() {
  repaint();
}

void FrmAss::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Every resize lays the skin out again; m_layoutDepth in ReDrawSkin stops the resizes this
  // causes from recursing without end.
  ReDrawSkin();
}

void FrmAss::mouseReleaseEvent(QMouseEvent* event) {
  // A release on the window itself clears both drag flags, whichever control the press began on.
  Dragging = false;
  m_manualDrag = false;
  QWidget::mouseReleaseEvent(event);
}

bool FrmAss::eventFilter(QObject* watched, QEvent* event) {
  // Only the three draggable controls go to dragEvent; everything else takes the normal path.
  if (watched == skinBack || watched == VelFace || watched == skinTalk) return dragEvent(watched, event);
  return QWidget::eventFilter(watched, event);
}

// Dragging the window by its background, its face area or its status line. The window system
// moves the window where it can; elsewhere the window follows the mouse itself.
bool FrmAss::dragEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Other events pass by, and only a mouse event is looked at as one.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress:
      Dragging = true;
      // Dragging is set for any button, but only the left button starts a move. Other presses are
      // still consumed.
      if (mouse->button() != Qt::LeftButton) return true;
      // startSystemMove returns false where the window system cannot move the window; then the
      // start points are kept for a manual drag.
      m_manualDrag = !(windowHandle() && windowHandle()->startSystemMove());
      m_dragStart = mouse->globalPosition().toPoint();
      m_windowStart = pos();
      return true;
    case QEvent::MouseMove:
      if (mouse->buttons() == Qt::NoButton)
        Dragging = false;
      else if (m_manualDrag && (mouse->buttons() & Qt::LeftButton))
        move(m_windowStart + mouse->globalPosition().toPoint() - m_dragStart);
      return true;
    case QEvent::MouseButtonRelease:
      m_manualDrag = false;
      // Only a release on the background clears Dragging. After a press on the face or the status
      // line, it stays set until a move with no button held or a release on the window itself.
      if (watched == skinBack) Dragging = false;
      return true;
    default:
      return false;
  }
}
