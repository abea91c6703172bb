// The character window with its behaviour on the real widgets: the 2-D face from the plug-in
// folder in the face container, a typed sentence answered through the talk button, the face
// talking while the assistant speaks, and the placement kept after closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/logic/VelPos.h"
#include "core/App.h"
#include "platform/agent/forms/DesktopAgent.h"
#include "platform/com/Dispatch.h"
#include "tests/support/AfterNextSpeechCall.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/RecordingVoice.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

// The program's voice and the window's release, and the replies.
struct Speech : testing_support::RecordingVoice, core::CharacterWindow, charwin::Responder {
  void close() override {}
  void charWindowUnloaded() override { released = true; }
  std::string GetResponse(std::string& input) override {
    return reply.empty() ? "Hello Ann, you said: " + input : reply;
  }
  bool released = false;
  std::string reply;  // the reply to give instead of the echo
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

  std::string faceExpression() {
    return com::getProperty(*behaviour->faceObject(), "FaceExpression").toString();
  }
  // Loads the window with the agent character Pico of `agent`.
  void loadWithPico(agent::DesktopAgent& agent) {
    app.options.AgentChar = true;
    app.options.FaceClass = "Pico";
    behaviour->setAgentControl(&agent);
    behaviour->logic().Form_Load();
  }

  testing_support::ScopedConfigHome config;
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  com::Registry registry;
  charwin::FaceFactory faces{registry};
  std::shared_ptr<Speech> services = [this] {
    auto speech = std::make_shared<Speech>();
    app.services.voice = speech;
    app.services.charWindow = speech;
    return speech;
  }();
  Speech& speech = *services;
  skin::SkinData skin;
  std::unique_ptr<FrmAss> windowOwner = std::make_unique<FrmAss>(app, skin);
  FrmAss* window = windowOwner.get();
  charwin::FrmAssBehaviour* behaviour = new charwin::FrmAssBehaviour(*window, skin, app, speech, faces);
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
  core::CharWindowForSpeech& forSpeech = *behaviour;
  app.shared.Speaking = true;
  forSpeech.UpdateFace();
  EXPECT_EQ(faceExpression(), "NORMALTALK");
  forSpeech.setTalkCaption("Speaking...");
  EXPECT_EQ(forSpeech.talkCaption(), "Speaking...");
}

// The reply box shows a reply on one line: each of its line feeds and carriage returns is two
// blanks, wherever it stands, "<at>" the at sign; the previous sentence is the box's text.
TEST_F(CharWindow, TheReplyBoxTurnsEachLineBreakIntoTwoBlanks) {
  behaviour->logic().Form_Load();
  window->show();
  const struct {
    std::string reply, shown;
  } cases[] = {
      {"\nHello, Ann!\n\nIt is 09:41 AM.\n", "  Hello, Ann!    It is 09:41 AM.  "},
      {"Mail ann<AT> example.org\r\nor call.", "Mail ann@example.org    or call."},
  };
  for (const auto& c : cases) {
    speech.reply = c.reply;
    QTest::keyClicks(window->skinUser, "hello");
    QTest::keyClick(window->skinUser, Qt::Key_Return);
    EXPECT_EQ(window->skinVel->toPlainText().toStdString(), c.shown);
    EXPECT_EQ(app.conversation.PrevSent, c.shown);
  }
}

TEST_F(CharWindow, ReplyWordsStartTheWritingPeriod) {
  behaviour->logic().Form_Load();
  window->show();
  app.conversation.TagExpression.clear();
  window->skinUser->setText("please write it");
  window->Command1->click();
  EXPECT_EQ(window->skinVel->toPlainText(), "Hello Ann, you said: please write it");
  EXPECT_TRUE(behaviour->timer(charwin::Timer::WriteOn).isActive());
  behaviour->logic().expression().UpdateFace();
  EXPECT_EQ(faceExpression(), "WRITE");
}

