// The first-run wizard: six pages (character, names and brain, voice and greeting, skin, online
// account, speech-recognition notes) over the welcome picture; Finish writes the first settings.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/TextListModel.h"
#include "setup/logic/CharacterGridModel.h"
#include "setup/logic/PluginScan.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTableView;
class QTimer;

namespace core {
class App;
}
namespace speech {
class TtsControl;
}

// What the wizard reaches beyond itself.
struct FirstSetupLink {
  speech::TtsControl* tts = nullptr;  // the controller's text-to-speech control; none: no voices
  std::function<void()> endProgram;   // Cancel; ends the process at once when not given
};

class FirstSetup : public QDialog {
 public:
  static constexpr const char* kCaption = "Brivo Vel Assistant First Run Setup Wizard";

  explicit FirstSetup(core::App& app, FirstSetupLink link = {}, QWidget* parent = nullptr);
  ~FirstSetup() override;

  // Shows the page PageNumber names; on page 7 performs Finish.
  void UpdateScreen();
  void LoadSynthesis(bool flag);
  void UnloadSynthesis() {}

  void Command1_Click();  // Next > / Finish
  void Command2_Click();  // < Back
  void Command3_Click();  // Test Voice
  // Loads speech output afresh (no control of the wizard raises it).
  void Command4_Click();
  void Command5_Click();  // Cancel
  void Command6_Click();  // Sign up for a Free Account
  void List1_Click();     // brain
  void List2_Click();     // voice
  // A voice chosen in the list and still waiting for the engine to settle is taken at once.
  void chooseVoiceNow();
  void gridChar_SelChange();

  int PageNumber = 0;
  bool SynthesisStarted = false;
  setup::PluginCatalogue catalogue;  // the characters, skins and brains offered
  std::string CharacterName;         // the name of the character last chosen

  QLabel* Image1 = nullptr;
  std::array<QFrame*, 6> xScreen{};
  QPushButton* Command5 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;
  // Page 1
  QTableView* gridChar = nullptr;
  QLabel* Picture1 = nullptr;
  // Page 2
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QListView* List1 = nullptr;
  QCheckBox* Check7 = nullptr;
  // Page 3
  QListView* List2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLineEdit* Text3 = nullptr;
  // Page 4
  QListView* SkinList = nullptr;
  QLabel* imgSkinPrev = nullptr;
  QLabel* skinDesc = nullptr;
  QLabel* skinAuth = nullptr;
  // Page 5
  QLineEdit* webUser = nullptr;
  QLineEdit* WebPass = nullptr;
  QPushButton* Command6 = nullptr;
  // Page 6
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void reject() override {}  // Escape does not close the wizard

 private:
  QFrame* createPage(int index);
  void createPage1();
  void createPage2();
  void createPage3();
  void createPage4();
  void createPage5();
  void createPage6();
  void createButtons();
  void connectSignals();
  void Form_Load();
  void fillVoices();
  void fillCharacters();
  void fillBrains();
  void fillSkins();
  void applyCharacter(const setup::FaceEntry& entry);
  void Finish();

  core::App& m_app;
  FirstSetupLink m_link;
  // What the grid and the lists show: the catalogue's faces, brains and skins, the voices.
  setup::CharacterGridModel* m_faces = nullptr;
  core::TextListModel* m_brains = nullptr;
  core::TextListModel* m_voices = nullptr;
  core::TextListModel* m_skins = nullptr;
  QTimer* m_voiceChoice = nullptr;
  std::string m_pendingVoice;
};
