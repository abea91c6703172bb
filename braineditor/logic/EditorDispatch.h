// Which data-file editor opens an entry of the Tools menu: the entry's type keyword, trimmed and
// upper-cased, names the editor window and, for the grid editor, the kind of grid file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace braineditor {

inline constexpr const char kNoEditorMessage[] =
    "No known editor exists for this file. Please check the script file for errors.";
inline constexpr const char kNoEditorTitle[] = "Error opening file";

struct EditorChoice {
  std::string window;               // the editor window's name (BrainEditorNames.h)
  std::optional<int16_t> FileType;  // passed to LoadBrainFile; only the grid editor takes one
  bool operator==(const EditorChoice&) const = default;
};

// The editor for a type keyword; nothing for a type no editor knows.
std::optional<EditorChoice> editorFor(std::string_view Type);

}  // namespace braineditor
