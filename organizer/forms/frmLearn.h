// Learning from a text file: the user picks a plain text file, and the assistant reads it sentence
// by sentence into the brain's data files while a progress panel and a searching face show how far
// it has got.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "organizer/logic/LearnText.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class App;
}
namespace organizer {
class OrganizerHost;
}

// The hand-drawn progress bar: a blue box from the left, as wide as the part done.
class ProgressBox : public QWidget {
 public:
  using QWidget::QWidget;
  void setFraction(double fraction);
  double fraction() const { return m_fraction; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double m_fraction = 0;
};

class frmLearn : public QWidget, private organizer::LearnProgress {
  Q_OBJECT
 public:
  frmLearn(core::App& app, organizer::OrganizerHost& host, QWidget* parent = nullptr);

  QWidget* Picture1;  // selection panel
  QLineEdit* Text1;
  QPushButton* Browse;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QPushButton* Command1;
  QPushButton* Command2;
  QLabel* Label4;
  QWidget* Picture2;  // progress panel
  QLabel* Label1;
  QLabel* Label5;
  QLabel* Label3;
  ProgressBox* Progress1;
  QLabel* Image1;
  std::array<QPixmap, 7> SearchFace;

  void Command1_Click();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void Form_Load();
  void chooseFile();
  void showFace(int frame);
  // LearnProgress
  void startReading(const std::string& caption) override;
  void showStep(const std::string& label, int frame) override;
  void showSentence(const std::string& label, const std::string& percent, double fraction,
                    int frame) override;
  void yield() override;

  core::App& m_app;
  organizer::OrganizerHost& m_host;
  bool m_learning = false;
};
