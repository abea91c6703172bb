// The dictionary window: looks a word up in the WordNet database (definition, synonyms, meronyms,
// hypernyms, hyponyms, antonyms, sister terms) and can speak it.
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {
class App;
}
namespace organizer {
class OrganizerHost;
}

class frmWordNet : public QWidget {
  Q_OBJECT
 public:
  frmWordNet(core::App& app, organizer::OrganizerHost& host, QWidget* parent = nullptr);

  QLineEdit* Text1 = nullptr;
  QPlainTextEdit* Text2 = nullptr;
  std::array<QPushButton*, 8> Command{};  // Command1 to Command8

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void lookUp(int button);
  void Command8_Click();

  core::App& m_app;
  organizer::OrganizerHost& m_host;
};
