// The options dialog.
#include "setup/forms/frmOptions1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <utility>

#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/PhoneBookFile.h"
#include "core/ReadWriteINI.h"
#include "core/SettingsFiles.h"
#include "gui/Text.h"
#include "platform/speech/TtsControl.h"
#include "platform/win/modRegistry.h"
#include "script/ScriptControl.h"
#include "setup/forms/ChoiceControls.h"
#include "setup/logic/ChoiceRules.h"
#include "ui_frmOptions1.h"

using gui::fromQString;
using gui::toQString;

namespace {

// The scale factor of each window-size choice, Option1 to Option8.
constexpr float kSizes[8] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 10.0f};

// Tab captions and tool tips, tab 1 to 7.
constexpr const char* kTabs[7][2] = {{"General", "Set General Options"},
                                     {"Brain", "Set Brain and Intelligence Options"},
                                     {"Character", "Choose a Character/Face for Vel"},
                                     {"Skin", "Select a Skin for Vel"},
                                     {"Speech", "Choose Vel's voice / Speech Recognition"},
                                     {"Internet", "Set Vel's Internet Options"},
                                     {"Startup", "Set Startup Options"}};

// Runs the options dialog: seven tabbed pages from a generated form, filled from m_app.options on
// its first activation and written back through core::OptionsWriter on OK or Apply. Several
// switches and the list choices act at once on m_app.options, the registry or the speech engine.
// Text boxes and plain check boxes are read only by controlValues when storing. A 32 ms timer
// shows only the current tab's page and enables controls that follow check boxes. Loading sends
// script_unload and unloading sends script_load. The voice list fills after the first paint
// because choosing a voice waits on the engine.
constexpr int kGridWidths[4] = {1970, 830, 1030, 910};

int checkValue(const QCheckBox* box) {
  return box->isChecked() ? 1 : 0;
}

// Ticks or clears a box from a setting; its handler runs when that changes the box.
void setChecked(QCheckBox* box, bool on) {
  box->setChecked(on);
}

// The row of the last entry whose file is the one in use; -1 when none is.
template <typename Entry>
int rowInUse(const std::vector<Entry>& entries, const std::string& file) {
  // Names compare trimmed and case-blind, and the last match wins: with entries " a.ini" and
  // "A.INI" and file "a.ini", the row of "A.INI" is returned.
  const std::string wanted = vel::toUpper(vel::trim(file));
  int row = -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (vel::toUpper(vel::trim(entries[i].File)) == wanted) row = static_cast<int>(i);
  return row;
}

// A long caption in a label beside its button: a click on the caption is a click on the button.
class CaptionClick : public QObject {
 public:
  // The filter is parented to the caption, so it is freed with the label; the buddy makes the
  // label's shortcut key focus the button.
  CaptionClick(QLabel* caption, QAbstractButton* button) : QObject(caption), m_button(button) {
    caption->installEventFilter(this);
    caption->setBuddy(button);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // A mouse release on the caption clicks the button only while the button is enabled; returning
    // false still passes the event on to the label.
    if (e->type() == QEvent::MouseButtonRelease && m_button->isEnabled()) m_button->click();
    return false;
  }

 private:
  QAbstractButton* m_button;
};

}  // namespace

