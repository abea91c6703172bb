// The learning window.
#include "organizer/forms/frmLearn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "base/ErrorTrap.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/NestedWait.h"
#include "gui/Text.h"
#include "organizer/logic/OrganizerHost.h"

void ProgressBox::setFraction(double fraction) {
  // Values outside 0 to 1 are held at the ends: 1.4 draws a full bar, -0.2 an empty one.
  m_fraction = std::clamp(fraction, 0.0, 1.0);
  // repaint paints at once instead of queueing a paint, so the bar moves even while learning runs
  // between yields.
  repaint();
}

void ProgressBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  // The blue part is the width times the fraction: in a box 200 pixels wide, 0.25 fills the left
  // 50 pixels.
  painter.fillRect(QRectF(0, 0, width() * m_fraction, height()), QColor(0, 0, 255));
  painter.setPen(palette().mid().color());
  // The rectangle is shrunk by one pixel on the right and bottom so the whole border lies inside
  // the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

frmLearn::frmLearn(core::App& app, organizer::OrganizerHost& host, QWidget* parent)
    : QWidget(parent), m_app(app), m_host(host) {
  setObjectName(QString::fromLatin1(vel::window::kFrmLearn));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Learn Knowledge From a Text File"));
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

void frmLearn::connectSignals() {
  connect(Browse, &QPushButton::clicked, this, &frmLearn::chooseFile);
  connect(Command1, &QPushButton::clicked, this, &frmLearn::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmLearn::createControls() {
  // Widgets are made without a parent; the layouts built in createLayout reparent them to the two
  // panels.
  Picture1 = new QWidget;
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Text1 = new QLineEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  Browse = new QPushButton(QStringLiteral("Browse..."));
  Browse->setObjectName(QStringLiteral("Browse"));
  Check1 = new QCheckBox(QStringLiteral("Switch first and second person (Change me to you, or you to me.)"));
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setChecked(true);
  Check2 = new QCheckBox;
  Check2->setObjectName(QStringLiteral("Check2"));
  Command1 = new QPushButton(QStringLiteral("Start Learning"));
  Command1->setObjectName(QStringLiteral("Command1"));
  // As the default button, Enter starts learning.
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("Cancel"));
  Command2->setObjectName(QStringLiteral("Command2"));
  Label4 = new QLabel(QStringLiteral(
      "Brivo Vel will read the text file you give it and learn everything it can from it. The file you open must be "
      "a standard text file and it can be no longer than 65 kilobytes, otherwise it won't be processed."));
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setWordWrap(true);

  Picture2 = new QWidget;
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Label1 = new QLabel(QStringLiteral("Learning..."));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label5 = new QLabel(QStringLiteral("Percent Completed:"));
  Label5->setObjectName(QStringLiteral("Label5"));
  Label3 = new QLabel(QStringLiteral("0%"));
  Label3->setObjectName(QStringLiteral("Label3"));
  Progress1 = new ProgressBox;
  Progress1->setObjectName(QStringLiteral("Progress1"));
  Progress1->setFixedHeight(18);
  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  for (size_t i = 0; i < SearchFace.size(); ++i)
    SearchFace[i] = QPixmap(QStringLiteral(":/organizer/searchface/%1.png").arg(i));
  Image1->setFixedSize(72, 72);
  Image1->setScaledContents(true);
  // The face starts at frame 0 before any learning.
  showFace(0);
}

void frmLearn::createLayout() {
  auto* selection = new QGridLayout(Picture1);
  selection->addWidget(Label4, 0, 0, 1, 3);
  selection->addWidget(new QLabel(QStringLiteral("Text file:")), 1, 0);
  selection->addWidget(Text1, 1, 1);
  selection->addWidget(Browse, 1, 2);
  selection->addWidget(Check1, 2, 0, 1, 3);
  selection->addWidget(Check2, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  selection->addLayout(buttons, 4, 0, 1, 3);
  // The empty stretching row below the buttons keeps the other rows at the top when the window
  // grows.
  selection->setRowStretch(5, 1);

  auto* progress = new QGridLayout(Picture2);
  progress->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
  progress->addWidget(Label1, 0, 1, 1, 2);
  progress->addWidget(Label5, 1, 1);
  progress->addWidget(Label3, 1, 2, Qt::AlignRight);
  progress->addWidget(Progress1, 2, 1, 1, 2);
  progress->setColumnStretch(1, 1);
  progress->setRowStretch(0, 1);

  auto* panels = new QStackedLayout(this);
  panels->addWidget(Picture1);
  panels->addWidget(Picture2);
  // The selection panel shows first; startReading switches to the progress panel.
  panels->setCurrentWidget(Picture1);
  resize(520, 200);
}

void frmLearn::Form_Load() {
  // The user's name is read from the options once, when the window loads.
  Check2->setText(
      gui::toQString("Restrict learned data only to the current user: " + m_app.options.UsersName));
}

// Becoming active closes the character window.
bool frmLearn::event(QEvent* event) {
  // Every activation, not only the first, tries to close the character window, and any failure is
  // ignored so activation goes on.
  if (event->type() == QEvent::WindowActivate) vel::skipFailure([&] { m_host.closeCharWindow(); });
  return QWidget::event(event);
}

// Learning runs to its end once started; the window closes with it.
void frmLearn::closeEvent(QCloseEvent* event) {
  // While learning runs, every close is refused, from the Cancel button or from the title bar.
  if (m_learning) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void frmLearn::keyPressEvent(QKeyEvent* event) {
  if (!Command1->isEnabled())
    m_app.ui().messageBox("Press", m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
  QWidget::keyPressEvent(event);
}

void frmLearn::chooseFile() {
  QFileDialog dialog(this, QStringLiteral("Choose a text file"));
  dialog.setObjectName(QStringLiteral("File1"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Text files (*.txt)"));
  // Only one existing .txt file can be chosen; cancelling leaves the file box as it was.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    Text1->setText(dialog.selectedFiles().first());
}

void frmLearn::Command1_Click() {
  // Learning yields to the event loop, so a second click can arrive while it runs; this guard
  // keeps it from starting again.
  if (m_learning) return;
  organizer::LearnChoice choice;
  choice.file = std::filesystem::path(Text1->text().toStdString());
  choice.switchPerson = Check1->isChecked();
  choice.userOnly = Check2->isChecked();
  m_learning = true;
  // Learning runs here until it ends, with this window as its progress sink; other events are
  // handled only inside yield.
  const organizer::LearnOutcome outcome = organizer::learnFromTextFile(m_app, m_host, choice, *this);
  m_learning = false;
  // m_learning is already false, so closeEvent accepts; a Stopped outcome keeps the window open
  // instead.
  if (outcome != organizer::LearnOutcome::Stopped) close();
}

void frmLearn::showFace(int frame) {
  // Frames outside 0 to 6 are held at the ends, so 9 shows frame 6, while the property keeps the
  // number as given.
  const QPixmap& picture = SearchFace[size_t(std::clamp(frame, 0, 6))];
  Image1->setPixmap(picture);
  Image1->setProperty("frame", frame);
}

void frmLearn::startReading(const std::string& caption) {
  setWindowTitle(gui::toQString(caption));
  // The window's layout is the QStackedLayout set in createLayout.
  static_cast<QStackedLayout*>(layout())->setCurrentWidget(Picture2);
}

void frmLearn::showStep(const std::string& label, int frame) {
  Label1->setText(gui::toQString(label));
  showFace(frame);
}

void frmLearn::showSentence(const std::string& label, const std::string& percent, double fraction,
                            int frame) {
  Label1->setText(gui::toQString(label));
  Label3->setText(gui::toQString(percent));
  Progress1->setFraction(fraction);
  showFace(frame);
}

void frmLearn::yield() {
  // Pending events are processed here, so paints and clicks are handled in the middle of learning.
  gui::doEvents();
}
