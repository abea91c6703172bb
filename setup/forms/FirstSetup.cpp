// The first-run wizard.
#include "setup/forms/FirstSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/FirstRun.h"
#include "core/SettingsFiles.h"
#include "gui/NestedWait.h"
#include "gui/Text.h"
#include "platform/speech/TtsControl.h"
#include "setup/forms/ChoiceControls.h"
#include "setup/logic/ChoiceRules.h"
#include "setup/logic/FirstSetupWriter.h"

using gui::fromQString;
using gui::toQString;

namespace {

// Both the settling time a chosen voice waits on m_voiceChoice before it reaches the engine and
// the busy wait Test Voice makes before it speaks.
constexpr std::chrono::milliseconds kWait{800};
// Column widths in twips for Character Name, 3D, Detachable and Lip Sync; at kTwipsPerPixel 15 the
// first is about 109 pixels and the second about 31.
constexpr int kGridWidths[4] = {1640, 470, 940, 700};

// Adds a top-left aligned label at `where`, owned by `parent` through Qt's parent-child ownership;
// callers keep the pointer only to restyle or name it.
QLabel* label(const char* text, QWidget* parent, QRect where, bool wrap = false) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(where);
  l->setWordWrap(wrap);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

// Sets the object name and geometry and hands the widget back with its own type, so one assignment
// creates, names and places a member control.
template <typename Widget>
Widget* named(Widget* widget, const char* name, QRect where) {
  widget->setObjectName(name);
  widget->setGeometry(where);
  return widget;
}

// Strips every trailing slash before a path is appended, so "site//" becomes "site" and an empty
// or all-slash text becomes empty.
std::string withoutTrailingSlash(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

// The order matters: pages exist before their contents, the buttons come after the pages so that
// createButtons also reaches Command3 and Command6, signals are connected once every model is set,
// and Form_Load fills the models last, so its selections already run the click handlers.
FirstSetup::FirstSetup(core::App& app, FirstSetupLink link, QWidget* parent)
    : QDialog(parent), m_app(app), m_link(std::move(link)) {
  setObjectName(vel::window::kFirstSetup);
  setWindowTitle(kCaption);
  setFixedSize(500, 400);
  // Created first and as large as the dialog, so every page and button made later is stacked above
  // the welcome picture, which shows alone with the buttons while PageNumber is 0.
  Image1 = named(new QLabel(this), "Image1", rect());
  Image1->setPixmap(QPixmap(":/setup/welcome.png"));
  // Page i + 1 sits at index i; all start hidden, and UpdateScreen shows one at a time.
  for (int i = 0; i < 6; ++i) xScreen[static_cast<size_t>(i)] = createPage(i + 1);
  createPage1();
  createPage2();
  createPage3();
  createPage4();
  createPage5();
  createPage6();
  createButtons();
  connectSignals();
  Form_Load();
}

// Clears the flag Form_Load set, also when the wizard is destroyed without passing through done.
FirstSetup::~FirstSetup() {
  m_app.shared.WizardRunning = false;
}

// Every page takes the same place, so the one shown covers the spot of the others. The style is
// limited to the frame's own object name because QLabel derives from QFrame, and a plain QFrame
// selector would also round and colour every label on the page.
QFrame* FirstSetup::createPage(int index) {
  auto* page = new QFrame(this);
  const QString name = QString("xScreen%1").arg(index);
  page->setObjectName(name);
  page->setGeometry(23, 40, 457, 274);
  page->setStyleSheet(QString("QFrame#%1 { background: #fbfdff; border-radius: 12px; }").arg(name));
  page->hide();
  return page;
}

void FirstSetup::createPage1() {
  QFrame* page = xScreen[0];
  label("Choose a Character:", page, {14, 10, 260, 18});
  gridChar = named(new QTableView(page), "gridChar", {14, 30, 296, 170});
  m_faces = setup::setUpCharacterGrid(gridChar, kGridWidths);
  // Rows carry no numbers; the table's horizontal header stands for the grid's header row.
  gridChar->verticalHeader()->hide();
  gridChar->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridChar->setSelectionMode(QAbstractItemView::SingleSelection);
  gridChar->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Picture1 = named(new QLabel(page), "Picture1", {318, 30, 125, 125});
  // The preview is stretched to the 125 by 125 box whatever the picture's size.
  Picture1->setScaledContents(true);
  Picture1->setFrameShape(QFrame::StyledPanel);
  label(
      "Note: Both character and voice must be lip sync capable in order to get lip synchronization. 3D "
      "characters require a 3D accelerated graphics card.",
      page, {14, 208, 430, 56}, true);
}

void FirstSetup::createPage2() {
  QFrame* page = xScreen[1];
  label("What do you want the computer to call you:", page, {14, 10, 430, 18});
  // "User" is also what UpdateScreen puts back whenever this field is left blank.
  Text1 = named(new QLineEdit("User", page), "Text1", {14, 30, 220, 24});
  label("What do you want the computer's name to be:", page, {14, 62, 430, 18});
  Text2 = named(new QLineEdit(page), "Text2", {14, 82, 220, 24});
  label("Choose a personality for your assistant:", page, {14, 114, 430, 18});
  List1 = named(new QListView(page), "List1", {14, 134, 429, 82});
  m_brains = setup::setUpChoiceList(List1);
  // The box has no text of its own; the wrapping label beside it carries the caption, since a
  // check box's text does not wrap, and the accessible name repeats that caption.
  Check7 = named(new QCheckBox(page), "Check7", {14, 224, 20, 24});
  Check7->setText("");
  Check7->setAccessibleName(
      "Click this option if you do not want Vel to be able to say or learn vulgar language");
  auto* caption = label("Click this option if you do not want Vel to be able to say or learn vulgar language",
                        page, {36, 224, 408, 40}, true);
  caption->setBuddy(Check7);
}

void FirstSetup::createPage3() {
  QFrame* page = xScreen[2];
  label("Choose a voice", page, {14, 10, 300, 18});
  // As wide as the page, so that long voice names are seen whole.
  List2 = named(new QListView(page), "List2", {14, 30, 429, 120});
  m_voices = setup::setUpChoiceList(List2);
  List2->setTextElideMode(Qt::ElideNone);
  Command3 = named(new QPushButton("Test Voice", page), "Command3", {326, 156, 117, 30});
  // Single-shot with interval kWait: each start restarts the count, so only a voice left selected
  // for 800 ms reaches the engine, unless chooseVoiceNow takes it first.
  m_voiceChoice = new QTimer(this);
  m_voiceChoice->setSingleShot(true);
  m_voiceChoice->setInterval(kWait);
  label("How should Vel greet you at startup?", page, {14, 192, 430, 18});
  // Left empty here; UpdateScreen writes the default greeting whenever page 3 is shown.
  Text3 = named(new QLineEdit(page), "Text3", {14, 212, 429, 24});
}

void FirstSetup::createPage4() {
  QFrame* page = xScreen[3];
  label("Choose a Skin Interface:", page, {14, 10, 200, 18});
  SkinList = named(new QListView(page), "SkinList", {14, 30, 144, 230});
  m_skins = setup::setUpChoiceList(SkinList);
  // A parent exactly the preview's size, with the label at its top left, as LoadSkinPrev requires
  // when it fits pictures into the box.
  auto* previewBox = new QWidget(page);
  previewBox->setGeometry(166, 30, 281, 161);
  imgSkinPrev = named(new QLabel(previewBox), "imgSkinPrev", {0, 0, 281, 161});
  setup::setUpSkinPreview(imgSkinPrev);
  // The bare headings stay until a skin is selected and SkinList_Click fills them.
  skinDesc = named(new QLabel("Description:", page), "skinDesc", {166, 198, 281, 42});
  skinDesc->setWordWrap(true);
  skinDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  skinAuth = named(new QLabel("Author:", page), "skinAuth", {166, 242, 281, 18});
}

void FirstSetup::createPage5() {
  QFrame* page = xScreen[4];
  auto* heading = label("Setup Vel's Internet Access", page, {14, 10, 430, 22});
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  heading->setFont(bold);
  label(
      "If your computer has Internet access, Vel can use myWebVel, a free online service, to help you search "
      "for web sites, chat about current news and tell you your local weather. With the service enabled, Vel "
      "also downloads knowledge upgrades from the Tormelin web site automatically. The service is not required: "
      "you may skip this step and set it up later in Vel's options.",
      page, {14, 36, 430, 104}, true);
  label("Username:", page, {14, 152, 80, 20});
  webUser = named(new QLineEdit(page), "webUser", {96, 148, 200, 24});
  label("Password:", page, {14, 184, 80, 20});
  WebPass = named(new QLineEdit(page), "WebPass", {96, 180, 200, 24});
  // Typed characters are masked; the style sheet sets the mask character.
  WebPass->setEchoMode(QLineEdit::Password);
  WebPass->setStyleSheet("lineedit-password-character: 42");
  Command6 = named(new QPushButton("Sign up for a Free Account", page), "Command6", {14, 222, 230, 30});
}

void FirstSetup::createPage6() {
  QFrame* page = xScreen[5];
  // The texts are set in Form_Load, and Label11 again whenever the assistant's name in Text2
  // changes.
  Label10 = named(label("", page, {}, true), "Label10", {14, 14, 430, 64});
  Label11 = named(label("", page, {}, true), "Label11", {14, 84, 430, 180});
}

void FirstSetup::createButtons() {
  // On the dialog, not on a page, so the buttons stay in place through every page.
  Command5 = named(new QPushButton("Cancel", this), "Command5", {226, 362, 82, 28});
  Command2 = named(new QPushButton("< Back", this), "Command2", {316, 362, 82, 28});
  Command1 = named(new QPushButton("Next >", this), "Command1", {406, 362, 82, 28});
  // Back is off on the welcome picture; UpdateScreen keeps it off only there.
  Command2->setEnabled(false);
  // Enter always means Next (Finish on the last page), whichever button has the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  Command1->setDefault(true);
  Command1->setFocus();
}

void FirstSetup::connectSignals() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  // currentRowChanged also fires when fillBrains selects a row, so the default brain reaches the
  // options without a click.
  connect(List1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { List1_Click(); });
  // The notes name the assistant as the user just called it.
  connect(Text2, &QLineEdit::textChanged, this,
          [this] { Label11->setText(toQString(setup::recognitionNotes(fromQString(Text2->text())))); });
  // A voice is chosen by selecting it: the list taking the focus alone changes nothing.
  connect(List2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { List2_Click(); });
  connect(m_voiceChoice, &QTimer::timeout, this, [this] { chooseVoiceNow(); });
  // Also fires when fillCharacters selects the default row, which applies that character and
  // writes its first name into Text2 before Form_Load sets "Vel".
  connect(gridChar->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { gridChar_SelChange(); });
  // The lambda reads catalogue.Skins when the row changes, so it sees the scan made later in
  // Form_Load.
  connect(SkinList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    setup::SkinList_Click({SkinList, skinDesc, skinAuth, imgSkinPrev}, catalogue.Skins, m_app);
  });
}

