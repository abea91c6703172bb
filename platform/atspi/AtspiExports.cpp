// What the accessibility module (VelAtspi) exports: a reader of the desktop's windows.
#include "platform/atspi/DesktopWindows.h"

extern "C" __attribute__((visibility("default"))) atspi::WindowReader* vel_atspi_create() {
  return new atspi::DesktopWindows();
}
