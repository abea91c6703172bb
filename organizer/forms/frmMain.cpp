// The word pad window.
#include "organizer/forms/frmMain.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "base/ErrorTrap.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/PasteGuard.h"
#include "gui/Text.h"
#include "organizer/forms/frmDocument.h"
#include "organizer/logic/OrganizerHost.h"
#include "organizer/logic/PadRules.h"
#include "organizer/logic/WordNetLookup.h"
#include "platform/brain/WordNet.h"

namespace {

using organizer::pad::kTwipsPerPixel;

// The toolbar, left to right; an empty key is a rule. The last three show no tool tip.
struct ToolbarEntry {
  // The key is the action's name, its text, its tool tip and the command tbToolBar_ButtonClick
  // runs.
  const char* key;
  // The resource name of the picture, turned into a file name by toolbarPicture.
  const char* picture;
  bool group;  // one of the alignment group
};
// The order matters: kButtonsWithTip counts the non-separator entries from the start.
constexpr ToolbarEntry kToolbar[] = {{"New", "New", false},
                                     {"Open", "Open", false},
                                     {"Save", "Save", false},
                                     {"", "", false},
                                     {"Print", "Print", false},
                                     {"", "", false},
                                     {"Cut", "Cut", false},
                                     {"Copy", "Copy", false},
                                     {"Paste", "Paste", false},
                                     {"", "", false},
                                     {"Bold", "Bold", false},
                                     {"Italic", "Italic", false},
                                     {"Underline", "Underline", false},
                                     {"", "", false},
                                     {"Align Left", "Align Left", true},
                                     {"Center", "Center", true},
                                     {"Align Right", "Align Right", true},
                                     {"", "", false},
                                     {"Speak Out Loud", "Vol", false},
                                     {"Stop Speech", "Trffc14", false},
                                     {"Begin Dictation", "Mic", false}};
// Separators are not counted, so buttons 0 to 12 keep their tips and the last three, Speak Out
// Loud, Stop Speech and Begin Dictation, lose them.
constexpr int kButtonsWithTip = 13;

// Swallows the tool tips of the buttons that have none.
class NoToolTip : public QObject {
 public:
  using QObject::QObject;
  // Returning true consumes tool tip events only; every other event goes on to the button.
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

QIcon toolbarPicture(const char* key) {
  // The key is lowercased with its spaces removed: "Align Left" looks for alignleft.png, "Trffc14"
  // for trffc14.png.
  return QIcon(QStringLiteral(":/organizer/pad/%1.png").arg(QString::fromLatin1(key).toLower().remove(u' ')));
}

std::filesystem::path localPath(const QString& path) {
  return std::filesystem::path(path.toStdString());
}

}  // namespace

frmMain::frmMain(core::App& app, organizer::OrganizerHost& host, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_host(host), m_mdiArea(new QMdiArea(this)) {
  setObjectName(QString::fromLatin1(vel::window::kFrmMain));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("VelPad"));
  setWindowIcon(toolbarPicture("Open"));
  createControls();
  createLayout();
  connectSignals();
  // Loading comes last: activating the first document calls rtfText_SelChange, which needs the
  // toolbar buttons.
  MDIForm_Load();
}

// The document area; the menus, the toolbar and the status bar with their commands.
void frmMain::createControls() {
  m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
  m_mdiArea->setBackground(QColor(0x8a, 0x99, 0xb0));
  createMenus();
  createToolBar();
  createStatusBar();
}

void frmMain::createLayout() {
  setCentralWidget(m_mdiArea);
}

void frmMain::connectSignals() {
  // Switching to another document brings the toolbar's check states in line with it.
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { rtfText_SelChange(); });
}

frmMain::~frmMain() {
  // m_unloaded makes this a no-op when closeEvent has already unloaded.
  MDIForm_Unload();
}

// Opening: the stored place and size, then the first document.
void frmMain::MDIForm_Load() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmMain.MDIForm_Load");
  trap.run([&] {
    const organizer::pad::Geometry g = organizer::pad::loadGeometry();
    // The stored values are in twips; integer division turns them into pixels, dropping any
    // remainder.
    setGeometry(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel, g.width / kTwipsPerPixel,
                g.height / kTwipsPerPixel);
  });
  // A separate run, so a failed geometry load still opens the first document.
  trap.run([&] { LoadNewDoc(); });
}

