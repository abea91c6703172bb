// The question-and-answer editor and its teach dialog.
#include "braineditor/forms/frmQA.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/forms/GridCellEditor.h"
#include "braineditor/forms/frmCompileVelDB.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braintools/BrainScript.h"
#include "braintools/Module1.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

// The title of both compile questions, the one from Compile DB and the one asked on saving a
// compiled file.
constexpr char kTitle[] = "Compile database";
constexpr char kBinary[] =
    "Binary: The Brivo Vel engine can read through a binary file hundreds of times faster then an ASCII "
    "file. It's "
    "also capable of using a more advanced algorithm utilizing a lexical dictionary. Compiling into binary "
    "form may "
    "take a long time. Compiled Q&A databases cannot be appended by the brain script for learning purposes. "
    "It is "
    "reccomended only large Q&A brains (greater then 1 MB) are compiled and only if they are not used for "
    "learning.";
constexpr char kAscii[] =
    "ASCII: Databases in ASCII format are not indexed and take much longer for Vel to process. It is also "
    "not able to "
    "use the lexical dictionary to get more accurate results because of speed issues. However, since it is "
    "an "
    "unindex ASCII file it can be appended in realtime by the brain script, and it is the only option if you "
    "want to "
    "use the file for learning. Smaller or learning databases should be in ASCII format.";

// Joins the parts with blank lines between them: the opening remark, the binary paragraph, the
// ASCII paragraph and the closing question. For example, ("A", "B?") gives "A", a blank line, the
// two paragraphs, another blank line and "B?".
std::string compileQuestion(const std::string& first, const std::string& last) {
  return first + "\r\n\r\n" + kBinary + "\r\n\r\n" + kAscii + "\r\n\r\n" + last;
}

// The hourglass pointer for as long as it lives, however the work ends.
class BusyPointer {
 public:
  // Qt stacks override cursors, so each BusyPointer pushes exactly one and must pop exactly one.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { restore(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
  void restore() {
    // `m_shown` makes restore() idempotent: an early restore followed by the destructor pops the
    // cursor only once.
    if (m_shown) QApplication::restoreOverrideCursor();
    m_shown = false;
  }

 private:
  bool m_shown = true;
};

// Twips at 15 to the pixel.
constexpr int px(int twips) {
  // Integer division truncates: 7965 twips give 531 pixels, 6735 give 449, and 4600 give 306
  // rather than 306.67.
  return twips / 15;
}

}  // namespace

std::vector<QaRow> taughtRows(const TeachFields& fields,
                              const std::vector<braintools::PairRecord>& substitutions) {
  // The answer is cleaned and trimmed first; with fewer than two characters left, no row is made
  // for any question.
  const std::string answer = vel::trim(cleanQaCell(fields.TeachAnswer));
  std::vector<QaRow> rows;
  if (answer.size() < 2) return rows;
  // The question and its two rephrasings are taken in that order, so the result holds zero to
  // three rows, and every row has the same answer.
  for (const std::string* question :
       {&fields.TeachQuestion, &fields.TeachRephrase1, &fields.TeachRephrase2}) {
    if (vel::trim(*question).empty()) continue;
    // The brain matches what the user says after its substitutions ("FAVOURITE" becomes
    // "FAVORITE"), so a keyword it replaces would never be found: the question is taught in the
    // words the brain compares.
    std::string text =
        substitutions.empty() ? *question : braintools::substitutedSentence(*question, substitutions);
    if (fields.TeachAutoExtract) {
      // Auto Extract keeps the words that matter: no stop words and no punctuation, which the
      // matcher never finds in a sentence ("WHAT FAVORITE PLANT?" would never match).
      text = Module1::RemoveStopWords(Module1::RemovePunctuation(text));
    }
    // The keywords are cleaned again after extraction and then upper-cased; a question whose text
    // ends up empty, for instance one made only of stop words, adds no row.
    text = vel::toUpper(vel::trim(cleanQaCell(text)));
    if (!text.empty()) rows.push_back({text, answer});
  }
  return rows;
}

