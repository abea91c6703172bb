// The brain editor's main window.
#include "braineditor/forms/frmMain.h"

#include <memory>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "braineditor/forms/EditClipboard.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/forms/frmLoad.h"
#include "braineditor/forms/frmMenu.h"
#include "braineditor/forms/frmScript.h"
#include "braineditor/forms/frmTest.h"
#include "braineditor/forms/frmWizard.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/BrainWizard.h"
#include "braineditor/logic/EditorDispatch.h"
#include "braineditor/logic/MainPlacement.h"
#include "braineditor/logic/SearchCounts.h"
#include "core/App.h"
#include "gui/NestedWait.h"
#include "gui/PasteGuard.h"
#include "gui/ProgramAbout.h"
#include "gui/SessionEnd.h"
#include "gui/Text.h"
#include "platform/win/Launcher.h"

namespace braineditor {

namespace {

// When and how large the file was last written; nothing for a file that is not there.
std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>> fileStamp(
    const std::filesystem::path& file) {
  std::error_code error;
  const auto when = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  return std::make_pair(when, size);
}

// An entry's data file as entries are compared by it: trimmed, in capitals.
std::string fileKey(const braintools::BrainMenuEntry& entry) {
  return vel::toUpper(vel::trim(entry.File));
}

// The author's help, shipped beside the program.
constexpr char kHelpFile[] = "BrainEditorHelp.html";

std::string helpNotShown(const std::string& target) {
  return "The help cannot be shown: this desktop has no program that shows web pages. The help is the file " +
         vel::utf8ToCp1252(target) + "; open it in a web browser or a text editor.";
}

// What the Edit commands can do on a control, with or without text on the clipboard.
EditAbilities editAbilities(QWidget* target, bool clipboardText) {
  EditAbilities can;
  // A plain or rich text box: its document keeps the undo history.
  auto fromTextBox = [&](const auto* box) {
    const bool writable = !box->isReadOnly();
    can.undo = writable && box->document()->isUndoAvailable();
    can.redo = writable && box->document()->isRedoAvailable();
    can.copy = box->textCursor().hasSelection();
    can.cut = writable && can.copy;
    can.paste = writable && clipboardText;
  };
  if (auto* text = qobject_cast<QPlainTextEdit*>(target)) {
    fromTextBox(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
    fromTextBox(rich);
  } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
    const bool writable = !line->isReadOnly();
    can.undo = writable && line->isUndoAvailable();
    can.redo = writable && line->isRedoAvailable();
    can.copy = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    can.cut = writable && can.copy;
    can.paste = writable && clipboardText;
  } else if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
    can.cut = canEditOnView(*view, EditCommand::Cut);
    can.copy = canEditOnView(*view, EditCommand::Copy);
    can.paste = clipboardText && canEditOnView(*view, EditCommand::Paste);
  }
  return can;
}

// The longest caption a window title, a menu item or a message shows of an entry (a brain from
// elsewhere may carry one of any length); a longer one ends in "...".
constexpr size_t kLongestCaption = 100;

// `caption` (Windows-1252) as far as it is shown; in a menu text (`menu`, with each "&" doubled)
// the cut never leaves half of a doubled "&".
std::string shownCaption(const std::string& caption, bool menu = false) {
  if (caption.size() <= kLongestCaption) return caption;
  std::string cut = caption.substr(0, kLongestCaption - 1);
  if (menu) {
    const size_t ampersands = cut.size() - cut.find_last_not_of('&') - 1;
    if (ampersands % 2 == 1) cut.pop_back();
  }
  return cut + "\x85";  // the ellipsis
}

int toPixels(int twips) {
  return twips / kTwipsPerPixel;
}
int toTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace

frmMain::frmMain(BrainEditorContext context, QWidget* parent)
    : QMainWindow(parent), m_context(std::move(context)), m_project(m_context.ui, *this) {
  setObjectName(window::kFrmMain);
  setWindowTitle("Vel Brain Editor");
  setWindowIcon(QIcon(":/braineditor/icon.png"));
  createControls();
  createMenus();
  createToolbar();
  connectSignals();
  Form_Load();
}

frmMain::~frmMain() {
  // The child windows go while the menus they update on closing still exist; the Edit commands
  // no longer follow them.
  m_ending = true;
  disconnect(qApp, nullptr, this, nullptr);
  delete m_mdiArea;
}

void frmMain::createControls() {
  m_mdiArea = new QMdiArea(this);
  m_mdiArea->setObjectName("mdiArea");
  m_mdiArea->setBackground(QColor(0x8a, 0x98, 0xb0));
  m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  setCentralWidget(m_mdiArea);
  m_status = new QLabel("Ready", this);
  m_status->setObjectName(kStatusPanelName);
  m_date = new QLabel(this);
  m_time = new QLabel(this);
  statusBar()->setObjectName("sbStatusBar");
  statusBar()->addWidget(m_status, 1);
  statusBar()->addPermanentWidget(m_date);
  statusBar()->addPermanentWidget(m_time);
  updateClock();
}

QAction* frmMain::addAction(QMenu* menu, const QString& name, const QString& caption,
                            std::function<void()> handler) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  connect(action, &QAction::triggered, this, [handler = std::move(handler)] { vel::skipFailure(handler); });
  m_actions[name] = action;
  return action;
}