// At rest the window's timers stop: the auto-respond timer waits only for the tick that makes the
// face snooze, the Face timer stops once the expression stays, KeepAnimating once the face
// animates. The snooze still comes, speech still shows on the face, and a face stopped by name
// still starts again.
TEST_F(CharWindow, AtRestOnlyWhatChangesTheWindowRuns) {
  using charwin::Timer;
  charwin::FrmAssLogic& logic = behaviour->logic();
  logic.Form_Load();
  window->show();
  logic.Form_Activate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return logic.speech().atRest(); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !behaviour->timer(Timer::Face).isActive(); }, 1000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !behaviour->timer(Timer::KeepAnimating).isActive(); }, 2000));
  EXPECT_GT(behaviour->timer(Timer::Timer1).interval(), 40000);
  EXPECT_EQ(faceExpression(), "NORMAL");

  // Speech wakes the window and shows on the face; when it ends the timers rest again.
  core::CharWindowForSpeech& forSpeech = *behaviour;
  app.shared.Speaking = true;
  forSpeech.UpdateFace();
  EXPECT_FALSE(logic.speech().atRest());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->SpchInfo->text() == "Vel is Speaking."; }, 1000));
  app.shared.Speaking = false;
  forSpeech.UpdateFace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return logic.speech().atRest(); }, 1000));
  EXPECT_EQ(window->SpchInfo->text(), "Vel is Listening: ");

  // The snooze: two idle ticks short of it, the timer waits for that tick and the face shows it.
  logic.speech().IdleTicks = 114;
  forSpeech.UpdateFace();
  EXPECT_TRUE(QTest::qWaitFor([&] { return faceExpression() == "SNOOZE"; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !behaviour->timer(Timer::Face).isActive(); }, 1000));
  EXPECT_FALSE(behaviour->timer(Timer::Timer1).isActive());

  // A face stopped by name animates again on the next KeepAnimating beat.
  auto* faceTimer = window->VelFace->findChild<QTimer*>("Timer1");
  ASSERT_TRUE(faceTimer);
  com::callByName(*behaviour->faceObject(), "StopAnimation");
  EXPECT_FALSE(faceTimer->isActive());
  EXPECT_TRUE(behaviour->timer(Timer::KeepAnimating).isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return faceTimer->isActive(); }, 1500));
  EXPECT_FALSE(behaviour->timer(Timer::KeepAnimating).isActive());

  // Typing wakes the countdown.
  QTest::keyClicks(window->skinUser, "hi");
  EXPECT_FALSE(logic.speech().atRest());
  EXPECT_TRUE(behaviour->timer(Timer::Timer1).isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->SpchInfo->text() == "Auto Respond in 5"; }, 1000));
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

TEST_F(CharWindow, APlacementWithoutASizeKeepsTheWindowsSize) {
  behaviour->logic().Form_Load();
  const QSize size = window->size();
  ASSERT_FALSE(size.isEmpty());
  behaviour->moveWindow(QRect(10, 20, 0, 0));
  EXPECT_EQ(window->pos(), QPoint(10, 20));
  EXPECT_EQ(window->size(), size);
}

