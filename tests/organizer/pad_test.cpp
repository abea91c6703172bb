// The word pad through its real widgets: documents and their captions, opening and saving real
// files, the window's place, the toolbar following the selection, the clipboard, printing,
// dictation and the speech menu.
#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>

#include "base/Files.h"
#include "core/App.h"
#include "organizer/forms/frmDocument.h"
#include "organizer/forms/frmMain.h"
#include "organizer/logic/OrganizerHost.h"
#include "platform/brain/WordNet.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/WhenModal.h"

// PrintTo sits in Qt's namespace so googletest finds it by argument-dependent lookup and prints a
// failed QString comparison as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using testing_support::whenModal;

namespace fs = std::filesystem;

// Records every host call the pad makes as one string, in call order, so a test can compare the
// whole sequence; `recognition` is what beginDictation answers, which lets a test make speech
// recognition unavailable.
class RecordingHost : public organizer::OrganizerHost {
 public:
  void SpeakVel(const std::string& text) override { calls.push_back("SpeakVel " + text); }
  void stopSpeech() override { calls.push_back("stopSpeech"); }
  bool beginDictation() override {
    calls.push_back("beginDictation");
    return recognition;
  }
  void pauseDictation() override { calls.push_back("pauseDictation"); }
  void closeCharWindow() override { calls.push_back("closeCharWindow"); }
  std::vector<std::string> calls;
  bool recognition = true;
};

// Chooses `path` in the next file dialog (an empty path cancels it).
QTimer* chooseInFileDialog(const QString& path) {
  // The save test relies on this timer staying active when no file dialog ever appears, then
  // deletes it itself so it cannot answer a later dialog.
  return whenModal<QFileDialog>([path](QFileDialog* dialog) {
    if (path.isEmpty()) return dialog->reject();
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)
        ->accept();  // the file dialog checks the choice as a press of its button does
  });
}

// Paths go through std::filesystem's string() so captions and file dialogs get the same text the
// assertions compare against.
QString qpath(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// The words printed into a PDF file, as pdftotext reads them, without the page numbers printed at
// the foot of each page.
QStringList pdfWords(const fs::path& pdf) {
  // pdftotext writes its text beside the PDF, in the same temporary directory, under the same name
  // with a .txt extension.
  const fs::path text = fs::path(pdf).replace_extension(".txt");
  // When pdftotext is missing or fails, a nonfatal failure is recorded and an empty list comes
  // back, so the caller's comparison fails as well.
  if (!testing_support::runProgram({"pdftotext", pdf.string(), text.string()})) {
    ADD_FAILURE() << "pdftotext could not read " << pdf;
    return {};
  }
  // Splitting on any run of whitespace with SkipEmptyParts drops the empty pieces that leading,
  // trailing and repeated line ends would leave.
  QStringList words = QString::fromStdString(vel::readWholeFile(text))
                          .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  // Every token made only of digits is dropped: page numbers go, but so would a number printed in
  // the document itself.
  words.removeIf([](const QString& word) {
    return QRegularExpression(QStringLiteral("^\\d+$")).match(word).hasMatch();
  });
  return words;
}

class PadTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so home and dir exist before ui, and ui exists before
  // app is built from it.
  PadTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {}

  // WA_DeleteOnClose is switched off so close() only hides the window and the unique_ptr stays its
  // one owner; with it on, Qt would delete the window and the pointer would delete it again.
  std::unique_ptr<frmMain> openPad() {
    auto pad = std::make_unique<frmMain>(app, host);
    pad->setAttribute(Qt::WA_DeleteOnClose, false);
    pad->show();
    return pad;
  }
  // Looks an action up by its objectName; a missing name gives null, and the test then crashes
  // when it triggers it.
  static QAction* menu(frmMain& pad, const char* name) {
    return pad.findChild<QAction*>(QString::fromLatin1(name));
  }
  // Dereferences ActiveForm, so it may only be called while some document is open.
  static QTextEdit& box(frmMain& pad) { return *pad.ActiveForm()->rtfText; }

  testing_support::ScopedConfigHome home;
  testing_support::TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
  RecordingHost host;
};

