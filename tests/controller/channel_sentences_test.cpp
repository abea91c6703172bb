// Sentences other programs type into the assistant over the command channel: they are answered as
// typed sentences are, through the real channel, controller form, character window and response
// pipeline, but what their answers would start waits for the user's leave.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <future>

#include "base/Files.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/forms/FrmAss.h"
#include "controller/AssistantWindows.h"
#include "controller/forms/frmRightClick.h"
#include "controller/logic/CommandChannel.h"
#include "core/App.h"
#include "core/ScriptHost.h"
#include "core/SettingsFiles.h"
#include "gui/Application.h"
#include "gui/QtUi.h"
#include "gui/Text.h"
#include "organizer/forms/RichTextBox.h"
#include "organizer/forms/frmDocument.h"
#include "organizer/forms/frmMain.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "platform/win/modRegistry.h"
#include "skills/AssistantLaunch.h"
#include "skills/SkillChain.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class RecordingLaunchHost : public Assistant::LaunchHost {
 public:
  win::Launcher& launcher() override { return recorder; }
  void enableUnloader() override {}
  testing_support::RecordingLauncher recorder;
};

// The real windows; a message box is noted instead of waiting for a click.
class WindowsWithoutBoxes : public gui::QtUi {
 public:
  using gui::QtUi::QtUi;
  vel::MsgResult messageBox(const std::string& text, const std::string&, vel::MsgButtons,
                            vel::MsgIcon) override {
    boxes.push_back(text);
    return vel::MsgResult::Ok;
  }
  std::vector<std::string> boxes;
};

// The program folder holds the default brain and a shortcut list naming one program.
class ChannelSentences : public ::testing::Test {
 protected:
  ChannelSentences() : m_oldFolder(fs::current_path()) {
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::copy_file(assets / "vel5.bvp", program / "vel5.bvp");
    fs::copy(assets / "DefBrain", program / "DefBrain", fs::copy_options::recursive);
    const fs::path tool =
        program.write("apps/notes.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/notes-tool\n");
    program.write("shortcut.dat", "Notes Tool\r\n\"" + tool.string() + "\"\r\n");
    fs::current_path(program.path());
    app.shared.VelDir = program.path().string() + "/";
    app.options.ScriptName = "Brivo Vel 5.0 Default Brain";
    app.options.ScriptFile = "vel5.bvp";
    app.options.LearnLevel = 50;
    app.options.ScriptLanguage = "VBScript";
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    brain::registerBrainObjects(registry);
    app.setBrain(std::make_shared<brain::Brain>());
    app.setVelScript(core::makeVelScript(*ui, registry));
    app.setSkills(std::make_shared<Assistant::SkillChain>(host));
    ui->attach(app);
    app.services.charWindow = charWindow;
    app.setCommands(form.commandSink());
    ::chmod(runtime.path().c_str(), 0700);
    std::string error;
    EXPECT_TRUE(channel.listen(socket, error)) << error;
  }
  ~ChannelSentences() override {
    ui->unloadAll();
    fs::current_path(m_oldFolder);
  }

  // Sends the command string as another program does and waits until its sentence is answered.
  void send(const std::string& commands) {
    auto sent = std::async(std::launch::async, [&] { return controller::sendCommand(socket, commands); });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(sent.get(), controller::HandOver::Taken);
    answered();
  }
  // Types the sentence (Windows-1252) into the input box and presses Enter.
  void type(const std::string& sentence) {
    charWindow->show();
    charForm()->skinUser->setText(gui::toQString(sentence));
    QTest::keyClick(charForm()->skinUser, Qt::Key_Return);
    answered();
  }
  void answered() {
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return charForm() && !charForm()->skinVel->toPlainText().isEmpty(); }, 20000));
    QCoreApplication::processEvents();
  }
  FrmAss* charForm() { return dynamic_cast<FrmAss*>(ui->window(vel::window::kFrmAss)); }
  std::vector<std::string> launched() {
    std::vector<std::string> all;
    for (const auto& launch : host.recorder.launches)
      all.push_back(launch.program == "open" ? "open " + launch.arguments[0] : launch.program);
    return all;
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program, runtime;
  std::string socket = (runtime / "VelAsst.VelCommand").string();
  RecordingLaunchHost host;
  std::shared_ptr<WindowsWithoutBoxes> ui = std::make_shared<WindowsWithoutBoxes>(assistantWindows());
  core::App app{ui, "Brivo Vel Assistant"};
  com::Registry registry;
  std::shared_ptr<CharWindowService> charWindow = std::make_shared<CharWindowService>(*ui);
  frmRightClick form{*ui, {}};
  controller::CommandServer channel{[this](const std::string& text) { form.Form_LinkExecute(text); }};

 private:
  fs::path m_oldFolder;
};

