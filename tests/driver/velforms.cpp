// velforms: a developer's driver for the program's windows. It opens any window of the window
// directory on a fresh application object whose services only record (message boxes and window
// requests are printed, nothing is spoken or sent) and shows it, or saves a picture of it.
//
//   velforms --list
//   velforms [--pinned] [--program FOLDER] [--user NAME] [--debug-text FILE] [--skin FILE.bvp]
//            [--size SCALE] [--expression NAME] [--reply TEXT] [--tab INDEX] [--wait MS] [--today M/D/YYYY]
//            [--open FILE] [--set CHILD=TEXT] [--click CHILD] [--then-set CHILD=TEXT] [--listening PERCENT]
//            [--grab FILE.png] NAME
//
// --expression asks the character window's face for an expression (as a reply's emotion tag
// does); --reply shows a reply in its reply box; --tab selects a tab (from 0) of the window's tab strip;
// --today fixes the clock at 9:41 on that day; --open loads a file into the word pad's document;
// --set types a text into a child text box; --click presses a child button, and the picture is
// then taken 800 ms later even while the press's work is still running; --then-set types a text
// into a child text box just before the picture is taken (after the press); --listening shows the
// character window with its microphone on, hearing the user at that percentage of the loudest level.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmOpt.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "braineditor/forms/BrainEditorWindows.h"
#include "braineditor/forms/frmMain.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/logic/LevelMeterBoxes.h"
#include "controller/AssistantWindows.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "gui/Application.h"
#include "gui/ProgramAbout.h"
#include "gui/QtUi.h"
#include "organizer/forms/frmMain.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "platform/speech/TextToSpeech.h"
#include "platform/win/Launcher.h"
#include "setup/forms/UiOptionsHost.h"
#include "setup/forms/frmOptions1.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"

namespace {

// Records like the tests' UI and prints each call as it comes.
class PrintingUi : public testing_support::RecordingUi {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override {
    print("message " + title, vel::replaceAll(text, "\r\n", " / "));
    return RecordingUi::messageBox(text, title, buttons, icon);
  }
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    print("question " + title, prompt);
    return RecordingUi::inputBox(prompt, title, defaultText);
  }
  void showWindow(const std::string& name) override {
    print("window", name);
    RecordingUi::showWindow(name);
  }
  void beep() override { print("beep", ""); }

 private:
  static void print(const std::string& tag, const std::string& text) {
    std::cerr << "[" << tag << "] " << vel::cp1252ToUtf8(text) << "\n";
  }
};

struct Arguments {
  bool list = false;
  bool pinned = false;
  std::string program;
  std::string user;
  std::string debugText;
  std::string grab;
  std::string skin;
  float size = 1;
  std::string expression;
  std::string reply;
  std::string open;
  int tools = 0;      // the brain editor's Tools command to run once the project is open
  bool save = false;  // the brain editor's File > Save before the picture
  std::vector<std::string> sets;
  std::string click;
  std::vector<std::string> setsAfter;
  int waitMs = 600;  // how long the window runs before it is grabbed
  int tab = -1;
  int listening = -1;  // percent of the loudest level, or -1
  std::string today;
  std::string name;
};

