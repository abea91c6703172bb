// The appointment book.
#include "organizer/forms/frmVelCal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "gui/Text.h"
#include "organizer/forms/frmAddEntry.h"
#include "organizer/forms/frmEvents.h"
#include "skills/AssistantAppointmentFile.h"

using gui::toQString;

namespace {

// The window's geometry in pixels (the cells are 88 apart, 89 by 65).
constexpr int kColumn = 88, kRow = 64, kCellWidth = 89, kCellHeight = 65, kCellsTop = 56;
// Seven columns 88 apart with the last cell 89 wide give 6 × 88 + 89 = 617, so the title spans the
// grid exactly.
constexpr int kWidth = 617;

// Sunday comes first, so index i names the head over column i, at x = i × kColumn.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
// The object names of the heads in the same column order: the Sunday head is "Label7" and Monday
// to Saturday are "Label1" to "Label6".
const char* const kHeadNames[] = {"Label7", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};

}  // namespace

// Only a left press reaches the book's handler, and only when one is set; the base handler still
// runs afterwards.
void DayCell::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) onClick();
  QLabel::mousePressEvent(event);
}

void DayCell::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
  QLabel::mouseDoubleClickEvent(event);
}

// The cell's background is its palette's window colour (the highlight when selected), a shade
// darker on weekends; the day number stands top left, in a badge on today, and each entry follows
// on its own lines, the last one that does not fit cut short. When entries are left out, the
// bottom line says how many ("+2 more").
void DayCell::paintEvent(QPaintEvent*) {
  using Model = organizer::CalendarMonthModel;
  const QModelIndex at = m_model.index(m_cell);
  const QPalette& colours = palette();
  // The cell stores no selection flag; it reads the selection back from the palette that
  // frmVelCal::paintCell gives it, whose window colour is the highlight colour only when selected.
  const bool selected = colours.color(QPalette::Window) == colours.color(QPalette::Highlight);
  const int day = at.data(Model::DayRole).toInt();
  const bool today = at.data(Model::TodayRole).toBool();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colours.color(QPalette::Window);
  // darker(106) divides the colour's value by 1.06, a faint shade that marks weekend columns
  // without hiding the text.
  if (!selected && at.data(Model::WeekendRole).toBool()) fill = fill.darker(106);
  painter.fillRect(rect(), fill);
  painter.setPen(colours.color(QPalette::Mid));
  // Moving the edges in by half a pixel puts the one-pixel antialiased border on whole pixels
  // inside the cell.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  const QColor text = colours.color(selected ? QPalette::HighlightedText : QPalette::WindowText);
  const QColor accent = QApplication::palette().color(QPalette::Highlight);
  // The today ring is drawn 1.5 pixels inside the border with a 2-pixel pen; on a selected cell
  // the highlight fill and the badge mark the cell instead.
  if (today && !selected) {
    painter.setPen(QPen(accent, 2));
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  }

  QFont numberFont = font();
  numberFont.setBold(true);
  const QFontMetrics numberMetrics(numberFont);
  // A cell outside the month has day 0 and shows the neighbouring month's day in the placeholder
  // colour; when that is also 0 no number is drawn.
  const int number = day > 0 ? day : at.data(Model::NeighbourDayRole).toInt();
  // The badge is as wide as "00" plus 6 pixels, so it has one size for both 1 and 31.
  const QRect numberBox(4, 3, numberMetrics.horizontalAdvance("00") + 6, numberMetrics.height() + 2);
  if (number > 0) {
    painter.setFont(numberFont);
    QColor numberColour = day > 0 ? text : QApplication::palette().color(QPalette::PlaceholderText);
    if (today) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(selected ? colours.color(QPalette::HighlightedText) : accent);
      painter.drawRoundedRect(numberBox, 4, 4);
      // On today the colours are swapped: the accent badge carries a number in highlighted-text
      // colour, or, on a selected cell, a highlighted-text badge carries an accent number so it
      // shows against the highlight fill.
      numberColour = selected ? accent : QApplication::palette().color(QPalette::HighlightedText);
    }
    painter.setPen(numberColour);
    painter.drawText(numberBox, Qt::AlignCenter, QString::number(number));
  }

  painter.setFont(font());
  const QFontMetrics metrics(font());
  const int line = metrics.lineSpacing();
  // The dot is a third of a line but at least 4 pixels: a 15-pixel line gives a 5-pixel dot.
  const int dot = std::max(4, line / 3);
  // The text area starts right of the dot column and 3 pixels below the badge, and ends 4 pixels
  // above the cell's bottom.
  QRect room(6 + dot, numberBox.bottom() + 3, width() - 10 - dot, 0);
  room.setBottom(height() - 4);
  const QStringList entries = at.data(Model::EntriesRole).toStringList();
  // When the entries do not all fit whole, the bottom line is kept for the count of those left out.
  if (!allFit(entries, room, metrics)) room.setBottom(room.bottom() - line);
  // Counts each entry begun, including one cut short, so only entries never begun count as left
  // out.
  qsizetype drawn = 0;
  for (const QString& entry : entries) {
    if (room.height() < line) break;
    ++drawn;
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? text : accent);
    // Each dot is centred on the first line of its entry.
    painter.drawEllipse(QRectF(4, room.top() + (line - dot) / 2.0, dot, dot));
    painter.setPen(text);
    const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, entry);
    // An entry that fits wrapped is drawn whole and the area moves down by its height plus a
    // one-pixel gap; otherwise a single elided line is drawn and the loop stops.
    if (needed.height() <= room.height()) {
      painter.drawText(room, Qt::TextWordWrap, entry, nullptr);
      room.setTop(room.top() + needed.height() + 1);
    } else {
      painter.drawText(room, Qt::AlignLeft | Qt::AlignTop,
                       metrics.elidedText(entry, Qt::ElideRight, room.width()));
      break;
    }
  }
  // Example: five entries with three begun give m_leftOut = 2 and the mark "+2 more" in the line
  // kept free above.
  m_leftOut = static_cast<int>(entries.size() - drawn);
  if (m_leftOut == 0) return;
  QFont markFont = font();
  markFont.setBold(true);
  painter.setFont(markFont);
  painter.setPen(text);
  painter.drawText(QRect(4, height() - 4 - line, width() - 8, line), Qt::AlignRight | Qt::AlignVCenter,
                   QString("+%1 more").arg(m_leftOut));
}

