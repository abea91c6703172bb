// The compiler of question-and-answer files: the text form's records into the compiled form's bytes,
// in memory or in place, with its progress and a way to stop it.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/brain/QaText.h"

namespace brain {

// Where a compilation stands: the overall step (0 to 10), the progress within the step (0 to 100)
// and the step's name.
struct QaCompileProgress {
  int overall = 0;
  int step = 0;
  std::string_view label;
};
struct QaCompileControl {
  // Told each time the overall step, the step's progress or its name changes.
  std::function<void(const QaCompileProgress&)> progress;
  // Set from anywhere to stop the compilation at its next step.
  const std::atomic<bool>* cancel = nullptr;
  // Asked once the compiled bytes are ready, just before they replace the file: false stops the
  // compilation there (the file keeps its text form). Unset, the file is replaced.
  std::function<bool()> commit;
};

// Compiles the records of a text form into the compiled form's bytes; nothing when cancelled.
// Throws QaFileError (naming `fileName`) for a text that holds no complete record, a record that
// does not begin with an "@" line, a line over its limit, a keyword listed by more records than
// the count field holds, or a result too large for the form's 32-bit positions.
std::optional<std::string> compileQaText(std::string_view text, std::string_view fileName,
                                         const QaCompileControl& control = {});

enum class QaCompileResult { Compiled, Cancelled };
// Compiles the text-form file in place: the compiled bytes go to a temporary file beside it that is
// then renamed over it, so the file holds its text form until the compilation has succeeded. A
// cancelled or failed compilation leaves it untouched. Throws vel::VelError for a missing or
// unwritable file and QaFileError for a file already compiled or as compileQaText.
QaCompileResult compileQaFile(const std::filesystem::path& file, const QaCompileControl& control = {});

}  // namespace brain
