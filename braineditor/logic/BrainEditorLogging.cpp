// The brain editor's logging category.
#include "braineditor/logic/BrainEditorLogging.h"

Q_LOGGING_CATEGORY(lcBrainEditor, "vel.braineditor", QtWarningMsg)
