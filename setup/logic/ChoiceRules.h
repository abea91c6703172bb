// The rules behind the choice controls that the options dialog and the first-run wizard share: the
// skin preview's fitting, the character grid's names, the voice list's items.
#pragma once

#include <string>
#include <vector>

namespace setup {

// The skin preview box, in twips.
inline constexpr int kSkinPreviewWidth = 4215;
inline constexpr int kSkinPreviewHeight = 2415;

struct TwipsSize {
  double width = 0;
  double height = 0;
};

// A picture of its natural size shrunk, its aspect kept, until it fits the skin preview box; a
// picture that fits keeps its size and is never enlarged. The width is fitted first, then the height.
TwipsSize fitSkinPreview(TwipsSize natural);

// True when the skin's preview value names the built-in skin picture rather than a file of the
// skins folder: "USEDEFAULT" in any letter case with any blanks around it, or the character
// window's own mark for the built-in pictures, "DEFAULT" exactly.
bool isBuiltInSkinPicture(const std::string& picture);

// A character's name as the grid shows it: without " MSAgent Character" and then without
// " Kindraw Character" (both matched exactly, letter case included).
std::string characterGridName(std::string name);

// The voice list's item for a speech engine: the engine's name, marked " (NO 3D Lip Sync)" for
// the two ViaVoice Outloud products and " (NO 2D Lip Sync)" unless the engine speaks through the
// SAPI 4 interface (api 4) and reports mouth positions (feature bit 6, of the low 7 bits read).
std::string voiceListItem(const std::string& productName, const std::string& engine, int api, long features);

// The engine name of a voice list item: each "(NO 2D Lip Sync)", then each "(NO 3D Lip Sync)",
// removed without regard to letter case, the result trimmed each time.
std::string voiceEngineName(const std::string& item);

// The voice for the desktop's language (a locale name such as "en_GB" or "de"; "C" and "POSIX"
// count as "en_US") among voices of the given languages ("en-gb", "de", ...): the first of the same
// language and country, else the first of the same language; -1 when none speaks it.
int voiceForLocale(const std::vector<std::string>& languages, const std::string& localeName);

// What the modem port box keeps when it loses the focus: the text as typed when its leading
// number lies from 1 to 8, otherwise "0".
std::string checkedModemPort(const std::string& text);
// The port that a modem port text names: its leading number rounded to a whole number (half to
// even), 0 when that number lies outside 1 to 8.
int modemPortNumber(const std::string& text);

}  // namespace setup