// Closing: the place and size are kept unless the window is minimized; dictation ends.
void frmMain::MDIForm_Unload() {
  // Unloading runs once, whether closeEvent or the destructor gets here first.
  if (m_unloaded) return;
  m_unloaded = true;
  // A minimized window's geometry is not written, so the stored place and size remain from before.
  if (!isMinimized()) {
    const QRect g = geometry();
    vel::skipFailure([&] {
      organizer::pad::saveGeometry({g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel,
                                    g.width() * kTwipsPerPixel, g.height() * kTwipsPerPixel});
    });
  }
  // Dictation mode is cleared even when the geometry could not be saved.
  m_app.shared.DictationMode = false;
}

void frmMain::closeEvent(QCloseEvent* event) {
  for (frmDocument* document : documents()) {
    // Documents are asked in creation order; Cancel on any one stops the close, while earlier
    // answers have already saved or discarded.
    if (!settleUnsaved(document)) {
      event->ignore();
      return;
    }
  }
  MDIForm_Unload();
  event->accept();
}

QAction* frmMain::addAction(QMenu* menu, const char* name, const QString& caption,
                            const QKeySequence& shortcut) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  // Actions are kept by name, so a repeated name would replace the earlier entry.
  m_menuActions[QString::fromLatin1(name)] = action;
  return action;
}

