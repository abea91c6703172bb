// The character package reader on arbitrary text, beside a picture folder with a few pictures:
// every picture of a clip read must lie in that folder, and the clips must be found by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/player/CharacterPackage.h"
#include "tests/fuzz/inputs/FuzzFile.h"

// False when a clip names a picture outside the package's folder or cannot be found by its name.
inline bool characterPackageFuzzInputHolds(const uint8_t* data, size_t size) {
  const std::filesystem::path pictures = fuzz_input::folder() / "vela";
  if (!std::filesystem::exists(pictures)) {
    std::filesystem::create_directory(pictures);
    for (const char* name : {"normal1.png", "normal2.png", "mouth.png", "Rest.PNG"})
      fuzz_input::writeFile(std::string("vela/") + name, "");
  }
  const auto package = player::readCharacterPackage(
      fuzz_input::writeFile("vela.acs", {reinterpret_cast<const char*>(data), size}));
  if (!package) return true;
  for (const auto& clip : package->clips) {
    if (!package->clip(clip.name)) return false;
    for (const auto& picture : clip.pictures)
      if (picture.parent_path() != pictures) return false;
  }
  return package->mouth.empty() || package->mouth.parent_path() == pictures;
}
