// The chat bot's logging category, "vel.aimbot": warnings by default; the status lines of the
// activity log too with QT_LOGGING_RULES="vel.aimbot.debug=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAimBot)