void frmMain::createMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  connect(addAction(file, "mnuFileNew", QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N"))),
          &QAction::triggered, this, [this] { tbToolBar_ButtonClick(QStringLiteral("New")); });
  connect(addAction(file, "mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(QStringLiteral("Ctrl+O"))),
          &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
  connect(addAction(file, "mnuFileClose", QStringLiteral("&Close")), &QAction::triggered, this, [this] {
    // Close acts only when a document is active; nothing happens otherwise.
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow()) active->close();
  });
  file->addSeparator();
  connect(addAction(file, "mnuFileSave", QStringLiteral("&Save")), &QAction::triggered, this,
          &frmMain::mnuFileSave_Click);
  connect(addAction(file, "mnuFileSaveAs", QStringLiteral("Save &As...")), &QAction::triggered, this,
          &frmMain::mnuFileSaveAs_Click);
  file->addSeparator();
  connect(addAction(file, "mnuFilePrint", QStringLiteral("&Print...")), &QAction::triggered, this,
          &frmMain::mnuFilePrint_Click);
  file->addSeparator();
  connect(addAction(file, "mnuFileExit", QStringLiteral("E&xit")), &QAction::triggered, this,
          &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  connect(addAction(edit, "mnuEditCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X"))),
          &QAction::triggered, this, [this] { tbToolBar_ButtonClick(QStringLiteral("Cut")); });
  connect(addAction(edit, "mnuEditCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C"))),
          &QAction::triggered, this, [this] { tbToolBar_ButtonClick(QStringLiteral("Copy")); });
  connect(addAction(edit, "mnuEditPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V"))),
          &QAction::triggered, this, [this] { tbToolBar_ButtonClick(QStringLiteral("Paste")); });
  // The box's own keys do the same; the menu's keys only act when no box has the focus.
  for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste"})
    m_menuActions[QString::fromLatin1(name)]->setShortcutContext(Qt::WidgetShortcut);

  QMenu* speech = menuBar()->addMenu(QStringLiteral("&Speech"));
  speech->setObjectName(QStringLiteral("mnuSpeech"));
  connect(addAction(speech, "mnuDictate", QStringLiteral("Begin Dictation")), &QAction::triggered, this,
          &frmMain::mnuDictate_Click);
  connect(addAction(speech, "mnuStopDictation", QStringLiteral("Stop Dictation")), &QAction::triggered, this,
          &frmMain::mnuStopDictation_Click);
  speech->addSeparator();
  connect(addAction(speech, "mnumnuSpeechmnuSpeak", QStringLiteral("Speak Document Out Loud")),
          &QAction::triggered, this, &frmMain::mnuSpeak_Click);
  connect(addAction(speech, "mnuStopSpeech", QStringLiteral("Stop Speech")), &QAction::triggered, this,
          &frmMain::mnuStopSpeech_Click);
  speech->addSeparator();
  connect(addAction(speech, "mnumnuSpeechmnuVoice", QStringLiteral("Speech Settings...")),
          &QAction::triggered, this, &frmMain::mnuVoice_Click);

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Dictionary"));
  tools->setObjectName(QStringLiteral("mnuTools"));
  connect(addAction(tools, "mnuDict", QStringLiteral("Lexical Dictionary...")), &QAction::triggered, this,
          [this] { m_app.ui().showWindow(vel::window::kFrmWordNet); });
  connect(addAction(tools, "mnuSyn", QStringLiteral("Reword Selection w/ Synonyms")), &QAction::triggered,
          this, &frmMain::mnuSyn_Click);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("mnuView"));
  // Both toggles start checked, matching the toolbar and status bar, which are visible from the
  // start.
  QAction* viewToolbar = addAction(view, "mnuViewToolbar", QStringLiteral("&Toolbar"));
  QAction* viewStatus = addAction(view, "mnuViewStatusBar", QStringLiteral("Status &Bar"));
  for (QAction* toggle : {viewToolbar, viewStatus}) {
    toggle->setCheckable(true);
    toggle->setChecked(true);
  }
  connect(viewToolbar, &QAction::toggled, this, [this](bool on) { m_toolBar->setVisible(on); });
  connect(viewStatus, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

  m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
  m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
  connect(addAction(m_windowMenu, "mnuWindowNewWindow", QStringLiteral("&New Window")), &QAction::triggered,
          this, [this] { LoadNewDoc(); });
  m_windowMenu->addSeparator();
  connect(addAction(m_windowMenu, "mnuWindowCascade", QStringLiteral("&Cascade")), &QAction::triggered,
          m_mdiArea, &QMdiArea::cascadeSubWindows);
  connect(addAction(m_windowMenu, "mnuWindowTileHorizontal", QStringLiteral("Tile &Horizontal")),
          &QAction::triggered, this, [this] { tileDocuments(Qt::Vertical); });
  connect(addAction(m_windowMenu, "mnuWindowTileVertical", QStringLiteral("Tile &Vertical")),
          &QAction::triggered, this, [this] { tileDocuments(Qt::Horizontal); });
  connect(addAction(m_windowMenu, "mnuWindowArrangeIcons", QStringLiteral("&Arrange Icons")),
          &QAction::triggered, this, &frmMain::arrangeIcons);
  // The numbered list of documents is rebuilt each time the menu opens, so it always shows the
  // current windows.
  connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);
}

void frmMain::createToolBar() {
  m_toolBar = addToolBar(QStringLiteral("Toolbar"));
  m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
  // The toolbar cannot be dragged elsewhere.
  m_toolBar->setMovable(false);
  m_toolBar->setIconSize(QSize(24, 24));
  m_alignGroup = new QActionGroup(this);
  auto* noTip = new NoToolTip(this);
  int index = 0;
  for (const ToolbarEntry& entry : kToolbar) {
    // An empty key adds a separator and does not advance the index.
    if (*entry.key == '\0') {
      m_toolBar->addSeparator();
      continue;
    }
    const QString key = QString::fromLatin1(entry.key);
    QAction* action = m_toolBar->addAction(toolbarPicture(entry.picture), key);
    action->setObjectName(key);
    action->setToolTip(key);
    if (entry.group) action->setActionGroup(m_alignGroup);
    // Only the three alignment buttons and Bold, Italic and Underline are checkable; the others
    // are plain commands.
    if (entry.group || key == u"Bold" || key == u"Italic" || key == u"Underline") action->setCheckable(true);
    // The index counts buttons only, so it lines up with kButtonsWithTip.
    if (index++ >= kButtonsWithTip) m_toolBar->widgetForAction(action)->installEventFilter(noTip);
    // The key is captured by value, since the loop's string dies after each pass.
    connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    // Stored by key so button() can find it.
    m_buttons[key] = action;
  }
}

