// The 3-D face's expression list reader (".psn") on arbitrary text: every clip it takes must be a
// bare file name without the player's command characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Paths.h"
#include "base/VelError.h"
#include "faces/logic/HaptekFaceLogic.h"

// False when a clip taken from the list could name another folder or break a player command.
inline bool faceFileFuzzInputHolds(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::array<std::string, 17> clips;
  try {
    clips = faces::readExpressionList(text, {});
  } catch (const vel::VelError&) {
    return true;
  }
  for (const auto& clip : clips)
    if (!clip.empty() && !vel::isBareFileName(clip, faces::kPlayerSyntax)) return false;
  return true;
}
