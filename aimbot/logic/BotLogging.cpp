// The chat bot's logging category.
#include "aimbot/logic/BotLogging.h"

Q_LOGGING_CATEGORY(lcAimBot, "vel.aimbot", QtWarningMsg)