QAction* frmMain::action(const QString& name) const {
  auto found = m_actions.find(name);
  return found == m_actions.end() ? nullptr : found->second;
}

void frmMain::createMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  addAction(file, "mnuFileNew", "&New", [this] { NewProject(); });
  addAction(file, "mnuFileClose", "&Close", [this] {
    if (CloseProject()) showWelcome();
  });
  addAction(file, "mnuFileOpen", "&Open...", [this] { LoadProject(""); });
  file->addSeparator();
  addAction(file, "mnuFileSave", "&Save", [this] { SaveProject(false); });
  addAction(file, "mnuFileSaveAs", "Save &As...", [this] { SaveProject(true); });
  file->addSeparator();
  addAction(file, "mnuFileExit", "E&xit", [this] { close(); });

  m_edit = menuBar()->addMenu("&Edit");
  m_edit->setObjectName("mnuEdit");
  addAction(m_edit, "mnuUndo", "&Undo", [this] { undoRedo(false); });
  addAction(m_edit, "mnuRedo", "&Redo", [this] { undoRedo(true); });
  m_edit->addSeparator();
  addAction(m_edit, "mnuCut", "Cut", [this] { editCommand(EditCommand::Cut); });
  addAction(m_edit, "mnuCopy", "Copy", [this] { editCommand(EditCommand::Copy); });
  addAction(m_edit, "mnuPaste", "Paste", [this] { editCommand(EditCommand::Paste); });
  m_edit->addSeparator();
  addAction(m_edit, "mnuToolsOptions", "&Options...", [this] {
    mnuEditScriptClick();
    scriptCommand(kCmdOptions);
  });

  m_search = menuBar()->addMenu("&Search");
  m_search->setObjectName("search");
  addAction(m_search, "find", "&Find...", [this] { scriptCommand(kCmdFind); });
  addAction(m_search, "findnext", "Find &Next", [this] { scriptCommand(kCmdFindNext); });
  addAction(m_search, "findprev", "Find &Previous", [this] { scriptCommand(kCmdFindPrevious); });
  addAction(m_search, "mnureplace", "&Replace...", [this] { scriptCommand(kCmdReplace); });
  m_search->addSeparator();
  addAction(m_search, "goto", "&Goto Line...", [this] { scriptCommand(kCmdGotoLine, -1); });
  m_search->addSeparator();
  addAction(m_search, "word", "&Word Count", [this] { showCount(0); });
  addAction(m_search, "charcount", "&Character Count", [this] { showCount(1); });
  addAction(m_search, "linecount", "&Line Count", [this] { showCount(2); });
  m_search->addSeparator();
  addAction(m_search, "countall", "Count &All", [this] { showCount(3); });
  m_search->menuAction()->setVisible(false);

  // The usual keys; they work also while their menu is hidden (Search, before the script editor
  // opens). A text box takes its own editing keys first; in a grid or list the Edit menu's
  // commands carry them out.
  const std::pair<const char*, QList<QKeySequence>> keys[] = {
      {"mnuFileNew", {QKeySequence::New}},
      {"mnuFileOpen", {QKeySequence::Open}},
      {"mnuFileSave", {QKeySequence::Save}},
      {"mnuUndo", {QKeySequence("Ctrl+Z")}},
      {"mnuRedo", {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
      {"mnuCut", QKeySequence::keyBindings(QKeySequence::Cut)},
      {"mnuCopy", QKeySequence::keyBindings(QKeySequence::Copy)},
      {"mnuPaste", QKeySequence::keyBindings(QKeySequence::Paste)},
      {"find", {QKeySequence("Ctrl+F")}},
      {"findnext", {QKeySequence("F3")}},
      {"mnureplace", {QKeySequence("Ctrl+H")}},
      {"goto", {QKeySequence("Ctrl+G")}},
  };
  for (const auto& [name, key] : keys) {
    action(name)->setShortcuts(key);
    QWidget::addAction(action(name));
  }

  QMenu* windows = menuBar()->addMenu("&Window");
  windows->setObjectName("mnuWindow");
  addAction(windows, "mnuWindowCascade", "&Cascade", [this] {
    // From the top left corner down and to the right, one title bar apart; each window keeps its
    // size as far as the area has room for it.
    const QSize area = m_mdiArea->viewport()->size();
    int place = 0;
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
      if (!child->isVisible() || child->isMinimized()) continue;
      child->showNormal();
      const int step = std::max(child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child), 20);
      int at = place++ * step;
      if (at + 100 > area.width() || at + 100 > area.height()) {
        place = 1;
        at = 0;
      }
      child->resize(child->size()
                        .boundedTo(QSize(area.width() - at, area.height() - at))
                        .expandedTo(child->minimumSizeHint()));
      child->move(at, at);
      child->raise();
    }
  });
  addAction(windows, "mnuWindowTileHorizontal", "Tile &Horizontal", [this] {
    // One above the other, each the full width.
    const QList<QMdiSubWindow*> list = m_mdiArea->subWindowList();
    if (list.isEmpty()) return;
    const QSize area = m_mdiArea->viewport()->size();
    const int height = area.height() / static_cast<int>(list.size());
    int top = 0;
    for (QMdiSubWindow* child : list) {
      child->showNormal();
      child->setGeometry(0, top, area.width(), height);
      top += height;
    }
  });
  addAction(windows, "mnuWindowTileVertical", "Tile &Vertical", [this] {
    // Side by side, each the full height.
    const QList<QMdiSubWindow*> list = m_mdiArea->subWindowList();
    if (list.isEmpty()) return;
    const QSize area = m_mdiArea->viewport()->size();
    const int width = area.width() / static_cast<int>(list.size());
    int left = 0;
    for (QMdiSubWindow* child : list) {
      child->showNormal();
      child->setGeometry(left, 0, width, area.height());
      left += width;
    }
  });
  addAction(windows, "mnuWindowArrangeIcons", "&Arrange Icons", [this] {
    // The minimised windows in a row along the bottom.
    int left = 0;
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
      if (!child->isMinimized()) continue;
      child->move(left, m_mdiArea->viewport()->height() - child->height());
      left += child->width();
    }
  });

  // Under the arrangements, the open windows: the one chosen comes to the front.
  connect(windows, &QMenu::aboutToShow, this, [this, windows] {
    for (QAction* old : windows->actions())
      if (old->property("openWindow").toBool()) delete old;
    const QList<QMdiSubWindow*> open = m_mdiArea->subWindowList();
    int number = 0;
    for (QMdiSubWindow* child : open) {
      if (!child->isVisible() && !child->isMinimized()) continue;
      QAction* item = windows->addAction(QString("&%1 %2").arg(++number).arg(fullTitle(*child)));
      if (number == 1) windows->insertSeparator(item)->setProperty("openWindow", true);
      item->setProperty("openWindow", true);
      item->setCheckable(true);
      item->setChecked(child == m_mdiArea->currentSubWindow());
      QPointer<QMdiSubWindow> target = child;
      connect(item, &QAction::triggered, this, [this, target] {
        if (!target) return;
        if (target->isMinimized()) target->showNormal();
        m_mdiArea->setActiveSubWindow(target);
      });
    }
  });

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  addAction(help, "mnuReadme", "&Brain Author's Readme...", [this] { ToolsCommand(m_project.LastMenuId()); });
  addAction(help, "mnuHelpContents", "&Help...", [this] { showHelp(); });
  help->addSeparator();
  addAction(help, "mnuHelpAbout", "&About...", [this] { showAbout(this); });
}

