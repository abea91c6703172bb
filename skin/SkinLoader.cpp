// The skin description reader.
#include "skin/SkinLoader.h"

#include <cmath>
#include <limits>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/SettingsFiles.h"

namespace SkinLoader {

namespace {

// Texts longer than this overflow in GetEntry; scannedList already rejects a list of exactly this
// length.
constexpr size_t kMaxText = 32767;

[[noreturn]] void overflow() {
  throw vel::VelError(vel::kErrOverflow, "Overflow");
}

// A whole decimal number, optionally signed and with a fraction (rounded half to even); anything
// else, the empty text included, is a type mismatch; values beyond [low, high] overflow.
int64_t wholeNumber(const std::string& text, int64_t low, int64_t high) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0, fraction = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++fraction;
  // A lone sign or dot has no digits and is a type mismatch, while ".5" passes.
  if (i != text.size() || digits + fraction == 0) throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch");
  // Whole-part digits are counted, not valued, so more than twelve, leading zeros included,
  // overflow; numberValue only sees numbers below 10^12.
  if (digits > 12) overflow();
  int64_t value = vel::roundHalfEven(vel::numberValue(text));
  // The range is checked after rounding: for an int16 field "32767.5" rounds to 32768 and
  // overflows, while "32766.5" rounds to 32766.
  if (value < low || value > high) overflow();
  return value;
}

enum class Kind { Integer, Colour, Text };

// Each kFields entry is made by one of the builders below, which set exactly the member pointer
// matching kind and leave the other two null.
struct Field {
  const char* key;
  Kind kind;
  int16_t SkinData::*integer = nullptr;
  int32_t SkinData::*colour = nullptr;
  std::string SkinData::*text = nullptr;
};

constexpr Field integerField(const char* key, int16_t SkinData::*member) {
  return {key, Kind::Integer, member, nullptr, nullptr};
}
constexpr Field colourField(const char* key, int32_t SkinData::*member) {
  return {key, Kind::Colour, nullptr, member, nullptr};
}
constexpr Field textField(const char* key, std::string SkinData::*member) {
  return {key, Kind::Text, nullptr, nullptr, member};
}

// Every body key in reading order. "Transparency=" is read apart.
const Field kFields[] = {
    integerField("SkinFontSize=", &SkinData::SkinFontSize),
    integerField("SkinFaceX=", &SkinData::SkinFaceX),
    integerField("SkinFaceY=", &SkinData::SkinFaceY),
    integerField("SkinFaceWidth=", &SkinData::SkinFaceWidth),
    integerField("SkinFaceHeight=", &SkinData::SkinFaceHeight),
    textField("SkinPic=", &SkinData::SkinPic),
    integerField("SkinWidth=", &SkinData::SkinWidth),
    integerField("SkinHeight=", &SkinData::SkinHeight),
    textField("SkinMenuPic=", &SkinData::SkinMenuPic),
    integerField("SkinMenuX=", &SkinData::SkinMenuX),
    integerField("SkinMenuY=", &SkinData::SkinMenuY),
    integerField("SkinMenuWidth=", &SkinData::SkinMenuWidth),
    integerField("SkinMenuHeight=", &SkinData::SkinMenuHeight),
    textField("SkinMicPic=", &SkinData::SkinMicPic),
    integerField("SkinMicX=", &SkinData::SkinMicX),
    integerField("SkinMicY=", &SkinData::SkinMicY),
    integerField("SkinMicWidth=", &SkinData::SkinMicWidth),
    integerField("SkinMicHeight=", &SkinData::SkinMicHeight),
    textField("SkinMinimizePic=", &SkinData::SkinMinimizePic),
    integerField("SkinMinimizeX=", &SkinData::SkinMinimizeX),
    integerField("SkinMinimizeY=", &SkinData::SkinMinimizeY),
    integerField("SkinMinimizeWidth=", &SkinData::SkinMinimizeWidth),
    integerField("SkinMinimizeHeight=", &SkinData::SkinMinimizeHeight),
    textField("SkinClosePic=", &SkinData::SkinClosePic),
    integerField("SkinCloseX=", &SkinData::SkinCloseX),
    integerField("SkinCloseY=", &SkinData::SkinCloseY),
    integerField("SkinCloseWidth=", &SkinData::SkinCloseWidth),
    integerField("SkinCloseHeight=", &SkinData::SkinCloseHeight),
    colourField("SkinVelBGColor=", &SkinData::SkinVelBGColor),
    colourField("SkinVelFGColor=", &SkinData::SkinVelFGColor),
    textField("SkinVelFontName=", &SkinData::SkinVelFontName),
    integerField("SkinVelX=", &SkinData::SkinVelX),
    integerField("SkinVelY=", &SkinData::SkinVelY),
    integerField("skinvelWidth=", &SkinData::SkinVelWidth),
    integerField("skinvelHeight=", &SkinData::SkinVelHeight),
    colourField("SkinUserBGColor=", &SkinData::SkinUserBGColor),
    colourField("SkinUserFGColor=", &SkinData::SkinUserFGColor),
    textField("SkinUserFontName=", &SkinData::SkinUserFontName),
    integerField("SkinUserX=", &SkinData::SkinUserX),
    integerField("SkinUserY=", &SkinData::SkinUserY),
    integerField("skinuserWidth=", &SkinData::SkinUserWidth),
    integerField("skinuserHeight=", &SkinData::SkinUserHeight),
    colourField("SkinTalkBGColor=", &SkinData::SkinTalkBGColor),
    colourField("SkinTalkFGColor=", &SkinData::SkinTalkFGColor),
    textField("SkinTalkFontName=", &SkinData::SkinTalkFontName),
    textField("SkinTalkAlign=", &SkinData::SkinTalkAlign),
    integerField("SkinTalkFontSize=", &SkinData::SkinTalkFontSize),
    colourField("SkinVolFGColor=", &SkinData::SkinVolFGColor),
    colourField("SkinVolBGColor=", &SkinData::SkinVolBGColor),
    integerField("SkinVolX=", &SkinData::SkinVolX),
    integerField("SkinVolY=", &SkinData::SkinVolY),
    integerField("SkinVolWidth=", &SkinData::SkinVolWidth),
    integerField("SkinVolHeight=", &SkinData::SkinVolHeight),
    integerField("SkinVolMode=", &SkinData::SkinVolMode),
    integerField("SkinTalkX=", &SkinData::SkinTalkX),
    integerField("SkinTalkY=", &SkinData::SkinTalkY),
    integerField("SkinTalkWidth=", &SkinData::SkinTalkWidth),
    integerField("SkinTalkHeight=", &SkinData::SkinTalkHeight),
};

// Stores one key's value; an absent key gives 0 or "".
void readField(const Field& field, std::string_view text, SkinData& data) {
  // Keys match case-blind and anywhere in the text, so the lower-case spellings in kFields find
  // the same keys as the others.
  std::optional<std::string> value = GetEntry(text, field.key);
  switch (field.kind) {
    case Kind::Integer:
      // An absent key gives 0 rather than the built-in value, so a description lacking SkinWidth
      // fails the usability test; a present but empty value is a type mismatch.
      data.*field.integer = value ? static_cast<int16_t>(wholeNumber(*value, INT16_MIN, INT16_MAX)) : 0;
      break;
    case Kind::Colour:
      data.*field.colour = value ? static_cast<int32_t>(wholeNumber(*value, INT32_MIN, INT32_MAX)) : 0;
      break;
    case Kind::Text:
      data.*field.text = value.value_or(std::string());
      break;
  }
  // For colour and text fields integer is null and never equals the member pointer, so only
  // reading SkinFontSize copies into SkinBoxFontSize.
  if (field.integer == &SkinData::SkinFontSize) data.SkinBoxFontSize = data.SkinFontSize;
}

// The list trimmed and followed by one separator, as both list functions scan it.
std::string scannedList(char separator, std::string_view list) {
  // The cap is checked before trimming; the appended separator makes the last field end at a
  // separator like every other one.
  if (list.size() >= kMaxText) overflow();
  return vel::trim(list) + separator;
}

}  // namespace

