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
  // Bases are built in the order they are listed, so MainHolder's window exists before frmMenu is
  // given a reference to it, and it is destroyed only after the menu.
  explicit StandaloneMenu(std::unique_ptr<frmMain> window) : MainHolder{std::move(window)}, frmMenu(*main) {}
};

// Where the data-file editors of the directory find their small files.
std::filesystem::path sampleFolder() {
  // The folder sits under the system's temporary directory; create_directories does nothing when
  // it already exists and throws std::filesystem::error when it cannot be made.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velforms-braineditor";
  std::filesystem::create_directories(folder);
  return folder;
}

// One instance per editor type turns each constructor into a plain function pointer, which the
// table below can hold.
template <typename Editor>
std::unique_ptr<BrainFileEditor> makeEditor(vel::Ui& ui, std::filesystem::path DataPath) {
  return std::make_unique<Editor>(ui, std::move(DataPath));
}

// The data-file editors: the window the Tools menu opens for a type of data file, and the small
// file it shows when the window directory opens it on its own.
struct DataFileEditor {
  const char* window;  // BrainEditorNames.h
  std::unique_ptr<BrainFileEditor> (*make)(vel::Ui& ui, std::filesystem::path DataPath);
  const char* sampleFile;
  const char* sampleText;
  // Passed to LoadBrainFile as the entry number the editor remembers.
  int16_t entry;
  // Passed as LoadBrainFile's FileType; only the substitutions entry sets one.
  std::optional<int16_t> fileType;
  const char* caption;
  // When the first character is the terminator, sampleEditor leaves the description label
  // untouched, since that editor's lblDescription may be null.
  const char* description;  // empty for the editor without a description label
};

// Both dataFileEditors and addBrainEditorWindows walk this table, so one entry gives a window both
// a Tools-menu factory and a directory name.
const DataFileEditor kDataFileEditors[] = {
    {window::kFrmQA, makeEditor<frmQA>, "qa.brn",
     "@Hello there!\r\n HELLO HI\r\n@I am fine, thank you.\r\n HOW ARE YOU\r\n", 1, std::nullopt,
     "Questions & Answers", "The answers Vel gives to questions it recognises by their keywords."},
    {window::kFrmEditGrid, makeEditor<frmEditGrid>, "subst.brn",
     "\"U\",\"you\"\r\n\"R\",\"are\"\r\n\"THX\",\"thanks\"\r\n", 2, int16_t{2}, "Substitutions",
     "Words replaced in the user's sentence before Vel reads it."},
    {window::kFrmSentList, makeEditor<frmSentList>, "jokes.brn",
     "Why did the robot cross the road? It was programmed to.\r\n"
     "I would tell you a joke about UDP, but you might not get it.\r\n",
     3, std::nullopt, "Jokes", "Jokes Vel tells when asked for one, one a line."},
    {window::kFrmSentGen, makeEditor<frmSentGen>, "compliments.brn",
     "#Beggining\r\nYou are\r\nYou seem\r\n#Middle\r\nreally\r\nvery\r\nquite\r\n"
     "#End\r\nclever.\r\nkind.\r\nfunny.\r\n",
     6, std::nullopt, "Compliments", "Compliments Vel builds from a beginning, a middle and an end."},
    {window::kFrmTopicFocus, makeEditor<frmTopicFocus>, "topics.brn",
     "\"MUSIC\",\"15\"\r\n\"SONG\",\"15\"\r\n\"GUITAR\",\"15\"\r\n"
     "\"WEATHER\",\"25\"\r\n\"RAIN\",\"25\"\r\n\"MOVIE\",\"35\"\r\n\"FILM\",\"35\"\r\n",
     7, std::nullopt, "Topics", "The keywords that bring Vel to focus on a topic."},
    {window::kFrmKeyword, makeEditor<frmKeyword>, "keyword.brn",
     "\"WEATHER\",\"\",\"\",\"I hope the sun is shining where you are.\",\"Is it raining "
     "again?\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n"
     "\"I LIKE\",\"\",\"NOT\",\"Why do you like\",\"What else do you like?\",\"\",1,#TRUE#,"
     "#FALSE#,\"?\"\r\n",
     3, std::nullopt, "Keyword Replies", ""},
};

