// VelBrainEditor: the brain editor. main() builds the program's services, then the start-up shows
// the splash, the main window and the welcome menu.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <filesystem>

#include "braineditor/forms/BrainEditorWindows.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/forms/frmSplash.h"
#include "braineditor/logic/BrainProject.h"
#include "braineditor/logic/BrainWizard.h"
#include "core/App.h"
#include "core/ScriptHost.h"
#include "gui/Application.h"
#include "gui/QtUi.h"
#include "gui/SessionEnd.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "platform/win/Launcher.h"

namespace {

// How long the splash stays at least.
constexpr int kSplashMs = 2200;

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  gui::setupApplication(application);
  application.setApplicationName("VelBrainEditor");
  application.setWindowIcon(QIcon(":/braineditor/icon.png"));

  auto ui = std::make_shared<gui::QtUi>(gui::WindowDirectory{});
  core::App app(ui, braineditor::kProgramTitle);
  ui->attach(app);
  com::Registry objects;
  brain::registerBrainObjects(objects);
  win::SystemLauncher launcher;

  // The session's end (SIGTERM, SIGHUP) or an interrupt is a request to close, as File > Exit.
  QPointer<braineditor::frmMain> mainForm;
  bool endedEarly = false;
  gui::watchEndSignals(application, [&mainForm, &endedEarly] {
    if (mainForm)
      mainForm->endSession();
    else
      endedEarly = true;
  });

  // Module1.Main: the splash first, painted at once.
  braineditor::frmSplash splash;
  splash.show();
  QApplication::processEvents();
  // The template brain is looked for in the folder the editor was started in (the assistant starts
  // it in its program folder), then beside the program.
  std::vector<std::filesystem::path> templateFolders{std::filesystem::current_path()};
  const std::filesystem::path beside = QCoreApplication::applicationDirPath().toStdString();
  if (std::error_code error; !std::filesystem::equivalent(beside, templateFolders.front(), error))
    templateFolders.push_back(beside);
  braineditor::BrainEditorContext context{
      *ui, launcher, win::RegistryStore::forUser(),
      braineditor::templateFolder(templateFolders).value_or(templateFolders.front()),
      [&] { return core::makeVelScript(*ui, objects); }, braineditor::dataFileEditors(*ui), templateFolders,
      // New brains go where the author works: the folder the editor was started in.
      braineditor::newBrainFolder(templateFolders.front(), QDir::homePath().toStdString())};
  braineditor::frmMain MainForm(std::move(context));
  mainForm = &MainForm;
  if (endedEarly) return 0;  // nothing was open yet
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &MainForm,
                   [&MainForm](QSessionManager& manager) { MainForm.commitData(manager); });
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < kSplashMs && !MainForm.sessionEnded()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  splash.close();
  if (MainForm.sessionEnded()) return 0;
  MainForm.show();
  QTimer::singleShot(0, &MainForm, [&MainForm] { MainForm.showWelcome(); });
  return application.exec();
}