void frmMain::createStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("sbStatusBar"));
  auto* status = new QLabel(QStringLiteral("Status"), bar);
  status->setObjectName(QStringLiteral("Status"));
  m_datePanel = new QLabel(bar);
  m_timePanel = new QLabel(bar);
  // The status text takes the free width; date and time sit on the right as permanent panels.
  bar->addWidget(status, 1);
  bar->addPermanentWidget(m_datePanel);
  bar->addPermanentWidget(m_timePanel);
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, &frmMain::updateClock);
  // The clock ticks every second, and the first fill happens at once so the panels are never
  // blank.
  clock->start(1000);
  updateClock();
}

void frmMain::updateClock() {
  const QDateTime now = QDateTime::currentDateTime();
  // Both use the default locale's short formats.
  m_datePanel->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
  m_timePanel->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

QAction* frmMain::button(const QString& key) const {
  auto found = m_buttons.find(key);
  // An unknown key gives nullptr; rtfText_SelChange uses the result unchecked, so its keys must
  // match kToolbar.
  return found == m_buttons.end() ? nullptr : found->second;
}

frmDocument* frmMain::ActiveForm() const {
  QMdiSubWindow* active = m_mdiArea->activeSubWindow();
  if (!active) {
    const QList<QMdiSubWindow*> all = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // When no document is active, for example while the frame is not focused, the most recently
    // active one is used; with none open the result is nullptr.
    active = all.isEmpty() ? nullptr : all.last();
  }
  // qobject_cast gives nullptr for a sub-window that holds something other than a frmDocument.
  return active ? qobject_cast<frmDocument*>(active->widget()) : nullptr;
}

QList<frmDocument*> frmMain::documents() const {
  QList<frmDocument*> all;
  for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
    if (auto* document = qobject_cast<frmDocument*>(sub->widget())) all.push_back(document);
  return all;
}

frmDocument* frmMain::LoadNewDoc() {
  // The count only grows, so numbers are never reused: after two documents close, the next is
  // still number 3.
  ++m_documentCount;
  auto* document = new frmDocument;
  document->setCaption(organizer::pad::untitledCaption(m_documentCount));
  QMdiSubWindow* sub = m_mdiArea->addSubWindow(document);
  // Closing the sub-window deletes it together with its document.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  placeDocument(sub);
  connectDocument(document);
  sub->show();
  // Activation emits subWindowActivated, which refreshes the toolbar for the new document.
  m_mdiArea->setActiveSubWindow(sub);
  // The transcript preload is taken once; clearing the flag makes later documents open empty.
  if (m_app.shared.PadPreload) {
    document->rtfText->setPlainText(gui::toDisplayText(m_app.shared.Transcript));
    m_app.shared.PadPreload = false;
  }
  return document;
}

// A new document takes most of the frame, each one a little further down and to the right.
void frmMain::placeDocument(QMdiSubWindow* sub) {
  const QSize area = m_mdiArea->viewport()->size();
  // The offset steps through five places, then starts again: documents 1 to 5 sit at 0, 24, 48, 72
  // and 96 pixels, and document 6 goes back to 0.
  const int offset = 24 * ((m_documentCount - 1) % 5);
  // Each document is four fifths of the visible area, but never smaller than 240 by 160.
  sub->setGeometry(offset, offset, std::max(240, area.width() * 4 / 5), std::max(160, area.height() * 4 / 5));
}

// The first document was made before the frame had its size: it is placed again once shown.
void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show places the document again.
  if (m_placedOnShow) return;
  m_placedOnShow = true;
  // A zero-delay timer waits until this event is done and the area has its real size.
  QTimer::singleShot(0, this, [this] {
    const QList<QMdiSubWindow*> all = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    // The document is left alone when more have been opened or the user has maximized or minimized
    // it.
    if (all.size() == 1 && !all.first()->isMaximized() && !all.first()->isMinimized())
      placeDocument(all.first());
  });
}