// Numbering belongs to each pad window: three New entries after Document 1 give 2 to 4, the
// toolbar New gives 5, New Window gives 6, and a second pad starts again at 1.
TEST_F(PadTest, DocumentsAreNumberedInEachPadWindow) {
  auto pad = openPad();
  EXPECT_EQ(pad->windowTitle(), QStringLiteral("VelPad"));
  for (int i = 0; i < 3; ++i) menu(*pad, "mnuFileNew")->trigger();
  QStringList captions;
  for (frmDocument* document : pad->documents()) captions << document->Caption();
  EXPECT_EQ(captions, (QStringList{"Document 1", "Document 2", "Document 3", "Document 4"}));
  EXPECT_EQ(pad->ActiveForm()->Caption(), QStringLiteral("Document 4"));
  pad->button(QStringLiteral("New"))->trigger();
  menu(*pad, "mnuWindowNewWindow")->trigger();
  EXPECT_EQ(pad->ActiveForm()->Caption(), QStringLiteral("Document 6"));
  auto second = openPad();
  EXPECT_EQ(second->ActiveForm()->Caption(), QStringLiteral("Document 1"));
}

// The CRLF pairs of the transcript arrive as single line breaks, and PadPreload is cleared, so
// only the first document takes the transcript.
TEST_F(PadTest, TheFirstDocumentTakesTheTranscriptWhenAsked) {
  app.shared.Transcript = "You: hello\r\nVel: hi there";
  app.shared.PadPreload = true;
  auto pad = openPad();
  EXPECT_EQ(box(*pad).toPlainText(), QStringLiteral("You: hello\nVel: hi there"));
  EXPECT_FALSE(app.shared.PadPreload);
  menu(*pad, "mnuFileNew")->trigger();
  EXPECT_TRUE(box(*pad).toPlainText().isEmpty());
}