TEST_F(ChannelSentences, StartNothingUnlessAllowedWhileTypedOnesStillDo) {
  struct Case {
    const char* sentence;
    const char* launch;  // what typing it starts
  };
  const Case cases[] = {
      {"open www.example.invalid/x", "open http://www.example.invalid/x"},
      {"run notes tool", "/usr/bin/notes-tool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    host.recorder.launches.clear();
    send(std::string("<RESPOND>") + c.sentence + "</RESPOND>");
    EXPECT_EQ(launched(), std::vector<std::string>{});

    charForm()->skinVel->clear();
    type(c.sentence);
    EXPECT_EQ(launched(), std::vector<std::string>{c.launch});

    // The user lets other programs start programs.
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", core::kChannelRunsProgramsKey, "TRUE");
    host.recorder.launches.clear();
    charForm()->skinVel->clear();
    send(std::string("<RESPOND>") + c.sentence + "</RESPOND>");
    EXPECT_EQ(launched(), std::vector<std::string>{c.launch});
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", core::kChannelRunsProgramsKey, "FALSE");
    charForm()->skinVel->clear();
  }
  EXPECT_EQ(ui->boxes, std::vector<std::string>{});
}

// A sentence as long as the input box takes, beginning with a mail word, typed or sent by another
// program: it is answered, and nothing is started.
TEST_F(ChannelSentences, AVeryLongSentenceBeginningWithEmailIsAnswered) {
  charWindow->show();
  for (const char* first : {"email ", "send an email to ", "mail "}) {
    SCOPED_TRACE(first);
    const std::string sentence = first + std::string(32767 - std::string(first).size(), 'a');
    charForm()->skinVel->clear();
    type(sentence);
    EXPECT_EQ(charForm()->skinUser->maxLength(), 32767);
    charForm()->skinVel->clear();
    send("<RESPOND>" + sentence + "</RESPOND>");
    charForm()->skinVel->clear();
    send("<RESPOND>" + std::string(first) + std::string(100000, 'b') + "</RESPOND>");
  }
  EXPECT_EQ(launched(), std::vector<std::string>{});
  EXPECT_EQ(ui->boxes, std::vector<std::string>{});
}

// The program's own launcher on a desktop whose opener takes its time and then has no program for
// the address: the windows go on repainting and their timers run while it decides, the address
// goes to the opener once, and the reply says what happened.
TEST_F(ChannelSentences, TheWindowAnswersWhileTheOpenerDecidesOnceAndTheReplyIsTruthful) {
  testing_support::TempDir counted;
  const fs::path runs = counted / "runs";
  testing_support::StandInOpener refusing(4, "sleep 1.5; echo run >> '" + runs.string() + "'");
  // As the program's start sets it up.
  struct Waiting {
    Waiting() { win::setVerdictWaiter(gui::waitWithEvents); }
    ~Waiting() { win::setVerdictWaiter(nullptr); }
  } waiting;
  Assistant::DesktopLaunchHost desktop{[] {}};
  app.setSkills(std::make_shared<Assistant::SkillChain>(desktop));
  charWindow->show();
  FrmAss* window = charForm();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
    int paints = 0;
  } counter;
  window->installEventFilter(&counter);
  bool answering = false, deciding = true;
  int paintsWhileDeciding = 0;
  // Asks for a repaint a little after Enter, then looks whether it came while the reply was still
  // being made.
  QTimer::singleShot(300, window, [&] {
    answering = deciding;
    const int before = counter.paints;
    window->update();
    QTimer::singleShot(200, window, [&, before] {
      if (deciding) paintsWhileDeciding = counter.paints - before;
    });
  });
  window->skinUser->setText("open www.example.com");
  QTest::keyClick(window->skinUser, Qt::Key_Return);
  deciding = false;
  answered();
  EXPECT_TRUE(answering);
  EXPECT_GT(paintsWhileDeciding, 0);
  EXPECT_EQ(window->skinVel->toPlainText().toStdString(),
            "No program on this computer opens web pages: www.example.com could not be opened.");
  EXPECT_EQ(refusing.target(), "http://www.example.com");
  EXPECT_EQ(vel::tryReadWholeFile(runs).value_or(""), "run\n");
  window->removeEventFilter(&counter);
}

// What another program asks to start, and the user has not allowed it: the reply says so, not
// that the program or address is unknown.
TEST_F(ChannelSentences, ARefusedStartIsToldWithItsReason) {
  type("Anna's email is anna@example.com");
  struct Case {
    const char* sentence;
    const char* reply;
  };
  const Case cases[] = {
      {"mail Anna",
       "I did not start an email to anna@example.com: another program asked for it, and you have not allowed "
       "other programs to start anything."},
      {"open www.example.invalid/x",
       "I did not open www.example.invalid/x: another program asked for it, and you have not allowed other "
       "programs to start anything."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    charForm()->skinVel->clear();
    send(std::string("<RESPOND>") + c.sentence + "</RESPOND>");
    // The address as the learned answer gives it back (the brain writes names capitalised).
    const std::string reply = charForm()->skinVel->toPlainText().toStdString();
    EXPECT_TRUE(vel::equalsNoCase(reply, c.reply)) << reply;
  }
  EXPECT_EQ(launched(), std::vector<std::string>{});
}

// View Conversation shows each sentence as it was typed or handed over, with the control
// characters another program's sentence held as blanks.
TEST_F(ChannelSentences, TheConversationShowsWhatWasSaid) {
  struct Case {
    bool typed;            // typed into the input box, else sent by another program
    const char* sentence;  // Windows-1252
    const char* shown;     // the line of the conversation, Windows-1252
  };
  const Case cases[] = {
      {false, "hi\x01\x1b[31mthere\x07", "Ann: hi  [31mthere"},
      {true, "I\x92m hungry", "Ann: I\x92m hungry"},
      {true, "Don\x92t you think I\x92m right", "Ann: Don\x92t you think I\x92m right"},
      {false, "I\x92m thirsty", "Ann: I\x92m thirsty"},
  };
  for (const Case& c : cases) {
    if (FrmAss* window = charForm()) window->skinVel->clear();
    if (c.typed)
      type(c.sentence);
    else
      send(std::string("<RESPOND>") + c.sentence + "</RESPOND>");
  }
  send("<VIEWCHAT>");
  auto* pad = qobject_cast<frmMain*>(ui->window(vel::window::kFrmMain));
  ASSERT_NE(pad, nullptr);
  const QStringList lines = pad->ActiveForm()->rtfText->toPlainText().split('\n');
  for (const Case& c : cases)
    EXPECT_TRUE(lines.contains(gui::toQString(c.shown))) << c.sentence << "\n"
                                                         << lines.join('\n').toStdString();
}

}  // namespace
