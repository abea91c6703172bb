// A character package: a small text description of a character and of its clips, each clip a list
// of pictures, with the mouth picture laid over the face while the character speaks. 3-D
// characters (".htr") and desktop agent characters (".acs") share it. Pictures lie in the folder
// named as the package (without its extension) beside it, as bare file names. The format:
//
//   [Character]
//   Name=Vela
//   Size=240,300            ; the character's size in pixels
//   Mouth=mouth.png,96,190  ; the open mouth and where it is laid (top left, in picture pixels)
//   [Clips]
//   vela_normal1.hap=6,normal1.png,normal2.png   ; clip name = frames a second, pictures
//
// An agent character names its clips by its animations ("RestPose", "Pleased", ...).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace player {

struct Clip {
  std::string name;  // the clip file name the commands load, as written
  int framesPerSecond = 6;
  std::vector<std::filesystem::path> pictures;
};

struct CharacterPackage {
  std::string name;
  std::filesystem::path file;
  int width = 0, height = 0;
  std::filesystem::path mouth;
  int mouthX = 0, mouthY = 0;
  std::vector<Clip> clips;

  // The clip of that file name (letter case not regarded), or null.
  const Clip* clip(const std::string& name) const;
};

// Reads a package; nothing when the file cannot be read or describes no clip. Picture names that
// are not bare file names are passed over.
std::optional<CharacterPackage> readCharacterPackage(const std::filesystem::path& file);

}  // namespace player
