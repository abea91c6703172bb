// What the brain-script header fuzzer does with one input; the replay test runs saved inputs the
// same way. Reading may refuse the text; it must never crash, and no entry it accepts may lead
// outside the data folder.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "base/VelError.h"
#include "braintools/BrainScript.h"

namespace brainheader_fuzz {

inline void readInput(std::string_view text) {
  const std::string dataPath = "/nonexistent/brain/data/";
  braintools::BrainScriptHeader header;
  try {
    header = braintools::readBrainScriptHeader(text, "fuzz.bvp");
  } catch (const vel::VelError&) {
    return;
  }
  if (header.MenuEntries.size() < 2 || header.MenuEntries.back() != braintools::readmeEntry()) std::abort();
  for (const auto& entry : header.MenuEntries) {
    (void)entry.fileType();
    try {
      const std::string path = braintools::dataFilePath(dataPath, entry).string();
      if (path.rfind(dataPath, 0) != 0 || path.find("/..") != std::string::npos) std::abort();
    } catch (const vel::VelError&) {
    }
  }
}

}  // namespace brainheader_fuzz