frmQA2::frmQA2(QWidget* parent) : QDialog(parent) {
  setObjectName("frmQA2");
  setWindowTitle("Teach Vel by Question & Answer");
  auto* layout = new QVBoxLayout(this);
  Text2 = new QLineEdit(this);
  Text1 = new QLineEdit(this);
  Text3 = new QLineEdit(this);
  Text4 = new QPlainTextEdit(this);
  Check1 = new QCheckBox(
      "Auto Extract keywords (reccomended to stay on for ASCII non-compiled databases, off for BINARY "
      "compiled "
      "databases)",
      this);
  Command1 = new QPushButton("Teach Vel", this);
  Command2 = new QPushButton("Cancel", this);
  layout->addWidget(new QLabel("Enter User's Question:", this));
  layout->addWidget(Text2);
  layout->addWidget(
      new QLabel("Rephrase User's Sentence for better results: (0ptional but recommended)", this));
  layout->addWidget(Text1);
  layout->addWidget(
      new QLabel("Rephrase User's Sentence again for best results. (Optional but recommended)", this));
  layout->addWidget(Text3);
  layout->addWidget(new QLabel("Vel's Answer to the question above", this));
  layout->addWidget(Text4);
  layout->addWidget(Check1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] {
    // Copied into the member order of TeachFields: Text2 is the question, Text1 and Text3 are the
    // rephrasings, Text4 is the answer. Only this button fills the fields.
    m_fields = {gui::fromQString(Text2->text()), gui::fromQString(Text1->text()),
                gui::fromQString(Text3->text()), gui::fromQString(gui::plainText(*Text4->document())),
                Check1->isChecked()};
    accept();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    // Cancel clears the fields, so the caller sees an answer shorter than two characters and
    // teaches nothing.
    m_fields = {};
    reject();
  });
  resize(520, 380);
}