// A null host is replaced by a default OptionsHost, so later m_host calls need no null check.
// setupUi must run before createControls, which copies the form's pointers.
frmOptions1::frmOptions1(core::App& app, std::shared_ptr<setup::OptionsHost> host, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_host(host ? std::move(host) : std::make_shared<setup::OptionsHost>()),
      m_ui(std::make_unique<Ui::frmOptions1>()) {
  m_ui->setupUi(this);
  setObjectName(vel::window::kFrmOptions1);
  createControls();
  createTabs();
  connectSignals();
  // Only the interval is set here; Form_Load runs one tick itself and then starts the timer.
  Timer1.setInterval(32);
  Form_Load();
}

// Closing the dialog unloads it (Form_Unload); destroying it is no more than freeing it, and
// taking down the hourglass of a voice choice that never began.
frmOptions1::~frmOptions1() {
  // Only a voice selection still waiting for List1_Click leaves its override cursor up. It is
  // popped once here, since QApplication keeps override cursors on a stack.
  if (m_voiceChoiceQueued) QApplication::restoreOverrideCursor();
}

void frmOptions1::createControls() {
  Ui::frmOptions1& u = *m_ui;
  tbsOptions = u.tbsOptions;
  // The order must match the tab order, because Timer1_Timer shows page i when tab i is current.
  PicOptions = {u.PicOptions_0, u.PicOptions_1, u.PicOptions_2, u.PicOptions_3,
                u.PicOptions_4, u.PicOptions_5, u.PicOptions_6};
  cmdOK = u.cmdOK, cmdCancel = u.cmdCancel, cmdApply = u.cmdApply;
  Text1 = u.Text1, Text2 = u.Text2, Text4 = u.Text4;
  Check5 = u.Check5, DispRun = u.DispRun, Check12 = u.Check12, Check8 = u.Check8;
  Option = {u.Option1, u.Option2, u.Option3, u.Option4, u.Option5, u.Option6, u.Option7, u.Option8};
  Command11 = u.Command11, Command2 = u.Command2, Command3 = u.Command3;
  Combo1 = u.Combo1, Slider2 = u.Slider2, Check7 = u.Check7, Command1 = u.Command1, Command4 = u.Command4;
  gridChar = u.gridChar, Picture1 = u.Picture1, Label19 = u.Label19, Label25 = u.Label25;
  SkinList = u.SkinList, imgSkinPrev = u.imgSkinPrev, skinDesc = u.skinDesc, skinAuth = u.skinAuth;
  Label9 = u.Label9;
  Check6 = u.Check6, List1 = u.List1, SR = u.SR;
  Command6 = u.Command6, Command9 = u.Command9, Command7 = u.Command7;
  Command10 = u.Command10, Command8 = u.Command8, Command14 = u.Command14;
  chkInternet = u.chkInternet, WebUser = u.WebUser, WebPass = u.WebPass;
  Command12 = u.Command12, Command13 = u.Command13, Check9 = u.Check9;
  Text5 = u.Text5, Text6 = u.Text6, Text7 = u.Text7, chkPlainLogin = u.chkPlainLogin;
  StartupYes = u.StartupYes, StartupNo = u.StartupNo;
  Check1 = u.Check1, Check2 = u.Check2, Check3 = u.Check3, Check4 = u.Check4, Text3 = u.Text3;
  Command5 = u.Command5;

  cmdOK->setDefault(true);
  // The dialog takes the size its controls need in the font it is shown in, the largest page's,
  // and keeps it: it is not resized, and changing the tab does not change it.
  for (QWidget* page : PicOptions) {
    // Hidden pages keep their place in the layout, so the fixed size fits the largest page
    // whichever tab is shown.
    QSizePolicy policy = page->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    page->setSizePolicy(policy);
  }
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setup::setUpSkinPreview(imgSkinPrev);
  m_faces = setup::setUpCharacterGrid(gridChar, kGridWidths);
  m_brains = setup::setUpChoiceList(Combo1);
  m_skins = setup::setUpChoiceList(SkinList);
  m_voices = setup::setUpChoiceList(List1);
  gridChar->verticalHeader()->hide();
  gridChar->horizontalHeader()->setSectionsClickable(false);
  gridChar->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Each label shows an address as a link. Since QLabel does not open links by default, activating
  // one only runs Label19_Click or Label9_Click.
  const QString plugins = toQString(makerPage("assistant/plugins.html"));
  Label19->setText("<a href=\"" + plugins + "\">" + plugins + "</a>");
  const QString site = toQString(m_app.webAddress());
  Label9->setText("<a href=\"" + site + "\">" + site + "</a>");
  const std::tuple<QAbstractButton*, QLabel*, QHBoxLayout*> captioned[] = {
      {Check9, u.Check9Caption, u.Check9Row},
      {StartupYes, u.StartupYesCaption, u.StartupYesRow},
      {StartupNo, u.StartupNoCaption, u.StartupNoRow}};
  for (const auto& [button, caption, row] : captioned) {
    // The button keeps its own size and the row's second item takes all the spare width.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->setStretch(1, 1);
    new CaptionClick(caption, button);
  }
}

void frmOptions1::createTabs() {
  // Tabs 0 to 6 follow kTabs and PicOptions; index 4, the Speech tab, is the one selected for a
  // speech request elsewhere.
  for (int t = 0; t < 7; ++t) {
    tbsOptions->addTab(kTabs[t][0]);
    tbsOptions->setTabToolTip(t, kTabs[t][1]);
  }
  tbsOptions->setCurrentIndex(0);
}

void frmOptions1::connectSignals() {
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(gridChar->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { gridChar_SelChange(); });
  connect(Combo1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { Combo1_Click(); });
  // A voice is chosen by selecting it (the list taking the focus alone changes nothing), and only
  // once the click or key that selected it is done: the choice waits on the engine, and the list
  // shows the new voice selected meanwhile.
  // The hourglass shows from the moment a voice is selected, so that nothing (a "Test Voice" click
  // above all) runs in the old voice before the choice has begun; a selection made while the
  // hourglass shows is ignored, as every click of the list then is.
  connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) {
            // A selection made by fillVoiceList, which calls List1_Click itself, or a cleared
            // selection, or one made during another wait queues nothing.
            if (m_selectingVoice || selected.isEmpty() || setup::hourglassShown()) return;
            m_voiceChoiceQueued = true;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // A zero-delay timer runs the choice after the selecting click or key event has
            // finished.
            QTimer::singleShot(0, this, [this] { List1_Click(); });
          });
  connect(SkinList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { SkinList_Click(); });
  connect(Label19, &QLabel::linkActivated, this, [this] { Label19_Click(); });
  connect(Label9, &QLabel::linkActivated, this, [this] { Label9_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
  connectButtons();
  connectSwitches();
  // The dialog sees key presses before its controls do.
  installEventFilter(this);
  // Only children that exist now are watched; this lets eventFilter see Tab presses on whichever
  // control has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void frmOptions1::connectButtons() {
  const std::pair<QPushButton*, void (frmOptions1::*)()> buttons[] = {
      {Command1, &frmOptions1::Command1_Click},   {Command4, &frmOptions1::Command4_Click},
      {Command11, &frmOptions1::Command11_Click}, {Command2, &frmOptions1::Command2_Click},
      {Command3, &frmOptions1::Command3_Click},   {Command5, &frmOptions1::Command5_Click},
      {Command6, &frmOptions1::Command6_Click},   {Command9, &frmOptions1::Command9_Click},
      {Command7, &frmOptions1::Command7_Click},   {Command10, &frmOptions1::Command10_Click},
      {Command8, &frmOptions1::Command8_Click},   {Command14, &frmOptions1::Command14_Click},
      {Command12, &frmOptions1::Command12_Click}, {Command13, &frmOptions1::Command13_Click}};
  // The member pointer is copied into the lambda, since the local array is gone once this method
  // returns.
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
}

// Switches run their handlers whenever their state changes, from a click or from the fill.
void frmOptions1::connectSwitches() {
  const std::pair<QAbstractButton*, void (frmOptions1::*)()> switches[] = {
      {Check12, &frmOptions1::Check12_Click},
      {Check8, &frmOptions1::Check8_Click},
      {Check6, &frmOptions1::Check6_Click},
      {chkInternet, &frmOptions1::chkInternet_Click},
      {SR, &frmOptions1::SR_Click}};
  for (const auto& [box, handler] : switches)
    connect(box, &QAbstractButton::toggled, this, [this, handler = handler] { (this->*handler)(); });
  // Radio buttons also toggle off; only the one turned on runs its handler, so one change runs one
  // handler.
  connect(StartupYes, &QRadioButton::toggled, this, [this](bool on) {
    if (on) StartupYes_Click();
  });
  connect(StartupNo, &QRadioButton::toggled, this, [this](bool on) {
    if (on) StartupNo_Click();
  });
  for (int i = 0; i < 8; ++i)
    connect(Option[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptionSize_Click(i);
    });
}

bool frmOptions1::event(QEvent* e) {
  // Showing the dialog activates it, also where no window manager hands out the activation.
  const bool opening = e->type() == QEvent::Show && !m_filled;
  // The first Show fills the dialog even if no WindowActivate arrives. Form_Activate sets
  // m_filled, so later Shows do nothing here and later activations only act on a speech-page
  // request.
  if (opening || e->type() == QEvent::WindowActivate) trapped("Form_Activate", [&] { Form_Activate(); });
  // Only the first paint after filling schedules fillVoiceList, and m_voicesScheduled keeps later
  // paints from scheduling it again. The m_unloaded check skips the fill if the dialog closed
  // before the timer fired.
  if (e->type() == QEvent::Paint && m_voicesPending && !m_voicesScheduled) {
    m_voicesScheduled = true;
    QTimer::singleShot(0, this, [this] {
      m_voicesPending = false;
      if (!m_unloaded) trapped("Form_Activate", [&] { fillVoiceList(); });
    });
  }
  return QDialog::event(e);
}

bool frmOptions1::eventFilter(QObject* watched, QEvent* e) {
  // A key goes first to the focused control (or to the dialog itself when none has the focus);
  // what the control leaves climbs to its parents, which must not see it a second time.
  QWidget* first = focusWidget() ? focusWidget() : this;
  // Acting only for the first receiver keeps a key that climbs to parent widgets from being
  // handled twice.
  if (e->type() == QEvent::KeyPress && watched == first) {
    auto* key = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift, Control and Alt become bits 1, 2 and 4. Ctrl+Tab gives keyCode 9 with shift 2, which
    // Form_KeyDown acts on; Ctrl+Shift+Tab arrives as Backtab with shift 3 and is ignored.
    const int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                      (mods & Qt::AltModifier ? 4 : 0);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) Form_KeyDown(9, shift);
  } else if (e->type() == QEvent::FocusOut && watched == Text4) {
    trapped("Text4_LostFocus", [&] { Text4_LostFocus(); });
  }
  // The filter only watches: every event still goes on to its target.
  return QDialog::eventFilter(watched, e);
}