// Stacks the entries as paintEvent does, on its own copy of the area; it fails as soon as less
// than a line is left or an entry would have to be cut, and an empty list fits.
bool DayCell::allFit(const QStringList& entries, QRect room, const QFontMetrics& metrics) {
  for (const QString& entry : entries) {
    const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, entry);
    if (room.height() < metrics.lineSpacing() || needed.height() > room.height()) return false;
    room.setTop(room.top() + needed.height() + 1);
  }
  return true;
}

// The controls must exist before they are laid out and connected; Form_Load then sets the month
// before the first show draws it.
frmVelCal::frmVelCal(core::App& app, QWidget* parent) : QWidget(parent, Qt::Window), m_app(app) {
  setObjectName(vel::window::kFrmVelCal);
  setWindowTitle("Brivo Vel Appointment Book");
  setAttribute(Qt::WA_DeleteOnClose);
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

// The windows the book opened go with it, without redrawing a book that is going.
frmVelCal::~frmVelCal() {
  if (m_addEntry) m_addEntry->disconnect(this);
  if (m_events) m_events->disconnect(this);
}

void frmVelCal::createControls() {
  Label8 = new QLabel("Current Month", this);
  Label8->setObjectName("Label8");
  Label8->setAlignment(Qt::AlignCenter);
  QFont title = Label8->font();
  // The month title is bold at one and a half times the default size.
  title.setPointSizeF(title.pointSizeF() * 1.5);
  title.setBold(true);
  Label8->setFont(title);
  for (int i = 0; i < 7; ++i) {
    dayHeads[i] = new QLabel(kDayNames[i], this);
    dayHeads[i]->setObjectName(kHeadNames[i]);
    dayHeads[i]->setAlignment(Qt::AlignCenter);
  }
  QFont cellFont = QApplication::font();
  // The cells use 0.85 of the application font, so that more entry lines fit in a 65-pixel cell.
  cellFont.setPointSizeF(QApplication::font().pointSizeF() * 0.85);
  for (int i = 0; i < organizer::kDayCells; ++i) {
    // Every cell paints from the one shared model, by its own index.
    DayCell* cell = new DayCell(m_model, i, this);
    cell->setObjectName(QString("VelDate%1").arg(i));
    cell->setFont(cellFont);
    VelDate[i] = cell;
  }
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  // Hidden until a day with a caption longer than five characters is clicked.
  Text1->hide();
  Command1 = new QPushButton("Prev Month", this);
  Command2 = new QPushButton("Next Month", this);
  Command3 = new QPushButton("Delete Entry", this);
  Command5 = new QPushButton("Add Entry", this);
  Command7 = new QPushButton("Set User-Defined Events", this);
  Command4 = new QPushButton("Close", this);
  const std::pair<QPushButton*, const char*> names[] = {{Command1, "Command1"}, {Command2, "Command2"},
                                                        {Command3, "Command3"}, {Command5, "Command5"},
                                                        {Command7, "Command7"}, {Command4, "Command4"}};
  for (const auto& [button, name] : names) button->setObjectName(name);
}

// The calendar keeps its fixed grid; the buttons stand in one row below it.
void frmVelCal::createLayout() {
  Label8->setGeometry(0, 0, kWidth, 33);
  for (int i = 0; i < 7; ++i) dayHeads[i]->setGeometry(i * kColumn, 32, kColumn, 25);
  for (int i = 0; i < organizer::kDayCells; ++i)
    VelDate[i]->setGeometry((i % 7) * kColumn, kCellsTop + (i / 7) * kRow, kCellWidth, kCellHeight);
  Text1->setGeometry(184, 378, 433, 57);
  // The buttons stand 12 pixels below Text1, whose bottom is at 378 + 57 = 435, so their top is
  // 447.
  const int top = 378 + 57 + 12;
  int left = 6;
  // Each button gets its size-hint width and a 6-pixel gap, left to right in this order.
  for (QPushButton* button : {Command1, Command2, Command3, Command5, Command7, Command4}) {
    const int width = button->sizeHint().width();
    button->setGeometry(left, top, width, 30);
    left += width + 6;
  }
  // The width is the wider of the grid and the button row; the height is 447 + 30 + 8 = 485.
  setFixedSize(std::max(kWidth, left), top + 30 + 8);
}

void frmVelCal::connectSignals() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  for (int i = 0; i < organizer::kDayCells; ++i) {
    // Each cell calls back with its own index.
    VelDate[i]->onClick = [this, i] { VelDate_Click(i); };
    VelDate[i]->onDoubleClick = [this, i] { VelDate_DblClick(i); };
  }
}

