// The skin layout as pure functions.
#include "charwin/logic/SkinLayout.h"

#include <climits>
#include <cmath>

#include "base/Text.h"
#include "base/VelError.h"
#include "skin/SkinLoader.h"

namespace charwin {

namespace {

// The fixed scales tried by the fifth to twelfth pass of a skin that does not fit.
float passScale(int pass, float computed) {
  // Pass 5 gives 3 and pass 12 gives 1.25. Passes 1 to 4 use the computed scale, and passes after
  // 12 use 1.
  static const float kScales[] = {3, 2.75f, 2.5f, 2.25f, 2, 1.75f, 1.5f, 1.25f};
  if (pass >= 5 && pass <= 12) return kScales[pass - 5];
  return pass > 12 ? 1.0f : computed;
}

int px(double value) {
  return static_cast<int>(std::lround(value));
}

QRect scaled(double x, double y, double w, double h) {
  return QRect(px(x), px(y), px(w), px(h));
}

}  // namespace

// Example: a 500×300 skin at scale 3 on a 1024×768 screen is 1500 wide and does not fit. Pass 1
// computes 768/300 = 2.56, but the width ratio 1024/500 = 2.048 is smaller, so it wins. Pass 2
// then fits at 1024×614.4.
SkinFit fitSkin(const skin::SkinData& skin, float scale, QSize screen, QPoint windowPosition) {
  SkinFit fit;
  fit.position = windowPosition;
  const float screenW = static_cast<float>(screen.width());
  const float screenH = static_cast<float>(screen.height());
  for (int n = 1;; ++n) {
    fit.passes = n;
    float w = skin.SkinWidth * scale, h = skin.SkinHeight * scale;
    if (h > screenH || w > screenW) {
      scale = passScale(n, screenH / skin.SkinHeight);
      // Failure is tested only after passScale, so a failed fit reports scale 1 from pass 21 and
      // skips the width clamp.
      if (n > 20) {
        fit.failed = true;
        break;
      }
      if (screenW / skin.SkinWidth < scale) scale = screenW / skin.SkinWidth;
      fit.position = QPoint(0, 0);
      fit.moved = fit.maxSizeChecked = true;
      continue;
    }
    // A window off the screen goes to the origin. The loop repeats only for the first nine passes,
    // and at (0,0) the next pass ends it.
    if (fit.position.x() > screen.width() - 1 || fit.position.y() > screen.height() - 1) {
      fit.position = QPoint(0, 0);
      fit.moved = true;
      if (n < 10) continue;
    }
    break;
  }
  fit.scale = scale;
  return fit;
}

QSize scaledSkinSize(const skin::SkinData& skin, float scale) {
  return QSize(px(skin.SkinWidth * scale), px(skin.SkinHeight * scale));
}

// The Vel, User and talk boxes are inset 2 pixels from the left and narrowed by 2; the User box is
// also inset from the top. The talk box keeps its top three quarters for the status line.
SkinRects layoutSkin(const skin::SkinData& k, float scale, QSize window) {
  const double s = scale;
  SkinRects r;
  r.skinBack = QRect(QPoint(0, 0), window);
  r.skinMenu = scaled(k.SkinMenuX * s, k.SkinMenuY * s, k.SkinMenuWidth * s, k.SkinMenuHeight * s);
  r.skinMic = scaled(k.SkinMicX * s, k.SkinMicY * s, k.SkinMicWidth * s, k.SkinMicHeight * s);
  r.skinClose = scaled(k.SkinCloseX * s, k.SkinCloseY * s, k.SkinCloseWidth * s, k.SkinCloseHeight * s);
  r.skinMinimize =
      scaled(k.SkinMinimizeX * s, k.SkinMinimizeY * s, k.SkinMinimizeWidth * s, k.SkinMinimizeHeight * s);
  r.skinVel = scaled(k.SkinVelX * s + 2, k.SkinVelY * s, k.SkinVelWidth * s - 2, k.SkinVelHeight * s);
  r.skinUser =
      scaled(k.SkinUserX * s + 2, k.SkinUserY * s + 2, k.SkinUserWidth * s - 2, k.SkinUserHeight * s - 2);
  const double talkX = k.SkinTalkX * s + 2, talkY = k.SkinTalkY * s, talkW = k.SkinTalkWidth * s - 2;
  const double talkH = k.SkinTalkHeight * s;
  r.skinTalk = scaled(talkX, talkY, talkW, talkH * 0.75);
  r.picSize = QPoint(px(k.SkinFaceX * s + 2), px(k.SkinFaceY * s + 2));
  // Without a volume rectangle of positive size, the meter takes the bottom quarter of the talk
  // box.
  if (k.SkinVolWidth > 0 && k.SkinVolHeight > 0)
    r.ProgressBar1 = scaled(k.SkinVolX * s, k.SkinVolY * s, k.SkinVolWidth * s, k.SkinVolHeight * s);
  else
    r.ProgressBar1 = scaled(talkX, talkY + talkH * 0.75, talkW, talkH * 0.25);
  r.skinFace = scaled(k.SkinFaceX * s, k.SkinFaceY * s, k.SkinFaceWidth * s, k.SkinFaceHeight * s);
  // VelFace lies at (0,0), relative to the face box, at the face's scaled size.
  r.VelFace = QRect(0, 0, px(k.SkinFaceWidth * s), px(k.SkinFaceHeight * s));
  r.Command1 = QPoint(px(k.SkinVelX * s + 2), px(k.SkinVelY * s));
  return r;
}

// The thresholds run from large to small, and each true one overwrites, so the smallest threshold
// at or above s wins. At s = 1.3: f+6, then round(f+4.5), then f+3. Above 10, `current` is kept.
// The half-even rounding makes f = 10 give 14 and f = 11 give 16.
int boxFontSize(int f, float s, int current) {
  int size = current;
  if (s <= 10) size = f + 6;
  if (s <= 1.75f) size = static_cast<int>(vel::roundHalfEven(f + 4.5));
  if (s <= 1.5f) size = f + 3;
  if (s <= 1.25f) size = f + 1;
  if (s <= 1) size = f;
  if (s <= 0.75f) size = f - 2;
  if (s <= 0.5f) size = f - 4;
  return size;
}

// Example: talk font 8, skin font 10, box 13, recognition on gives 8 + 3 − 2 = 9.
int talkFontSize(const skin::SkinData& skin, int box, bool recognitionOn) {
  return skin.SkinTalkFontSize + (box - skin.SkinFontSize) - (recognitionOn ? 2 : 0);
}

// The list holds groups of four one-based fields: left, top, right and an inclusive bottom, hence
// the +1. "10,20,30,40" at scale 2 yields the corner (20,40), right 60, bottom 82, so a 40×42
// rectangle.
std::vector<QRect> skinCutOuts(const std::string& transparency, float s) {
  std::vector<QRect> cuts;
  if (transparency.size() < 10) return cuts;
  const int count = SkinLoader::ParameterCount(',', transparency);
  auto value = [&](int field) {
    return vel::numberValue(SkinLoader::ParameterValue(',', transparency, field));
  };
  for (int i = 1; i <= count; i += 4) {
    const double left = std::floor(value(i) * s);
    // A scaled left below −600 ends the list.
    if (left < -600) break;
    const double top = std::floor(value(i + 1) * s);
    // This check keeps the int conversions below within range.
    if (std::fabs(left) > INT32_MAX || std::fabs(top) > INT32_MAX)
      throw vel::VelError(vel::kErrOverflow, "Overflow");
    const int right = SkinLoader::Ceiling(static_cast<float>(value(i + 2) * s));
    const int bottom = SkinLoader::Ceiling(static_cast<float>((value(i + 3) + 1) * s));
    const int l = static_cast<int>(left), t = static_cast<int>(top);
    cuts.emplace_back(QPoint(l, t), QSize(right - l, bottom - t));
  }
  return cuts;
}

}  // namespace charwin