void frmMain::createToolbar() {
  QToolBar* bar = addToolBar("Toolbar");
  bar->setObjectName("tbToolBar");
  bar->setMovable(false);
  bar->setIconSize(QSize(24, 24));
  const QPixmap strip(":/braineditor/toolbar.png");
  const struct {
    const char* key;
    const char* tip;
    std::function<void()> handler;
    bool gapAfter;
  } buttons[] = {
      {"New", "New", [this] { NewProject(); }, false},
      {"Open", "Open", [this] { LoadProject(""); }, false},
      {"Save", "Save", [this] { SaveProject(false); }, true},
      {"Cut", "Cut", [this] { editCommand(EditCommand::Cut); }, false},
      {"Copy", "Copy", [this] { editCommand(EditCommand::Copy); }, false},
      {"Paste", "Paste", [this] { editCommand(EditCommand::Paste); }, true},
      {"Undo", "Undo", [this] { undoRedo(false); }, false},
      {"Redo", "Redo", [this] { undoRedo(true); }, true},
      {"Find", "Find",
       [this] {
         if (m_search->menuAction()->isVisible()) scriptCommand(kCmdFind);
       },
       false},
      {"Run", "Run", [this] { mnuRunClick(); }, false},
      {"Script", "Edit Script", [this] { mnuEditScriptClick(); }, true},
      {"Help", "Help", [this] { action("mnuHelpContents")->trigger(); }, false},
  };
  int index = 0;
  for (const auto& button : buttons) {
    QAction* act = bar->addAction(QIcon(strip.copy(24 * index++, 0, 24, 24)), button.key);
    act->setObjectName(button.key);
    act->setToolTip(button.tip);
    connect(act, &QAction::triggered, this, [handler = button.handler] { vel::skipFailure(handler); });
    m_actions[button.key] = act;
    if (button.gapAfter) bar->addSeparator();
  }
}

void frmMain::connectSignals() {
  connect(m_edit, &QMenu::aboutToShow, this, [this] { CheckUndo(); });
  // The Edit commands follow the active window and the control that has the keyboard in it.
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { watchEditTarget(); });
  connect(qApp, &QApplication::focusChanged, this, [this] { watchEditTarget(); });
  // The clipboard is asked only when it changed: asking it from inside a control's own paste
  // (whose changes update the commands) could pull the pasted data from under it.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    m_clipboardText = !QApplication::clipboard()->text().isEmpty();
    CheckUndo();
  });
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, [this] { updateClock(); });
  clock->start(1000);
}