void FirstSetup::Form_Load() {
  // Set before fillSkins, which selects the skin whose file matches it; that selection, through
  // SkinList_Click, then sets SkinINI from the chosen entry.
  m_app.options.SkinINI = "default.bvp";
  // Cleared again in done and in the destructor.
  m_app.shared.WizardRunning = true;
  vel::skipFailure([] { setup::writeFreshRegistryValues(); });
  Label10->setText(setup::kRecognitionIntro);
  Label11->setText(toQString(setup::recognitionNotes(fromQString(Text2->text()))));
  // Each step is wrapped on its own, so a failing one, such as the voice list or the plugin scan,
  // still lets the rest of the wizard load; a failed scan leaves the catalogue as constructed.
  vel::skipFailure([&] { fillVoices(); });
  vel::skipFailure([] { setup::writeStartWithSession(); });
  vel::skipFailure([&] {
    // The characters folder is converted from code page 1252 to UTF-8 for the scan.
    catalogue =
        setup::scanPlugins(core::programFolder(m_app), vel::cp1252ToUtf8(m_app.shared.CharactersFolder),
                           setup::AgentCharRule::IsTrue);
  });
  fillCharacters();
  // Runs before the brain list is filled, so a brain that fillBrains selects, through List1_Click,
  // replaces what it put in the options.
  core::SelectDefaultBrain(m_app.options);
  fillBrains();
  fillSkins();
  // Last, so it replaces the first name that selecting the default character wrote into Text2.
  Text2->setText("Vel");
}

