// What every reader of the brain's data files shares: the size and line limits, and the error
// that names the file and the line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace braintools {

inline constexpr std::size_t kMaxDataFileBytes = 64u << 20;
inline constexpr std::size_t kMaxDataLineBytes = 64u << 10;

// A data file's text up to (without) its first line beyond the line limit.
struct DataFileText {
  std::string text;
  // "" when the whole file was taken; else what is wrong, naming the file and the line.
  std::string problem;
};

// Reads a data file whole. Throws vel::VelError 53 when it is missing, 75 when it cannot be read
// or is larger than the limit; the message names the file.
DataFileText readDataFileText(const std::filesystem::path& file);

// A damaged file: with `problem` given the message goes there and reading keeps what came before
// the damage; without, it throws vel::VelError with `number` and the message.
void reportDamage(int number, const std::string& message, std::string* problem);

// "line N of FILE", for messages.
std::string lineOf(int line, const std::filesystem::path& file);

}  // namespace braintools