void frmMain::Form_Load() {
  m_clipboardText = !QApplication::clipboard()->text().isEmpty();
  MainPlacement place;
  vel::skipFailure([&] { place = readMainPlacement(m_context.registry); });
  if (place == MainPlacement{}) {
    // Nothing stored yet: a size that holds the script editor and a data-file editor side by side,
    // centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 800);
    const QSize size(std::min(1100, screen.width() * 9 / 10), std::min(760, screen.height() * 9 / 10));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
  } else {
    setGeometry(toPixels(place.MainLeft), toPixels(place.MainTop), toPixels(place.MainWidth),
                toPixels(place.MainHeight));
  }
  CheckUndo();
}

void frmMain::updateClock() {
  m_date->setText(QDate::currentDate().toString("M/d/yyyy"));
  m_time->setText(QTime::currentTime().toString("h:mm AP"));
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (!CloseProject()) return event->ignore();
  if (!isMinimized()) {
    const QRect frame = geometry();
    vel::skipFailure([&] {
      writeMainPlacement(m_context.registry, {toTwips(frame.left()), toTwips(frame.top()),
                                              toTwips(frame.width()), toTwips(frame.height())});
    });
  }
  event->accept();
  // Every other window of the program goes with the main window.
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != this && other->isVisible()) other->close();
}

void frmMain::endSession() {
  if (m_endRequested || m_sessionEnded) return;
  m_endRequested = true;
  // With nothing the close would ask about, a dialog still open (the welcome menu, say) closes as
  // cancelled. With unsaved work nothing is answered for the author: the question comes once the
  // dialog or box that is open has been dealt with.
  if (!m_project.changed()) gui::closeModalWindows();
  QTimer::singleShot(0, this, [this] {
    gui::afterNestedWaits(this, [this] {
      if (close()) {
        m_sessionEnded = true;
        QCoreApplication::exit(0);
      }
      m_endRequested = false;
    });
  });
}

void frmMain::commitData(QSessionManager& manager) {
  if (m_endRequested || !m_project.changed()) return;
  // Without leave to ask, or with a box or dialog of the author's still open, unsaved work keeps
  // the session.
  if (!manager.allowsInteraction() || gui::insideNestedWait()) return manager.cancel();
  m_endRequested = true;
  const bool closed = close();
  m_endRequested = false;
  manager.release();
  if (!closed) return manager.cancel();
  m_sessionEnded = true;
  QCoreApplication::exit(0);
}

frmScript* frmMain::script() const {
  return m_scriptWindow ? static_cast<frmScript*>(m_scriptWindow->widget()) : nullptr;
}

frmTest* frmMain::tester() const {
  return m_testWindow ? static_cast<frmTest*>(m_testWindow->widget()) : nullptr;
}

void frmMain::NewProject() {
  m_project.NewProject();
}

bool frmMain::LoadProject(const std::string& LoadFileName) {
  return m_project.LoadProject(LoadFileName);
}

void frmMain::mnuRunClick() {
  if (!m_testWindow) {
    if (!m_scriptHost && m_context.makeScriptHost) m_scriptHost = m_context.makeScriptHost();
    auto* test = new frmTest(m_context.ui, *this, m_scriptHost);
    m_testWindow = m_mdiArea->addSubWindow(test);
    m_testWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_testWindow->setWindowIcon(windowIcon());
    // Its full size where the frame has room for it; never below its least size.
    const QSize area = m_mdiArea->viewport()->size();
    const QSize wanted = m_testWindow->sizeHint();
    m_testWindow->resize(std::max(wanted.width(), 640), std::clamp(area.height(), 500, wanted.height()));
    m_testWindow->move(std::max(0, area.width() - m_testWindow->width()), 0);
  }
  m_testWindow->show();
  m_mdiArea->setActiveSubWindow(m_testWindow);
  tester()->focusInput();
}

void frmMain::mnuEditScriptClick() {
  if (!m_scriptWindow) {
    auto* editor = new frmScript(m_context.ui, [this] { return m_project.ScriptPath(); });
    m_scriptWindow = m_mdiArea->addSubWindow(editor);
    m_scriptWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_scriptWindow->setWindowIcon(windowIcon());
    m_search->menuAction()->setVisible(true);
    connect(editor->CodeMax1->document(), &QTextDocument::modificationChanged, editor,
            [editor](bool changed) { showChanged(*editor, changed); });
    // An editor closed earlier goes only after the one that replaced it has opened: the Search
    // menu stays while a script editor is open.
    QMdiSubWindow* frame = m_scriptWindow;
    connect(m_scriptWindow, &QObject::destroyed, this, [this, frame] {
      if (m_scriptWindow && m_scriptWindow.data() != frame) return;
      m_search->menuAction()->setVisible(false);
      CheckUndo();
    });
    // The project's script saved: the Tools menu follows its menu block.
    editor->saved = [this](const std::filesystem::path& path) {
      if (path != m_project.ScriptPath()) return;
      // The open data-file editors by the file of their entry, before the entries change.
      std::map<int, std::string> openFiles;
      for (const auto& [entry, child] : m_editorWindows)
        if (const braintools::BrainMenuEntry* item = m_project.header().entry(entry))
          openFiles[entry] = fileKey(*item);
      if (!m_project.refreshMenu()) return;
      renumberOpenEditors(openFiles);
      buildToolsMenu(m_project.tools());
    };
    editor->LoadScript();
    const QSize area = m_mdiArea->viewport()->size();
    m_scriptWindow->resize(std::max(area.width() * 3 / 4, 360), std::max(area.height() * 3 / 4, 240));
  }
  m_scriptWindow->show();
  m_mdiArea->setActiveSubWindow(m_scriptWindow);
  script()->CodeMax1->setFocus();
  CheckUndo();
}