// Plain text is saved with CRLF line ends and a final CRLF, so "first line\nsecond" is written as
// "first line\r\nsecond\r\n".
TEST_F(PadTest, SavingAsksForANameOnceAndChoosesTheFormatByTheName) {
  auto pad = openPad();
  box(*pad).setPlainText(QStringLiteral("first line\nsecond"));
  const fs::path text = dir / "notes.txt";
  chooseInFileDialog(qpath(text));
  menu(*pad, "mnuFileSave")->trigger();
  EXPECT_EQ(pad->ActiveForm()->Caption(), qpath(text));
  EXPECT_EQ(vel::readWholeFile(text), "first line\r\nsecond\r\n");
  // Saved again: no dialog (one would be cancelled), the same file.
  QTimer* noDialog = chooseInFileDialog(QString());
  box(*pad).append(QStringLiteral("third"));
  menu(*pad, "mnuFileSave")->trigger();
  EXPECT_EQ(vel::readWholeFile(text), "first line\r\nsecond\r\nthird\r\n");
  // Still active means the dialog it waited for never came; deleting it keeps it from cancelling a
  // later dialog.
  EXPECT_TRUE(noDialog->isActive());
  delete noDialog;

  // Opened and saved again: the file stays as it was, with no line added.
  menu(*pad, "mnuFileNew")->trigger();
  // The saved file is opened into a fresh document; saving it back unchanged shows the final CRLF
  // is not read back as an extra empty line.
  chooseInFileDialog(qpath(text));
  menu(*pad, "mnuFileOpen")->trigger();
  EXPECT_EQ(pad->ActiveForm()->Caption(), qpath(text));
  menu(*pad, "mnuFileSave")->trigger();
  EXPECT_EQ(vel::readWholeFile(text), "first line\r\nsecond\r\nthird\r\n");

  // Save As onto a .RTF name writes rich text, and asks before replacing a file.
  const fs::path rich = dir / "Letter.RTF";
  // A file already at the name makes Save As ask before replacing it, and the queued Yes lets the
  // write go ahead.
  dir.write("Letter.RTF", "old");
  chooseInFileDialog(qpath(rich));
  whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  menu(*pad, "mnuFileSaveAs")->trigger();
  // rfind with a start position of 0 equals 0 only when the file begins with the RTF header.
  EXPECT_EQ(vel::readWholeFile(rich).rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(pad->ActiveForm()->Caption(), qpath(rich));
}

TEST_F(PadTest, AnOpenedTextFileIsSavedWithItsNoBreakSpaces) {
  auto pad = openPad();
  // "10\xA0km" in Windows-1252, and the same words in UTF-8.
  for (const std::string bytes : {"10\xA0km away\r\n", "10\xC2\xA0km \xE4\xBD\xA0\r\n"}) {
    dir.write("walk.txt", bytes);
    chooseInFileDialog(qpath(dir / "walk.txt"));
    menu(*pad, "mnuFileOpen")->trigger();
    menu(*pad, "mnuFileSave")->trigger();
    // Both byte strings must come back unchanged, so each file is written in the encoding it was
    // read in, with the no-break space kept.
    EXPECT_EQ(vel::readWholeFile(dir / "walk.txt"), bytes);
  }
}

TEST_F(PadTest, OpenedRichTextKeepsItsFormatting) {
  dir.write("in.rtf",
            "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\pard\\qc\\f0\\fs28 {\\b Bold} {\\i it}\\par"
            "\\pard plain\\par}");
  auto pad = openPad();
  box(*pad).setPlainText(QStringLiteral("replaced"));
  box(*pad).document()->setModified(false);
  chooseInFileDialog(qpath(dir / "in.rtf"));
  menu(*pad, "mnuFileOpen")->trigger();
  QTextDocument* doc = box(*pad).document();
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("Bold it\nplain"));
  // Only the horizontal bits are compared: \qc in the file must give AlignHCenter.
  EXPECT_EQ(doc->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QTextCursor at(doc);
  // QTextCursor::charFormat reports the character just before the cursor, so position 2 reads the
  // 'o' of "Bold".
  at.setPosition(2);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  // RTF \fs counts half-points, so \fs28 in the file is 14 points.
  EXPECT_EQ(at.charFormat().fontPointSize(), 14);
  EXPECT_EQ(at.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
  // In "Bold it" position 7 sits after the 't', so the format read is that of the italic run.
  at.setPosition(7);
  EXPECT_TRUE(at.charFormat().fontItalic());
  // The document had been marked unmodified beforehand, so this checks that loading a file leaves
  // it unmodified.
  EXPECT_FALSE(doc->isModified());
}

TEST_F(PadTest, ThePadWindowComesBackWhereItWasClosedUnlessMinimized) {
  {
    auto pad = openPad();
    // At 15 twips per pixel, 1000 twips is 66 pixels and 6500 twips is 433.
    EXPECT_EQ(pad->geometry(), QRect(66, 66, 433, 433));  // 1000, 1000, 6500 x 6500 twips
    pad->setGeometry(120, 90, 600, 480);
    pad->close();
  }
  {
    auto pad = openPad();
    EXPECT_EQ(pad->geometry(), QRect(120, 90, 600, 480));
    // The window is minimized before it moves and closes, and the third opening returns to 120,90:
    // geometry is not stored while minimized.
    pad->showMinimized();
    pad->setGeometry(10, 10, 300, 300);
    pad->close();
  }
  auto pad = openPad();
  EXPECT_EQ(pad->geometry(), QRect(120, 90, 600, 480));
}

TEST_F(PadTest, ToolbarFollowsTheSelection) {
  auto pad = openPad();
  QTextEdit& edit = box(*pad);
  edit.setHtml(QStringLiteral("<p><b>bold</b> plain</p><p align=center>middle</p>"));
  // Reads the checked state of the toolbar button with that key.
  auto pressed = [&](const char* key) { return pad->button(QString::fromLatin1(key))->isChecked(); };
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(2);
  edit.setTextCursor(cursor);
  EXPECT_TRUE(pressed("Bold"));
  EXPECT_TRUE(pressed("Align Left"));
  // Position 8 reads the 'a' of "plain"; the second paragraph starts at 11, so position 13 reads
  // the 'i' of "middle".
  cursor.setPosition(8);
  edit.setTextCursor(cursor);
  EXPECT_FALSE(pressed("Bold"));
  cursor.setPosition(13);
  edit.setTextCursor(cursor);
  EXPECT_TRUE(pressed("Center"));
  EXPECT_FALSE(pressed("Align Left"));
  EXPECT_FALSE(pressed("Align Right"));

  // The buttons change the selection and follow it.
  cursor.setPosition(5);
  // Anchor 5 and position 10 select "plain", the unformatted word.
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  for (const char* key : {"Bold", "Italic", "Underline"}) {
    pad->button(QString::fromLatin1(key))->trigger();
    EXPECT_TRUE(pressed(key)) << key;
  }
  EXPECT_TRUE(edit.textCursor().charFormat().fontUnderline());
  // A second press of Bold takes the bold off the selection again, and the button follows.
  pad->button(QStringLiteral("Bold"))->trigger();
  EXPECT_FALSE(pressed("Bold"));
  pad->button(QStringLiteral("Align Right"))->trigger();
  EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
  EXPECT_TRUE(pressed("Align Right"));
  EXPECT_FALSE(pressed("Center"));
}

TEST_F(PadTest, ClipboardCarriesRichAndPlainTextAndPasteKeepsTheFormatting) {
  auto pad = openPad();
  QTextEdit& edit = box(*pad);
  // In "say loud words", positions 4 to 9 select "loud " including its trailing space.
  edit.setHtml(QStringLiteral("<p>say <b>loud</b> words</p>"));
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(4);
  cursor.setPosition(9, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  pad->button(QStringLiteral("Copy"))->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), QStringLiteral("loud "));
  // The copy carries both plain text and RTF under the "text/rtf" type.
  EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
  pad->button(QStringLiteral("Cut"))->trigger();
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("say words"));

  menu(*pad, "mnuFileNew")->trigger();
  pad->button(QStringLiteral("Paste"))->trigger();
  QTextEdit& fresh = box(*pad);
  EXPECT_EQ(fresh.toPlainText(), QStringLiteral("loud "));
  QTextCursor at(fresh.document());
  // Position 2 reads the 'o' of "loud", which must still be bold after the paste.
  at.setPosition(2);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);

  // Text from elsewhere arrives as text.
  QApplication::clipboard()->setText(QStringLiteral("{\\rtf1 not rich}"));
  fresh.moveCursor(QTextCursor::End);
  pad->button(QStringLiteral("Paste"))->trigger();
  EXPECT_EQ(fresh.toPlainText(), QStringLiteral("loud {\\rtf1 not rich}"));
}

