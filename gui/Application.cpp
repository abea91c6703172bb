// The set-up of every program's main() and of the window tests.
#include "gui/Application.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include "base/ProcessSetup.h"

namespace gui {

namespace {

constexpr const char* kStyle = "Fusion";
constexpr const char* kPinnedFont = "DejaVu Sans";
constexpr int kPinnedPointSize = 9;

}  // namespace

void setupApplication(QApplication& application, Look look) {
  application.setApplicationName("VelAsst");
  application.setOrganizationName("Brivo");
  application.setApplicationVersion("5.0");
  // The application object took the desktop's locale for every category; numbers go back to the C
  // format.
  vel::setupProcessLocale();
  application.setStyle(QStyleFactory::create(kStyle));
  if (look == Look::Pinned) {
    application.setPalette(application.style()->standardPalette());
    QFont font(kPinnedFont, kPinnedPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    application.setFont(font);
  }
}

}  // namespace gui