QWidget* frmMain::editTarget() const {
  if (m_ending) return nullptr;
  QMdiSubWindow* active = m_mdiArea->currentSubWindow();
  if (!active || !active->widget() || !active->isVisible()) return nullptr;
  QWidget* focus = QApplication::focusWidget();
  if (focus && active->widget()->isAncestorOf(focus)) return focus;
  // The keyboard is elsewhere (in a menu, or another program): the control that had it last.
  QWidget* last = active->widget()->focusWidget();
  return last && last->isVisible() ? last : nullptr;
}

void frmMain::CheckUndo() {
  const EditAbilities can = editAbilities(editTarget(), m_clipboardText);
  for (const char* name : {"mnuUndo", "Undo"}) action(name)->setEnabled(can.undo);
  for (const char* name : {"mnuRedo", "Redo"}) action(name)->setEnabled(can.redo);
  for (const char* name : {"mnuCut", "Cut"}) action(name)->setEnabled(can.cut);
  for (const char* name : {"mnuCopy", "Copy"}) action(name)->setEnabled(can.copy);
  for (const char* name : {"mnuPaste", "Paste"}) action(name)->setEnabled(can.paste);
}

void frmMain::watchEditTarget() {
  for (const QMetaObject::Connection& connection : m_targetWatch) disconnect(connection);
  m_targetWatch.clear();
  QWidget* target = editTarget();
  auto update = [this] { CheckUndo(); };
  if (auto* text = qobject_cast<QPlainTextEdit*>(target)) {
    m_targetWatch = {connect(text, &QPlainTextEdit::undoAvailable, this, update),
                     connect(text, &QPlainTextEdit::redoAvailable, this, update),
                     connect(text, &QPlainTextEdit::copyAvailable, this, update)};
  } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
    m_targetWatch = {connect(rich, &QTextEdit::undoAvailable, this, update),
                     connect(rich, &QTextEdit::redoAvailable, this, update),
                     connect(rich, &QTextEdit::copyAvailable, this, update)};
  } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
    m_targetWatch = {connect(line, &QLineEdit::textChanged, this, update),
                     connect(line, &QLineEdit::selectionChanged, this, update)};
  } else if (auto* view = qobject_cast<QAbstractItemView*>(target); view && view->selectionModel()) {
    m_targetWatch = {connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, update),
                     connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, update),
                     connect(view->model(), &QAbstractItemModel::dataChanged, this, update)};
  }
  CheckUndo();
}

void frmMain::undoRedo(bool redo) {
  QWidget* target = editTarget();
  const EditAbilities can = editAbilities(target, m_clipboardText);
  if (!(redo ? can.redo : can.undo)) return CheckUndo();
  if (frmScript* editor = script(); editor && target == editor->CodeMax1) {
    scriptCommand(redo ? kCmdRedo : kCmdUndo);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(target)) {
    redo ? text->redo() : text->undo();
  } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
    redo ? rich->redo() : rich->undo();
  } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
    redo ? line->redo() : line->undo();
  }
  CheckUndo();
}

void frmMain::scriptCommand(int command, int argument) {
  if (frmScript* editor = script()) vel::skipFailure([&] { editor->ExecuteCmd(command, argument); });
}

void frmMain::editCommand(EditCommand command) {
  QWidget* target = editTarget();
  const EditAbilities can = editAbilities(target, m_clipboardText);
  if (!(command == EditCommand::Cut ? can.cut : command == EditCommand::Copy ? can.copy : can.paste))
    return CheckUndo();
  // The clipboard is asked again: its owner may have gone since it was last asked.
  if (command == EditCommand::Paste && !gui::somethingToPaste()) return CheckUndo();
  // Grids and lists have no clipboard functions of their own: their cells and rows are handled here.
  if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
    const std::string done = editOnView(*view, command);
    if (!done.empty()) setStatus(done);
  } else {
    QMetaObject::invokeMethod(target, command == EditCommand::Cut    ? "cut"
                                      : command == EditCommand::Copy ? "copy"
                                                                     : "paste");
  }
  CheckUndo();
}

void frmMain::showCount(int which) {
  frmScript* editor = script();
  if (!editor) return;
  const std::string text = editor->text();
  CountMessage message;
  switch (which) {
    case 0:
      message = wordCountMessage(text);
      break;
    case 1:
      message = characterCountMessage(text);
      break;
    case 2:
      message = lineCountMessage(editor->lineCount());
      break;
    default:
      message = countAllMessage(text, editor->lineCount());
      break;
  }
  m_context.ui.messageBox(message.text, message.title, vel::MsgButtons::Ok, vel::MsgIcon::Information);
}