void frmMain::connectDocument(frmDocument* document) {
  auto* box = document->rtfText;
  // Moving the caret, changing the selection or changing the typing format all refresh the
  // toolbar.
  connect(box, &QTextEdit::cursorPositionChanged, this, &frmMain::rtfText_SelChange);
  connect(box, &QTextEdit::selectionChanged, this, &frmMain::rtfText_SelChange);
  connect(box, &QTextEdit::currentCharFormatChanged, this, &frmMain::rtfText_SelChange);
  // A changed document asks before its window closes.
  document->canClose = [this](frmDocument* closing) { return settleUnsaved(closing); };
}

bool frmMain::settleUnsaved(frmDocument* document) {
  // An unchanged document closes without a question.
  if (!document->hasUnsavedChanges()) return true;
  const std::string question =
      "Do you want to save the changes to " + gui::fromQString(document->Caption()) + "?";
  switch (
      m_app.ui().messageBox(question, "VelPad", vel::MsgButtons::YesNoCancel, vel::MsgIcon::Exclamation)) {
    case vel::MsgResult::Yes:
      // A document still needing a name gets the save dialog; cancelling it returns false, which
      // stops the close.
      if (organizer::pad::needsName(document->Caption()))
        return saveWithDialog(document, QStringLiteral("Save"));
      return saveTo(document, document->Caption());
    case vel::MsgResult::No:
      // Clearing the modified flag keeps a later check from asking the same question again.
      document->rtfText->document()->setModified(false);
      return true;
    default:
      // Cancel keeps the document open.
      return false;
  }
}

// ---- Toolbar and formatting ----

void frmMain::tbToolBar_ButtonClick(const QString& key) {
  frmDocument* document = ActiveForm();
  // With no document the box is nullptr, and Cut, Copy and Paste then do nothing.
  organizer::RichTextBox* box = document ? document->rtfText : nullptr;
  if (key == u"New") {
    vel::ErrorTrap(m_app.ui(), m_app.appTitle(), ": frmMain.mnuFileNew_Click").run([&] { LoadNewDoc(); });
  } else if (key == u"Open") {
    mnuFileOpen_Click();
  } else if (key == u"Save") {
    mnuFileSave_Click();
  } else if (key == u"Print") {
    mnuFilePrint_Click();
  } else if (key == u"Cut") {
    if (box) box->cut();
  } else if (key == u"Copy") {
    if (box) box->copy();
  } else if (key == u"Paste") {
    // The clipboard is asked as the command runs: the program that owned it may have quit since.
    if (box && gui::somethingToPaste()) box->paste();
  } else if (key == u"Bold") {
    // One function toggles all three styles; the property chooses which.
    toggleBold(QTextFormat::FontWeight);
  } else if (key == u"Italic") {
    toggleBold(QTextFormat::FontItalic);
  } else if (key == u"Underline") {
    toggleBold(QTextFormat::TextUnderlineStyle);
  } else if (key == u"Align Left") {
    // AlignAbsolute keeps left meaning left in right-to-left text.
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  } else if (key == u"Center") {
    setAlignment(Qt::AlignHCenter);
  } else if (key == u"Align Right") {
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  } else if (key == u"Speak Out Loud") {
    mnuSpeak_Click();
  } else if (key == u"Stop Speech") {
    mnuStopSpeech_Click();
  } else if (key == u"Begin Dictation") {
    mnuDictate_Click();
  }
}

namespace {

bool hasProperty(const QTextCharFormat& format, int property) {
  switch (property) {
    case QTextFormat::FontWeight:
      // Any weight above Medium counts as bold, so DemiBold shows as bold.
      return format.fontWeight() > QFont::Medium;
    case QTextFormat::FontItalic:
      return format.fontItalic();
    default:
      // Every other property is taken as underline.
      return format.fontUnderline();
  }
}

// True when every character of the selection has the property; without a selection, the
// format the caret types with.
bool selectionHas(const QTextEdit& box, int property) {
  const QTextCursor cursor = box.textCursor();
  // Without a selection the caret's typing format decides.
  if (!cursor.hasSelection()) return hasProperty(box.currentCharFormat(), property);
  const int start = cursor.selectionStart(), end = cursor.selectionEnd();
  // The walk starts at the block holding the selection's start and stops at the first block
  // beginning at or after its end.
  for (QTextBlock block = box.document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Fragments wholly outside are skipped and partly covered ones count: with a selection from
      // 5 to 10, a fragment from 8 to 12 is checked, one from 10 to 14 is not.
      if (f.position() + f.length() <= start || f.position() >= end) continue;
      if (!hasProperty(f.charFormat(), property)) return false;
    }
  }
  // A selection that covers no fragment counts as having the property.
  return true;
}

}  // namespace

