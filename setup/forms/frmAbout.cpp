// The about box.
#include "setup/forms/frmAbout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>

#include "base/ErrorTrap.h"
#include "base/Ui.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/ProgramAbout.h"
#include "gui/Text.h"
#include "setup/logic/AboutCredits.h"

namespace {

// Shows a fixed-size dialog with the program's title, version and description on the right, and a
// tall credits picture scrolling up a strip on the left. The constructor builds the labels and
// buttons, places them, wires the buttons and the timer, then loads. StartCredits draws every
// credit line once into the off-screen image P1 through PrintText. Each timer tick repaints the
// strip and moves rollTop up through setup::nextScrollTop, and paintEvent draws P1 at rollLeft,
// rollTop. Once the picture has passed the top, StartCredits redraws it and a new cycle starts at
// the bottom edge.
const QColor kFormGrey(192, 192, 192);
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 380;

// Splits a packed colour into red, green and blue through the setup helpers; the QColor built from
// them is fully opaque.
QColor unpack(int32_t colour) {
  return QColor(setup::redOf(colour), setup::greenOf(colour), setup::blueOf(colour));
}

// The credits' font: Verdana, bold, `points` at 96 dots per inch.
QFont creditFont(int points) {
  QFont font("Verdana");
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  // Converts points to pixels at 96 per 72, so 12 points gives 1152 / 72 = 16 pixels; the floor of
  // 1 keeps a zero or negative size a valid pixel size.
  font.setPixelSize(std::max(1, points * 96 / 72));
  return font;
}

}  // namespace

