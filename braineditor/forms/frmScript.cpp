// The script editor.
#include "braineditor/forms/frmScript.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/forms/VbsHighlighter.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/BrainProject.h"
#include "braintools/BrainScript.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

// Asked only on closing with unsaved changes.
constexpr char kSaveQuestion[] = "Would you like to save changes to the VBScript?";

}  // namespace

// `scriptPath` is called each time a path is needed, on loading and on saving at close, so the
// path is looked up then rather than fixed at construction.
frmScript::frmScript(vel::Ui& ui, std::function<std::filesystem::path()> scriptPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_scriptPath(std::move(scriptPath)) {
  setObjectName(braineditor::window::kFrmScript);
  setWindowTitle("VBScript");
  CodeMax1 = new QPlainTextEdit(this);
  CodeMax1->setObjectName("CodeMax1");
  CodeMax1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  CodeMax1->setFont(font);
  // Tab stops are four space widths of the current font.
  CodeMax1->setTabStopDistance(CodeMax1->fontMetrics().horizontalAdvance(' ') * 4);
  // The light grey of the editor's margins and selection.
  QPalette grey = CodeMax1->palette();
  grey.setColor(QPalette::Highlight, QColor(221, 221, 221));
  grey.setColor(QPalette::HighlightedText, Qt::black);
  CodeMax1->setPalette(grey);
  // Highlighting is attached to the document, so it follows every text change, including
  // setPlainText.
  highlighter = new VbsHighlighter(CodeMax1->document());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CodeMax1);
  setFocusProxy(CodeMax1);
}