void frmMain::toggleBold(int property) {
  frmDocument* document = ActiveForm();
  if (!document) return;
  organizer::RichTextBox* box = document->rtfText;
  // A mixed selection turns the style on everywhere; only a selection styled throughout turns it
  // off.
  const bool on = !selectionHas(*box, property);
  QTextCharFormat change;
  if (property == QTextFormat::FontWeight) change.setFontWeight(on ? QFont::Bold : QFont::Normal);
  if (property == QTextFormat::FontItalic) change.setFontItalic(on);
  if (property == QTextFormat::TextUnderlineStyle) change.setFontUnderline(on);
  // The change applies to the selection, or without one to what is typed next.
  box->mergeCurrentCharFormat(change);
  rtfText_SelChange();
}

void frmMain::setAlignment(Qt::Alignment alignment) {
  if (frmDocument* document = ActiveForm()) document->rtfText->setAlignment(alignment);
  rtfText_SelChange();
}

void frmMain::rtfText_SelChange() {
  frmDocument* document = ActiveForm();
  if (!document) return;
  const organizer::RichTextBox& box = *document->rtfText;
  button(QStringLiteral("Bold"))->setChecked(selectionHas(box, QTextFormat::FontWeight));
  button(QStringLiteral("Italic"))->setChecked(selectionHas(box, QTextFormat::FontItalic));
  button(QStringLiteral("Underline"))->setChecked(selectionHas(box, QTextFormat::TextUnderlineStyle));
  // Only the horizontal bits of the paragraph's alignment are compared.
  const Qt::Alignment align = box.alignment() & Qt::AlignHorizontal_Mask;
  const bool centred = align & Qt::AlignHCenter;
  const bool right = !centred && (align & Qt::AlignRight);
  // Justified text checks none of the three; any other alignment, such as the default leading one,
  // counts as left.
  const bool left = !centred && !right && !(align & Qt::AlignJustify);
  // An exclusive group cannot leave every button unchecked, so exclusivity is off while the states
  // are set.
  m_alignGroup->setExclusive(false);
  button(QStringLiteral("Align Left"))->setChecked(left);
  button(QStringLiteral("Center"))->setChecked(centred);
  button(QStringLiteral("Align Right"))->setChecked(right);
  m_alignGroup->setExclusive(true);
}

bool frmMain::appendDictatedText(const QString& phrase) {
  frmDocument* document = ActiveForm();
  if (!document) return false;
  // A separate cursor adds at the end without moving the user's caret or selection.
  QTextCursor cursor(document->rtfText->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(phrase);
  document->rtfText->repaint();
  // Each phrase is followed by a space, so the next one does not run into it.
  cursor.insertText(QStringLiteral(" "));
  document->rtfText->repaint();
  return true;
}

// False when the widget is not the pad window or it has no document.
bool appendDictation(QWidget* padForm, const QString& phrase) {
  auto* pad = qobject_cast<frmMain*>(padForm);
  return pad && pad->appendDictatedText(phrase);
}

// ---- Files ----

QString frmMain::chooseFile(bool save, const QString& title) {
  QFileDialog dialog(this, title);
  dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromLatin1(organizer::pad::kFileFilter));
  // Cancelling gives an empty string, which every caller takes as cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool frmMain::openFile(const QString& path) {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmMain.mnuFileOpen_Click");
  frmDocument* document = ActiveForm();
  // With no document one is created first; if creating it fails, nothing loads.
  if (!document && !trap.run([&] { document = LoadNewDoc(); })) return false;
  bool loaded = false;
  trap.run([&] {
    document->rtfText->LoadFile(localPath(path));
    loaded = true;
  });
  // The caption becomes the file's path only when the load succeeded.
  if (loaded) document->setCaption(path);
  rtfText_SelChange();
  return loaded;
}

