// The skin description reader: the text functions it is built from, the built-in skin, and the
// rule that turns a picture name of a description into a file of the skins folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "skin/SkinData.h"

namespace core {
class App;
}

namespace SkinLoader {

using skin::SkinData;

// The value after the first case-blind occurrence of `key`, up to the next CR or LF (or the end of
// the text), trimmed of blanks; nothing when the key does not occur. Throws VelError 6 for a text
// longer than 32,767 characters.
std::optional<std::string> GetEntry(std::string_view text, std::string_view key);

// The n-th field (from 1) of a list separated by `separator`, or "" when there is none.
std::string ParameterValue(char separator, std::string_view list, int n);
// The number of fields of a separated list; 0 for a list that is empty after trimming. A list
// that ends in the separator counts no empty last field.
int16_t ParameterCount(char separator, std::string_view list);
// The smallest whole number not below x. Throws VelError 6 beyond -32,768 .. 32,767.
int16_t Ceiling(float x);

// Puts the built-in skin into `data`; SkinTalkBGColor and SkinVolFGColor keep their values.
void setBuiltInSkin(SkinData& data);

// Reads every key of a description's text into `data`; true when the description is usable (its
// width, height and status line's left are above 0). Throws VelError for a value that cannot be
// converted.
bool readSkinDescription(SkinData& data, std::string_view text);

// Reads the description `skinIni` (relative to `programFolder`) into `data`, or sets the built-in
// skin when it cannot be used. Never fails. A `skinSize` of 0 becomes 1.
void LoadSkinData(SkinData& data, float& skinSize, const std::filesystem::path& programFolder,
                  const std::string& skinIni);
// The same with the application's settings SkinINI and SkinSize and its program folder.
void LoadSkinData(core::App& app, SkinData& data);

// The file of the skins folder that a picture name of a description names, found case-blindly.
// Names are bare file names: a name with a folder separator, a drive colon or "..", and an empty
// name, give nothing.
std::optional<std::filesystem::path> skinPicturePath(const std::filesystem::path& skinsFolder,
                                                     const std::string& name);

}  // namespace SkinLoader
