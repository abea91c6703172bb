// The sentence-list editor.
#include "braineditor/forms/frmSentList.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braintools/BrainScript.h"
#include "braintools/SentenceListFile.h"
#include "gui/Text.h"

namespace braineditor {

frmSentList::frmSentList(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_dataPath(std::move(DataPath)) {
  setObjectName(window::kFrmSentList);
  setAttribute(Qt::WA_DeleteOnClose);
  Text1 = new QPlainTextEdit(this);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_lblDescription = descriptionLabel(this);
  m_lblDescription->setMinimumHeight(60);
  Command1 = new QPushButton("OK", this);
  Command2 = new QPushButton("Cancel", this);
  Command1->move(0, 5);
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    Changed = true;
    showChanged(*this, true);
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    if (trySave()) closeEditor(this);
  });
  connect(Command2, &QPushButton::clicked, this, [this] { closeEditor(this); });
  resize(560, 420);
}

void frmSentList::LoadBrainFile(const std::string& BrainFile, int16_t Index, std::optional<int16_t>) {
  DataFilePath = braintools::dataFileNamed(m_dataPath.string(), BrainFile);
  MyIndex = Index;
  // A missing file starts empty (OK creates it). One beyond the limits, or that cannot be read, is
  // not opened, so its text is never replaced by a part of it.
  std::string text;
  try {
    text = braintools::readSentenceListFile(DataFilePath);
  } catch (const vel::VelError& error) {
    if (error.number() != vel::kErrFileNotFound) throw;
  }
  // The box holds the lines without their ends; saving gives each line the author left alone its
  // own bytes and end again.
  QStringList lines;
  for (std::string_view line : braintools::sentenceListLines(text)) lines.push_back(gui::toQString(line));
  const QString shown = lines.join('\n');
  Text1->setPlainText(shown);
  if (gui::plainText(*Text1->document()) != shown)
    throw vel::VelError(vel::kErrPathFileAccess,
                        DataFilePath.string() +
                            " holds characters the sentence-list editor cannot show as they "
                            "are, so it is not opened and stays as it is");
  m_read = std::move(text);
  // Filling the box is a change of its text like any other: a list whose file is not empty is
  // asked about when it closes, even with nothing typed.
  Changed = !m_read.empty();
  showChanged(*this, Changed);
  if (braintools::looksLikeUtf8(m_read))
    m_ui.messageBox(DataFilePath.string() +
                        " holds UTF-8 text. Sentence lists are ANSI text (Windows-1252), and the brain reads "
                        "them so: each letter beyond A to Z shows here as two or three characters, as the "
                        "brain will read it. Lines you do not change are saved exactly as they are.",
                    "UTF-8 text", vel::MsgButtons::Ok, vel::MsgIcon::Information);
}

void frmSentList::SaveCurFile() {
  std::vector<std::string> lines;
  for (const QString& line : gui::plainText(*Text1->document()).split('\n'))
    lines.push_back(gui::fromQString(line));
  std::string text = braintools::editedSentenceList(m_read, lines);
  braintools::writeSentenceListFile(DataFilePath, text);
  m_read = std::move(text);
  Changed = false;
  showChanged(*this, false);
}

bool frmSentList::trySave() {
  return saveOrReport(m_ui, [this] { SaveCurFile(); });
}

void frmSentList::closeEvent(QCloseEvent* event) {
  closeAfterAsking(*event, Changed, m_ui, *this, " Sentence List?", [this] { return trySave(); });
}

void frmSentList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Command1->move(width() - Command1->width() - 5, Command1->y());
  Command2->move(Command1->x(), Command1->y() + Command1->height() + 5);
  m_lblDescription->move(2, 2);
  m_lblDescription->resize(std::max(0, width() - Command1->width() - 10), m_lblDescription->height());
  const int top =
      std::max(m_lblDescription->y() + m_lblDescription->height(), Command2->y() + Command2->height());
  Text1->setGeometry(0, top, width(), std::max(0, height() - top));
}

}  // namespace braineditor