void frmVelCal::message(const std::string& text) {
  m_app.ui().messageBox(text, m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
}

void frmVelCal::Form_Load() {
  // Sets the shown month to the current one, taken from the Y2KFix date.
  const std::string today = core::Y2KFix::Y2KDate();
  m_year = core::Y2KFix::Y2KYear(today);
  m_month = core::Y2KFix::Y2KMonth(today);
  std::string prefix;
  Assistant::SortCal(prefix);
}

void frmVelCal::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first activation comes through the first show; later ones come through event().
  if (m_shownOnce) return;
  m_shownOnce = true;
  Form_Activate();
}

// Each time the user comes back to the book (from the character window, the add-entry window, or
// by asking for the calendar while it is open) it draws the month afresh: entries made meanwhile
// show, and the character window closes again.
bool frmVelCal::event(QEvent* event) {
  // Activations before the first show are ignored, since showEvent draws the book then.
  if (event->type() == QEvent::WindowActivate && m_shownOnce) Form_Activate();
  return QWidget::event(event);
}

void frmVelCal::Form_Activate() {
  MakeCal();
  // Through the character-window service, so that the window's own unload runs; a book opened on
  // its own unloads the window by name.
  if (const auto& window = m_app.services.charWindow) {
    window->close();
  } else {
    m_app.ui().unloadWindow(vel::window::kFrmAss);
  }
}

void frmVelCal::paintCell(int index, bool selected) {
  // Starts from the cell's own palette, so only the two colours set here change.
  QPalette palette = VelDate[index]->palette();
  const QPalette& system = QApplication::palette();
  palette.setColor(QPalette::Window,
                   selected ? system.color(QPalette::Highlight) : system.color(QPalette::Window));
  palette.setColor(QPalette::WindowText,
                   selected ? system.color(QPalette::HighlightedText) : system.color(QPalette::ButtonText));
  VelDate[index]->setPalette(palette);
}