std::optional<std::string> GetEntry(std::string_view text, std::string_view key) {
  if (text.size() > kMaxText) overflow();
  size_t at = vel::inStrNoCase(text, key);
  if (at == 0) return std::nullopt;
  // at is 1-based, so start is the 0-based index just past the key: for "A=5\r\n" and key "a=", at
  // is 1, start is 2, and the value is "5".
  size_t start = at - 1 + key.size();
  size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  return vel::trim(text.substr(start, end - start));
}

std::string ParameterValue(char separator, std::string_view list, int n) {
  std::string s = scannedList(separator, list);
  // A size of 1 is the appended separator alone: the list was blank.
  if (s.size() == 1) return std::string();
  size_t start = 0;
  for (int field = 1;; ++field) {
    size_t next = s.find(separator, start);
    if (field == n) return s.substr(start, next - start);
    start = next + 1;
    // Past this point only the appended separator is left: for "a,b", scanned as "a,b,", n = 3
    // ends here with "", and an n below 1 never matches and ends here too.
    if (start + 1 >= s.size()) return std::string();
  }
}

int16_t ParameterCount(char separator, std::string_view list) {
  std::string s = scannedList(separator, list);
  if (s.size() == 1) return 0;
  int16_t count = 0;
  // Each step jumps past one separator and counts one field, stopping before the appended
  // separator: "a,b" and "a,b," both count 2, "a,,b" counts 3. The length cap keeps the count
  // within int16_t.
  for (size_t start = 0; start + 1 < s.size();) {
    start = s.find(separator, start) + 1;
    ++count;
  }
  return count;
}

