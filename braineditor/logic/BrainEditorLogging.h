// The brain editor's logging category, "vel.braineditor": warnings by default.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBrainEditor)