void frmVelCal::MakeCal() {
  // The wait cursor is pushed here and popped at the end of the method; each set needs its
  // restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Text1->clear();
  Text1->hide();
  m_model.setMonth(organizer::MakeCal(m_year, m_month));
  Label8->setText(toQString(m_model.month().Label8));
  // "0" stands for no selected day, the same value VelDate_Click sets before it picks a day.
  m_selectedDayText = "0";
  for (int i = 0; i < organizer::kDayCells; ++i) {
    paintCell(i, false);
    VelDate[i]->setText(m_model.index(i).data().toString());
    // A month of five weeks leaves the sixth row's two cells out.
    VelDate[i]->setVisible(i < m_model.usedCells());
  }
  QApplication::restoreOverrideCursor();
}

void frmVelCal::Command1_Click() {
  // Going back from January gives December of the year before: 1/2024 becomes 12/2023.
  if (--m_month < 1) {
    m_month = 12;
    --m_year;
  }
  MakeCal();
}

void frmVelCal::Command2_Click() {
  // Going on from December gives January of the next year.
  if (++m_month > 12) {
    m_month = 1;
    ++m_year;
  }
  MakeCal();
}

// Asks about every entry of the day first; only then is the file read again and rewritten, with
// reminders held back, so that a reminder pass meanwhile is never overwritten.
void frmVelCal::Command3_Click() {
  const std::string selected = vel::trim(m_selectedDayText);
  const int day = organizer::leadingNumber(selected);
  // The selection is the clicked cell's caption; a caption shorter than five characters holds no
  // entries.
  if (selected.empty() || day == 0) return message("Please select a day");
  if (selected.size() < 5) return message("There is nothing on date you selected.");
  std::vector<organizer::AppointmentRecord> chosen;
  // Each entry of the day is put to the user one at a time; only those answered Yes are removed.
  for (const auto& entry : organizer::entriesOnDay(m_year, m_month, day)) {
    if (m_app.ui().messageBox("Delete: \"" + entry.EventText + "?\"", m_app.appTitle(),
                              vel::MsgButtons::YesNo, vel::MsgIcon::None) == vel::MsgResult::Yes)
      chosen.push_back(entry);
  }
  // A failure while removing is reported through the trap; the month is then drawn again so
  // removed entries disappear.
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmVelCal.Command3_Click");
  trap.run([&] { organizer::removeEntries(chosen); });
  MakeCal();
}

void frmVelCal::Command4_Click() {
  close();
}

void frmVelCal::Command5_Click() {
  const int day = organizer::leadingNumber(m_selectedDayText);
  if (day == 0) return message("You must select a date first");
  showAddEntry(day);
}

void frmVelCal::Command7_Click() {
  // The events window is made once and brought back up while it lives; its destruction draws the
  // book again.
  if (!m_events) {
    m_events = new frmEvents(m_app, this);
    connect(m_events, &QObject::destroyed, this, [this] { Form_Activate(); });
  }
  m_events->show();
  m_events->raise();
}

void frmVelCal::VelDate_Click(int index) {
  // Captions are indexed the same way as the cells.
  const std::string& caption = m_model.month().captions[index];
  Text1->clear();
  Text1->hide();
  if (caption.size() > 5) {
    Text1->setPlainText(toQString(caption));
    Text1->show();
  }
  m_selectedDayText = "0";
  // All highlights are cleared first; a cell with no day number (leading number 0) leaves nothing
  // selected.
  for (int i = 0; i < organizer::kDayCells; ++i) paintCell(i, false);
  if (organizer::leadingNumber(caption) > 0) {
    paintCell(index, true);
    m_selectedDayText = caption;
  }
}

void frmVelCal::VelDate_DblClick(int index) {
  // Double-clicking opens the add-entry window directly and does not change the selection.
  const int day = organizer::leadingNumber(m_model.month().captions[index]);
  if (day != 0) showAddEntry(day);
}

// The add-entry window for a day of the shown month; the book redraws when it closes.
void frmVelCal::showAddEntry(int day) {
  // The date goes into shared state before the window shows, so a reused add-entry window also
  // gets the new day.
  m_app.shared.AddEntryDate = organizer::addEntryDateText(m_model.month(), day);
  if (!m_addEntry) {
    m_addEntry = new frmAddEntry(m_app, this);
    connect(m_addEntry, &QObject::destroyed, this, [this] { Form_Activate(); });
  }
  m_addEntry->show();
  m_addEntry->raise();
  // Redrawing clears the selection and hides Text1 after the add-entry window opens.
  MakeCal();
}