bool parse(int argc, char** argv, Arguments& out) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    const bool hasValue = i + 1 < argc;
    if (flag == "--list")
      out.list = true;
    else if (flag == "--pinned")
      out.pinned = true;
    else if (flag == "--program" && hasValue)
      out.program = argv[++i];
    else if (flag == "--user" && hasValue)
      out.user = argv[++i];
    else if (flag == "--debug-text" && hasValue)
      out.debugText = argv[++i];
    else if (flag == "--grab" && hasValue)
      out.grab = argv[++i];
    else if (flag == "--skin" && hasValue)
      out.skin = argv[++i];
    else if (flag == "--expression" && hasValue)
      out.expression = argv[++i];
    else if (flag == "--reply" && hasValue)
      out.reply = argv[++i];
    else if (flag == "--open" && hasValue)
      out.open = argv[++i];
    else if (flag == "--tools" && hasValue)
      out.tools = std::atoi(argv[++i]);
    else if (flag == "--save")
      out.save = true;
    else if (flag == "--set" && hasValue)
      out.sets.push_back(argv[++i]);
    else if (flag == "--then-set" && hasValue)
      out.setsAfter.push_back(argv[++i]);
    else if (flag == "--click" && hasValue)
      out.click = argv[++i];
    else if (flag == "--wait" && hasValue)
      out.waitMs = static_cast<int>(vel::numberValue(argv[++i]));
    else if (flag == "--tab" && hasValue)
      out.tab = static_cast<int>(vel::numberValue(argv[++i]));
    else if (flag == "--listening" && hasValue)
      out.listening = static_cast<int>(vel::numberValue(argv[++i]));
    else if (flag == "--today" && hasValue)
      out.today = argv[++i];
    else if (flag == "--size" && hasValue)
      out.size = static_cast<float>(vel::numberValue(argv[++i]));
    else if (!flag.starts_with("--") && out.name.empty())
      out.name = flag;
    else
      return false;
  }
  return out.list || !out.name.empty();
}

// The window as the screen shows it; a platform without a screen to read renders the widget. A
// shaped window keeps its shape: what lies outside it is left transparent.
QImage picture(QWidget& window) {
  QPixmap shot;
  if (QScreen* screen = window.screen()) shot = screen->grabWindow(window.winId());
  if (shot.isNull()) shot = window.grab();
  if (window.mask().isEmpty()) return shot.toImage();
  QImage shaped(shot.size(), QImage::Format_ARGB32_Premultiplied);
  shaped.fill(Qt::transparent);
  QPainter painter(&shaped);
  painter.setClipRegion(window.mask());
  painter.drawPixmap(0, 0, shot);
  return shaped;
}

// The chat bot's windows, on one bot application made on first use (its windows and its object
// live until the driver ends). With --debug-text the bot window shows a conversation: lines
// "> sender: text" arrive, "< name: text" are sent, and other lines are status lines.
void addBotWindows(gui::WindowDirectory& directory, const std::string& conversation) {
  static aimbot::BotApp* bot = nullptr;
  auto app = [](const gui::WindowContext& context) {
    if (!bot) {
      static win::SystemLauncher launcher;
      bot = new aimbot::BotApp(context.app.ui(), launcher, aimbot::CommandLine("-sp:vel5.bvp"),
                               std::filesystem::path(context.app.shared.VelDir), nullptr,
                               [] { return vel::calendar::DateTime{2026, 12, 13, 9, 41, 0}; });
    }
    return bot;
  };
  directory.add("frmSignOn", [app](const gui::WindowContext& context) {
    return std::unique_ptr<QWidget>(app(context)->signOnWindow());
  });
  directory.add("frmOpt",
                [app](const gui::WindowContext& context) { return std::make_unique<frmOpt>(*app(context)); });
  directory.add("VelAimBot:frmAbout",
                [app](const gui::WindowContext& context) { return app(context)->makeAbout(nullptr); });
  directory.add("frmBuddyList", [app, conversation](const gui::WindowContext& context) {
    aimbot::BotApp* b = app(context);
    b->loadBotWindow();
    int second = 0;
    for (const std::string& line : vel::splitLines(conversation)) {
      const size_t colon = line.find(": ");
      second += 9;
      const int minute = 41 + second / 60;
      const std::string time = "[9:" + std::to_string(minute) + ":" + (second % 60 < 10 ? "0" : "") +
                               std::to_string(second % 60) + " AM] ";
      if ((line.starts_with("> ") || line.starts_with("< ")) && colon != std::string::npos) {
        const bool in = line[0] == '>';
        b->activity(in ? aimbot::BotHost::Entry::Incoming : aimbot::BotHost::Entry::Outgoing,
                    time + (in ? "From " : "To ") + line.substr(2, colon - 2) + ": ", line.substr(colon + 2));
      } else if (!line.empty()) {
        b->activity(aimbot::BotHost::Entry::Status, {}, line);
      }
    }
    b->buddyList()->txtSN->setText("chatfan");
    return std::unique_ptr<QWidget>(b->buddyList());
  });
}

