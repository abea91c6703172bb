// The brain editor's windows in a window directory.
#include "braineditor/forms/BrainEditorWindows.h"

#include <QLabel>
#include <QProgressBar>

#include "base/Encoding.h"
#include "base/Files.h"
#include "braineditor/forms/frmCompileVelDB.h"
#include "braineditor/forms/frmEditGrid.h"
#include "braineditor/forms/frmKeyword.h"
#include "braineditor/forms/frmLoad.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/forms/frmMenu.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/forms/frmScript.h"
#include "braineditor/forms/frmSentGen.h"
#include "braineditor/forms/frmSentList.h"
#include "braineditor/forms/frmSplash.h"
#include "braineditor/forms/frmTopicFocus.h"
#include "braineditor/forms/frmWizard.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "core/App.h"
#include "core/ScriptHost.h"
#include "gui/ProgramAbout.h"

namespace braineditor {

namespace {

std::filesystem::path programFolder(core::App& app) {
  return vel::cp1252ToUtf8(app.shared.VelDir);
}

// The welcome menu over a main window of its own.
struct MainHolder {
  std::unique_ptr<frmMain> main;
};
class StandaloneMenu : private MainHolder, public frmMenu {
 public:
  explicit StandaloneMenu(std::unique_ptr<frmMain> window) : MainHolder{std::move(window)}, frmMenu(*main) {}
};

// Where the data-file editors of the directory find their small files.
std::filesystem::path sampleFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velforms-braineditor";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

BrainFileEditors dataFileEditors(vel::Ui& ui) {
  BrainFileEditors editors;
  editors[window::kFrmQA] = [&ui](const std::string& DataPath) {
    return std::make_unique<frmQA>(ui, DataPath);
  };
  editors[window::kFrmEditGrid] = [&ui](const std::string& DataPath) {
    return std::make_unique<frmEditGrid>(ui, DataPath);
  };
  editors[window::kFrmSentList] = [&ui](const std::string& DataPath) {
    return std::make_unique<frmSentList>(ui, DataPath);
  };
  editors[window::kFrmSentGen] = [&ui](const std::string& DataPath) {
    return std::make_unique<frmSentGen>(ui, DataPath);
  };
  editors[window::kFrmTopicFocus] = [&ui](const std::string& DataPath) {
    return std::make_unique<frmTopicFocus>(ui, DataPath);
  };
  editors[window::kFrmKeyword] = [&ui](const std::string& DataPath) {
    return std::make_unique<frmKeyword>(ui, DataPath);
  };
  return editors;
}

void addBrainEditorWindows(gui::WindowDirectory& directory, BrainEditorServices& services) {
  using namespace braineditor::window;
  auto makeMain = [&services](const gui::WindowContext& context) {
    BrainEditorContext editor{
        context.app.ui(),
        services.launcher,
        win::RegistryStore(services.registry),
        programFolder(context.app),
        [&services, &app = context.app] { return core::makeVelScript(app.ui(), services.objects); },
        dataFileEditors(context.app.ui())};
    return std::make_unique<frmMain>(std::move(editor));
  };
  const std::string prefix = kBrainEditorPrefix;
  directory.add(prefix + kFrmMain, makeMain);
  directory.add(prefix + kFrmTest, makeMain);
  directory.add(prefix + kFrmSplash, [](const gui::WindowContext&) { return std::make_unique<frmSplash>(); });
  directory.add(prefix + kFrmMenu, [makeMain](const gui::WindowContext& context) {
    return std::make_unique<StandaloneMenu>(makeMain(context));
  });
  directory.add(prefix + kFrmAbout, [&services](const gui::WindowContext& context) {
    return std::make_unique<gui::frmAbout>(context.app.ui(), services.launcher,
                                           win::RegistryStore(services.registry), brainEditorAboutInfo());
  });
  directory.add(prefix + kFrmWizard, [](const gui::WindowContext& context) {
    return std::make_unique<frmWizard>(context.app.ui(), programFolder(context.app));
  });
  directory.add(prefix + kFrmLoad, [](const gui::WindowContext& context) {
    return std::make_unique<frmLoad>(context.app.ui(),
                                     QString::fromStdString(programFolder(context.app).string()));
  });
  // The data-file editors over a small file of their own.
  directory.add(prefix + kFrmQA, [](const gui::WindowContext& context) {
    const std::filesystem::path folder = sampleFolder();
    vel::writeFileAtomic(folder / "qa.brn",
                         "@Hello there!\r\n HELLO HI\r\n@I am fine, thank you.\r\n HOW ARE YOU\r\n");
    auto editor = std::make_unique<frmQA>(context.app.ui(), folder);
    editor->LoadBrainFile("qa.brn", 1, std::nullopt);
    editor->setWindowTitle("Questions & Answers");
    editor->lblDescription()->setText("The answers Vel gives to questions it recognises by their keywords.");
    return editor;
  });
  directory.add(prefix + kFrmEditGrid, [](const gui::WindowContext& context) {
    const std::filesystem::path folder = sampleFolder();
    vel::writeFileAtomic(folder / "subst.brn", "\"U\",\"you\"\r\n\"R\",\"are\"\r\n\"THX\",\"thanks\"\r\n");
    auto editor = std::make_unique<frmEditGrid>(context.app.ui(), folder);
    editor->LoadBrainFile("subst.brn", 2, int16_t{2});
    editor->setWindowTitle("Substitutions");
    editor->lblDescription()->setText("Words replaced in the user's sentence before Vel reads it.");
    return editor;
  });
  directory.add(prefix + kFrmSentList, [](const gui::WindowContext& context) {
    const std::filesystem::path folder = sampleFolder();
    vel::writeFileAtomic(folder / "jokes.brn",
                         "Why did the robot cross the road? It was programmed to.\r\n"
                         "I would tell you a joke about UDP, but you might not get it.\r\n");
    auto editor = std::make_unique<frmSentList>(context.app.ui(), folder);
    editor->LoadBrainFile("jokes.brn", 3, std::nullopt);
    editor->setWindowTitle("Jokes");
    editor->lblDescription()->setText("Jokes Vel tells when asked for one, one a line.");
    return editor;
  });
  directory.add(prefix + kFrmSentGen, [](const gui::WindowContext& context) {
    const std::filesystem::path folder = sampleFolder();
    vel::writeFileAtomic(folder / "compliments.brn",
                         "#Beggining\r\nYou are\r\nYou seem\r\n#Middle\r\nreally\r\nvery\r\nquite\r\n"
                         "#End\r\nclever.\r\nkind.\r\nfunny.\r\n");
    auto editor = std::make_unique<frmSentGen>(context.app.ui(), folder);
    editor->LoadBrainFile("compliments.brn", 6, std::nullopt);
    editor->setWindowTitle("Compliments");
    editor->lblDescription()->setText("Compliments Vel builds from a beginning, a middle and an end.");
    return editor;
  });
  directory.add(prefix + kFrmTopicFocus, [](const gui::WindowContext& context) {
    const std::filesystem::path folder = sampleFolder();
    vel::writeFileAtomic(folder / "topics.brn",
                         "\"MUSIC\",\"15\"\r\n\"SONG\",\"15\"\r\n\"GUITAR\",\"15\"\r\n"
                         "\"WEATHER\",\"25\"\r\n\"RAIN\",\"25\"\r\n\"MOVIE\",\"35\"\r\n\"FILM\",\"35\"\r\n");
    auto editor = std::make_unique<frmTopicFocus>(context.app.ui(), folder);
    editor->LoadBrainFile("topics.brn", 7, std::nullopt);
    editor->setWindowTitle("Topics");
    editor->lblDescription()->setText("The keywords that bring Vel to focus on a topic.");
    return editor;
  });
  directory.add(prefix + "frmAddTopic", [](const gui::WindowContext& context) {
    auto dialog = std::make_unique<frmAddTopic>(context.app.ui());
    dialog->LoadTopicList({"MUSIC", "WEATHER", "MOVIE"});
    return dialog;
  });
  directory.add(prefix + kFrmKeyword, [](const gui::WindowContext& context) {
    const std::filesystem::path folder = sampleFolder();
    vel::writeFileAtomic(
        folder / "keyword.brn",
        "\"WEATHER\",\"\",\"\",\"I hope the sun is shining where you are.\",\"Is it raining "
        "again?\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n"
        "\"I LIKE\",\"\",\"NOT\",\"Why do you like\",\"What else do you like?\",\"\",1,#TRUE#,"
        "#FALSE#,\"?\"\r\n");
    auto editor = std::make_unique<frmKeyword>(context.app.ui(), folder);
    editor->LoadBrainFile("keyword.brn", 3, std::nullopt);
    editor->setWindowTitle("Keyword Replies");
    return editor;
  });
  directory.add(prefix + "frmQA2", [](const gui::WindowContext&) { return std::make_unique<frmQA2>(); });
  directory.add(prefix + "frmCompileVelDB", [](const gui::WindowContext& context) {
    auto compiler = std::make_unique<frmCompileVelDB>(context.app.ui());
    compiler->ProgressBar2->setValue(6);
    compiler->ProgressBar1->setValue(40);
    compiler->Label2->setText("Sorting word list");
    return compiler;
  });
}

}  // namespace braineditor