namespace {

// The shipped characters in a program folder of the test's own, and the real agent control over it.
struct ShippedAgent {
  ShippedAgent() {
    std::filesystem::copy(std::filesystem::path(VEL_SOURCE_DIR) / "assets" / "characters",
                          program / "characters", std::filesystem::copy_options::recursive);
  }
  testing_support::TempDir program;
  agent::DesktopAgent Agent1{[this] { return program / "characters"; }};
};

// The shipped agent character through the real agent control: it stands on the face area, the
// size button shows, and a resize keeps its centre there; closing the window lets it go.
TEST_F(CharWindow, AgentCharacterStandsOnTheFaceArea) {
  ShippedAgent shipped;
  agent::DesktopAgent& Agent1 = shipped.Agent1;
  loadWithPico(Agent1);
  window->show();
  behaviour->logic().Form_Activate();
  ASSERT_TRUE(behaviour->agentCharacter() && behaviour->agentCharacter()->loaded());
  EXPECT_TRUE(window->picSize->isVisible());
  agent::AgentWindow* pico = Agent1.window("Pico");
  ASSERT_TRUE(pico);
  EXPECT_TRUE(pico->isVisible());
  const QRect face = window->skinFace->geometry().translated(window->geometry().topLeft());
  EXPECT_LE((pico->geometry().center() - face.center()).manhattanLength(), 2);
  behaviour->ResizeAgent(200);
  EXPECT_EQ(pico->size(), QSize(256, 256));
  EXPECT_LE((pico->geometry().center() - face.center()).manhattanLength(), 2);
  window->close();
  EXPECT_FALSE(Agent1.window("Pico"));
}

// The agent control goes (as it does when the program ends) in the moment its character's voice
// is first handed to the sound server: the news that it started speaking is still on its way. It
// goes whole, and the program goes on.
TEST(DesktopAgent, GoesInTheMomentItsCharacterStartsToSpeak) {
  testing_support::PulseAudioServer server;
  // The test's own process scribbles over the memory it frees, so that a use of a destroyed part
  // shows.
  const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
  qputenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0:glibc.malloc.perturb=165");
  VEL_START_SOUND_SERVER(server);
  qputenv("GLIBC_TUNABLES", tunables);
  auto shipped = std::make_unique<ShippedAgent>();
  shipped->Agent1.setConnected(true);
  shipped->Agent1.Load("Pico", "Pico.acs");
  shipped->Agent1.Characters("Pico").Show();
  testing_support::AfterNextSpeechCall whenItStarts([&] { shipped.reset(); });
  shipped->Agent1.Characters("Pico").Speak("Here is your calendar.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return whenItStarts.done(); }, 10000)) << "the voice never started";
  QTest::qWait(300);  // what was under way settles
}

void press(QWidget* target, QEvent::Type type, QPoint globalMove, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
  const QPoint at(5, 5);
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at) + globalMove), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// While the user drags the window by its skin the agent character stays where it stood and plays
// nothing new, whatever runs meanwhile (the face timer, speech, an activation); once the mouse is
// released it follows the face area and shows the expression.
TEST_F(CharWindow, AgentStaysStillWhileTheWindowIsDragged) {
  ShippedAgent shipped;
  agent::DesktopAgent& Agent1 = shipped.Agent1;
  loadWithPico(Agent1);
  window->move(100, 100);
  window->show();
  behaviour->logic().Form_Activate();
  agent::AgentWindow* pico = Agent1.window("Pico");
  ASSERT_TRUE(pico && behaviour->agentCharacter());
  const QRect before = pico->geometry();
  const std::string shown = behaviour->agentCharacter()->AgentExpression;
  auto faceCentre = [&] { return window->skinFace->geometry().translated(window->pos()).center(); };

  press(window->skinBack, QEvent::MouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton);
  press(window->skinBack, QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::LeftButton);
  ASSERT_EQ(window->pos(), QPoint(140, 130));
  app.conversation.TagExpression = "HAPPY";
  behaviour->UpdateFace();
  QTest::qWait(400);  // the face timer runs meanwhile
  behaviour->logic().Form_Activate();
  EXPECT_EQ(pico->geometry(), before);
  EXPECT_EQ(behaviour->agentCharacter()->AgentExpression, shown);

  press(window->skinBack, QEvent::MouseButtonRelease, {40, 30}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(window->Dragging);
  behaviour->UpdateFace();
  EXPECT_LE((pico->geometry().center() - faceCentre()).manhattanLength(), 2);
  EXPECT_EQ(behaviour->agentCharacter()->AgentExpression, "HAPPY");
  window->close();
}

// The tutorial starts with the input box closed and the first paragraph 2222 ms later.
TEST_F(CharWindow, TutorialStartsFromTheController) {
  behaviour->logic().Form_Load();
  window->show();
  window->skinVel->setPlainText("Starting Tutorial.  Please wait....");
  behaviour->startDemo();
  EXPECT_EQ(window->skinVel->toPlainText(), "Starting Tutorial.  Please wait....");
  EXPECT_FALSE(window->skinUser->isEnabled());
  EXPECT_EQ(behaviour->timer(charwin::Timer::Demo).interval(), 2222);
  EXPECT_TRUE(QTest::qWaitFor([&] { return behaviour->logic().TutorialStep == 1; }, 5000));
  EXPECT_EQ(behaviour->timer(charwin::Timer::Demo).interval(), 17000);
  EXPECT_EQ(speech.spoken.size(), 1u);
  window->close();
}

}  // namespace
