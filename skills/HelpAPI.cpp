// Help look-up: the search key, the program help and the desktop help.
#include "skills/HelpAPI.h"

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "platform/brain/Brain.h"
#include "platform/win/HelpEngine.h"

namespace HelpAPI {

namespace {

// The help stop list, in the order it is applied; each entry is replaced by one blank.
constexpr const char* kStopList[] = {
    " DID ",     " HOW ",   " ABOUT ",  " INFO ",   " TELL ", " NEED ", " SETUP ",  " SETTING ", " GIVE ",
    " GIVE ",    " GET ",   " A ",      " AN ",     "'RE ",   " ARE ",  " IN ",     " IS ",      "'S ",
    " WINDOWS ", " 95 ",    " WIN 95 ", " WIN NT ", " NT ",   " I ",    " YOU ",    " MY ",      " WHO",
    " WHAT ",    " WHERE ", " WHEN ",   " WHY ",    " DO ",   " IT ",   " CREATE ", " MAKE ",    " DOES ",
    " YOUR ",    " MINE ",  " HIS ",    " HER ",    " CAN ",  " WILL ", " MAY "};
// Applying the list depends on this fixed count of 43 entries, one of them listed twice.
static_assert(std::size(kStopList) == 43);

// The key is cut to this length, so "printer driver" becomes "printer dr".
constexpr size_t kMaxKeyLength = 10;

const char kWindowsReply[] = "I will help you find an answer for your Windows Question";

}  // namespace

std::string MakeHelpKey(std::string keywords, bool howApplied) {
  for (const char* stop : kStopList) {
    if (howApplied && std::string_view(stop) == " HOW ") continue;
    // Each stop word gives back one blank, so the word after it keeps its leading blank and can
    // still match a later entry.
    keywords = vel::replaceAll(keywords, stop, " ");
  }
  std::string key = vel::toLower(vel::trim(core::app().brain().RemoveExtraSpaces(keywords)));
  return vel::left(key, kMaxKeyLength);
}

bool GetHelp(win::Launcher& launcher, std::string& helpFile, const std::string& question) {
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": HelpAPI.GetHelp");
  std::string key;
  // A failing keyword step and an empty key both end the look-up before any help document is
  // opened.
  if (!trap.run([&] { key = MakeHelpKey(app.brain().ExtractKeywords(question)); }) || key.empty())
    return false;
  bool shown = false;
  // `shown` stays false when the trap catches a failure in the help call.
  trap.run([&] { shown = win::WinHelpA(launcher, helpFile, win::kHelpPartialKey, key); });
  return shown;
}

std::string WindowsHelp(win::Launcher& launcher, const std::string& sentence) {
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": HelpAPI.WindowsHelp");
  // " HOW " is removed here already, so the key below is built with `howApplied` set and skips
  // that entry.
  std::string s = vel::replaceAll(sentence, " HOW ", " ");
  if (!vel::containsNoCase(s, "WINDOWS") && !vel::containsNoCase(s, "WIN 95") &&
      !vel::containsNoCase(s, "WIN NT"))
    return {};
  std::string helpFile;
  const std::string& platform = app.shared.OSPlatform;
  // Only on platform "95" or "NT" is the desktop's help file looked up; on any other platform
  // `helpFile` stays empty and is passed on unchanged.
  if (platform == "95" || platform == "NT") trap.run([&] { helpFile = win::desktopHelpFile(); });
  std::string key;
  if (!trap.run([&] { key = MakeHelpKey(app.brain().ExtractKeywords(s), true); }) || key.empty()) return {};
  bool shown = false;
  trap.run([&] { shown = win::WinHelpA(launcher, helpFile, win::kHelpPartialKey, key); });
  // The reply is given only when the help call reported success; otherwise the skill gives the
  // empty text.
  return shown ? kWindowsReply : "";
}

}  // namespace HelpAPI
