// The set-up of every program's main() and of the window tests.
#include "gui/Application.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include "base/ProcessSetup.h"
#include "gui/NestedWait.h"
#include "gui/PasteGuard.h"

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
  // format. A file-size limit fails a write instead of ending the program.
  vel::setupProcess();
  application.setStyle(QStyleFactory::create(kStyle));
  guardPastes(application);
  keepWindowsWhileNested(application);
  if (look == Look::Pinned) {
    application.setPalette(application.style()->standardPalette());
    QFont font(kPinnedFont, kPinnedPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    application.setFont(font);
  }
}

void warmUpRendering() {
  QFontDatabase::families();
  QFontMetrics(QApplication::font()).height();
  // A picture read without naming its format asks every format plug-in whether it can read it.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImage(1, 1, QImage::Format_ARGB32).save(&buffer, "PNG");
  buffer.close();
  buffer.open(QIODevice::ReadOnly);
  QImageReader(&buffer).read();
  // The pointer of a window and of its text boxes comes from the desktop's pointer theme, read from
  // disk the first time a window on the screen is given one; the shapes stay with the screen.
  QWindow probe;
  probe.create();
  for (Qt::CursorShape shape : {Qt::ArrowCursor, Qt::IBeamCursor}) probe.setCursor(shape);
}

void waitWithEvents(const std::function<bool()>& done) {
  if (done()) return;
  NestedWait nested;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace gui