void frmMain::mnuFileOpen_Click() {
  // The file loads into the active document, so one is made first and its unsaved changes are
  // settled once a file is chosen.
  if (!ActiveForm()) LoadNewDoc();
  const QString path = chooseFile(false, QStringLiteral("Open"));
  if (path.isEmpty()) return;
  frmDocument* document = ActiveForm();
  // Cancel on the save question leaves the document and the file choice unused.
  if (document && !settleUnsaved(document)) return;
  openFile(path);
}

bool frmMain::saveTo(frmDocument* document, const QString& fileName) {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmMain.mnuFileSave_Click");
  bool saved = false;
  trap.run([&] {
    // The path is trimmed, and savesAsRichText decides from the name whether rich text or plain
    // text is written.
    document->rtfText->SaveFile(localPath(fileName.trimmed()), organizer::pad::savesAsRichText(fileName));
    saved = true;
  });
  // False when SaveFile failed; the trap has then shown the error.
  return saved;
}

bool frmMain::saveWithDialog(frmDocument* document, const QString& title) {
  const QString fileName = chooseFile(true, title);
  if (fileName.isEmpty()) return false;
  if (!saveTo(document, fileName)) return false;
  // The caption changes only after a successful save, so a failed Save As keeps the old name.
  document->setCaption(fileName);
  return true;
}

void frmMain::mnuFileSaveAs_Click() {
  if (frmDocument* document = ActiveForm()) saveWithDialog(document, QStringLiteral("Save As"));
}

// A document still called "Document n" asks for a name; one that has a file is saved to it.
void frmMain::mnuFileSave_Click() {
  frmDocument* document = ActiveForm();
  if (!document) {
    m_app.ui().messageBox("There is no document to save.", "VelPad", vel::MsgButtons::Ok,
                          vel::MsgIcon::Information);
    return;
  }
  if (organizer::pad::needsName(document->Caption())) {
    saveWithDialog(document, QStringLiteral("Save"));
  } else {
    saveTo(document, document->Caption());
  }
}

void frmMain::mnuFilePrint_Click() {
  frmDocument* document = ActiveForm();
  if (!document) return;
  organizer::RichTextBox* box = document->rtfText;
  // The selection as a document of its own, printed instead of the whole one when the user keeps
  // that choice in the dialog.
  std::optional<QTextDocument> part;
  if (box->textCursor().hasSelection()) {
    // The selection becomes a document of its own with the same default font, and insertFragment
    // keeps its formatting.
    part.emplace();
    part->setDefaultFont(box->document()->defaultFont());
    QTextCursor(&*part).insertFragment(box->textCursor().selection());
  }
  // Printing failures are ignored; with no selection the second document is nullptr.
  vel::skipFailure([&] { m_printer.print(this, *box->document(), part ? &*part : nullptr); });
}

// ---- Window menu ----

void frmMain::tileDocuments(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> open;
  for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
    if (!sub->isMinimized() && sub->isVisible()) open.push_back(sub);
  if (open.isEmpty()) return;
  const QRect area = m_mdiArea->viewport()->rect();
  const int count = int(open.size());
  for (int i = 0; i < count; ++i) {
    // showNormal comes first so a maximized document takes the new geometry.
    open[i]->showNormal();
    if (orientation == Qt::Vertical) {
      // Integer division: three documents in an area 500 pixels high get 166 pixels each, leaving
      // 2 pixels unused at the bottom.
      const int h = area.height() / count;
      open[i]->setGeometry(0, i * h, area.width(), h);
    } else {
      const int w = area.width() / count;
      open[i]->setGeometry(i * w, 0, w, area.height());
    }
  }
}

void frmMain::arrangeIcons() {
  const QRect area = m_mdiArea->viewport()->rect();
  int x = 0;
  for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    // Minimized documents line up along the bottom edge, left to right in creation order.
    sub->move(x, area.height() - sub->height());
    x += sub->width();
  }
}

