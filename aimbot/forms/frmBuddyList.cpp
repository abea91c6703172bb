// The bot window.
#include "aimbot/forms/frmBuddyList.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>

#include "aimbot/forms/BotApp.h"
#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/ChatLog.h"
#include "gui/Text.h"
#include "ui_frmBuddyList.h"

frmBuddyList::frmBuddyList(aimbot::BotApp& app, QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<Ui::frmBuddyList>()), m_app(app) {
  // setupUi parents the widgets to this window; the public pointers below only alias them.
  m_form->setupUi(this);
  rtfDebug = m_form->rtfDebug;
  fraSend = m_form->fraSend;
  txtSN = m_form->txtSN;
  txtMessage = m_form->txtMessage;
  Command1 = m_form->Command1;
  m_form->sendLayout->setColumnStretch(0, 1);
  // The second column gets three times the spare width of the first.
  m_form->sendLayout->setColumnStretch(1, 3);
  QFont mono("Lucida Console");
  mono.setStyleHint(QFont::TypeWriter);
  if (!QFontDatabase::hasFamily("Lucida Console")) mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  rtfDebug->setFont(mono);
  // Each entry is one block, so the oldest entries drop once kActivityLines of them are kept.
  rtfDebug->setMaximumBlockCount(kActivityLines);
  rtfDebug->setUndoRedoEnabled(false);
  // Never smaller than 6500 by 5500 twips.
  setMinimumSize(433, 367);
  resize(560, 420);
  // Opens in the middle of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  txtMessage->setCursorPosition(0);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(&ProcessQueue, &QTimer::timeout, this, [this] { ProcessQueue_Timer(); });
  // Called last, once the widgets exist; it reads the bot window settings and starts the timer.
  Form_Load();
}

frmBuddyList::~frmBuddyList() = default;

void frmBuddyList::Form_Load() {
  m_app.readBotWindowSettings();
  // The first tick comes after 1500 ms; later delays are whatever tick returns.
  ProcessQueue.setInterval(1500);
  ProcessQueue.start();
}

void frmBuddyList::addEntry(aimbot::BotHost::Entry kind, const std::string& header, const std::string& text) {
  QTextCursor cursor(rtfDebug->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  const bool empty = rtfDebug->document()->isEmpty();
  if (kind == aimbot::BotHost::Entry::Status) {
    format.setForeground(QColor(128, 128, 128));
    // A new block only follows an existing entry, so the log has no empty first line.
    if (!empty) cursor.insertBlock();
    cursor.insertText(gui::toQString(text), format);
  } else {
    // Messages show the header in blue when incoming and in red otherwise, then the text in black;
    // status lines are grey throughout.
    format.setForeground(kind == aimbot::BotHost::Entry::Incoming ? QColor(0, 0, 255) : QColor(255, 0, 0));
    if (!empty) cursor.insertBlock();
    cursor.insertText(gui::toQString(header), format);
    format.setForeground(QColor(0, 0, 0));
    cursor.insertText(gui::toQString(text), format);
  }
  rtfDebug->verticalScrollBar()->setValue(rtfDebug->verticalScrollBar()->maximum());
}

void frmBuddyList::Command1_Click() {
  m_app.bot().SendInstantMessage(gui::fromQString(txtSN->text()), gui::fromQString(txtMessage->text()));
}

void frmBuddyList::ProcessQueue_Timer() {
  const int interval = m_app.bot().tick();
  // The value tick returns sets the next delay; for example, a return of 500 makes the next tick
  // come 500 ms later. The interval is set only when it differs from the current one.
  if (interval != ProcessQueue.interval()) ProcessQueue.setInterval(interval);
}

void frmBuddyList::unload() {
  // unload is reached from closeEvent and from BotApp::unloadBotWindow; the flag makes
  // buddyListClosed run only once.
  if (m_unloaded) return;
  m_unloaded = true;
  ProcessQueue.stop();
  hide();
  m_app.buddyListClosed();
}

void frmBuddyList::UnloadSelf() {
  close();
}

bool frmBuddyList::IsPlainText(std::string_view text) {
  // Empty text counts as plain. Any byte other than an ASCII letter, digit or blank, such as a tab
  // or a byte of a multibyte character, makes the result false.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
  });
}

void frmBuddyList::closeEvent(QCloseEvent* event) {
  unload();
  event->accept();
  // The window deletes itself, after which BotApp's QPointer to it reads null.
  deleteLater();
}
