// 3-D character packages.
#include "platform/player/CharacterPackage.h"

#include <cmath>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace player {

namespace fs = std::filesystem;

// A linear search; when two clips share a name, the first one listed wins.
const Clip* CharacterPackage::clip(const std::string& wanted) const {
  for (const Clip& c : clips)
    if (vel::equalsNoCase(c.name, wanted)) return &c;
  return nullptr;
}

std::optional<CharacterPackage> readCharacterPackage(const fs::path& file) {
  const std::optional<std::string> text = vel::tryReadWholeFile(file);
  if (!text) return std::nullopt;
  CharacterPackage package;
  package.file = file;
  // For "chars/vela.htr" the pictures are looked for in "chars/vela".
  const fs::path pictures = file.parent_path() / file.stem();
  auto picture = [&](const std::string& name) -> std::optional<fs::path> {
    // Names are trimmed first, so "normal1.png , normal2.png" still resolves both.
    return vel::bareFileIn(pictures, vel::trim(name));
  };
  std::string section;
  // Carriage returns are dropped, so files with CRLF line ends split into clean lines.
  for (std::string line : vel::split(vel::replaceAll(*text, "\r", ""), "\n")) {
    // A ';' ends the line's content wherever it stands, even inside a value.
    if (const size_t comment = line.find(';'); comment != std::string::npos) line.resize(comment);
    line = vel::trim(line);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      // Section names are upper-cased, so "[clips]" and "[Clips]" read alike.
      section = vel::toUpper(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = vel::trim(line.substr(0, equals));
    const std::vector<std::string> values = vel::split(line.substr(equals + 1), ",");
    // A number that no int can hold reads as a missing one.
    auto number = [&](size_t i) {
      const double value = i < values.size() ? vel::numberValue(values[i]) : 0;
      // The value is truncated toward zero, so "6.9" gives 6, while "1e12" or a missing value
      // gives 0.
      return std::isfinite(value) && std::abs(value) < 2147483648.0 ? static_cast<int>(value) : 0;
    };
    if (section == "CHARACTER") {
      const std::string upper = vel::toUpper(key);
      if (upper == "NAME") package.name = vel::trim(values.empty() ? "" : values[0]);
      // "Size=240" alone leaves the height at 0.
      if (upper == "SIZE") package.width = number(0), package.height = number(1);
      if (upper == "MOUTH" && !values.empty()) {
        // The mouth offsets are taken even when the picture does not resolve; the path then stays
        // empty.
        if (auto path = picture(values[0])) package.mouth = *path;
        package.mouthX = number(1);
        package.mouthY = number(2);
      }
    } else if ((section == "CLIPS" || section == "ANIMATIONS") && values.size() >= 2) {
      Clip clip;
      clip.name = key;
      // A rate of 0, a negative rate or a missing one becomes 1 frame a second.
      clip.framesPerSecond = std::max(1, number(0));
      for (size_t i = 1; i < values.size(); ++i)
        if (auto path = picture(values[i])) clip.pictures.push_back(*path);
      // A clip none of whose pictures resolve is dropped, so every kept clip has at least one
      // picture.
      if (!clip.pictures.empty()) package.clips.push_back(std::move(clip));
    }
  }
  // Because of this check, callers may take clips.front() of any package returned.
  if (package.clips.empty()) return std::nullopt;
  return package;
}

}  // namespace player