// The steps run in this order because createLayout places the controls createControls made, and
// Form_Load starts the timer whose timeout connectSignals has already wired.
frmAbout::frmAbout(core::App& app, AboutInfo info, QWidget* parent)
    : QDialog(parent), m_app(app), m_info(std::move(info)) {
  setObjectName(vel::window::kFrmAbout);
  setWindowTitle(gui::toQString(m_info.title));
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

void frmAbout::createControls() {
  QPalette grey = palette();
  grey.setColor(QPalette::Window, kFormGrey);
  setPalette(grey);
  setAutoFillBackground(true);
  lblTitle = new QLabel(gui::toQString(m_info.title), this);
  gui::styleAboutTitle(*lblTitle);
  lblVersion = new QLabel(this);
  Label2 = new QLabel("Your own assistant, who listens, talks back and never forgets.", this);
  lblDescription = new QLabel(
      "Brivo Vel Assistant lets you run your computer in plain English. It keeps your appointments and "
      "reminds you of them, keeps your address and phone book and dials for you, runs your programs and "
      "helps you with them, remembers what you tell it and chats with you, in its own voice, and it "
      "understands your voice through speech recognition.",
      this);
  lblDescription->setWordWrap(true);
  Label2->setWordWrap(true);
  QFont slogan = Label2->font();
  slogan.setItalic(true);
  Label2->setFont(slogan);
  cmdOK = new QPushButton("OK", this);
  Command1 = new QPushButton("Help", this);
  cmdOK->setDefault(true);
  lblTitle->setObjectName("lblTitle");
  lblVersion->setObjectName("lblVersion");
  Label2->setObjectName("Label2");
  lblDescription->setObjectName("lblDescription");
  cmdOK->setObjectName("cmdOK");
  Command1->setObjectName("Command1");
}

// The credits roll takes the left part of the window; the texts and buttons the right part.
void frmAbout::createLayout() {
  setFixedSize(kWindowWidth, kWindowHeight);
  // The texts start 16 pixels right of the roll strip and stop 16 pixels before the right edge: x
  // = 357 + 16 = 373 and width = 640 - 373 - 16 = 251.
  const int x = kRollAreaWidth + 16, width = kWindowWidth - x - 16;
  lblTitle->setGeometry(x, 16, width, 36);
  lblVersion->setGeometry(x, 54, width, 20);
  Label2->setGeometry(x, 80, width, 40);
  lblDescription->setGeometry(x, 126, width, 180);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Both buttons sit 44 pixels above the bottom edge, with Help placed 96 pixels left of OK.
  Command1->setGeometry(kWindowWidth - 196, kWindowHeight - 44, 84, 28);
  cmdOK->setGeometry(kWindowWidth - 100, kWindowHeight - 44, 84, 28);
}

void frmAbout::connectSignals() {
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmAbout::Form_Load() {
  lblVersion->setText(gui::toQString(gui::versionText(m_info.major, m_info.minor, m_info.revision)));
  // StartCredits, called next, restarts the timer with a 25 ms interval.
  Timer1.start(1);
  StartCredits();
}

void frmAbout::cmdOK_Click() {
  // The timer is stopped before accepting, so no further tick repaints the strip or starts a new
  // cycle.
  Timer1.stop();
  accept();
}

std::string frmAbout::helpAddress() const {
  // A configured address is used as given; otherwise trailing slashes are stripped so the path
  // joins with exactly one, e.g. "host//" becomes "host/assistant/help/index.html".
  if (!m_info.helpAddress.empty()) return m_info.helpAddress;
  std::string host = m_app.webAddress();
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + "/assistant/help/index.html";
}

void frmAbout::Command1_Click() {
  const std::string address = helpAddress();
  const std::string question =
      m_info.title + " Help file is available online. Would you like to go to " + address + " now?";
  // Starts as No, so if the message box call fails and is skipped, the page is not opened.
  vel::MsgResult answer = vel::MsgResult::No;
  vel::skipFailure([&] {
    answer = m_app.ui().messageBox(question, m_info.title, vel::MsgButtons::YesNo, vel::MsgIcon::None);
  });
  if (answer != vel::MsgResult::Yes) return;
  vel::skipFailure([&] {
    // A caller-supplied opener is used first; without one the address goes to the app's
    // RunProgram.
    if (m_info.openPage)
      m_info.openPage(address);
    else
      m_app.skills().RunProgram(address);
  });
}

// A nonzero style size replaces the running font size, which then carries over to later lines. The
// line is drawn in black depth + 1 times, each copy one pixel further down and right, as a shadow.
// Then each character is drawn on top, at the next offset, in its own colour from
// setup::letterColours. With depth 2 the shadows fall at offsets 0, 1 and 2 and the letters at 3.
// The next line starts one font height below the letters, so a deeper shadow pushes later lines
// further down.
void frmAbout::PrintText(const std::string& text, int32_t style, int16_t depth) {
  if (int size = setup::styleFontSize(style)) m_fontSize = size;
  QPainter painter(&P1);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(creditFont(m_fontSize));
  const QFontMetrics metrics(painter.font());
  const QString line = gui::toQString(text);
  // One layout places the shadow and the letters alike, kerning included.
  QTextLayout layout(line, painter.font(), &P1);
  layout.beginLayout();
  QTextLine laidOut = layout.createLine();
  layout.endLayout();
  // Centres the line in P1: in the 357-pixel image a 100-pixel line gets x = 178 - 50 = 128.
  int x = P1.width() / 2 - static_cast<int>(laidOut.naturalTextWidth()) / 2;
  int y = m_pen.y();
  painter.setPen(Qt::black);
  for (int copy = 0; copy <= depth; ++copy, ++x, ++y) layout.draw(&painter, QPointF(x, y));
  const std::vector<int32_t> colours =
      setup::letterColours(text, style, [this] { return m_app.random.next(); });
  for (qsizetype i = 0; i < line.size(); ++i) {
    // Each character takes its position from the same layout as the shadow, with its baseline at y
    // plus the ascent, so drawing letters one by one in separate colours keeps the layout's
    // spacing.
    painter.setPen(unpack(colours[static_cast<size_t>(i)]));
    painter.drawText(QPointF(x + laidOut.cursorToX(static_cast<int>(i)), y + laidOut.ascent()),
                     QString(line[i]));
  }
  m_pen = QPoint(0, y + metrics.height());
}

void frmAbout::StartCredits() {
  // Seeding from the clock gives the random letter colours a different sequence on each cycle.
  m_app.random.seedFromClock();
  // A fresh 357 by 1492 image each cycle, filled grey, then overlaid with the resource picture,
  // then written with the credit text.
  P1 = QImage(kRollAreaWidth, kRollHeight, QImage::Format_RGB32);
  P1.fill(kFormGrey);
  {
    QPainter painter(&P1);
    painter.drawPixmap(0, 0, QPixmap(":/setup/about.png"));
  }
  tickCount = 0;
  m_pen = QPoint(0, 0);
  m_fontSize = 12;
  for (const setup::CreditLine& line : setup::creditsScript()) {
    if (line.size != 0) m_fontSize = line.size;
    PrintText(line.text, line.style, line.depth);
  }
  // The roll begins with its top at the window's bottom edge, so it scrolls in from below.
  rollLeft = 0;
  rollTop = height();
  rollWidth = P1.width();
  rollHeight = P1.height();
  Timer1.start(25);
}

void frmAbout::Timer1_Timer() {
  // Only the roll strip is invalidated, so the labels and buttons are not repainted on each tick.
  update(0, 0, kRollAreaWidth, height());
  ++tickCount;
  rollTop = setup::nextScrollTop(rollTop, tickCount);
  // The cycle ends once the picture's top is more than its own height above the window, so its
  // bottom has cleared the top edge; with rollHeight 1492, a rollTop of -1493 restarts.
  if (rollTop < -rollHeight) StartCredits();
}

void frmAbout::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // Clipping to the strip keeps the moving picture out of the texts' area.
  painter.setClipRect(0, 0, kRollAreaWidth, height());
  painter.drawImage(rollLeft, rollTop, P1);
}
