// The skin layout as pure functions: fitting the scale to the screen, the rectangle of every part
// at a scale, the box font sizes, and the see-through rectangles cut from the window region.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "skin/SkinData.h"

namespace charwin {

// The outcome of fitting the skin at scale s onto the screen.
struct SkinFit {
  float scale = 1;              // the scale to lay out at (lowered when the skin did not fit)
  QPoint position;              // where the window is to stand
  bool moved = false;           // the window was moved to the screen's top left corner
  bool maxSizeChecked = false;  // the fit lowered the scale: the size menu shows "Max Size"
  bool failed = false;          // still too large after 20 passes: nothing is placed
  int passes = 0;
};

// Lowers the scale until the skin fits on the screen and brings a window that lies off the screen
// back to (0, 0).
SkinFit fitSkin(const skin::SkinData& skin, float scale, QSize screen, QPoint windowPosition);

// The window size of the skin at a scale, rounded to whole pixels.
QSize scaledSkinSize(const skin::SkinData& skin, float scale);

// Where every part of the window stands at scale s in a window of the given size.
struct SkinRects {
  QRect skinBack, skinMenu, skinMic, skinClose, skinMinimize;
  QRect skinVel, skinUser, skinTalk, ProgressBar1, skinFace, VelFace;
  QPoint picSize, Command1;  // these two keep their size
};
SkinRects layoutSkin(const skin::SkinData& skin, float scale, QSize window);

// The font size of the reply and input boxes at scale s for the skin's font size F; `current`
// when s is above every threshold.
int boxFontSize(int fontSize, float scale, int current);
// The status line's font size for a box font size.
int talkFontSize(const skin::SkinData& skin, int boxFontSize, bool recognitionOn);

// The rectangles that the Transparency list cuts from the window region at scale s; none for a
// list shorter than 10 characters. Throws VelError 6 when a scaled edge overflows.
std::vector<QRect> skinCutOuts(const std::string& transparency, float scale);

}  // namespace charwin