void frmScript::LoadScript() {
  const std::filesystem::path path = m_scriptPath();
  std::error_code error;
  // A missing, empty or non-regular path leaves the editor as it is, without a message; the
  // error_code overload keeps is_regular_file from throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return;
  std::string bytes;
  try {
    // The size is checked before reading. The shift by 20 gives the limit in whole megabytes, so a
    // limit of 4194304 bytes is shown as "4 MB".
    if (std::filesystem::file_size(path) > braintools::kMaxScriptBytes)
      throw vel::VelError(
          7, "The file is larger than " + std::to_string(braintools::kMaxScriptBytes >> 20) + " MB.");
    bytes = vel::readWholeFile(path);
  } catch (const vel::VelError& e) {
    m_ui.messageBox(
        "The brain script " + vel::utf8ToCp1252(path.string()) + " cannot be opened: " + e.description(),
        braineditor::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    return;
  }
  QString text = gui::toQString(bytes);
  // Replacing CRLF before lone CR turns each "\r\n" into a single "\n" rather than two.
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  CodeMax1->setPlainText(text);
  // The loaded text counts as unmodified, so closing right after loading asks nothing.
  CodeMax1->document()->setModified(false);
}

std::string frmScript::text() const {
  // The document's own text: a no-break space stays one, where toPlainText() gives a space.
  return vel::replaceAll(gui::fromQString(gui::plainText(*CodeMax1->document())), "\n", "\r\n");
}

bool frmScript::saveFile(const std::filesystem::path& path) {
  try {
    // On failure the document stays marked modified and `saved` is not called.
    vel::writeFileAtomic(path, text());
  } catch (const vel::VelError& e) {
    m_ui.messageBox(
        "The brain script cannot be saved to " + vel::utf8ToCp1252(path.string()) + ": " + e.description(),
        braineditor::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    return false;
  }
  CodeMax1->document()->setModified(false);
  // `saved` is optional and is called only after a successful write.
  if (saved) saved(path);
  return true;
}

void frmScript::closeEvent(QCloseEvent* event) {
  // An unmodified script closes without a question.
  if (!modified()) return event->accept();
  switch (m_ui.messageBox(kSaveQuestion, braineditor::kProgramTitle, vel::MsgButtons::YesNoCancel,
                          vel::MsgIcon::Question)) {
    case vel::MsgResult::Cancel:
      return event->ignore();
    case vel::MsgResult::Yes:
      // A save that fails keeps the window, and the text, open.
      if (!saveFile(m_scriptPath())) return event->ignore();
      break;
    default:
      // No discards the edits; clearing the flag means nothing asks about them again.
      CodeMax1->document()->setModified(false);
      break;
  }
  event->accept();
}

// Only the go-to-line command uses `argument`; unknown commands do nothing.
void frmScript::ExecuteCmd(int command, int argument) {
  switch (command) {
    case kCmdUndo:
      CodeMax1->undo();
      break;
    case kCmdRedo:
      CodeMax1->redo();
      break;
    case kCmdFind:
      findDialog(false);
      break;
    case kCmdReplace:
      findDialog(true);
      break;
    case kCmdFindNext:
      find(false);
      break;
    case kCmdFindPrevious:
      find(true);
      break;
    case kCmdGotoLine:
      gotoLine(argument);
      break;
    case kCmdOptions: {
      bool chosen = false;
      const QFont font =
          QFontDialog::getFont(&chosen, CodeMax1->font(), this, "Editor Font", QFontDialog::MonospacedFonts);
      if (chosen) CodeMax1->setFont(font);
      break;
    }
    default:
      break;
  }
}

bool frmScript::find(bool backwards) {
  // An empty search string finds nothing and shows no message.
  if (findText.isEmpty()) return false;
  QTextDocument::FindFlags flags;
  if (backwards) flags |= QTextDocument::FindBackward;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  // The search starts at the cursor and moves in the chosen direction.
  if (CodeMax1->find(findText, flags)) return true;
  // Once past the end (or the start), the search goes round once.
  QTextCursor cursor = CodeMax1->textCursor();
  // A backward search wraps from the end of the document, a forward one from its start.
  cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
  const QTextCursor found = CodeMax1->document()->find(findText, cursor, flags);
  if (found.isNull()) {
    m_ui.messageBox("Cannot find \"" + gui::fromQString(findText) + "\".", braineditor::kProgramTitle,
                    vel::MsgButtons::Ok, vel::MsgIcon::Information);
    return false;
  }
  CodeMax1->setTextCursor(found);
  return true;
}

void frmScript::replaceOne() {
  QTextCursor cursor = CodeMax1->textCursor();
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Replaces only a selection that equals the search text under the current case rule, so the
  // first click on Replace just finds the next match.
  if (cursor.hasSelection() && cursor.selectedText().compare(findText, cs) == 0)
    cursor.insertText(replaceText);
  find(false);
}

int frmScript::replaceAll() {
  // An empty search string replaces nothing and returns 0.
  if (findText.isEmpty()) return 0;
  QTextDocument::FindFlags flags;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  QTextCursor edit(CodeMax1->document());
  edit.beginEditBlock();  // one undo step for the whole replacement
  int count = 0;
  QTextCursor found = CodeMax1->document()->find(findText, 0, flags);
  while (!found.isNull()) {
    found.insertText(replaceText);
    ++count;
    // Each search resumes after the inserted text, so a replacement that contains the search text
    // is not matched again; replacing "a" with "aa" in "aaa" gives 3.
    found = CodeMax1->document()->find(findText, found.position(), flags);
  }
  edit.endEditBlock();
  return count;
}

void frmScript::findDialog(bool withReplace) {
  QDialog dialog(this);
  dialog.setObjectName(withReplace ? "frmReplace" : "frmFind");
  dialog.setWindowTitle(withReplace ? "Replace" : "Find");
  auto* form = new QFormLayout;
  auto* what =
      new QLineEdit(CodeMax1->textCursor().hasSelection() ? CodeMax1->textCursor().selectedText() : findText);
  what->setObjectName("txtFind");
  form->addRow("Find what:", what);
  QLineEdit* with = nullptr;
  if (withReplace) {
    with = new QLineEdit(replaceText);
    with->setObjectName("txtReplace");
    form->addRow("Replace with:", with);
  }
  auto* caseBox = new QCheckBox("Match &case");
  caseBox->setObjectName("chkMatchCase");
  caseBox->setChecked(matchCase);
  form->addRow(caseBox);
  auto* buttons = new QDialogButtonBox;
  QPushButton* next = buttons->addButton("Find &Next", QDialogButtonBox::ActionRole);
  next->setObjectName("cmdFindNext");
  next->setDefault(true);
  QPushButton* previous = buttons->addButton("Find &Previous", QDialogButtonBox::ActionRole);
  previous->setObjectName("cmdFindPrevious");
  QPushButton* replace = nullptr;
  QPushButton* all = nullptr;
  if (withReplace) {
    replace = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
    replace->setObjectName("cmdReplace");
    all = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    all->setObjectName("cmdReplaceAll");
  }
  buttons->addButton(QDialogButtonBox::Close);
  // Copies the dialog's fields into the members. It runs before every button action and once more
  // after the dialog closes, so what was typed is kept even after a plain Close.
  auto take = [&] {
    findText = what->text();
    if (with) replaceText = with->text();
    matchCase = caseBox->isChecked();
  };
  // The lambdas capture locals by reference, which holds because exec() below returns before they
  // go out of scope.
  connect(next, &QPushButton::clicked, &dialog, [&] {
    take();
    find(false);
  });
  connect(previous, &QPushButton::clicked, &dialog, [&] {
    take();
    find(true);
  });
  if (replace)
    connect(replace, &QPushButton::clicked, &dialog, [&] {
      take();
      replaceOne();
    });
  if (all)
    connect(all, &QPushButton::clicked, &dialog, [&] {
      take();
      const int count = replaceAll();
      m_ui.messageBox(std::to_string(count) + " replaced.", braineditor::kProgramTitle, vel::MsgButtons::Ok,
                      vel::MsgIcon::Information);
    });
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  dialog.exec();
  take();
}

void frmScript::gotoLine(int line) {
  // A negative line asks the user for one. The dialog counts from 1 and the code from 0, hence the
  // -1; cancelling returns with the cursor unmoved.
  if (line < 0) {
    bool ok = false;
    line = QInputDialog::getInt(this, "Goto Line", "Line number:", CodeMax1->textCursor().blockNumber() + 1,
                                1, lineCount(), 1, &ok) -
           1;
    if (!ok) return;
  }
  const QTextBlock block = CodeMax1->document()->findBlockByNumber(std::clamp(line, 0, lineCount() - 1));
  QTextCursor cursor(block);
  CodeMax1->setTextCursor(cursor);
  CodeMax1->centerCursor();
}

void frmScript::selectLine(int line) {
  // Negative lines are raised to 0, so selectLine never shows the go-to dialog.
  gotoLine(std::max(line, 0));
  // As Shift+Down after the go-to: from the start of the line to the start of the next.
  QTextCursor cursor = CodeMax1->textCursor();
  cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
  // On the last line Down cannot move, so the selection runs to the end of that line instead.
  if (cursor.position() == CodeMax1->textCursor().position())
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  CodeMax1->setTextCursor(cursor);
}

}  // namespace braineditor