// The voices of the text-to-speech control by name, marked where they cannot move a face's lips;
// the first voice of the desktop's language is chosen.
void FirstSetup::fillVoices() {
  // Emptied first, so without a speech control the list stays blank.
  m_voices->setEntries({});
  if (!m_link.tts) return;
  std::vector<std::string> items, languages;
  // items and languages stay parallel, so the index voiceForLocale returns is a list row; -1 means
  // no voice matched and none is selected.
  for (const speech::ChantResource& e : setup::voicesByName(*m_link.tts)) {
    items.push_back(setup::voiceListItem(e.ProductName, e.Engine, e.API, e.Features));
    languages.push_back(e.Language);
  }
  m_voices->setEntries(std::move(items));
  const int preferred = setup::voiceForLocale(languages, QLocale().name().toStdString());
  // Selecting the row runs List2_Click, so the preferred voice reaches the engine after kWait.
  if (preferred >= 0) setup::selectListRow(List2, preferred);
}

// One grid row a character; the last 3-D character named like the assistant is chosen.
void FirstSetup::fillCharacters() {
  const int count = static_cast<int>(catalogue.Faces.size());
  // Rows are sized before AddCharacter fills grid rows 1 to count, grid row r holding Faces[r -
  // 1].
  m_faces->setRowCount(count);
  int defaultRow = 0;
  for (int row = 1; row <= count; ++row) {
    const setup::FaceEntry& e = catalogue.Faces[static_cast<size_t>(row - 1)];
    vel::skipFailure([&] { m_faces->AddCharacter(row, e.Name, e.Is3D, e.AgentChar); });
    // Every match is applied and a later one overwrites the options, so with 3-D faces "Vel" on
    // row 2 and "Velma" on row 5, row 5 is chosen; containsNoCase makes both match.
    if (e.Is3D && vel::containsNoCase(e.Name, "vel")) {
      defaultRow = row;
      vel::skipFailure([&] { applyCharacter(e); });
    }
  }
  // Without such a character the face the program ships is chosen, so a user who only clicks
  // through gets a face.
  for (int row = 1; row <= count && defaultRow == 0; ++row) {
    const setup::FaceEntry& e = catalogue.Faces[static_cast<size_t>(row - 1)];
    // Reached only when no 3-D match was found; the loop's condition stops at the first face whose
    // trimmed class name equals the shipped one.
    if (vel::equalsNoCase(vel::trim(e.Object), core::kDefaultFaceClass)) {
      defaultRow = row;
      vel::skipFailure([&] { applyCharacter(e); });
    }
  }
  // Selecting runs gridChar_SelChange, which applies the character again; with no match nothing is
  // selected and the face options keep their earlier values.
  if (defaultRow > 0) setup::selectGridRow(gridChar, defaultRow);
}

