// The skin description reader on arbitrary text: every key, then the layout and the see-through
// rectangles of whatever was read, at the window sizes of the size menu.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "charwin/logic/SkinLayout.h"
#include "skin/SkinLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  skin::SkinData skin;
  try {
    if (!SkinLoader::readSkinDescription(skin, text)) SkinLoader::setBuiltInSkin(skin);
  } catch (const std::exception&) {
    SkinLoader::setBuiltInSkin(skin);
  }
  for (float scale : {0.5f, 1.0f, 2.0f, 10.0f}) {
    const charwin::SkinFit fit = charwin::fitSkin(skin, scale, {1280, 1024}, {0, 0});
    charwin::layoutSkin(skin, fit.scale, charwin::scaledSkinSize(skin, fit.scale));
    try {
      charwin::skinCutOuts(skin.Transparency, fit.scale);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
