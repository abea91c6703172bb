// The registry store's file reader on arbitrary text, with one value set in it. The input is the
// store file, a NUL byte, then lines: the key path, the value's name, another value's name, and the
// text to set (the rest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/VelError.h"
#include "platform/win/RegistryStore.h"
#include "tests/fuzz/inputs/FuzzFile.h"

namespace fuzz_input {

// The next line of `rest`, taken off it.
inline std::string_view takeLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace fuzz_input

// False when a value set does not read back as set, or when setting it changes another value.
inline bool registryFuzzInputHolds(const uint8_t* data, size_t size) {
  const auto [file, request] = fuzz_input::splitAtNul({reinterpret_cast<const char*>(data), size});
  std::string_view rest = request;
  const std::string_view subkey = fuzz_input::takeLine(rest);
  const std::string_view name = fuzz_input::takeLine(rest);
  const std::string_view otherName = fuzz_input::takeLine(rest);
  const win::RegistryValue value{win::RegistryType::String, std::string(rest)};

  const win::RegistryStore store(fuzz_input::writeFile("registry.reg", file));
  const auto key = store.openKey(win::HKEY_CURRENT_USER, subkey);
  const auto otherBefore = key ? store.queryValue(*key, otherName) : std::nullopt;
  if (key) (void)store.queryValue(*key, name);
  try {
    store.setValue(store.createKey(win::HKEY_CURRENT_USER, subkey), name, value);
  } catch (const vel::VelError&) {
    return true;
  }
  const auto written = store.openKey(win::HKEY_CURRENT_USER, subkey);
  if (!written || store.queryValue(*written, name) != value) return false;
  const bool sameName = vel::equalsNoCase(name, otherName);
  return sameName || store.queryValue(*written, otherName) == otherBefore;
}
