// The word pad: a frame window ("VelPad") holding any number of document windows, with its menus,
// toolbar and status bar; it opens, saves and prints plain and rich text, speaks its document,
// takes dictation and rewords the selection.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>

#include "organizer/forms/PadPrinter.h"

class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class frmDocument;

namespace core {
class App;
}
namespace organizer {
class OrganizerHost;
}

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain(core::App& app, organizer::OrganizerHost& host, QWidget* parent = nullptr);
  ~frmMain() override;

  // The active document window, or null.
  frmDocument* ActiveForm() const;
  QList<frmDocument*> documents() const;
  QMdiArea* mdiArea() const { return m_mdiArea; }
  // A toolbar button by its key ("Bold", "Align Left", "Begin Dictation"...), or null.
  QAction* button(const QString& key) const;
  // The printer the print dialog sets up; tests point it at a PDF file.
  QPrinter& printer() { return m_printer.printer(); }

  // Creates, numbers and shows a document window.
  frmDocument* LoadNewDoc();
  // Dispatches a toolbar button by its key; any other key does nothing.
  void tbToolBar_ButtonClick(const QString& key);
  // The six formatting buttons follow the active document's selection.
  void rtfText_SelChange();
  // Appends a dictated phrase and one blank at the end of the active document, in the format of
  // its last character. False when there is no document.
  bool appendDictatedText(const QString& phrase);
  // Loads a file into the active document (created when there is none); the caption becomes
  // the file's path. False (with the error trap's message) when it cannot be read.
  bool openFile(const QString& path);

  void mnuFileOpen_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFilePrint_Click();
  void mnuDictate_Click();
  void mnuStopDictation_Click();
  void mnuSpeak_Click();
  void mnuStopSpeech_Click();
  void mnuVoice_Click();
  void mnuSyn_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void createMenus();
  void createToolBar();
  void createStatusBar();
  void MDIForm_Load();
  void MDIForm_Unload();
  QAction* addAction(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});
  QString chooseFile(bool save, const QString& title);
  // Save As steps 2 to 5 with the dialog's title; false when no file was chosen or saving failed.
  bool saveWithDialog(frmDocument* document, const QString& title);
  bool saveTo(frmDocument* document, const QString& fileName);
  // Asks whether to save a changed document; false when the user cancelled.
  bool settleUnsaved(frmDocument* document);
  void connectDocument(frmDocument* document);
  void placeDocument(QMdiSubWindow* sub);
  void tileDocuments(Qt::Orientation orientation);
  void arrangeIcons();
  void fillWindowMenu();
  void toggleBold(int property);
  void setAlignment(Qt::Alignment alignment);
  void updateClock();

  core::App& m_app;
  organizer::OrganizerHost& m_host;
  QMdiArea* m_mdiArea;
  QToolBar* m_toolBar = nullptr;
  QLabel* m_datePanel = nullptr;
  QLabel* m_timePanel = nullptr;
  QMenu* m_windowMenu = nullptr;
  organizer::PadPrinter m_printer;
  QActionGroup* m_alignGroup = nullptr;
  std::map<QString, QAction*> m_buttons;
  std::map<QString, QAction*> m_menuActions;
  QList<QAction*> m_windowListActions;
  int m_documentCount = 0;
  bool m_unloaded = false;
  bool m_placedOnShow = false;
};

// The dictation entry point of the recognition events: appends the phrase and one blank to the
// active document of the pad window `padForm` (PadForm). False when `padForm` is not a pad window
// or holds no document.
bool appendDictation(QWidget* padForm, const QString& phrase);
