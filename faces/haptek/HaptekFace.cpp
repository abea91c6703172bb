// The 3-D face's widget.
#include "faces/haptek/HaptekFace.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "gui/NestedWait.h"
#include "platform/player/forms/ActiveHaptekX.h"

namespace faces {

namespace {

// A 15 x 15 arrow button drawn over the player; a press (any button) runs its handler.
class ArrowButton : public QWidget {
 public:
  // Stores which way the arrow points and the handler that every press runs.
  ArrowButton(QWidget* parent, bool right, std::function<void()> pressed)
      : QWidget(parent), m_right(right), m_pressed(std::move(pressed)) {
    setFixedSize(15, 15);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Draws a translucent dark disc with a light rim, then a white triangle; d flips the triangle's
  // x offsets around the centre 7.5.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(QColor(20, 32, 56, 170));
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    QPainterPath arrow;
    // Right (d = 1): base at x 5, tip at x 10.5; left (d = -1): base at x 10, tip at x 4.5.
    const double d = m_right ? 1 : -1;
    arrow.moveTo(7.5 - 2.5 * d, 4);
    arrow.lineTo(7.5 + 3 * d, 7.5);
    arrow.lineTo(7.5 - 2.5 * d, 11);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
  }
  void mousePressEvent(QMouseEvent*) override {
    // A failing click is abandoned; it never ends the program.
    try {
      m_pressed();
    } catch (const std::exception&) {
    }
  }

 private:
  bool m_right;
  std::function<void()> m_pressed;
};

}  // namespace

// The logic's wait step runs pending events but leaves user input queued.
HaptekFace::HaptekFace(QWidget* parent)
    : QWidget(parent), HaptekFaceLogic([] { gui::doEvents(QEventLoop::ExcludeUserInputEvents); }) {
  ActiveHaptekX1 = new player::ActiveHaptekX(this);
  // Picture2 points left at (8, 8) and Picture1 right at (24, 8), side by side 1 pixel apart; each
  // press calls its MouseDown handler.
  Picture2 = new ArrowButton(this, false, [this] { Picture2_MouseDown(); });
  Picture1 = new ArrowButton(this, true, [this] { Picture1_MouseDown(); });
  Picture2->setObjectName("Picture2");
  Picture1->setObjectName("Picture1");
  Picture2->move(8, 8);
  Picture1->move(24, 8);
  m_timer.setInterval(kNewInterval);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    // A failing tick is abandoned here and never reaches the event loop.
    try {
      Timer1_Timer();
    } catch (const std::exception&) {
    }
  });
  setMinimumSize(40, 40);
}

HaptekFace::~HaptekFace() {
  // Stopped first so no timeout runs Timer1_Timer while the widget is torn down.
  m_timer.stop();
}

player::PlayerControl* HaptekFace::hostedPlayer() {
  return ActiveHaptekX1;
}

void HaptekFace::ReSizeFace() {
  // The player fills the widget; raising the buttons keeps them in front of it.
  ActiveHaptekX1->setGeometry(0, 0, width(), height());
  Picture2->raise();
  Picture1->raise();
}

void HaptekFace::setTimerEnabled(bool on) {
  HaptekFaceLogic::setTimerEnabled(on);
  // Started only when idle, since start on a running QTimer would restart its interval.
  if (on && !m_timer.isActive()) m_timer.start();
  if (!on) m_timer.stop();
}

void HaptekFace::showOptions(const std::string& text) {
  QMessageBox::information(this, "VelHaptek", QString::fromLatin1(text.c_str()), QMessageBox::Ok);
}

void HaptekFace::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ReSizeFace();
}

}  // namespace faces