frmQA::frmQA(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_dataPath(std::move(DataPath)) {
  setObjectName(window::kFrmQA);
  // Qt deletes the window once it has closed, so no pointer to it may be used after a close.
  setAttribute(Qt::WA_DeleteOnClose);
  m_model = new QaRowModel(this);
  grid = new QTableView(this);
  grid->setModel(m_model);
  grid->verticalHeader()->hide();
  // Rows of one height, so that a file of a million records scrolls without measuring them.
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Text1 = new QLineEdit(this);
  Label1 = new QLabel("Loading brain file. This may take a while. Please be patient...", this);
  m_lblDescription = descriptionLabel(this);
  Command5 = new QPushButton("New Question && Answer", this);
  Command1 = new QPushButton("Add New Empty Row", this);
  Command2 = new QPushButton("Delete Current Row", this);
  Command6 = new QPushButton("Compile DB...", this);
  Command3 = new QPushButton("OK", this);
  Command4 = new QPushButton("Cancel", this);
  // Cells are edited through Text1. Every edit marks the file as changed, and typed text passes
  // through cleanQaCell before it reaches the model.
  m_cells = new GridCellEditor(grid, Text1);
  m_cells->changed = [this] { setChanged(true); };
  m_cells->clean = [](const QString& text) { return gui::toQString(cleanQaCell(gui::fromQString(text))); };
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { DeleteCur(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  // The default shows frmQA2 modally. Because `teach` is a public std::function, another source of
  // fields can be put in its place without touching Command5_Click.
  teach = [](QWidget* owner) {
    frmQA2 dialog(owner);
    dialog.exec();
    return dialog.fields();
  };
  setMinimumSize(px(7965), px(6735));
  resize(px(7965), px(6735));
}

frmQA::~frmQA() = default;

void frmQA::LoadBrainFile(const std::string& BrainFile, int16_t Index, std::optional<int16_t>) {
  // The grid and the cell editor are hidden behind the loading label while the file is read.
  Text1->hide();
  grid->hide();
  Label1->show();
  BusyPointer busy;
  DataFilePath = braintools::dataFileNamed(m_dataPath.string(), BrainFile);
  MyIndex = Index;
  // Lets the label and the hourglass paint before load() blocks the event loop.
  QApplication::processEvents();
  try {
    m_model->load(DataFilePath);
  } catch (const vel::VelError& error) {
    // Nothing of the file is shown, so nothing can be written over it: the window closes.
    busy.restore();
    m_ui.messageBox(
        "The question-and-answer file cannot be opened; it is left as it is.\r\n\r\n" + error.description(),
        "Error opening file", vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    // Set before closing, so closedItself() already reports true to anyone reacting to the close.
    m_closedItself = true;
    closeEditor(this);
    return;
  }
  grid->setColumnWidth(0, px(4600));
  grid->setColumnWidth(1, px(5400));
  // Whether the file was read compiled decides later whether saving goes through
  // saveRecompiling().
  IsCompiled = m_model->compiled();
  Label1->hide();
  grid->show();
  busy.restore();
  m_damage.loaded(m_ui, m_model->problem());
}

void frmQA::SaveCurFile() {
  // Always the text form, also of a file read compiled (the project's save writes it back so).
  writeTextForm();
}

void frmQA::writeTextForm() {
  // Moves a cell edit still open in Text1 into the model, so the written text includes it.
  m_cells->commit();
  m_damage.confirmSave(m_ui);
  // A failed save keeps the changed flag, so the data are asked about again on closing.
  vel::writeFileAtomic(DataFilePath, m_model->textForm());
  // Reached only when the write did not throw, so a failed save leaves the window marked as
  // changed.
  setChanged(false);
}

bool frmQA::trySave() {
  return saveOrReport(m_ui, [this] { SaveCurFile(); });
}

void frmQA::compile() {
  // Created on first use, parented to this window and reused by every later compile.
  if (!m_compiler) m_compiler = new frmCompileVelDB(m_ui, this);
  const std::string name = DataFilePath.filename().string();
  showStatus(*this, m_compiler->CompileDB(DataFilePath) == brain::QaCompileResult::Compiled
                        ? "Compiled " + name
                        : "Not compiled: " + name + " stays in ASCII format");
}

void frmQA::setChanged(bool changed) {
  Changed = changed;
  showChanged(*this, changed);
}

// The question only decides whether to compile afterwards: either answer first saves the text
// form, and compiling happens only after that save succeeds. The result is false only when the
// save fails.
bool frmQA::saveRecompiling() {
  const bool recompile =
      m_ui.messageBox(
          compileQuestion("This file is currently in binary. In order to save your changes, it needs to "
                          "be recompiled..",
                          "Are you sure you want to recompile this database to binary?") +
              "\r\n\r\nNo saves your changes uncompiled, in ASCII format.",
          kTitle, vel::MsgButtons::YesNo, vel::MsgIcon::None) == vel::MsgResult::Yes;
  if (!trySave()) return false;
  if (recompile) compile();
  return true;
}

void frmQA::ShowEdit() {
  m_cells->ShowEdit();
}

void frmQA::DeleteCur() {
  m_cells->DeleteCur();
}

void frmQA::Command1_Click() {
  m_cells->AddRow();
}

void frmQA::Command5_Click() {
  const TeachFields fields = teach(this);
  std::vector<braintools::PairRecord> substitutions;
  // Pairs from every substitution file are gathered in the order the files are listed.
  for (const std::filesystem::path& file : braintools::substitutionFiles(m_dataPath.string())) {
    try {
      std::string problem;
      for (braintools::PairRecord& pair : braintools::readPairFile(file, &problem))
        substitutions.push_back(std::move(pair));
    } catch (const vel::VelError&) {
      // A substitution file that cannot be read substitutes nothing, for the brain as here.
    }
  }
  // Taught rows come before the empty row at the end, as they will be written.
  int at = m_model->rowCount();
  // When the last row is the empty one, the taught rows go in front of it. For example, with 5
  // rows and row 4 empty, `at` becomes 4, the taught rows land at 4, 5 and so on, and the empty
  // row stays last.
  if (at > 0 && m_model->row(at - 1) == QaRow{}) --at;
  for (QaRow& row : taughtRows(fields, substitutions)) {
    m_model->insertRows(at, 1);
    // Keywords and answers from taughtRows are CP1252 and are converted to UTF-8 for the model's
    // QString cells.
    m_model->setData(m_model->index(at, 0), QString::fromStdString(vel::cp1252ToUtf8(row.keywords)));
    m_model->setData(m_model->index(at, 1), QString::fromStdString(vel::cp1252ToUtf8(row.answer)));
    ++at;
    // Set inside the loop, so a cancelled teach, or one that yields no rows, leaves the changed
    // flag as it was.
    setChanged(true);
  }
}

void frmQA::Command6_Click() {
  // Declining returns before anything is written.
  if (m_ui.messageBox(
          compileQuestion("Q&A databases can be either compiled into a binary indexed format or left in "
                          "an ASCII format.",
                          "Are you sure you want to compile this database to binary?"),
          kTitle, vel::MsgButtons::YesNo, vel::MsgIcon::None) != vel::MsgResult::Yes)
    return;
  // The compiler reads the text form, also of a file that was compiled before.
  if (!saveOrReport(m_ui, [this] { writeTextForm(); })) return;
  compile();
  // Cleared directly, without updating the title, because the window is about to close.
  Changed = false;
  closeEditor(this);
}

void frmQA::Command3_Click() {
  // A file read compiled saves through the recompile question; if the save fails, the window stays
  // open.
  if (!(IsCompiled ? saveRecompiling() : trySave())) return;
  closeEditor(this);
}

void frmQA::Command4_Click() {
  // Cancel writes nothing.
  closeEditor(this);
}

void frmQA::closeEvent(QCloseEvent* event) {
  // Commits an open cell edit first, so it counts toward `Changed` before closeAfterAsking decides
  // whether to ask.
  m_cells->commit();
  closeAfterAsking(*event, Changed, m_ui, *this, " Question & Answer file?",
                   [this] { return IsCompiled ? saveRecompiling() : trySave(); });
}

void frmQA::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutGridWindow(*this, m_lblDescription, Command3, Command4, {Command5, Command1, Command2, Command6},
                   grid);
  // The loading label covers the grid's area, so it keeps its place over the grid at any window
  // size.
  Label1->setGeometry(grid->geometry());
  Label1->setAlignment(Qt::AlignCenter);
}

}  // namespace braineditor