// Types each CHILD=TEXT into the child text box of that name, and lets the change reach the screen.
void typeInto(QWidget& window, const std::vector<std::string>& sets) {
  if (sets.empty()) return;
  for (const std::string& set : sets) {
    const auto equals = set.find('=');
    if (auto* box = window.findChild<QLineEdit*>(QString::fromStdString(set.substr(0, equals))))
      box->setText(
          QString::fromStdString(equals == std::string::npos ? std::string() : set.substr(equals + 1)));
  }
  QTest::qWait(100);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!parse(argc, argv, args)) {
    std::cerr
        << "usage: velforms --list\n"
           "       velforms [--pinned] [--program FOLDER] [--user NAME] [--debug-text FILE]"
           " [--skin FILE.bvp] [--size SCALE] [--expression NAME] [--reply TEXT] [--tab INDEX]"
           " [--wait MS] [--today M/D/YYYY] [--open FILE] [--tools COMMAND] [--save] [--set CHILD=TEXT] [--click CHILD]"
           " [--then-set CHILD=TEXT] [--listening PERCENT]"
           " [--grab FILE.png] NAME\n";
    return 2;
  }
  gui::WindowDirectory directory = assistantWindows();
  // The options dialog lists the voices of the real speech engine.
  speech::TextToSpeech* voices = nullptr;
  directory.add(vel::window::kFrmOptions1, [&voices](const gui::WindowContext& context) {
    if (!voices) voices = new speech::TextToSpeech(qApp);
    return std::make_unique<frmOptions1>(context.app,
                                         std::make_shared<setup::UiOptionsHost>(context.app, voices));
  });
  std::string conversation;
  if (args.name == "frmBuddyList" && !args.debugText.empty()) {
    conversation = vel::readWholeFile(args.debugText);
    args.debugText.clear();
  }
  addBotWindows(directory, conversation);
  // The page the first run opens, "welcome.html" of the program folder, as a plain browser shows it.
  directory.add("welcome.html", [](const gui::WindowContext& context) {
    auto page = std::make_unique<QTextBrowser>();
    page->setWindowTitle("Welcome to Brivo Vel Assistant");
    page->setFrameShape(QFrame::NoFrame);
    page->setSource(QUrl::fromLocalFile(QString::fromStdString(vel::cp1252ToUtf8(context.app.shared.VelDir)) +
                                        "welcome.html"));
    page->resize(820, 1000);
    return page;
  });
  // The brain editor's windows, on a registry store of their own that the run leaves behind.
  testing_support::RecordingLauncher editorLauncher;
  com::Registry editorObjects;
  brain::registerBrainObjects(editorObjects);
  braineditor::BrainEditorServices editorServices{
      editorLauncher, editorObjects, std::filesystem::temp_directory_path() / "velforms-braineditor.reg"};
  braineditor::addBrainEditorWindows(directory, editorServices);
  if (args.list) {
    for (const std::string& name : directory.names()) std::cout << name << "\n";
    return 0;
  }
  if (!directory.contains(args.name)) {
    std::cerr << "velforms: there is no window named \"" << args.name << "\" (see --list)\n";
    return 1;
  }
  QApplication application(argc, argv);
  gui::setupApplication(application, args.pinned ? gui::Look::Pinned : gui::Look::Desktop);
  gui::QtUi windows(directory);

  core::App app(std::make_shared<PrintingUi>());
  std::string program = args.program.empty() ? std::filesystem::current_path().string() : args.program;
  app.shared.VelDir = vel::utf8ToCp1252(program) + "/";
  app.shared.SkinsFolder = app.shared.VelDir + "skins/";
  app.shared.CharactersFolder = app.shared.VelDir + "characters/";
  app.options.UsersName = vel::utf8ToCp1252(args.user);
  app.options.SkinINI = vel::utf8ToCp1252(args.skin.empty() ? "default.bvp" : args.skin);
  app.options.SkinSize = args.size;
  app.options.FaceClass = "VelFaceAsst.UVelFace";
  app.options.BGColor = "255255255";
  app.conversation.TagExpression = vel::utf8ToCp1252(args.expression);
  app.options.LearnLevel = 2;
  app.options.ScriptFile = "vel5.bvp";
  app.setBrain(std::make_shared<brain::Brain>());
  if (!args.today.empty()) {
    auto day = core::Y2KFix::readDate(args.today);
    if (!day) {
      std::cerr << "velforms: --today takes a date such as 12/13/2026\n";
      return 2;
    }
    app.localNow = [day] {
      std::tm now{};
      now.tm_year = day->year - 1900;
      now.tm_mon = day->month - 1;
      now.tm_mday = day->day;
      now.tm_hour = 9;
      now.tm_min = 41;
      return now;
    };
  }
  windows.attach(app);
  if (!args.debugText.empty()) {
    try {
      windows.appendDebugText(vel::readWholeFile(args.debugText));
    } catch (const std::exception& error) {
      std::cerr << "velforms: " << error.what() << "\n";
      return 1;
    }
  }

  QWidget* window = windows.load(args.name);
  window->show();
  if (args.grab.empty()) {
    QObject::connect(&application, &QApplication::lastWindowClosed, &application, &QApplication::quit);
    return application.exec();
  }
  if (!QTest::qWaitForWindowExposed(window)) {
    std::cerr << "velforms: the window never showed\n";
    return 1;
  }
  if (!args.reply.empty()) {
    if (auto* reply = window->findChild<QPlainTextEdit*>("skinVel"))
      reply->setPlainText(QString::fromStdString(args.reply));
  }
  QTest::qWait(args.waitMs);  // let the first paint reach the screen and the face show its expression
  if (args.tab >= 0) {
    if (auto* tabs = window->findChild<QTabBar*>()) tabs->setCurrentIndex(args.tab);
  }
  if (auto* pad = qobject_cast<frmMain*>(window); pad && !args.open.empty())
    pad->openFile(QString::fromStdString(args.open));
  // The brain editor opens the project, and its tester when that is the window asked for.
  if (auto* editor = dynamic_cast<braineditor::frmMain*>(window);
      editor && window->objectName() == "frmMain" && !qobject_cast<frmMain*>(window)) {
    editor->setGeometry(40, 40, 960, 700);
    if (!args.open.empty()) editor->LoadProject(args.open);
    if (args.name.ends_with(":frmTest")) editor->mnuRunClick();
    if (args.tools) editor->ToolsCommand(args.tools);
    if (args.save) editor->action("mnuFileSave")->trigger();
    QTest::qWait(200);
  }
  typeInto(*window, args.sets);
  if (auto* behaviour = charwin::FrmAssBehaviour::of(dynamic_cast<FrmAss*>(window));
      behaviour && args.listening >= 0) {
    behaviour->setMicShown(true);
    behaviour->setStatusText("Listening");
    if (auto* meter = window->findChild<QWidget*>("ProgressBar1")) meter->show();
    int32_t peak = 100;
    const QSize meter = behaviour->meterTwips();
    behaviour->drawMeter(
        charwin::meterBoxes(args.listening, peak, meter.width(), meter.height(), behaviour->skinVolMode()));
  }
  if (!args.click.empty()) {
    // The press may run long (learning yields to the event loop as it goes): the picture is
    // taken from a timer in the middle of it, and the driver ends there.
    QTimer::singleShot(300, window, [&] {
      typeInto(*window, args.setsAfter);
      const bool saved = picture(*window).save(QString::fromStdString(args.grab));
      std::cout << args.grab << std::endl;
      std::_Exit(saved ? 0 : 1);
    });
    QPointer<QWidget> clicked = window;
    if (auto* button = window->findChild<QAbstractButton*>(QString::fromStdString(args.click)))
      button->click();
    QTest::qWait(400);
    if (!clicked || !clicked->isVisible()) {
      std::cerr << "velforms: the window closed before its picture was taken\n";
      return 1;
    }
  }
  QTest::qWait(600);  // let the first paint reach the screen and the face show its expression
  typeInto(*window, args.setsAfter);
  if (!picture(*window).save(QString::fromStdString(args.grab))) {
    std::cerr << "velforms: cannot write " << args.grab << "\n";
    return 1;
  }
  std::cout << args.grab << "\n";
  return 0;
}