TEST_F(PadTest, EditingWithoutADocumentDoesNothing) {
  auto pad = openPad();
  // Closing every subwindow leaves no active document, which every action below must tolerate.
  pad->mdiArea()->closeAllSubWindows();
  ASSERT_EQ(pad->ActiveForm(), nullptr);
  for (const char* key : {"Cut", "Copy", "Paste", "Bold", "Center", "Speak Out Loud"})
    pad->button(QString::fromLatin1(key))->trigger();
  menu(*pad, "mnuFileSaveAs")->trigger();
  menu(*pad, "mnuFilePrint")->trigger();
  menu(*pad, "mnuSyn")->trigger();
  // Not even Speak Out Loud reaches the host when no document is open.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(appendDictation(pad.get(), QStringLiteral("lost")));
}

TEST_F(PadTest, ClosingWithUnsavedChangesAsks) {
  auto pad = openPad();
  box(*pad).insertPlainText(QStringLiteral("precious"));  // typed: the document has changed
  // The queued Cancel keeps the pad open and the document in place.
  ui->answers = {vel::MsgResult::Cancel};
  EXPECT_FALSE(pad->close());
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "Do you want to save the changes to Document 1?");
  EXPECT_EQ(pad->documents().size(), 1);
  // Yes leads to the save dialog, because the document has never had a name.
  ui->answers = {vel::MsgResult::Yes};
  chooseInFileDialog(qpath(dir / "kept.txt"));
  // Set here to show that closing the pad switches dictation off.
  app.shared.DictationMode = true;
  EXPECT_TRUE(pad->close());
  EXPECT_EQ(vel::readWholeFile(dir / "kept.txt"), "precious\r\n");
  EXPECT_FALSE(app.shared.DictationMode);
}