int16_t Ceiling(float x) {
  double whole = std::floor(static_cast<double>(x));
  // A fractional x is raised to the next whole number and a whole one kept: 2.3 gives 3, -2.3
  // gives -2, 4 stays 4.
  double result = whole < x ? std::floor(static_cast<double>(x) + 1) : static_cast<double>(x);
  // Written as a negated test so that NaN, which fails every comparison, overflows too, as the
  // infinities do.
  if (!(result >= INT16_MIN && result <= INT16_MAX)) overflow();
  return static_cast<int16_t>(result);
}

void setBuiltInSkin(SkinData& data) {
  // A default-constructed record is the built-in skin; the two kept colours are copied in before
  // the whole record replaces data.
  SkinData builtIn;
  builtIn.SkinTalkBGColor = data.SkinTalkBGColor;
  builtIn.SkinVolFGColor = data.SkinVolFGColor;
  data = builtIn;
}

bool readSkinDescription(SkinData& data, std::string_view text) {
  // Fields are written into data as they are read, so a throw leaves it partly overwritten, and
  // the two colours setBuiltInSkin keeps are then whatever this read left.
  for (const Field& field : kFields) readField(field, text, data);
  data.Transparency = "FALSE";
  // An absent Transparency key gives "", not "FALSE".
  data.Transparency = GetEntry(text, "Transparency=").value_or(std::string());
  return data.SkinWidth > 0 && data.SkinHeight > 0 && data.SkinTalkX > 0;
}

void LoadSkinData(SkinData& data, float& skinSize, const std::filesystem::path& programFolder,
                  const std::string& skinIni) {
  // Done before any read, so the failure path also stores 1; only exactly 0 is changed.
  if (skinSize == 0) skinSize = 1;
  try {
    // An empty name becomes an error so that it takes the same built-in path as a file that cannot
    // be read.
    if (skinIni.empty()) throw vel::VelError(vel::kErrBadFileName, "Bad file name or number");
    if (readSkinDescription(data, vel::readWholeFile(vel::resolveCaseBlind(programFolder, skinIni)))) return;
  } catch (const std::exception&) {
    // Any failure gives the built-in skin, without a message.
  }
  // Reached on a throw and on a description that reads but is not usable.
  setBuiltInSkin(data);
}

void LoadSkinData(core::App& app, SkinData& data) {
  // SkinSize is passed by reference, so a 0 in the options becomes 1 there.
  LoadSkinData(data, app.options.SkinSize, core::programFolder(app), app.options.SkinINI);
}

std::optional<std::filesystem::path> skinPicturePath(const std::filesystem::path& skinsFolder,
                                                     const std::string& name) {
  return vel::bareFileIn(skinsFolder, name);
}

}  // namespace SkinLoader
