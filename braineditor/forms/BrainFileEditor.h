// What every data-file editor window offers the shell: load its file, save it, show the entry's
// description, and close (asking about its own changes).
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QLabel;

namespace braineditor {

class BrainFileEditor {
 public:
  virtual ~BrainFileEditor() = default;
  // Loads `DataPath` followed by `BrainFile` (found case-blindly, never through a link out of the data
  // folder) and remembers the entry number. Throws vel::VelError when the file cannot be read; the
  // shell then says why and does not open the window. (An editor that shows a damaged file up to
  // the damage says so, and asks before saving it shorter.)
  virtual void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex,
                             std::optional<int16_t> FileType) = 0;
  // Writes the window's content back to its file.
  virtual void SaveCurFile() = 0;
  // The label that shows the entry's description; null when the editor has none.
  virtual QLabel* lblDescription() = 0;
  // The editor's window.
  virtual QWidget* window() = 0;

  // Opens another data file of the project in the editor named `window` (BrainEditorNames.h) under
  // the caption and description given. The shell sets it to open the editor as one of its own
  // windows, listed among the open editors; unset, an editor opens it as a window of its own.
  std::function<void(const std::string& window, const std::string& BrainFile, const std::string& caption,
                     const std::string& description)>
      openEditor;
  // Whether the window holds changes that are not saved (the keyword-brain editor saves each
  // record as it is accepted and holds none).
  virtual bool changed() const { return false; }
  // True once the window closed itself (the keyword-brain editor does over a damaged file).
  virtual bool closedItself() const { return false; }
};

// Builds a new editor window for the data folder `DataPath`.
using BrainFileEditorFactory = std::function<std::unique_ptr<BrainFileEditor>(const std::string& DataPath)>;
// The editors by window name (BrainEditorNames.h).
using BrainFileEditors = std::map<std::string, BrainFileEditorFactory>;

}  // namespace braineditor
