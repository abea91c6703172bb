// The set-up of every program's main() and of the window tests.
#include "gui/Application.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <clocale>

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
  // The application object takes the desktop's locale for every category; the data files and the
  // script language fix their number format, so numbers stay in the C format.
  std::setlocale(LC_NUMERIC, "C");
  application.setStyle(QStyleFactory::create(kStyle));
  if (look == Look::Pinned) {
    application.setPalette(application.style()->standardPalette());
    QFont font(kPinnedFont, kPinnedPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    application.setFont(font);
  }
}

}  // namespace gui