void frmOptions1::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);  // rejects the dialog while it is shown
  // reject also runs Form_Unload, and m_unloaded keeps it to a single run whichever path closes
  // the dialog.
  if (e->isAccepted() && !m_unloaded) Form_Unload();
}

void frmOptions1::reject() {
  if (!m_unloaded) Form_Unload();
  QDialog::reject();
  // A reject that does not come through close, such as Escape, only hides the dialog. deleteLater
  // frees it here when it is meant to be deleted on close.
  if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
}

void frmOptions1::trapped(const char* name, const std::function<void()>& handler) {
  // The trap gets the app's UI and title and a name such as "frmOptions1.Combo1_Click", then runs
  // the handler.
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), std::string("frmOptions1.") + name);
  trap.run(handler);
}

std::string frmOptions1::makerPage(const std::string& path) const {
  return vel::withTrailingSeparator(m_app.webAddress()) + path;
}

void frmOptions1::DontCrash() {
  setup::DontCrash(kWait);
}

// ---- Loading, activation, unloading

void frmOptions1::Form_Load() {
  vel::skipFailure([&] {
    // Centres on the primary screen using the size the fixed layout gave: a 600-wide dialog on a
    // 1920-wide screen at x 0 goes to x 660.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->geometry();
      move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
  });
  // The script stays unloaded while the dialog is open; Form_Unload sends script_load again.
  vel::skipFailure([&] { m_app.commands().VelCommand("<script>script_unload</script>"); });
  // The voice engine's own dialogs are offered only where the engine has them.
  speech::TtsControl* tts = m_host->XChantTTS1();
  // Without an engine, or with one that lacks its own dialogs, both engine-dialog buttons stay
  // disabled.
  const bool engineDialogs = tts && tts->IsSupported(speech::CENChantDialog);
  Command9->setEnabled(engineDialogs);
  Command7->setEnabled(engineDialogs);
  // One tick now sets the pages and dependent buttons before the timer's first timeout.
  vel::skipFailure([&] { Timer1_Timer(); });
  Timer1.start();
}