// The editor's window over its small file.
std::unique_ptr<QWidget> sampleEditor(const DataFileEditor& kind, vel::Ui& ui) {
  const std::filesystem::path folder = sampleFolder();
  // The sample is written again on each open, so the window always starts from the table's text
  // and not from an earlier session's edits.
  vel::writeFileAtomic(folder / kind.sampleFile, kind.sampleText);
  std::unique_ptr<BrainFileEditor> editor = kind.make(ui, folder);
  // A vel::VelError thrown while reading the sample leaves this function uncaught, before any
  // title is set.
  editor->LoadBrainFile(kind.sampleFile, kind.entry, kind.fileType);
  editor->window()->setWindowTitle(kind.caption);
  if (*kind.description) editor->lblDescription()->setText(kind.description);
  // The caller owns the returned window; the editor's own unique_ptr gives up ownership here.
  return std::unique_ptr<QWidget>(editor.release()->window());
}

}  // namespace

BrainFileEditors dataFileEditors(vel::Ui& ui) {
  BrainFileEditors editors;
  for (const DataFileEditor& kind : kDataFileEditors) {
    // The factory keeps `ui` by reference, so it must outlive every factory in the map; the
    // function pointer is copied, and the string DataPath becomes a path when `make` is called.
    editors[kind.window] = [&ui, make = kind.make](const std::string& DataPath) {
      return make(ui, DataPath);
    };
  }
  return editors;
}

void addBrainEditorWindows(gui::WindowDirectory& directory, BrainEditorServices& services) {
  using namespace braineditor::window;
  auto makeMain = [&services](const gui::WindowContext& context) {
    // Each call builds a fresh context and main window; `services` is held by reference and must
    // outlive every window. The script host is only made when the context calls its lambda, not
    // here.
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
  // frmMain and frmTest are registered with the same factory, so both names build the same kind of
  // main window.
  directory.add(prefix + kFrmMain, makeMain);
  directory.add(prefix + kFrmTest, makeMain);
  directory.add(prefix + kFrmSplash, [](const gui::WindowContext&) { return std::make_unique<frmSplash>(); });
  directory.add(prefix + kFrmMenu, [makeMain](const gui::WindowContext& context) {
    // The menu owns the main window it was built over, so closing the menu frees both.
    return std::make_unique<StandaloneMenu>(makeMain(context));
  });
  directory.add(prefix + kFrmAbout, [&services](const gui::WindowContext& context) {
    return std::make_unique<gui::frmAbout>(context.app.ui(), services.launcher,
                                           win::RegistryStore(services.registry), brainEditorAboutInfo());
  });
  directory.add(prefix + kFrmWizard, [](const gui::WindowContext& context) {
    // The same program folder is given for both folder arguments.
    return std::make_unique<frmWizard>(context.app.ui(), programFolder(context.app),
                                       programFolder(context.app));
  });
  directory.add(prefix + kFrmLoad, [](const gui::WindowContext& context) {
    return std::make_unique<frmLoad>(context.app.ui(),
                                     QString::fromStdString(programFolder(context.app).string()));
  });
  // The data-file editors over a small file of their own.
  for (const DataFileEditor& kind : kDataFileEditors) {
    // `kind` refers into the static table, so the reference in the lambda stays valid for the
    // program's whole run.
    directory.add(prefix + kind.window, [&kind](const gui::WindowContext& context) {
      return sampleEditor(kind, context.app.ui());
    });
  }
  directory.add(prefix + "frmAddTopic", [](const gui::WindowContext& context) {
    auto dialog = std::make_unique<frmAddTopic>(context.app.ui());
    // A fixed list of three topics is given to the dialog so that, opened on its own, it has
    // something to show.
    dialog->LoadTopicList({"MUSIC", "WEATHER", "MOVIE"});
    return dialog;
  });
  directory.add(prefix + "frmQA2", [](const gui::WindowContext&) { return std::make_unique<frmQA2>(); });
  directory.add(prefix + "frmCompileVelDB", [](const gui::WindowContext& context) {
    auto compiler = std::make_unique<frmCompileVelDB>(context.app.ui());
    // Fixed progress values and a fixed stage label make the compile window look part-way through
    // its work when opened alone, without running a compile.
    compiler->ProgressBar2->setValue(6);
    compiler->ProgressBar1->setValue(40);
    compiler->Label2->setText("Sorting word list");
    return compiler;
  });
}

}  // namespace braineditor
