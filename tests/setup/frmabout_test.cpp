// The about box through its real widgets: texts, the help question and the credits roll.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "setup/logic/AboutCredits.h"

#include "core/App.h"
#include "setup/forms/frmAbout.h"
#include "tests/support/RecordingUi.h"

namespace {

class FrmAboutTest : public testing::Test {
 protected:
  frmAbout* open() {
    AboutInfo info;
    info.openPage = [this](const std::string& address) { opened.push_back(address); };
    m_box = std::make_unique<frmAbout>(app, info);
    return m_box.get();
  }
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  std::vector<std::string> opened;

 private:
  std::unique_ptr<frmAbout> m_box;
};

TEST_F(FrmAboutTest, ShowsTheTitleVersionAndButtons) {
  frmAbout* box = open();
  EXPECT_EQ(box->windowTitle(), "Brivo Vel Assistant");
  EXPECT_EQ(box->lblTitle->text(), "Brivo Vel Assistant");
  EXPECT_EQ(box->lblVersion->text(), "Version 5.0.56");
  EXPECT_FALSE(box->lblDescription->text().isEmpty());
  EXPECT_EQ(box->cmdOK->text(), "OK");
  EXPECT_EQ(box->Command1->text(), "Help");
  box->show();
  box->cmdOK->click();
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(box->Timer1.isActive());
}

TEST_F(FrmAboutTest, HelpAsksBeforeOpeningTheOnlineHelp) {
  frmAbout* box = open();
  const std::string address = "https://velasst.org/assistant/help/index.html";
  for (vel::MsgResult answer : {vel::MsgResult::No, vel::MsgResult::Yes}) {
    ui->answers.push_back(answer);
    box->Command1->click();
  }
  ASSERT_EQ(ui->boxes.size(), 2u);
  EXPECT_EQ(ui->boxes[0].text, "Brivo Vel Assistant Help file is available online. Would you like to go to " +
                                   address + " now?");
  EXPECT_EQ(ui->boxes[0].title, "Brivo Vel Assistant");
  EXPECT_EQ(ui->boxes[0].buttons, vel::MsgButtons::YesNo);
  EXPECT_EQ(ui->boxes[0].icon, vel::MsgIcon::None);
  EXPECT_EQ(opened, std::vector<std::string>{address});
}

TEST_F(FrmAboutTest, TheCreditsScrollUpAndStartOverBelowTheWindow) {
  frmAbout* box = open();
  EXPECT_EQ(box->P1.size(), QSize(357, 1492));
  EXPECT_EQ(box->rollTop, box->height());
  EXPECT_EQ(box->Timer1.interval(), 25);
  // Lines were printed below the background picture: the rows there are no longer plain grey.
  bool drawn = false;
  for (int y = 380; y < 1400 && !drawn; ++y)
    for (int x = 0; x < box->P1.width() && !drawn; ++x)
      drawn = box->P1.pixelColor(x, y) != QColor(192, 192, 192);
  EXPECT_TRUE(drawn);
  for (int tick = 1; tick <= 400; ++tick) {
    const int before = box->rollTop;
    box->Timer1_Timer();
    ASSERT_EQ(box->rollTop, before - 2);
  }
  int ticks = 0;
  while (box->tickCount != 0 && ++ticks < 5000) box->Timer1_Timer();
  EXPECT_EQ(box->tickCount, 0);
  EXPECT_EQ(box->rollTop, box->height());
}

// How far the red letters of a printed line stand right of its dark shadow, at the line's left end
// and at its right end.
struct Offsets {
  int left;
  int right;
};

Offsets printedOffsets(frmAbout& box, const std::string& text) {
  const QColor grey(192, 192, 192);
  box.P1 = QImage(frmAbout::kRollAreaWidth * 3, box.P1.height() + 200, QImage::Format_RGB32);
  box.P1.fill(grey);
  box.PrintText(text, setup::kRed, 2);
  int shadowLeft = INT_MAX, shadowRight = -1, redLeft = INT_MAX, redRight = -1;
  for (int y = 0; y < box.P1.height(); ++y) {
    for (int x = 0; x < box.P1.width(); ++x) {
      const QColor c = box.P1.pixelColor(x, y);
      if (c.red() - c.green() > 80) {
        redLeft = std::min(redLeft, x);
        redRight = std::max(redRight, x);
      } else if (c.red() == c.green() && c.green() == c.blue() && c.red() < 100) {
        shadowLeft = std::min(shadowLeft, x);
        shadowRight = std::max(shadowRight, x);
      }
    }
  }
  EXPECT_GE(redRight, 0) << "no letters drawn";
  EXPECT_GE(shadowRight, 0) << "no shadow drawn";
  return {redLeft - shadowLeft, redRight - shadowRight};
}

// A line of the credits in the machine's own fonts: the coloured letters lie on their shadow from
// the first letter to the last (kerned pairs included), as a letter printed alone does.
TEST_F(FrmAboutTest, TheLettersOfALineStayOnTheirShadow) {
  frmAbout* box = open();
  for (const std::string text : {"AVAWAY: To Tyler, Walt and Vera, with love from everyone at Brivo",
                                 "Wavy Type, Tall Yews, LT AV To Yo WA"}) {
    SCOPED_TRACE(text);
    const Offsets line = printedOffsets(*box, text);
    EXPECT_NEAR(line.left, printedOffsets(*box, text.substr(0, 1)).left, 1);
    EXPECT_NEAR(line.right, printedOffsets(*box, text.substr(text.size() - 1)).right, 1)
        << "the letters drift away from their shadow along the line";
  }
}

}  // namespace