void frmOptions1::Form_Activate() {
  // Runs on every activation, before the check for an earlier fill.
  m_host->unloadCharWindow();
  if (m_filled) {
    // Filled once; a speech offer that brings the open dialog forward still shows the Speech page.
    if (m_app.shared.OptionsOnSpeechPage) {
      tbsOptions->setCurrentIndex(4);
      Timer1_Timer();
    }
    return;
  }
  // Set before filling, so an activation that arrives during the fill returns early instead of
  // filling again.
  m_filled = true;
  // The face in use when the dialog opened goes into m_state, which WriteData receives when
  // storing.
  m_state.OldFaceClass = m_app.options.FaceClass;
  // An empty VelDir falls back to the current folder.
  const std::string folder = m_app.shared.VelDir.empty() ? std::string(".") : m_app.shared.VelDir;
  m_catalogue = setup::scanPlugins(folder, m_app.shared.CharactersFolder, setup::AgentCharRule::ContainsTrue);
  fill();
}

void frmOptions1::fill() {
  const core::Options& o = m_app.options;
  Text5->setText(toQString(o.PopServer));
  Text6->setText(toQString(o.PopUser));
  Text7->setText(toQString(o.PopPass));
  setChecked(Check9, o.PopEnabled);
  setChecked(chkPlainLogin, o.PopPlainLogin);
  setChecked(Check8, o.ReadClipboard);
  setChecked(Check12, o.ReadDialog);
  fillCharacterGrid();
  fillLists();
  int size = 7;
  // Only the first seven sizes are compared; a SkinSize matching none of them selects Option8,
  // index 7. For example, 1.25 selects index 3.
  for (int i = 0; i < 7; ++i)
    if (o.SkinSize == kSizes[i]) size = i;
  // Checking the button runs OptionSize_Click with the same index.
  Option[static_cast<size_t>(size)]->setChecked(true);
  // The voice list follows once the dialog is on the screen (its first paint): choosing the voice
  // in use waits on the engine (three short waits that keep events running), which would otherwise
  // hold the dialog back for seconds. Until then the list is empty.
  m_voicesPending = true;
  // Index 4 is the Speech tab.
  if (m_app.shared.OptionsOnSpeechPage) tbsOptions->setCurrentIndex(4);
  Timer1_Timer();
  fillControls();
}