void frmMain::showWelcome() {
  // The session is ending: a dialog it closed (the Open dialog) brings no welcome menu back.
  if (m_endRequested || m_sessionEnded) return;
  frmMenu menu(*this);
  menu.exec();
  switch (menu.choice) {
    case frmMenu::Choice::NewProject:
      NewProject();
      break;
    case frmMenu::Choice::LoadProject:
      LoadProject("");
      break;
    case frmMenu::Choice::Exit:
      // The main window closes with every other window, and the program ends with it.
      if (close()) QTimer::singleShot(0, qApp, &QApplication::quit);
      break;
    case frmMenu::Choice::None:
      break;
  }
}

gui::ProgramAboutInfo brainEditorAboutInfo() {
  gui::ProgramAboutInfo info;
  info.caption = "About VelBrainEditor";
  info.title = kProgramTitle;
  info.major = 5;
  info.minor = 0;
  info.revision = 56;
  info.description = "For developement of Artificial Intelligence chatter bots.";
  info.icon = QPixmap(":/braineditor/icon.png");
  return info;
}

void frmMain::showAbout(QWidget* owner) {
  gui::frmAbout about(m_context.ui, m_context.launcher, m_context.registry, brainEditorAboutInfo(), owner);
  about.exec();
}

// --- the Tools menu

void frmMain::buildToolsMenu(const ToolsMenu& tools) {
  delete m_tools;
  m_tools = new QMenu("Tools", this);
  m_tools->setObjectName("mnuTools");
  std::function<void(QMenu*, const std::vector<ToolsMenuItem>&)> fill =
      [&](QMenu* menu, const std::vector<ToolsMenuItem>& items) {
        for (const ToolsMenuItem& item : items) {
          switch (item.kind) {
            case ToolsMenuItem::Kind::Separator:
              menu->addSeparator()->setData(item.command);
              break;
            case ToolsMenuItem::Kind::Submenu: {
              QMenu* sub = menu->addMenu(gui::toQString(shownCaption(item.text, true)));
              sub->menuAction()->setData(item.command);
              fill(sub, item.children);
              break;
            }
            case ToolsMenuItem::Kind::Item: {
              QAction* act = menu->addAction(gui::toQString(shownCaption(item.text, true)));
              act->setData(item.command);
              const int command = item.command;
              connect(act, &QAction::triggered, this, [this, command] { ToolsCommand(command); });
              break;
            }
          }
        }
      };
  fill(m_tools, tools.items);
  // After File and Edit.
  menuBar()->insertMenu(m_search->menuAction(), m_tools);
}

