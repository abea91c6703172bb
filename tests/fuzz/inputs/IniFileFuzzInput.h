// The INI profile reader on arbitrary text: the file read, a key looked up, set and read back.
// The first line of the input names the section and key ("section=key"), the rest is the file.
// Section and key names are the program's own, so only their letters, digits and '_' are kept.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/IniFile.h"
#include "tests/fuzz/inputs/FuzzFile.h"

// False when a key set cannot be read back the same from the written text, or when writing the
// text read changes it on a second round.
inline bool iniFileFuzzInputHolds(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = bytes.find('\n');
  const std::string_view head = bytes.substr(0, lineEnd);
  const std::string_view text =
      lineEnd == std::string_view::npos ? std::string_view() : bytes.substr(lineEnd + 1);
  const size_t equals = head.find('=');
  const auto name = [](std::string_view part) {
    std::string kept;
    for (char c : part)
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') kept += c;
    return kept;
  };
  const std::string section = name(head.substr(0, equals));
  const std::string key =
      name(equals == std::string_view::npos ? std::string_view() : head.substr(equals + 1));

  win::IniFile ini = win::IniFile::parse(text);
  (void)ini.value(section, key);
  const std::string written = ini.text();
  if (win::IniFile::parse(written).text() != written) return false;

  ini.setValue(section, key, text.substr(0, 64));
  const auto set = ini.value(section, key);
  if (set != win::IniFile::parse(ini.text()).value(section, key)) return false;
  (void)win::GetPrivateProfileStringA(section, key, "", win::kProfileBufferSize,
                                      fuzz_input::writeFile("profile.ini", text));
  return true;
}