TEST_F(PadTest, PrintsTheSelectionOrTheWholeDocument) {
  auto pad = openPad();
  box(*pad).setPlainText(QStringLiteral("print me"));
  const fs::path pdf = dir / "out.pdf";
  // Printing to a PDF file lets the dialog be accepted without a real printer.
  pad->printer().setOutputFormat(QPrinter::PdfFormat);
  pad->printer().setOutputFileName(qpath(pdf));
  whenModal<QPrintDialog>([](QPrintDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print"));
    // The page-range option is never offered, and the selection option only when text is selected.
    EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
    dialog->reject();
  });
  menu(*pad, "mnuFilePrint")->trigger();
  EXPECT_FALSE(fs::exists(pdf));  // cancelled: nothing printed

  QTextCursor cursor = box(*pad).textCursor();
  cursor.setPosition(0);
  // Positions 0 to 5 select "print".
  cursor.setPosition(5, QTextCursor::KeepAnchor);
  box(*pad).setTextCursor(cursor);
  whenModal<QPrintDialog>([](QPrintDialog* dialog) {
    EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
    dialog->accept();
  });
  menu(*pad, "mnuFilePrint")->trigger();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(vel::readWholeFile(pdf).rfind("%PDF", 0), 0u);
  EXPECT_EQ(pdfWords(pdf), QStringList{"print"});

  // Without a selection the whole document goes out.
  fs::remove(pdf);
  // Moving to the end drops the selection.
  box(*pad).moveCursor(QTextCursor::End);
  whenModal<QPrintDialog>([](QPrintDialog* dialog) {
    EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
    dialog->accept();
  });
  menu(*pad, "mnuFilePrint")->trigger();
  EXPECT_EQ(pdfWords(pdf), (QStringList{"print", "me"}));
}

TEST_F(PadTest, DictatedTextArrivesAtTheEndInTheLastCharactersFormat) {
  auto pad = openPad();
  QTextEdit& edit = box(*pad);
  edit.setHtml(QStringLiteral("<p>start <i>slanted</i></p>"));
  // The cursor is put at the start, yet dictation still lands at the end.
  edit.moveCursor(QTextCursor::Start);
  EXPECT_TRUE(appendDictation(pad.get(), QStringLiteral("hello world")));
  EXPECT_TRUE(appendDictation(pad.get(), QStringLiteral("again")));
  // Each dictated piece is followed by a space: 13 characters of existing text, then "hello world
  // " and "again ".
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("start slantedhello world again "));
  QTextCursor at(edit.document());
  // characterCount counts the final paragraph separator, so here it is 32 and position 30 reads
  // the 'n' of "again".
  at.setPosition(edit.document()->characterCount() - 2);
  EXPECT_TRUE(at.charFormat().fontItalic());
  // With no pad there is nowhere to put the text, and false comes back.
  EXPECT_FALSE(appendDictation(nullptr, QStringLiteral("x")));
}

TEST_F(PadTest, DictationNeedsRecognitionSwitchedOnAndAvailable) {
  auto pad = openPad();
  QAction* begin = menu(*pad, "mnuDictate");
  // Switched off: the question; No leaves everything, Yes opens the speech page of the options.
  app.options.SREnabled = false;
  // One answer is queued for each of the two triggers that follow.
  ui->answers = {vel::MsgResult::No, vel::MsgResult::Yes};
  begin->trigger();
  EXPECT_FALSE(app.shared.OptionsOnSpeechPage);
  EXPECT_TRUE(ui->windows.empty());
  // The toolbar button asks the same question; this time Yes is answered.
  pad->button(QStringLiteral("Begin Dictation"))->trigger();
  EXPECT_EQ(ui->boxes[0].title, "Speech Recognition Setup");
  EXPECT_TRUE(app.shared.OptionsOnSpeechPage);
  EXPECT_EQ(ui->windows, std::vector<std::string>{"frmOptions1"});
  menu(*pad, "mnuStopDictation")->trigger();
  // Stopping dictation while it is off makes no host call.
  EXPECT_TRUE(host.calls.empty());

  // Switched on but not available: said so, and dictation stays off.
  app.options.SREnabled = true;
  // beginDictation now returns false, as when no recognizer can start.
  host.recognition = false;
  ui->boxes.clear();
  begin->trigger();
  EXPECT_FALSE(app.shared.DictationMode);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("not available"), std::string::npos);

  host.recognition = true;
  begin->trigger();
  EXPECT_TRUE(app.shared.DictationMode);
  // Stop Speech ends dictation too.
  host.calls.clear();
  menu(*pad, "mnuStopSpeech")->trigger();
  EXPECT_FALSE(app.shared.DictationMode);
  // Dictation is paused before speech stops.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"pauseDictation", "stopSpeech"}));
}

