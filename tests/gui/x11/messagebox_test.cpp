// A message box on a real desktop (a private X server with a window manager): one that comes up
// while a window that stays on top is open (the splash screen) shows in front of it, and a line
// that is one long word, such as a file's path, is never broken. With VEL_SCREENSHOT_DIR set, the
// screen is saved while the box is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "core/App.h"
#include "gui/QtUi.h"

namespace {

// Stands where the splash screen stands, as the splash does: on top, without a frame, modal.
class Splash : public QDialog {
 public:
  Splash() : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setModal(true);
    resize(QGuiApplication::primaryScreen()->geometry().size() * 0.8);
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(255, 0, 0)); }
};

// How many pixels of the screen inside `area` show the splash's red.
int redPixels(const QRect& area) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  int red = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2)
      red += shot.valid(x, y) && shot.pixelColor(x, y) == QColor(255, 0, 0);
  return red;
}

// The welcome page's message with a path longer than any line of the box can hold, and with one as
// short as a user's usual program folder: either way the path stays on one line and no line of the
// text is cut off at the box's edge.
TEST(MessageBoxOnTheDesktop, ShowsInFrontOfTheSplashAndKeepsAPathWholeAndEveryLineInView) {
  for (const std::string path :
       {"/tmp/a-folder-with-a-long-name-for-this-test/another-folder-inside-it/welcome.html",
        "/tmp/trial/prog/welcome.html"}) {
    SCOPED_TRACE(path);
    auto ui = std::make_shared<gui::QtUi>(gui::WindowDirectory());
    core::App app(ui);
    ui->attach(app);
    const std::string text =
        "The welcome page could not be opened: this desktop has no program that shows web pages. You can "
        "open it by hand in a web browser:\r\n" +
        path;

    Splash splash;
    int hidden = -1, pathWidth = 0, labelWidth = 0, textWidth = 0, textHeight = 0, labelHeight = 0;
    QTimer::singleShot(300, &splash, [&] {
      QTimer* poll = new QTimer(&splash);
      QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        QTest::qWait(500);  // the window manager has placed it
        QRect area = box->frameGeometry().adjusted(4, 4, -4, -4);
        (void)QTest::qWaitFor([&] { return (hidden = redPixels(area)) == 0; }, 5000);
        if (const char* folder = std::getenv("VEL_SCREENSHOT_DIR"))
          QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/MessageBoxOverSplash.png");
        const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
        if (label) {
          const QFontMetrics metrics = label->fontMetrics();
          pathWidth = metrics.horizontalAdvance(QString::fromStdString(path));
          labelWidth = label->contentsRect().width();
          labelHeight = label->contentsRect().height();
          // What the text needs as the label lays it out: broken at spaces when it wraps, else
          // each line as long as it is.
          const QRect needed =
              label->wordWrap()
                  ? metrics.boundingRect(QRect(0, 0, labelWidth, 100000), Qt::TextWordWrap, label->text())
                  : metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, label->text());
          textWidth = needed.width();
          textHeight = needed.height();
        }
        box->button(QMessageBox::Ok)->click();
        splash.accept();
      });
      poll->start(20);
      ui->messageBox(text, "Brivo Vel Assistant", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    });
    splash.exec();
    EXPECT_EQ(hidden, 0) << "the splash screen covers the message";
    EXPECT_GT(pathWidth, 0);
    EXPECT_GE(labelWidth, pathWidth) << "the path's line is broken";
    EXPECT_LE(textWidth, labelWidth) << "a line is cut off at the box's edge";
    EXPECT_LE(textHeight, labelHeight) << "the last lines are cut off";
  }
}

}  // namespace