void FirstSetup::fillBrains() {
  m_brains->setEntries(setup::entryNames(catalogue.Brains));
  // Each brain whose file name contains "vel5.bvp" is selected in turn, so the last such row stays
  // selected and its List1_Click sets the options; with none, no row is selected.
  for (size_t i = 0; i < catalogue.Brains.size(); ++i)
    if (vel::containsNoCase(catalogue.Brains[i].File, "vel5.bvp"))
      setup::selectListRow(List1, static_cast<int>(i));
}

void FirstSetup::fillSkins() {
  m_skins->setEntries(setup::entryNames(catalogue.Skins));
  // Trimmed and upper-cased on both sides, so " Default.BVP" matches "default.bvp"; as with
  // brains, the last match stays selected.
  const std::string current = vel::toUpper(vel::trim(m_app.options.SkinINI));
  for (size_t i = 0; i < catalogue.Skins.size(); ++i)
    if (vel::toUpper(vel::trim(catalogue.Skins[i].File)) == current)
      setup::selectListRow(SkinList, static_cast<int>(i));
}

// Copies the face entry into the options and shows its preview; gridChar_SelChange then overwrites
// CharacterName with the trimmed name.
void FirstSetup::applyCharacter(const setup::FaceEntry& e) {
  auto& o = m_app.options;
  o.FaceClass = e.Object;
  o.IntroBMP = e.Startup;
  setup::showCharacterPreview(Picture1, m_app.shared.CharactersFolder, e.Preview);
  o.BGColor = e.BGColor;
  o.AgentChar = e.AgentChar;
  o.FacePrvw = e.Preview;
  CharacterName = e.Name;
}