// One grid row a face; selecting the current face's row runs the grid's handler.
void frmOptions1::fillCharacterGrid() {
  const auto& faces = m_catalogue.Faces;
  // Rows are 1-based: face i goes in row i + 1. current stays 0 when no face's Object matches
  // FaceClass, and then no row is selected.
  m_faces->setRowCount(static_cast<int>(faces.size()));
  int current = 0;
  const std::string faceClass = vel::toUpper(vel::trim(m_app.options.FaceClass));
  for (size_t i = 0; i < faces.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    m_faces->AddCharacter(row, faces[i].Name, faces[i].Is3D, faces[i].AgentChar);
    if (vel::toUpper(vel::trim(faces[i].Object)) == faceClass) current = row;
  }
  // Selecting the row runs gridChar_SelChange, which copies that face's fields into the options.
  if (current > 0) setup::selectGridRow(gridChar, current);
}

void frmOptions1::fillLists() {
  m_brains->setEntries(setup::entryNames(m_catalogue.Brains));
  const int brain = rowInUse(m_catalogue.Brains, m_app.options.ScriptFile);
  // A row is selected only when a brain's file matches ScriptFile; the selection runs
  // Combo1_Click.
  if (brain >= 0) setup::selectListRow(Combo1, brain);
  m_skins->setEntries(setup::entryNames(m_catalogue.Skins));
  const int skin = rowInUse(m_catalogue.Skins, m_app.options.SkinINI);
  if (skin >= 0) setup::selectListRow(SkinList, skin);
}

void frmOptions1::fillVoiceList() {
  speech::TtsControl* tts = m_host->XChantTTS1();
  std::vector<std::string> items;
  if (tts)
    for (const speech::ChantResource& e : setup::voicesByName(*tts))
      items.push_back(setup::voiceListItem(e.ProductName, e.Engine, e.API, e.Features));
  // Without a text-to-speech control the list is emptied and stays empty.
  m_voices->setEntries(std::move(items));
  if (!tts) return;
  std::string current;
  vel::skipFailure([&] { current = vel::toUpper(vel::trim(tts->GetStringProperty(speech::CSPEngine))); });
  for (int i = 0; i < m_voices->rowCount(); ++i) {
    vel::skipFailure([&] {
      // Each entry containing the engine's name is selected in turn, and List1_Click is called
      // directly; m_selectingVoice keeps the selection handler from queuing a second choice.
      if (vel::contains(vel::toUpper(vel::trim(m_voices->entry(i))), current)) {
        m_selectingVoice = true;
        setup::selectListRow(List1, i);
        m_selectingVoice = false;
        List1_Click();
      }
    });
  }
}

void frmOptions1::fillControls() {
  const core::Options& o = m_app.options;
  Text1->setText(toQString(o.UsersName));
  Text2->setText(toQString(o.VelsName));
  Text4->setText(QString::number(o.ModemPort));
  WebUser->setText(toQString(o.myWebVelUser));
  WebPass->setText(toQString(o.myWebVelPass));
  setChecked(chkInternet, o.myWebVelEnabled);
  for (QWidget* w : std::initializer_list<QWidget*>{WebUser, WebPass, Command12, Command13})
    w->setEnabled(o.myWebVelEnabled);
  setChecked(DispRun, o.DisappearAfterRun);
  setChecked(Check1, o.UpdateDB);
  setChecked(Check2, o.SayGreeting);
  Text3->setText(toQString(o.TheGreeting));
  setChecked(Check3, o.SayDate);
  setChecked(Check4, o.SayTime);
  setChecked(Check7, o.VulgarFilter);
  setChecked(Check6, o.MSVoice);
  (o.StartupAuto ? StartupYes : StartupNo)->setChecked(true);
  Slider2->setValue(o.LearnLevel);
  setChecked(SR, o.SREnabled);
  setChecked(Check5, o.AlwaysOnTop);
}

void frmOptions1::Form_Unload() {
  m_unloaded = true;
  // Restores the cursor only if a voice choice is still queued, and clears the flag so List1_Click
  // and the destructor do not restore it again.
  if (std::exchange(m_voiceChoiceQueued, false)) QApplication::restoreOverrideCursor();
  Timer1.stop();
  // Clears the request so the next opening of the dialog starts on its default tab.
  m_app.shared.OptionsOnSpeechPage = false;
  vel::skipFailure([&] { m_host->unloadCharWindow(); });
  vel::skipFailure([&] { m_app.commands().VelCommand("<script>script_load</script>"); });
}

