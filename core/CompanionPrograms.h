// Starting the suite's companion programs (the brain editor, the chat bot), which lie beside the
// assistant program.
#pragma once

#include <filesystem>

namespace win {
class Launcher;
}

namespace core {

class App;

// Starts `program` from `programsFolder` in the program folder; when it is not there (or cannot
// be run) or does not start, says so in a message titled with the program's title. `purpose` names
// it for the user ("Brain Editor"). True when it was started.
bool startCompanion(App& app, win::Launcher& launcher, const std::filesystem::path& programsFolder,
                    const char* program, const char* purpose);

}  // namespace core
