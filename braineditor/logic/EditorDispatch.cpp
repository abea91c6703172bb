// Which data-file editor opens an entry.
#include "braineditor/logic/EditorDispatch.h"

#include "braineditor/logic/BrainEditorNames.h"
#include "braintools/BrainScript.h"

namespace braineditor {

// The kind from braintools::brainFileType picks the window. Only the grid editor gets a number,
// which tells it which kind of grid file to load: TOPICSEARCHTRUE gives 1, SUBSTITUTION 2 and
// TOPICSEARCHFIXED 3, while plain TOPICSEARCH opens the grid with none.
std::optional<EditorChoice> editorFor(std::string_view Type) {
  using braintools::BrainFileType;
  switch (braintools::brainFileType(Type)) {
    case BrainFileType::SENTENCELIST:
      return EditorChoice{window::kFrmSentList, std::nullopt};
    case BrainFileType::SENTGEN:
      return EditorChoice{window::kFrmSentGen, std::nullopt};
    case BrainFileType::KEYWORDBRAIN:
      return EditorChoice{window::kFrmKeyword, std::nullopt};
    case BrainFileType::TOPICSEARCH:
      return EditorChoice{window::kFrmEditGrid, std::nullopt};
    case BrainFileType::TOPICSEARCHTRUE:
      return EditorChoice{window::kFrmEditGrid, int16_t{1}};
    case BrainFileType::SUBSTITUTION:
      return EditorChoice{window::kFrmEditGrid, int16_t{2}};
    case BrainFileType::TOPICSEARCHFIXED:
      return EditorChoice{window::kFrmEditGrid, int16_t{3}};
    case BrainFileType::QABRAIN:
      return EditorChoice{window::kFrmQA, std::nullopt};
    case BrainFileType::TOPICFOCUS:
      return EditorChoice{window::kFrmTopicFocus, std::nullopt};
    // Unknown leaves the switch and ends in the empty result, as does any value no case names.
    case BrainFileType::Unknown:
      break;
  }
  return std::nullopt;
}

}  // namespace braineditor
