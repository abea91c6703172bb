// VelBrainEditor: the brain editor. main() builds the program's services, then the start-up shows
// the splash, the main window and the welcome menu.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <filesystem>

#include "braineditor/forms/BrainEditorWindows.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/forms/frmSplash.h"
#include "braineditor/logic/BrainProject.h"
#include "core/App.h"
#include "core/ScriptHost.h"
#include "gui/Application.h"
#include "gui/QtUi.h"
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

  // Module1.Main: the splash first, painted at once.
  braineditor::frmSplash splash;
  splash.show();
  QApplication::processEvents();
  braineditor::BrainEditorContext context{*ui,
                                          launcher,
                                          win::RegistryStore::forUser(),
                                          std::filesystem::current_path(),
                                          [&] { return core::makeVelScript(*ui, objects); },
                                          braineditor::dataFileEditors(*ui)};
  braineditor::frmMain MainForm(std::move(context));
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < kSplashMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  splash.close();
  MainForm.show();
  QTimer::singleShot(0, &MainForm, [&MainForm] { MainForm.showWelcome(); });
  return application.exec();
}