void frmMain::fillWindowMenu() {
  for (QAction* action : m_windowListActions) {
    m_windowMenu->removeAction(action);
    // deleteLater is used because the menu is about to be shown.
    action->deleteLater();
  }
  m_windowListActions.clear();
  const QList<QMdiSubWindow*> all = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
  // The separator is kept with the list entries so the next rebuild removes it too.
  if (!all.isEmpty()) m_windowListActions.push_back(m_windowMenu->addSeparator());
  int number = 0;
  for (QMdiSubWindow* sub : all) {
    // Numbers give keyboard mnemonics: "&1 Document 1" is reached with 1.
    QAction* action = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(sub->windowTitle()));
    action->setCheckable(true);
    action->setChecked(sub == m_mdiArea->activeSubWindow());
    // The sub-window is captured by pointer; the list is rebuilt at every opening, so only current
    // windows appear.
    connect(action, &QAction::triggered, this, [this, sub] { m_mdiArea->setActiveSubWindow(sub); });
    m_windowListActions.push_back(action);
  }
}

// ---- Speech, dictation and rewording ----

void frmMain::mnuDictate_Click() {
  core::App& app = m_app;
  // With speech recognition off, the user is offered the options window on its speech page
  // instead.
  if (!app.options.SREnabled) {
    const vel::MsgResult answer = app.ui().messageBox(
        "Before using this function, you must first activate speech recognition in Vel's general options. Would "
        "you like to go to the general options now?",
        "Speech Recognition Setup", vel::MsgButtons::YesNo, vel::MsgIcon::Question);
    if (answer == vel::MsgResult::Yes) {
      // The flag is set before the options window opens.
      app.shared.OptionsOnSpeechPage = true;
      app.ui().showWindow(vel::window::kFrmOptions1);
    }
    return;
  }
  bool available = false;
  // A failure and an answer of false get the same message.
  const bool failed = !vel::skipFailure([&] { available = m_host.beginDictation(); });
  if (failed || !available) {
    app.ui().messageBox("Speech recognition is not available, so dictation cannot begin.", "VelPad",
                        vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    return;
  }
  // Dictation mode is set only once dictation has begun.
  app.shared.DictationMode = true;
}

void frmMain::mnuStopDictation_Click() {
  // With recognition off nothing is paused and the mode is left as it is.
  if (!m_app.options.SREnabled) return;
  vel::skipFailure([&] { m_host.pauseDictation(); });
  m_app.shared.DictationMode = false;
}

void frmMain::mnuSpeak_Click() {
  frmDocument* document = ActiveForm();
  if (!document) return;
  // The text is copied as plain text before the trap runs.
  const std::string text = gui::fromQString(document->rtfText->toPlainText());
  vel::ErrorTrap(m_app.ui(), m_app.appTitle(), ": frmMain.mnumnuSpeechmnuSpeak_Click").run([&] {
    m_host.SpeakVel(text);
  });
}

void frmMain::mnuStopSpeech_Click() {
  // Stop Speech also ends dictation.
  mnuStopDictation_Click();
  vel::ErrorTrap(m_app.ui(), m_app.appTitle(), ": frmMain.mnuStopSpeech_Click").run([&] {
    m_host.stopSpeech();
  });
}

void frmMain::mnuVoice_Click() {
  m_app.shared.OptionsOnSpeechPage = true;
  m_app.ui().showWindow(vel::window::kFrmOptions1);
}

// The selection, or the whole text when nothing is selected, in place of its reworded form.
void frmMain::mnuSyn_Click() {
  frmDocument* document = ActiveForm();
  if (!document) return;
  QTextCursor cursor = document->rtfText->textCursor();
  // Without a selection the whole document is taken, and the cursor keeps that selection so the
  // insert replaces it.
  if (!cursor.hasSelection()) cursor.select(QTextCursor::Document);
  const QString original = cursor.selection().toPlainText();
  std::string reworded;
  // Any exception, from opening the dictionary or from rewording, shows the message and leaves the
  // document unchanged.
  try {
    brain::WordNet wordNet;
    reworded = wordNet.RewordSentence(gui::fromQString(original));
  } catch (...) {
    m_app.ui().messageBox(organizer::kDictionaryNotAvailable, "VelPad", vel::MsgButtons::Ok,
                          vel::MsgIcon::Exclamation);
    return;
  }
  // The reworded text replaces the selected text.
  cursor.insertText(gui::toDisplayText(reworded));
}