void FirstSetup::gridChar_SelChange() {
  const int row = setup::currentGridRow(gridChar);
  // Row 0 means no current row; rows past the catalogue are ignored too, so the index into Faces
  // stays in range.
  if (row <= 0 || row > static_cast<int>(catalogue.Faces.size())) return;
  const setup::FaceEntry& e = catalogue.Faces[static_cast<size_t>(row - 1)];
  vel::skipFailure([&] { applyCharacter(e); });
  // Wrapped apart from applyCharacter, so the name still reaches Text2 when applying fails.
  vel::skipFailure([&] {
    const std::string name = vel::trim(e.Name);
    CharacterName = name;
    const size_t blank = name.find(' ');
    // Text2 gets the first word: "Vel Classic" gives "Vel", and a name without a blank is taken
    // whole; the change also renews Label11's notes.
    Text2->setText(toQString(blank == std::string::npos ? name : name.substr(0, blank)));
  });
}

void FirstSetup::List1_Click() {
  const int index = setup::currentListRow(List1);
  // Ignores no current row (-1) and rows past the brains, then copies the brain's name, file and
  // language into the options.
  if (index < 0 || index >= static_cast<int>(catalogue.Brains.size())) return;
  const setup::BrainEntry& e = catalogue.Brains[static_cast<size_t>(index)];
  m_app.options.ScriptName = e.Name;
  m_app.options.ScriptFile = e.File;
  m_app.options.ScriptLanguage = e.Language;
}

// The engine settles before a voice is changed: the change waits on a timer while the window goes
// on, and a newer choice replaces one still waiting.
void FirstSetup::List2_Click() {
  const QModelIndex current = List2->currentIndex();
  // A current row that is not selected, or no speech control, queues nothing.
  if (!current.isValid() || !List2->selectionModel()->isSelected(current) || !m_link.tts) return;
  // The engine name is taken from the list item's text, since fillVoices keeps no voice entries.
  m_pendingVoice = setup::voiceEngineName(m_voices->entry(current.row()));
  m_voiceChoice->start();
}

void FirstSetup::chooseVoiceNow() {
  // Stopping first keeps a pending timeout from applying the same choice again after a direct call
  // from Test Voice or Finish.
  m_voiceChoice->stop();
  if (m_pendingVoice.empty() || !m_link.tts) return;
  // exchange empties the pending name, so a second call finds nothing to apply.
  const std::string engine = std::exchange(m_pendingVoice, std::string());
  // Playback is stopped before the engine changes; each step is passed over on failure.
  vel::skipFailure([&] { m_link.tts->StopPlayback(); });
  vel::skipFailure([&] { m_link.tts->SetStringProperty(speech::CSPEngine, engine); });
}

void FirstSetup::Command3_Click() {
  // DontCrash lets other events run, so a second click during its wait would re-enter; the
  // hourglass check turns it away.
  if (setup::hourglassShown()) return;
  // Takes a voice still waiting on the timer, so the test speaks with the one selected.
  chooseVoiceNow();
  setup::DontCrash(kWait);
  std::string text = fromQString(Text3->text());
  // Placeholders are replaced whatever their case: "Hi <UserName>" with Text1 "Ann" speaks "Hi
  // Ann".
  text = vel::replaceAllNoCase(text, "<username>", fromQString(Text1->text()));
  text = vel::replaceAllNoCase(text, "<velname>", fromQString(Text2->text()));
  if (m_link.tts) m_link.tts->StartPlayback(text);
}

void FirstSetup::LoadSynthesis(bool) {
  if (m_link.tts) {
    // Each engine resource of the control is fetched once; without a control only the log, the
    // flag and the event passes remain.
    const int count = m_link.tts->GetResourceCount(speech::CSREngine);
    for (int i = 0; i < count; ++i) m_link.tts->GetResource(speech::CSREngine, i);
  }
  vel::skipFailure([] { Assistant::DebugLog("LoadSynthesis"); });
  // Set even when there is no speech control.
  m_app.shared.SynthesisLoaded = true;
  for (int i = 0; i < 3; ++i) gui::doEvents();
}

