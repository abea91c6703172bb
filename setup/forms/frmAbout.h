// The about box: the program's title, version and description, and a credits roll that scrolls
// up its left part. Other programs show it with their own title and version.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace core {
class App;
}

// What the box shows and how it opens the help page.
struct AboutInfo {
  std::string title = "Brivo Vel Assistant";
  int major = 5, minor = 0, revision = 56;
  std::string helpAddress;  // the maker's host with "/assistant/help/index.html" when empty
  // Opens a web address; the assistant's launching skill when not given.
  std::function<void(const std::string&)> openPage;
};

class frmAbout : public QDialog {
 public:
  explicit frmAbout(core::App& app, AboutInfo info = {}, QWidget* parent = nullptr);

  void cmdOK_Click();
  void Command1_Click();
  void Timer1_Timer();
  // Draws one credit line at the current line position and moves to the next line.
  void PrintText(const std::string& text, int32_t style, int16_t depth);
  // Draws the credits anew and starts a cycle at the bottom of the roll.
  void StartCredits();

  std::string helpAddress() const;

  QLabel* lblTitle = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* lblDescription = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* Command1 = nullptr;
  QImage P1;  // the credits picture, never shown itself
  QTimer Timer1;

  // The scroll state: the picture's place on the window, its size, and the ticks of this cycle.
  int rollLeft = 0, rollTop = 0, rollWidth = 0, rollHeight = 0, tickCount = 0;
  static constexpr int kRollAreaWidth = 357;
  static constexpr int kRollHeight = 1492;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void Form_Load();

  core::App& m_app;
  AboutInfo m_info;
  QPoint m_pen;  // the credits picture's current line position
  int m_fontSize = 12;
};
