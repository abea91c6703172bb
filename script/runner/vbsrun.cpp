// vbsrun: runs a VBScript file with a WScript object (Echo, Arguments, Quit), like a console
// script host. Usage: vbsrun [--steps N] [--ms N] file.vbs [arguments...]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/ProcessSetup.h"
#include "base/Ui.h"
#include "script/ScriptControl.h"
#include "script/WScriptObject.h"

namespace {

// MsgBox and InputBox on the console.
class ConsoleUi : public vel::Ui {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons,
                            vel::MsgIcon) override {
    // The title is printed as a prefix only when it is non-empty; the buttons and icon are ignored
    // and the result is always Ok.
    std::cout << (title.empty() ? "" : title + ": ") << text << std::endl;
    return vel::MsgResult::Ok;
  }
  std::string inputBox(const std::string& prompt, const std::string&,
                       const std::string& defaultText) override {
    std::cout << prompt << " " << std::flush;
    std::string line;
    // At end of input or on a read failure, the default text is returned.
    if (!std::getline(std::cin, line)) return defaultText;
    // Strips the carriage return that CRLF input leaves at the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  void showWindow(const std::string&) override {}
  void beep() override { std::cout << '\a' << std::flush; }
  void appendDebugText(const std::string&) override {}
};

int usage() {
  std::cerr << "usage: vbsrun [--steps N] [--ms N] file.vbs [arguments...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  vel::setupProcess();
  uint64_t steps = 0;
  long ms = 0;
  int i = 1;
  // Options must come before the file; each one consumes the next argument as its value, and the
  // loop stops at the first argument that does not start with "--".
  for (; i < argc && std::string(argv[i]).rfind("--", 0) == 0; i += 2) {
    if (i + 1 >= argc) return usage();
    std::string opt = argv[i];
    const std::optional<int64_t> value = vel::parseWhole(argv[i + 1]);
    // A value that is not a whole number, or is negative, ends with the usage message and exit
    // code 2.
    if (!value || *value < 0) return usage();
    if (opt == "--steps")
      steps = static_cast<uint64_t>(*value);
    else if (opt == "--ms")
      ms = static_cast<long>(*value);
    else
      return usage();
  }
  if (i >= argc) return usage();
  std::string path = argv[i];
  // Everything after the script path becomes the WScript object's arguments.
  std::vector<std::string> args(argv + i + 1, argv + argc);
  std::string code;
  try {
    code = vel::readWholeFile(path);
  } catch (const std::exception& e) {
    std::cerr << path << ": " << e.what() << "\n";
    return 1;
  }
  ConsoleUi ui;
  script::ScriptControl host;
  host.setUi(&ui);
  host.setStepBudget(steps);
  host.setTimeBudget(std::chrono::milliseconds(ms));
  host.AddObject("WScript", script::makeRef<script::WScriptObject>(
                                args, [](const std::string& line) { std::cout << line << "\n"; }));
  try {
    // AddCode compiles and runs the top-level code here, so WScript.Quit can surface from it as a
    // QuitRequest; a failed AddCode prints path(line, column), the source, the description and the
    // number, and exits with 1.
    if (!host.AddCode(code)) {
      const script::ScriptErrorInfo& e = host.Error();
      std::cerr << path << "(" << e.Line << ", " << e.Column << ") " << e.Source << ": " << e.Description
                << " (" << e.Number << ")\n";
      if (!e.Text.empty()) std::cerr << "  " << e.Text << "\n";
      return 1;
    }
  } catch (const script::QuitRequest& q) {
    // Flushes the echoed output before returning the script's own exit code.
    std::cout << std::flush;
    return q.exitCode;
  }
  return 0;
}
