// The appointment book "Brivo Vel Appointment Book": a month of day cells with their entries;
// paging, selecting a day, deleting its entries, adding one, and the user-defined events.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "organizer/logic/AppointmentBook.h"
#include "organizer/logic/CalendarMonthModel.h"

namespace core {
class App;
}

class QPlainTextEdit;
class QPushButton;
class frmAddEntry;
class frmEvents;

// One day cell: a label whose caption is the day's text, drawn from its row of the month model as
// a calendar day (the day number, its entries one under the other, today marked, weekends and the
// neighbouring months' days told apart); it reports clicks and double clicks.
class DayCell : public QLabel {
 public:
  DayCell(const organizer::CalendarMonthModel& model, int cell, QWidget* parent)
      : QLabel(parent), m_model(model), m_cell(cell) {}
  std::function<void()> onClick, onDoubleClick;
  // How many of the day's entries the last painting left out for want of room.
  int leftOut() const { return m_leftOut; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Whether every entry fits whole, one under the other, into `room`.
  static bool allFit(const QStringList& entries, QRect room, const QFontMetrics& metrics);

  const organizer::CalendarMonthModel& m_model;
  const int m_cell;
  int m_leftOut = 0;
};

class frmVelCal : public QWidget {
 public:
  explicit frmVelCal(core::App& app, QWidget* parent = nullptr);
  ~frmVelCal() override;

  // Shows this month and sorts the appointment file.
  void Form_Load();
  // Draws the calendar and closes the character window; runs when the book is first shown, each
  // time it becomes the active window, and whenever a window it opened closes.
  void Form_Activate();
  // Rebuilds the cells for the shown month.
  void MakeCal();

  void Command1_Click();  // Prev Month
  void Command2_Click();  // Next Month
  void Command3_Click();  // Delete Entry
  void Command4_Click();  // Close
  void Command5_Click();  // Add Entry
  void Command7_Click();  // Set User-Defined Events
  void VelDate_Click(int index);
  void VelDate_DblClick(int index);

  // The selected cell's caption ("0" when none).
  const std::string& SelectedDayText() const { return m_selectedDayText; }
  frmAddEntry* addEntryWindow() const { return m_addEntry; }
  frmEvents* eventsWindow() const { return m_events; }

  QLabel* Label8;
  std::array<QLabel*, 7> dayHeads;  // Label7, Label1 ... Label6: Sunday to Saturday
  std::array<DayCell*, organizer::kDayCells> VelDate;
  QPlainTextEdit* Text1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command5;
  QPushButton* Command7;
  QPushButton* Command4;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void paintCell(int index, bool selected);
  void showAddEntry(int day);
  void message(const std::string& text);

  core::App& m_app;
  int m_year = 0, m_month = 0;
  organizer::CalendarMonthModel m_model;
  std::string m_selectedDayText = "0";
  bool m_shownOnce = false;
  QPointer<frmAddEntry> m_addEntry;
  QPointer<frmEvents> m_events;
};