void frmOptions1::Form_KeyDown(int keyCode, int shift) {
  // Only Ctrl+Tab (keyCode 9, shift 2) acts. It moves to the next tab and wraps from the last,
  // index 6, to the first.
  if (keyCode != 9 || shift != 2) return;
  const int tabs = tbsOptions->count();
  tbsOptions->setCurrentIndex(tbsOptions->currentIndex() + 1 == tabs ? 0 : tbsOptions->currentIndex() + 1);
}

void frmOptions1::Timer1_Timer() {
  for (int i = 0; i < static_cast<int>(PicOptions.size()); ++i) {
    // Every page but the current tab's is hidden and disabled, so hidden controls cannot take the
    // focus.
    const bool shown = i == tbsOptions->currentIndex();
    PicOptions[static_cast<size_t>(i)]->setVisible(shown);
    PicOptions[static_cast<size_t>(i)]->setEnabled(shown);
  }
  // The voice list and Command6 follow Check6; Command10, Command8 and Command14 follow SR.
  List1->setEnabled(Check6->isChecked());
  Command6->setEnabled(Check6->isChecked());
  for (QPushButton* b : {Command10, Command8, Command14}) b->setEnabled(SR->isChecked());
}

// ---- Choices

void frmOptions1::gridChar_SelChange() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), "frmOptions1.FaceList_Click");
  const int row = setup::currentGridRow(gridChar);
  // Row 0 or a row past the last face is ignored; the face is copied so the fields below do not
  // depend on the catalogue.
  if (row <= 0 || static_cast<size_t>(row) > m_catalogue.Faces.size()) return;
  const setup::FaceEntry e = m_catalogue.Faces[static_cast<size_t>(row) - 1];
  core::Options& o = m_app.options;
  // Only FaceClass and IntroBMP are set under the trap. A failing preview is skipped, and the
  // remaining fields are set after it.
  trap.run([&] {
    o.FaceClass = e.Object;
    o.IntroBMP = e.Startup;
  });
  vel::skipFailure([&] { setup::showCharacterPreview(Picture1, m_app.shared.CharactersFolder, e.Preview); });
  o.BGColor = e.BGColor;
  m_state.CharacterName = e.Name;
  o.FacePrvw = e.Preview;
  o.AgentChar = e.AgentChar;
}

void frmOptions1::Combo1_Click() {
  trapped("Combo1_Click", [&] {
    const int i = setup::currentListRow(Combo1);
    // No current row means no brain is chosen and the options are left alone.
    if (i < 0) return;
    const setup::BrainEntry& e = m_catalogue.Brains.at(static_cast<size_t>(i));
    m_app.options.ScriptName = e.Name;
    m_app.options.ScriptFile = e.File;
    m_app.options.ScriptLanguage = e.Language;
  });
}

void frmOptions1::List1_Click() {
  // The hourglass the selection put up is this choice's own.
  if (std::exchange(m_voiceChoiceQueued, false)) QApplication::restoreOverrideCursor();
  if (setup::hourglassShown()) return;
  // The dialog may be closed during a wait: the voice chosen before is still set, and stays in
  // force, as every choice of the lists does. Only a dialog freed meanwhile stops the choice.
  const QPointer<frmOptions1> alive(this);
  speech::TtsControl* tts = m_host->XChantTTS1();
  DontCrash();
  if (!alive) return;
  vel::skipFailure([&] {
    if (tts) tts->StopPlayback();
  });
  DontCrash();
  if (!alive) return;
  vel::skipFailure([&] {
    const int row = setup::currentListRow(List1);
    // The engine is set from the selected entry, through the name setup::voiceEngineName derives
    // from its text.
    if (tts && row >= 0)
      tts->SetStringProperty(speech::CSPEngine, setup::voiceEngineName(m_voices->entry(row)));
  });
  DontCrash();
}

void frmOptions1::SkinList_Click() {
  trapped("SkinList_Click", [&] {
    setup::SkinList_Click({SkinList, skinDesc, skinAuth, imgSkinPrev}, m_catalogue.Skins, m_app);
  });
}

void frmOptions1::Label19_Click() {
  vel::skipFailure([&] { m_app.skills().RunProgram(makerPage("assistant/plugins.html")); });
}

void frmOptions1::Label9_Click() {
  trapped("Label9_Click", [&] { m_app.skills().RunProgram(makerPage("assistant/skins.html")); });
}

// ---- Buttons

