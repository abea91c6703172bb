// The rules behind the shared choice controls.
#include "setup/logic/ChoiceRules.h"

#include "base/Text.h"

namespace setup {

TwipsSize fitSkinPreview(TwipsSize size) {
  // The test uses the width rounded half to even, and the scale divides by that rounded width. For
  // example, 8430 by 2000 becomes 4215 by 1000.
  const double width = vel::roundHalfEven(size.width);
  if (width > kSkinPreviewWidth) {
    size.width = kSkinPreviewWidth;
    size.height = size.height / (width / kSkinPreviewWidth);
  }
  // The height is tested after the width step, so a picture that is still too tall shrinks again.
  // For example, 4000 by 4830 becomes 2000 by 2415.
  const double height = vel::roundHalfEven(size.height);
  if (height > kSkinPreviewHeight) {
    size.height = kSkinPreviewHeight;
    size.width = size.width / (height / kSkinPreviewHeight);
  }
  return size;
}

bool isBuiltInSkinPicture(const std::string& picture) {
  // The first test trims and ignores case; the second compares the untrimmed text exactly.
  return vel::toUpper(vel::trim(picture)) == "USEDEFAULT" || picture == "DEFAULT";
}

std::string characterGridName(std::string name) {
  // Each suffix is removed wherever it occurs, the first before the second.
  name = vel::replaceAll(name, " MSAgent Character", "");
  return vel::replaceAll(name, " Kindraw Character", "");
}

std::string voiceListItem(const std::string& productName, const std::string& engine, int api, long features) {
  long m = features;
  // Takes away each power of two from 2^16 down to 2^7 that still fits. For features below 131072
  // this leaves the low seven bits: 200 becomes 72.
  for (int k = 16; k >= 7; --k) {
    if (m >= (1L << k)) m -= 1L << k;
  }
  // These two products always get the 3D mark, whatever api and features say.
  if (productName == "ViaVoice Outloud 5.0" || productName == "ViaVoice Outloud 4.0")
    return engine + " (NO 3D Lip Sync)";
  // On the low seven bits, m >= 64 means bit 6 is set. With the 72 above and api 4, the item is
  // the bare engine name.
  if (api == 4 && m >= 64) return engine;
  return engine + " (NO 2D Lip Sync)";
}

std::string voiceEngineName(const std::string& item) {
  std::string name = vel::trim(vel::replaceAllNoCase(item, "(NO 2D Lip Sync)", ""));
  return vel::trim(vel::replaceAllNoCase(name, "(NO 3D Lip Sync)", ""));
}

int voiceForLocale(const std::vector<std::string>& languages, const std::string& localeName) {
  // "en_GB" becomes "en-gb". An empty name, "c" or "posix" fall back to "en-us".
  std::string wanted = vel::toLower(vel::replaceAll(localeName, "_", "-"));
  if (wanted.empty() || wanted == "c" || wanted == "posix") wanted = "en-us";
  // The language is the text before the first hyphen. With no hyphen, find gives npos and substr
  // keeps the whole string.
  const std::string language = wanted.substr(0, wanted.find('-'));
  int sameLanguage = -1;
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string voice = vel::toLower(languages[i]);
    if (voice == wanted) return static_cast<int>(i);
    // Only the first same-language voice is remembered, but an exact match later in the list still
    // wins. With {"en-us", "en-gb"} and "en_GB" the result is 1; with "en_AU" it is 0.
    if (sameLanguage < 0 && voice.substr(0, voice.find('-')) == language) sameLanguage = static_cast<int>(i);
  }
  return sameLanguage;
}

std::string checkedModemPort(const std::string& text) {
  const double port = vel::numberValue(text);
  // Out-of-range text becomes "0"; in-range text is kept exactly as typed. For example, "9" gives
  // "0".
  return port < 1 || port > 8 ? "0" : text;
}

int modemPortNumber(const std::string& text) {
  const double port = vel::numberValue(text);
  // The rounding is half to even, so "2.5" gives 2 and "3.5" gives 4.
  return port < 1 || port > 8 ? 0 : static_cast<int>(vel::roundHalfEven(port));
}

}  // namespace setup