void frmMain::ToolsCommand(int command) {
  if (command == kCmdRunTest) return mnuRunClick();
  if (command == kCmdEditScript) return mnuEditScriptClick();
  const int entry = entryOfCommand(command, m_project.LastMenuId());
  const braintools::BrainMenuEntry* item = m_project.header().entry(entry);
  if (!item) return;
  // The editor open for this entry closes first (asking about its own changes).
  closeDataEditor(entry);
  if (m_editorWindows.count(entry)) return;  // it stayed open
  const std::optional<EditorChoice> choice = editorFor(item->Type);
  if (!choice) {
    m_context.ui.messageBox(kNoEditorMessage, kNoEditorTitle, vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    return;
  }
  if (!item->refusal.empty()) {
    m_context.ui.messageBox(item->refusal, kNoEditorTitle, vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    return;
  }
  if (!m_context.editors.count(choice->window)) {
    m_context.ui.messageBox("The editor for " + vel::trim(item->Type) + " files is not part of this version.",
                            kNoEditorTitle, vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    return;
  }
  openDataEditor(choice->window, vel::trim(item->File), static_cast<int16_t>(entry), choice->FileType,
                 vel::trim(item->Caption), vel::trim(item->Description));
}

void frmMain::openDataEditor(const std::string& name, const std::string& file, int16_t entry,
                             std::optional<int16_t> FileType, const std::string& entryCaption,
                             const std::string& description) {
  const std::string caption = shownCaption(entryCaption);
  auto factory = m_context.editors.find(name);
  if (factory == m_context.editors.end()) return;
  std::unique_ptr<BrainFileEditor> editor = factory->second(m_project.DataPath());
  // A file an editor opens in turn (a topic's questions and answers) is listed one place above
  // the highest entry in use.
  editor->openEditor = [this](const std::string& other, const std::string& otherFile,
                              const std::string& otherCaption, const std::string& otherDescription) {
    int highest = m_project.LastMenuId();
    if (!m_editorWindows.empty()) highest = std::max(highest, m_editorWindows.rbegin()->first);
    // The window it was opened from comes forward again when it closes.
    QPointer<QMdiSubWindow> opener = m_mdiArea->currentSubWindow();
    const int16_t listed = static_cast<int16_t>(highest + 1);
    openDataEditor(other, otherFile, listed, std::nullopt, otherCaption, otherDescription);
    auto opened = m_editorWindows.find(listed);
    if (!opener || opened == m_editorWindows.end() || !opened->second) return;
    connect(opened->second, &QObject::destroyed, opener, [this, opener] {
      // After the area has made its own choice.
      QTimer::singleShot(0, opener, [this, opener] {
        if (opener && opener->isVisible()) m_mdiArea->setActiveSubWindow(opener);
      });
    });
  };
  QPointer<QWidget> window = editor->window();
  std::string failure;
  try {
    editor->LoadBrainFile(file, entry, FileType);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  BrainFileEditor* raw = editor.release();
  if (!failure.empty()) {
    // A file the editor cannot read whole is not opened, so nothing is ever written over it.
    if (window) window->deleteLater();
    m_context.ui.messageBox("\"" + caption + "\" cannot be opened: " + failure, kNoEditorTitle,
                            vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    setStatus("Not opened: " + caption);
    return;
  }
  if (!window || raw->closedItself()) return;  // it closed itself while loading
  if (QLabel* label = raw->lblDescription()) label->setText(gui::toQString(description));
  window->setWindowTitle(gui::toQString(caption));
  const QSize designed = window->size();
  QMdiSubWindow* child = m_mdiArea->addSubWindow(window);
  child->setAttribute(Qt::WA_DeleteOnClose);
  m_editorWindows[entry] = child;
  m_project.OpenEditors().add(entry);
  // A window closed earlier for this entry may go only after its successor has opened: the entry
  // stays listed while an editor is open for it.
  // An editor that wrote its file as it closed (OK, or Yes to its question) says so in the status bar.
  const std::filesystem::path dataFile = vel::resolveCaseBlind(m_project.DataPath(), file);
  connect(child, &QObject::destroyed, this, [this, caption, dataFile, before = fileStamp(dataFile)] {
    // An editor's own report (a compile) stays.
    if (fileStamp(dataFile) != before && !m_status->property(kEditorReport).toBool())
      setStatus("Saved " + caption);
  });
  // The entry the window stands for; the script's menu block may renumber it while it is open.
  auto number = std::make_shared<int>(entry);
  m_entryNumbers[child] = number;
  connect(child, &QObject::destroyed, this, [this, number, child] {
    m_entryNumbers.erase(child);
    auto open = m_editorWindows.find(*number);
    if (open != m_editorWindows.end() && open->second && open->second.data() != child) return;
    m_project.OpenEditors().remove(*number);
  });
  // The area's windows are maximized: the new one opens maximized too, as the area shows them.
  if (anyChildMaximized()) {
    child->showMaximized();
    setStatus("Opened " + caption);
    return;
  }
  child->show();
  // The editor at the size it was made for (its frame added), as far as the main window has room.
  const QSize frame = child->size() - window->size();
  const QSize area = m_mdiArea->viewport()->size();
  child->resize((designed + frame).boundedTo(area).expandedTo(child->minimumSizeHint()));
  child->move(std::max(0, std::min(child->x(), area.width() - child->width())),
              std::max(0, std::min(child->y(), area.height() - child->height())));
  setStatus("Opened " + caption);
}

std::filesystem::path frmMain::helpFile() const {
  return m_context.helpFile.empty()
             ? std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / kHelpFile
             : m_context.helpFile;
}

void frmMain::showHelp() {
  const std::filesystem::path help = helpFile();
  std::error_code error;
  if (!std::filesystem::is_regular_file(help, error)) {
    m_context.ui.messageBox("The brain editor's help is missing: it belongs beside the program, at " +
                                vel::utf8ToCp1252(help.string()) + ".",
                            kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    return;
  }
  openHelp(help);
}

void frmMain::SearchHelpIndex() {
  const std::filesystem::path help = helpFile();
  std::error_code error;
  if (!std::filesystem::is_regular_file(help, error)) {
    m_context.ui.messageBox("Unable to display Help Contents. There is no Help associated with this project.",
                            gui::fromQString(windowTitle()), vel::MsgButtons::Ok, vel::MsgIcon::Information);
    return;
  }
  // The help is one page: its contents at the top stand for the keyword search.
  openHelp(help);
}

void frmMain::openHelp(const std::filesystem::path& help) {
  vel::Ui* ui = &m_context.ui;
  // The desktop's program opens it; when there is none, or it fails, the author is told where it is.
  auto told = std::make_shared<bool>(false);
  win::OpenFailureWatch watch([ui, told](const std::string& target) {
    *told = true;
    vel::skipFailure([&] {
      ui->messageBox(helpNotShown(target), kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Information);
    });
  });
  if (!m_context.launcher.openWithDefault(help.string()) && !*told)
    m_context.ui.messageBox(helpNotShown(help.string()), kProgramTitle, vel::MsgButtons::Ok,
                            vel::MsgIcon::Information);
}

void frmMain::renumberOpenEditors(const std::map<int, std::string>& openFiles) {
  const braintools::BrainScriptHeader& header = m_project.header();
  std::map<int, QPointer<QMdiSubWindow>> windows;
  std::map<int, int> moved;  // old entry number to new
  // An editor whose file is still in the block takes that entry's number.
  for (const auto& [entry, child] : m_editorWindows) {
    const auto file = openFiles.find(entry);
    if (file == openFiles.end()) continue;
    for (int candidate = 1; candidate <= static_cast<int>(header.MenuEntries.size()); ++candidate) {
      const braintools::BrainMenuEntry* item = header.entry(candidate);
      if (item && !windows.count(candidate) && fileKey(*item) == file->second) {
        windows[candidate] = child;
        moved[entry] = candidate;
        break;
      }
    }
  }
  // The others (a file no longer in the block, a file another editor opened) go above every entry.
  int highest = m_project.LastMenuId();
  for (const auto& [entry, child] : m_editorWindows) {
    if (moved.count(entry)) continue;
    const int now = entry > highest && !windows.count(entry) ? entry : highest + 1;
    highest = std::max(highest, now);
    windows[now] = child;
    moved[entry] = now;
  }
  braintools::OpenEditors open;
  for (int entry : m_project.OpenEditors().entries()) open.add(moved.count(entry) ? moved[entry] : entry);
  m_project.OpenEditors() = open;
  for (auto& [child, number] : m_entryNumbers)
    if (moved.count(*number)) *number = moved[*number];
  m_editorWindows = std::move(windows);
}

bool frmMain::anyChildMaximized() const {
  for (QMdiSubWindow* child : m_mdiArea->subWindowList())
    if (child->isVisible() && child->isMaximized()) return true;
  return false;
}

// --- ProjectWindows

bool frmMain::scriptEditorOpen() {
  return m_scriptWindow != nullptr;
}

bool frmMain::scriptModified() {
  return script() && script()->modified();
}

bool frmMain::saveScript(const std::filesystem::path& path) {
  return script() && script()->saveFile(path);
}

bool frmMain::closeScriptEditor() {
  if (!m_scriptWindow) return true;
  if (!m_scriptWindow->close()) return false;
  m_scriptWindow = nullptr;
  m_search->menuAction()->setVisible(false);
  CheckUndo();
  return true;
}

void frmMain::closeTester() {
  if (m_testWindow && m_testWindow->close()) m_testWindow = nullptr;
}

bool frmMain::closeDataEditor(int entry) {
  auto found = m_editorWindows.find(entry);
  if (found == m_editorWindows.end()) return true;
  if (found->second && !found->second->close()) return false;
  m_editorWindows.erase(found);
  return true;
}

bool frmMain::saveDataEditor(int entry) {
  auto found = m_editorWindows.find(entry);
  if (found == m_editorWindows.end() || !found->second) return true;
  auto* editor = dynamic_cast<BrainFileEditor*>(found->second->widget());
  // A failed save is reported naming the file; the window stays open with its changes.
  return !editor || saveOrReport(m_context.ui, [&] { editor->SaveCurFile(); });
}

void frmMain::setStatus(const std::string& text) {
  m_status->setText(gui::toQString(text));
  m_status->setProperty(kEditorReport, false);
}

bool frmMain::SaveProject(bool SaveAs) {
  // With no script and no data file open there is nothing to write (Save As still asks for the
  // script's new name), and the status bar says so rather than claiming a save.
  const bool nothingOpen = m_project.nothingOpen();
  // The script is written only from its editor: with the editor closed only the data files are.
  const bool scriptOpen = scriptEditorOpen();
  const bool saved = (SaveAs || !nothingOpen) && m_project.SaveProject(SaveAs);
  if (nothingOpen) {
    setStatus("Nothing saved: no script or data file is open");
    return false;
  }
  if (!saved)
    setStatus("Not saved: the project or one of its data files");
  else if (scriptOpen)
    setStatus("Saved " + m_project.ScriptPath().filename().string() + " and its open data files");
  else
    setStatus("Saved the open data files");
  return saved;
}

std::optional<std::filesystem::path> frmMain::askScriptPath(const std::filesystem::path& current) {
  QFileDialog dialog(this, "Save As", QString::fromStdString(current.parent_path().string()),
                     "Brivo Vel Plugin (*.bvp)");
  dialog.setObjectName("dlgCommonDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix("bvp");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::string frmMain::chooseProject() {
  // It starts where the wizard puts new brains, so a brain just made is listed.
  frmLoad load(m_context.ui, QString::fromStdString(brainFolder().string()), this);
  load.exec();
  return load.ChosenProject;
}

std::string frmMain::runWizard() {
  if (!templateFolder({m_context.programFolder})) {
    // Said as the wizard would open, not after the author has filled it in.
    const auto looked =
        m_context.templateFolders.empty() ? std::vector{m_context.programFolder} : m_context.templateFolders;
    m_context.ui.messageBox(missingTemplateMessage(looked), kProgramTitle, vel::MsgButtons::Ok,
                            vel::MsgIcon::Exclamation);
    setStatus("No template brain: no new brain made");
    showWelcome();
    return {};
  }
  frmWizard wizard(m_context.ui, m_context.programFolder, brainFolder(), this);
  wizard.exec();
  if (wizard.NewProjectFile.empty()) {
    if (wizard.cancelled) showWelcome();
    return {};
  }
  return wizard.NewProjectFile;
}

std::filesystem::path frmMain::brainFolder() const {
  return m_context.brainFolder.empty() ? m_context.programFolder : m_context.brainFolder;
}

std::string frmMain::newProjectMessage(const std::filesystem::path& script) {
  return braineditor::newProjectMessage(script, velProgramFolder(m_context.registry));
}

void frmMain::projectOpened(const ToolsMenu& tools) {
  show();
  buildToolsMenu(tools);
  m_editorWindows.clear();
  mnuEditScriptClick();
  script()->LoadScript();
  CheckUndo();
  setStatus("Opened " + m_project.ScriptPath().filename().string());
}

}  // namespace braineditor