void frmOptions1::Command1_Click() {
  // Reads the brain script named by ScriptFile from the program folder, adds it to the app's
  // script host in ScriptLanguage, and runs its AboutOptions routine. An error number of 1 or more
  // at any step shows one message with the number, line, column, source and description.
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), "frmOptions1.Command1_Click");
  trap.run([&] {
    script::ScriptControl& host = m_app.VelScript();
    auto showError = [&] {
      const script::ScriptErrorInfo& err = host.Error();
      if (err.Number < 1) return;
      m_app.ui().messageBox("Error " + std::to_string(err.Number) + " occured on line " +
                                std::to_string(err.Line) + " in column " + std::to_string(err.Column) +
                                " of " + err.Source + ". " + err.Description,
                            m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    };
    // Cleared first, so an error left from an earlier run is not reported again.
    host.Error().Clear();
    std::string text;
    try {
      text = vel::readWholeFile(vel::resolveCaseBlind(core::programFolder(m_app), m_app.options.ScriptFile));
    } catch (const vel::VelError& e) {
      // A file read failure is written into the host's error record, so it is reported the same
      // way as a script error.
      host.Error().Number = e.number();
      host.Error().Description = e.what();
      host.Error().Source = "frmOptions1";
    }
    if (host.Error().Number < 1) {
      vel::skipFailure(
          [&] { host.setLanguage(m_app.options.ScriptLanguage) && host.AddCode(vel::trim(text)); });
    }
    // A load error is shown and AboutOptions is not run.
    if (host.Error().Number >= 1) return showError();
    vel::skipFailure([&] { host.Run("AboutOptions"); });
    showError();
  });
}

void frmOptions1::Command4_Click() {
  trapped("Command4_Click", [&] { m_host->launchBrainEditor(); });
}

void frmOptions1::Command11_Click() {
  trapped("Command11_Click", [&] {
    vel::skipFailure([&] { m_host->unloadCharWindow(); });
    vel::skipFailure([&] { closeDialog(); });
    vel::skipFailure([&] { m_app.ui().showWindow(vel::window::kFrmUser); });
  });
}

void frmOptions1::Command2_Click() {
  trapped("Command2_Click", [&] { m_app.ui().showWindow(vel::window::kFrmVelCal); });
}

void frmOptions1::Command3_Click() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), "frmOptions1.Command3_Click");
  // run's result gates the second step: the phone editor opens only when creating the user's phone
  // book succeeded.
  if (trap.run([&] { core::createUserPhone(m_app); }))
    trap.run([&] { m_app.ui().showWindow(vel::window::kFrmEditPhone); });
}

void frmOptions1::Command5_Click() {
  trapped("Command5_Click", [&] {
    // The start-up window is unloaded before and after, so the modal one starts fresh and is not
    // kept.
    m_host->unloadWindow(vel::window::kFrmStartUp);
    m_host->showModal(vel::window::kFrmStartUp);
    m_host->unloadWindow(vel::window::kFrmStartUp);
  });
}

void frmOptions1::Command6_Click() {
  if (setup::hourglassShown()) return;
  const QPointer<frmOptions1> alive(this);
  DontCrash();
  // The test phrase is spoken only if the dialog still exists after the wait.
  if (alive) m_host->SpeakVel("Hello! This is a test.");
}

void frmOptions1::Command9_Click() {
  speech::TtsControl* tts = m_host->XChantTTS1();
  // Checked again here even though Form_Load disables the button without engine dialogs.
  if (tts && tts->IsSupported(speech::CENChantDialog)) tts->ShowDialog(speech::CDAddRemoveWord);
}

void frmOptions1::Command7_Click() {
  speech::TtsControl* tts = m_host->XChantTTS1();
  if (tts && tts->IsSupported(speech::CENChantDialog)) tts->ShowDialog(speech::CDEngineProperties);
}

void frmOptions1::Command10_Click() {
  trapped("Command10_Click", [&] {
    m_host->chooseRecognitionEngine();
    m_host->SetupRec();
    vel::skipFailure([&] { setFocus(); });
    vel::skipFailure([&] { m_host->unloadCharWindow(); });
  });
}

void frmOptions1::Command8_Click() {
  vel::skipFailure([&] { m_host->showRecognitionDialog(setup::CDMicTraining); });
}

void frmOptions1::Command14_Click() {
  m_host->showRecognitionDialog(setup::CDUserTraining);
}

void frmOptions1::Command12_Click() {
  trapped("Command12_Click", [&] {
    // The message shows only when both fields are shorter than three characters after trimming;
    // one field of three or more opens the page.
    if (vel::trim(fromQString(WebUser->text())).size() < 3 &&
        vel::trim(fromQString(WebPass->text())).size() < 3) {
      m_app.ui().messageBox(
          "You must first create an account.  If you already have an account, pelase type in the username "
          "and "
          "password in the appropiate text boxes.  If you don't have an account yet pelse click on the "
          "\"Create "
          "Account\" button.",
          m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
      return;
    }
    // The account page takes the log-in itself, over HTTPS: no name or password goes into the address.
    m_app.skills().RunProgram(makerPage("mywebvel/editaccount.html"));
  });
}

void frmOptions1::Command13_Click() {
  trapped("Command13_Click", [&] { m_app.skills().RunProgram(makerPage("mywebvel/newaccount.html")); });
}

// ---- Switches

void frmOptions1::Check12_Click() {
  m_app.options.ReadDialog = Check12->isChecked();
  // The new state goes into the options at once and into the registry as boolText's form; OK is
  // not needed.
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "ReadDialog",
                              vel::boolText(m_app.options.ReadDialog));
}

