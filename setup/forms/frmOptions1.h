// The options dialog: seven pages of settings behind a tab strip, the character grid, the brain,
// skin and voice lists, the buttons that open other windows, the switches that act at once, and
// OK, Apply and Cancel, which write the settings through the options writer.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "core/TextListModel.h"
#include "setup/logic/CharacterGridModel.h"
#include "setup/logic/OptionsHost.h"
#include "setup/logic/OptionsWriter.h"
#include "setup/logic/PluginScan.h"

namespace core {
class App;
}
namespace Ui {
class frmOptions1;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;
class QTableView;
class QWidget;

class frmOptions1 : public QDialog {
 public:
  // How long DontCrash keeps the user waiting around calls into the speech engine.
  static constexpr std::chrono::milliseconds kWait{750};

  explicit frmOptions1(core::App& app, std::shared_ptr<setup::OptionsHost> host = nullptr,
                       QWidget* parent = nullptr);
  ~frmOptions1() override;

  // Centres the dialog, lets the brain script know it is open, shows the selected tab's page.
  void Form_Load();
  // Unloads the character window; at the first activation after loading also scans the plug-in
  // descriptions and fills every control from the settings. Later activations keep what the user
  // typed.
  void Form_Activate();
  // Whether the voice list is still to be filled: it is, right after the dialog's first paint.
  bool voiceListPending() const { return m_voicesPending; }
  // Clears the speech-page request, unloads the character window, lets the brain script know the
  // dialog closed. A voice, character or brain chosen in the lists stays in force.
  void Form_Unload();
  // Ctrl+Tab selects the next tab (the last wraps to the first).
  void Form_KeyDown(int keyCode, int shift);
  // Shows the selected tab's page and enables the voice and recognition buttons by their switches.
  void Timer1_Timer();

  // Character grid, brain list, voice list, skin list, link labels.
  void gridChar_SelChange();
  void Combo1_Click();
  void List1_Click();
  void SkinList_Click();
  void Label19_Click();
  void Label9_Click();

  // Buttons.
  void Command1_Click();
  void Command4_Click();
  void Command11_Click();
  void Command2_Click();
  void Command3_Click();
  void Command5_Click();
  void Command6_Click();
  void Command9_Click();
  void Command7_Click();
  void Command10_Click();
  void Command8_Click();
  void Command14_Click();
  void Command12_Click();
  void Command13_Click();

  // Switches acting at once, the size and start-up choices, the modem port box.
  void Check12_Click();
  void Check8_Click();
  void Check6_Click();
  void chkInternet_Click();
  void SR_Click();
  void StartupYes_Click();
  void StartupNo_Click();
  void OptionSize_Click(int index);
  void Text4_LostFocus();

  // Closing buttons. Apply and OK keep the dialog open when the settings file could not be written.
  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  // Waits a moment with the hourglass while other events run.
  void DontCrash();

  // The catalogue the grid and lists show.

  // The controls, named as the dialog names them.
  QTabBar* tbsOptions;
  std::array<QWidget*, 7> PicOptions;
  QTimer Timer1;
  QPushButton *cmdOK, *cmdCancel, *cmdApply;
  // General
  QLineEdit *Text1, *Text2, *Text4;
  QCheckBox *Check5, *DispRun, *Check12, *Check8;
  std::array<QRadioButton*, 8> Option;  // Option1 to Option8
  QPushButton *Command11, *Command2, *Command3;
  // Brain
  QListView* Combo1;
  QSlider* Slider2;
  QCheckBox* Check7;
  QPushButton *Command1, *Command4;
  // Character
  QTableView* gridChar;
  QLabel *Picture1, *Label19, *Label25;
  // Skin
  QListView* SkinList;
  QLabel *imgSkinPrev, *skinDesc, *skinAuth, *Label9;
  // Speech
  QCheckBox* Check6;
  QListView* List1;
  QCheckBox* SR;
  QPushButton *Command6, *Command9, *Command7, *Command10, *Command8, *Command14;
  // Internet
  QCheckBox* chkInternet;
  QLineEdit *WebUser, *WebPass;
  QPushButton *Command12, *Command13;
  QCheckBox* Check9;
  QLineEdit *Text5, *Text6, *Text7;
  QCheckBox* chkPlainLogin;  // plain-text POP3 login allowed
  // Startup
  QRadioButton *StartupYes, *StartupNo;
  QCheckBox *Check1, *Check2, *Check3, *Check4;
  QLineEdit* Text3;
  QPushButton* Command5;

 protected:
  // Escape and every other way of rejecting the dialog unload it like Cancel.
  void reject() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void createControls();
  void createTabs();
  void connectSignals();
  void connectButtons();
  void connectSwitches();
  void fill();
  void fillCharacterGrid();
  void fillLists();
  void fillVoiceList();
  void fillControls();
  void closeDialog();
  // Runs a handler under the standard error trap, its place "frmOptions1." + name.
  void trapped(const char* name, const std::function<void()>& handler);
  core::OptionsControls controlValues() const;
  bool store();
  // The web address of a page on the maker's web server.
  std::string makerPage(const std::string& path) const;

  core::App& m_app;
  std::shared_ptr<setup::OptionsHost> m_host;
  std::unique_ptr<Ui::frmOptions1> m_ui;
  setup::PluginCatalogue m_catalogue;
  // What the grid and the lists show: the catalogue's faces, brains and skins, the voices.
  setup::CharacterGridModel* m_faces = nullptr;
  core::TextListModel* m_brains = nullptr;
  core::TextListModel* m_skins = nullptr;
  core::TextListModel* m_voices = nullptr;
  core::OptionsDialogState m_state;
  bool m_filled = false;
  bool m_voicesPending = false;      // the voice list is still to be filled
  bool m_voicesScheduled = false;    // and its filling waits for the next turn of the event loop
  bool m_selectingVoice = false;     // the fill selects the voice in use and chooses it itself
  bool m_voiceChoiceQueued = false;  // a voice was selected; its choice waits for its turn
  bool m_unloaded = false;
};
