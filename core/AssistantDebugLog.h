// The debug trace: in debug mode each call adds a line to the debug window and to "DebugLog.txt"
// in the current folder.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace Assistant {

// Does nothing unless the application's DebugMode is set. Otherwise appends the window line to
// the debug window (through the UI seam) and the file line to "DebugLog.txt", opened for
// appending and closed again. A file that cannot be written throws vel::VelError.
void DebugLog(std::string_view message);

// #2003-12-25 22:30:15#,"message" followed by CR LF.
std::string DebugLogFileLine(std::string_view message, const std::tm& when);
// #<date and time as the locale writes them>#, "message" followed by CR LF.
std::string DebugLogWindowLine(std::string_view message, const std::tm& when);

}  // namespace Assistant