void frmOptions1::Check8_Click() {
  m_app.options.ReadClipboard = Check8->isChecked();
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "ReadClipboard",
                              vel::boolText(m_app.options.ReadClipboard));
}

void frmOptions1::Check6_Click() {
  trapped("Check6_Click", [&] {
    m_app.options.MSVoice = Check6->isChecked();
    // Synthesis is always unloaded, then loaded again only when the box is checked, so turning it
    // on reloads it fresh.
    m_host->UnloadSynthesis();
    if (m_app.options.MSVoice) m_host->LoadSynthesis();
  });
}

void frmOptions1::chkInternet_Click() {
  trapped("chkInternet_Click", [&] {
    for (QWidget* w : std::initializer_list<QWidget*>{WebUser, WebPass, Command12, Command13})
      w->setEnabled(chkInternet->isChecked());
  });
}

void frmOptions1::SR_Click() {
  trapped("SR_Click", [&] { m_app.options.SREnabled = SR->isChecked(); });
}

void frmOptions1::StartupYes_Click() {
  trapped("StartupYes_Click", [&] {
    m_app.options.StartupAuto = true;
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "StartupAuto", "TRUE");
  });
}

void frmOptions1::StartupNo_Click() {
  trapped("StartupNo_Click", [&] {
    m_app.options.StartupAuto = false;
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "StartupAuto", "FALSE");
  });
}

void frmOptions1::OptionSize_Click(int index) {
  // index runs 0 to 7, one per Option button, matching kSizes.
  m_app.options.SkinSize = kSizes[index];
}

void frmOptions1::Text4_LostFocus() {
  // The box shows whatever setup::checkedModemPort makes of the typed text.
  Text4->setText(toQString(setup::checkedModemPort(fromQString(Text4->text()))));
}

// ---- Closing buttons

core::OptionsControls frmOptions1::controlValues() const {
  // A snapshot of the controls for WriteData: text as entered, check boxes as 1 or 0, and the
  // slider value.
  core::OptionsControls c;
  c.Text1 = fromQString(Text1->text());
  c.Text2 = fromQString(Text2->text());
  c.Text3 = fromQString(Text3->text());
  c.Text4 = fromQString(Text4->text());
  c.Text5 = fromQString(Text5->text());
  c.Text6 = fromQString(Text6->text());
  c.Text7 = fromQString(Text7->text());
  c.WebUser = fromQString(WebUser->text());
  c.WebPass = fromQString(WebPass->text());
  c.Check9 = checkValue(Check9);
  c.chkPlainLogin = checkValue(chkPlainLogin);
  c.chkInternet = checkValue(chkInternet);
  c.DispRun = checkValue(DispRun);
  c.Check7 = checkValue(Check7);
  c.SR = checkValue(SR);
  c.Check1 = checkValue(Check1);
  c.Check2 = checkValue(Check2);
  c.Check3 = checkValue(Check3);
  c.Check4 = checkValue(Check4);
  c.Check5 = checkValue(Check5);
  c.Slider2 = Slider2->value();
  return c;
}

// Writes the settings and reloads them; false when the settings file could not be written (the
// writer has told the user), so that nothing is reloaded over the user's values.
bool frmOptions1::store() {
  core::OptionsControls controls = controlValues();
  const core::WriteResult result = core::OptionsWriter(m_app).WriteData(controls, m_state);
  // Text2 shows controls.Text2 as WriteData left it, whether or not the write succeeded.
  Text2->setText(toQString(controls.Text2));
  if (!result.settingsWritten) return false;
  ReadWriteINI::LoadOptions();
  return true;
}

void frmOptions1::cmdApply_Click() {
  // Apply stores and keeps the dialog open.
  trapped("cmdApply_Click", [&] { store(); });
}

void frmOptions1::cmdOK_Click() {
  trapped("cmdOK_Click", [&] {
    // OK closes only after a successful store, so a failed write leaves the user's values in the
    // dialog.
    if (store()) closeDialog();
  });
}

void frmOptions1::cmdCancel_Click() {
  trapped("cmdCancel_Click", [&] { closeDialog(); });
}

void frmOptions1::closeDialog() {
  // close runs closeEvent, which rejects the dialog and so runs Form_Unload.
  close();
}