TEST_F(PadTest, SpeechAndDictionaryMenus) {
  auto pad = openPad();
  // The pad holds "café" from UTF-8 bytes; the host receives it with é as the single byte 0xE9.
  box(*pad).setPlainText(QString::fromUtf8("Read caf\xc3\xa9 aloud"));
  pad->button(QStringLiteral("Speak Out Loud"))->trigger();
  EXPECT_EQ(host.calls, std::vector<std::string>{"SpeakVel Read caf\xe9 aloud"});
  // The voice entry opens the options window on its speech page, and the dictionary entry opens
  // frmWordNet.
  menu(*pad, "mnumnuSpeechmnuVoice")->trigger();
  menu(*pad, "mnuDict")->trigger();
  EXPECT_EQ(ui->windows, (std::vector<std::string>{"frmOptions1", "frmWordNet"}));
  EXPECT_TRUE(app.shared.OptionsOnSpeechPage);
  QStringList menus;
  for (QAction* action : pad->menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Speech", "&Dictionary", "&View", "&Window"}));
}

TEST_F(PadTest, RewordChangesOnlyTheSelection) {
  // The expected wording comes from the same WordNet the pad uses, so the test follows the
  // installed database.
  const std::string expected = brain::WordNet().RewordSentence("the big dog");
  ASSERT_NE(expected, "the big dog") << "the dictionary has no common synonym here";
  auto pad = openPad();
  QTextEdit& edit = box(*pad);
  edit.setHtml(QStringLiteral("<p><b>Keep</b> the big dog <b>bold</b></p>"));
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(5);
  // "Keep " is five characters, so positions 5 to 16 select exactly "the big dog".
  cursor.setPosition(16, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  menu(*pad, "mnuSyn")->trigger();
  // The streamed message is only built on failure, so front() is never read from an empty list.
  ASSERT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
  EXPECT_EQ(edit.toPlainText(),
            QStringLiteral("Keep ") + QString::fromStdString(expected) + QStringLiteral(" bold"));
  // The words around keep their format; the reworded words keep the selection's.
  QTextCursor at(edit.document());
  // Position 2 lies in "Keep", 7 in the reworded words, and -2 counts back from characterCount
  // into "bold".
  for (const auto& [position, bold] : {std::pair{2, true}, std::pair{7, false}, std::pair{-2, true}}) {
    at.setPosition(position > 0 ? position : edit.document()->characterCount() + position);
    EXPECT_EQ(at.charFormat().fontWeight() == QFont::Bold, bold) << position;
  }
}

TEST_F(PadTest, ViewEntriesShowAndHideTheBars) {
  auto pad = openPad();
  auto* bar = pad->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
  ASSERT_NE(bar, nullptr);
  // The count covers every action on the bar, any separator actions included.
  EXPECT_EQ(bar->actions().size(), 21);
  EXPECT_EQ(pad->button(QStringLiteral("Cut"))->toolTip(), QStringLiteral("Cut"));
  // Each View entry toggles its bar, so a second Toolbar trigger shows the bar again.
  menu(*pad, "mnuViewToolbar")->trigger();
  menu(*pad, "mnuViewStatusBar")->trigger();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(pad->statusBar()->isVisible());
  menu(*pad, "mnuViewToolbar")->trigger();
  EXPECT_TRUE(bar->isVisible());
}

}  // namespace
