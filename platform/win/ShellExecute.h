// The shell's execute function and the run time's program start, over desktop entries,
// xdg-open and detached processes. Texts are Windows-1252, as the program's own texts are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Launcher.h"

namespace win {

// Result codes of the shell's execute function: 32 and more means started.
inline constexpr int kShellStarted = 42;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellNoAssociation = 31;

// Show commands the callers pass; the desktop decides how windows appear, so they are not used.
inline constexpr int kShowNormal = 1;
inline constexpr int kShow = 5;
inline constexpr int kShowRestore = 9;

// Executes `file` as the shell would:
// - an address (http://, https://, ftp://, telnet://, mailto:, or one beginning "www.", which
//   is taken as http) opens with the desktop's default handler;
// - a desktop entry starts its command (Type=Application) or opens its URL (Type=Link);
// - an executable file starts with `parameters` split into arguments (blanks separate them,
//   double quotes group them), with `directory` as its working folder;
// - any other file or folder opens with the default handler.
// `file` and `directory` may be enclosed in double quotes. A relative `file` is looked up in
// `directory` (the current folder when empty), letter case disregarded; a missing "name.exe" is
// also looked up as "name". Nothing is ever passed to a shell, and nothing is searched on PATH.
// Returns kShellStarted, or the failure code: 2 missing file, 3 missing folder, 5 not allowed
// (the verb is not "open" for a program), 31 nothing could be started.
int ShellExecute(Launcher& launcher, std::string_view verb, std::string_view file,
                 std::string_view parameters, std::string_view directory, int showCommand);

// The run time's program start: the first word of the command line (or its quoted part) names
// an existing executable file or desktop entry, the rest are its arguments. Throws VelError 53
// when there is no such file and 5 when it cannot be started.
void Shell(Launcher& launcher, std::string_view commandLine, int windowStyle);

// True when the text is an address the desktop opens: it begins with one of the schemes above
// or with "www." (any case).
bool isAddress(std::string_view text);

// The file that a relative or absolute name stands for, as ShellExecute finds it: `folder` may
// be empty (the current folder). Nothing when there is no such file or folder.
std::optional<std::filesystem::path> findShellFile(std::string_view folder, std::string_view name);

// Splits parameters into arguments: blanks separate them, double quotes group them.
std::vector<std::string> splitParameters(std::string_view text);

}  // namespace win
