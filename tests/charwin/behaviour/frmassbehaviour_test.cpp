// The character window with its behaviour on the real widgets: the 2-D face from the plug-in
// folder in the face container, a typed sentence answered through the talk button, the face
// talking while the assistant speaks, and the placement kept after closing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "charwin/logic/WindowServices.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/logic/VelPos.h"
#include "core/App.h"
#include "platform/com/Dispatch.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"

namespace {

struct Speech : charwin::Controller, charwin::Responder {
  void SpeakVel(const std::string& text) override { spoken.push_back(text); }
  std::string engineId() override { return {}; }
  std::string voiceName() override { return {}; }
  void resetAgentSizeMenu() override {}
  void releaseCharWindow() override { released = true; }
  std::string GetResponse(std::string& input) override { return "Hello Ann, you said: " + input; }
  std::vector<std::string> spoken;
  bool released = false;
};

class CharWindow : public ::testing::Test {
 protected:
  CharWindow() {
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    app.options.FaceClass = "VelFaceAsst.UVelFace";
    app.options.BGColor = "255255255";
    app.options.SkinSize = 1;
    faces.loadPlugins(VEL_PLUGIN_DIR);
  }

  std::string faceExpression() { return com::getProperty(*behaviour->faceObject(), "FaceExpression").toString(); }

  testing_support::ScopedConfigHome config;
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  com::Registry registry;
  charwin::FaceFactory faces{registry};
  charwin::NoWindowServices menus;
  Speech speech;
  charwin::SkinData skin;
  std::unique_ptr<FrmAss> windowOwner = std::make_unique<FrmAss>(menus, skin);
  FrmAss* window = windowOwner.get();
  charwin::FrmAssBehaviour* behaviour = new charwin::FrmAssBehaviour(*window, skin, app, speech, speech, faces);
};

TEST_F(CharWindow, TypedSentenceIsAnsweredWhileTheFaceTalks) {
  behaviour->logic().Form_Load();
  window->show();
  behaviour->logic().Form_Activate();
  ASSERT_TRUE(behaviour->faceObject());
  EXPECT_EQ(window->VelFace->findChildren<QWidget*>().size(), 1);
  EXPECT_TRUE(window->Command1->isDefault());

  QTest::keyClicks(window->skinUser, "  hello  ");
  QTest::keyClick(window->skinUser, Qt::Key_Return);
  EXPECT_EQ(window->skinVel->toPlainText(), "Hello Ann, you said: hello");
  EXPECT_EQ(window->skinUser->text(), "");
  EXPECT_EQ(speech.spoken, std::vector<std::string>{"Hello Ann, you said: hello"});
  EXPECT_EQ(app.shared.Transcript, "Ann: hello\r\nVel: Hello Ann, you said: hello\r\n\r\n");
  EXPECT_EQ(window->windowTitle(), "Ann talking to Vel");

  // The expression timer hands the face its talking clip while the assistant speaks, and the
  // idle one afterwards.
  app.shared.Speaking = true;
  QTest::qWait(250);
  EXPECT_EQ(faceExpression(), "NORMALTALK");
  app.shared.Speaking = false;
  QTest::qWait(250);
  EXPECT_EQ(faceExpression(), "NORMAL");
  // The speech output reaches the same face and status line.
  charwin::CharWindowForSpeech& forSpeech = *behaviour;
  app.shared.Speaking = true;
  forSpeech.UpdateFace();
  EXPECT_EQ(faceExpression(), "NORMALTALK");
  forSpeech.setTalkCaption("Speaking...");
  EXPECT_EQ(forSpeech.talkCaption(), "Speaking...");
}

TEST_F(CharWindow, ReplyWordsStartTheWritingPeriod) {
  behaviour->logic().Form_Load();
  window->show();
  app.conversation.TagExpression.clear();
  window->skinUser->setText("please write it");
  window->Command1->click();
  EXPECT_EQ(window->skinVel->toPlainText(), "Hello Ann, you said: please write it");
  EXPECT_TRUE(behaviour->timer(charwin::Timer::WriteOn).isActive());
  behaviour->logic().UpdateFace();
  EXPECT_EQ(faceExpression(), "WRITE");
}

TEST_F(CharWindow, ClosingKeepsThePlacement) {
  behaviour->logic().Form_Load();
  window->show();
  window->move(40, 60);
  window->close();
  EXPECT_TRUE(speech.released);
  EXPECT_FALSE(app.shared.CharWindowLoaded);
  EXPECT_FALSE(behaviour->faceObject());
  const charwin::SavedPlacement saved = charwin::VelPos::read();
  EXPECT_EQ(saved.rect.topLeft(), window->geometry().topLeft());
  EXPECT_EQ(saved.windowState, 0);
}

}  // namespace
