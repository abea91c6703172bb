// The about box through its real widgets: texts, the help question and the credits roll.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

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

}  // namespace