void FirstSetup::Command1_Click() {
  // Past page 6 the count reaches 7, which UpdateScreen turns into Finish.
  ++PageNumber;
  UpdateScreen();
}

void FirstSetup::Command2_Click() {
  // The welcome picture (0) is the first step; Back goes no further.
  if (PageNumber == 0) return;
  --PageNumber;
  UpdateScreen();
}

void FirstSetup::UpdateScreen() {
  Command2->setEnabled(PageNumber != 0);
  // Page i shows only when PageNumber is i, so 0 and 7 show no page and leave the welcome picture
  // in view.
  for (int i = 1; i <= 6; ++i) xScreen[static_cast<size_t>(i - 1)]->setVisible(i == PageNumber);
  // Blank or all-space names are restored on each page change, forward or back.
  if (vel::trim(fromQString(Text1->text())).empty()) Text1->setText("User");
  if (vel::trim(fromQString(Text2->text())).empty()) Text2->setText("Vel");
  // Every arrival on page 3, forward or back, puts the default greeting in Text3, replacing what
  // was typed there.
  if (PageNumber == 3) Text3->setText(setup::kDefaultGreeting);
  // Speech output is loaded on the first arrival at page 3 only; the flag is set even when loading
  // fails, so it is not tried again.
  if (PageNumber == 3 && !SynthesisStarted) {
    vel::skipFailure([&] { LoadSynthesis(false); });
    SynthesisStarted = true;
  }
  // Finish either closes the dialog or sets PageNumber back to 6 and calls UpdateScreen again, so
  // the button text below is not needed here.
  if (PageNumber == 7) {
    Finish();
    return;
  }
  // Pages 6 and 7 show "Finish"; after a failed Finish the wizard is back on page 6 with that
  // text.
  Command1->setText(PageNumber >= 6 ? "Finish" : "Next >");
}

// Writes the answers; when a file cannot be written the wizard stays on its last page.
void FirstSetup::Finish() {
  setup::FirstSetupAnswers answers;
  answers.Text1 = fromQString(Text1->text());
  answers.Text2 = fromQString(Text2->text());
  answers.Text3 = fromQString(Text3->text());
  answers.webUser = fromQString(webUser->text());
  answers.WebPass = fromQString(WebPass->text());
  // The box's state is written as 1 or 0.
  answers.Check7 = Check7->isChecked() ? 1 : 0;
  // A voice still waiting on the timer is set first, so the engine property read next is the one
  // the user picked.
  chooseVoiceNow();
  vel::skipFailure([&] {
    if (m_link.tts) answers.voice = m_link.tts->GetStringProperty(speech::CSPEngine);
  });
  UnloadSynthesis();
  if (setup::writeFirstSetup(m_app, answers)) {
    // accept goes through done, which clears WizardRunning.
    accept();
    return;
  }
  // A failed write leaves every answer in its field and shows page 6 again, so Finish can be tried
  // once more.
  PageNumber = 6;
  UpdateScreen();
}

void FirstSetup::Command4_Click() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": FirstSetup.Command4_Click");
  // A failed unload (run giving false) skips the load; both steps run under the trap made with the
  // window layer, the title and this handler's name.
  if (!trap.run([&] { UnloadSynthesis(); })) return;
  trap.run([&] { LoadSynthesis(true); });
}

void FirstSetup::Command5_Click() {
  // With an end handler given, only it runs.
  if (m_link.endProgram) {
    m_link.endProgram();
    return;
  }
  // Without one, all C output streams are flushed and the process ends at once with code 0; _Exit
  // runs no atexit handlers and no destructors.
  std::fflush(nullptr);
  std::_Exit(0);
}

void FirstSetup::Command6_Click() {
  // The web address loses its trailing slashes before the new-account path is joined; a failure to
  // open it is passed over.
  const std::string address = withoutTrailingSlash(m_app.webAddress()) + setup::kNewAccountPath;
  vel::skipFailure([&] { m_app.skills().RunProgram(address); });
}

void FirstSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred on the primary screen after the base handler: a 1920 by 1080 screen puts the 500 by
    // 400 dialog at 710, 340.
    move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
  }
}

void FirstSetup::done(int result) {
  // Clears the flag before the dialog closes; since reject does nothing, Escape never gets here.
  m_app.shared.WizardRunning = false;
  QDialog::done(result);
}
