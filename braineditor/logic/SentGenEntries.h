// The sentence-generator editor's data: the three lists of a sentence-generator file, whether
// they changed since loading or saving, and the rules for adding and removing entries.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "braintools/SentGenFile.h"
#include "core/TextListModel.h"

namespace braineditor {

inline constexpr char kHashEntryMessage[] =
    "An entry may not begin with \"#\": the file would read it as the start of another list.";
inline constexpr char kFullListMessage[] = "A list holds at most 32767 entries.";

// What became of an entry offered to a list.
struct AddResult {
  bool added = false;
  // Why it was refused, for a message box; "" when added or simply too short.
  std::string message;
};

class SentGenEntries {
 public:
  // Beginnings, middles and ends.
  std::array<core::TextListModel, 3> lists;

  // Reads the file into the lists (marked unchanged). A missing file leaves them empty and gives
  // false; a damaged one keeps what came before the damage, and the message naming the damaged
  // line goes to `problem`. Throws vel::VelError for a file that is there but cannot be read.
  bool LoadData(const std::filesystem::path& file, std::string* problem = nullptr);
  // Writes the lists atomically and marks them unchanged; lists that hold what a whole file held
  // when it was read are written as the file was, byte for byte (its own line ends). Throws
  // vel::VelError when the file cannot be written; the lists then stay marked changed.
  void SaveData(const std::filesystem::path& file);

  // Adds the text, as typed, to the end of list `column` when it holds more than two characters
  // besides leading and trailing blanks and reads back as itself. Added or not, the lists count
  // as changed.
  AddResult add(int column, const std::string& text);
  // Removes an entry; nothing for a row out of range. Either way the lists count as changed.
  std::optional<std::string> remove(int column, int row);

  braintools::SentGenLists current() const;
  // "There are N possible sentence combinations."
  std::string status() const;
  bool unchanged() const { return m_unchanged; }

 private:
  bool m_unchanged = true;
  // The file's bytes and its lists as last read whole or written.
  std::optional<std::string> m_read;
  braintools::SentGenLists m_readLists;
};

}  // namespace braineditor
