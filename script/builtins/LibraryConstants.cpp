// The library's named constants: colours, compare modes, days and weeks, date formats and the
// message-box buttons, icons and answers.
#include "script/builtins/LibSupport.h"

namespace script::lib {

namespace {

// One named constant. int32_t holds both the small enumeration values and the 24-bit colours, so
// the two tables share this type.
struct Constant {
  const char* name;
  int32_t value;
};

// Every entry here is registered as a 16-bit Integer, so each value must fit int16_t; the largest,
// vbSystemModal at 4096, does. Several names share a value, such as vbUseSystem and
// vbUseSystemDayOfWeek at 0.
const Constant kConstants[] = {
    {"vbBinaryCompare", 0},
    {"vbTextCompare", 1},
    {"vbSunday", 1},
    {"vbMonday", 2},
    {"vbTuesday", 3},
    {"vbWednesday", 4},
    {"vbThursday", 5},
    {"vbFriday", 6},
    {"vbSaturday", 7},
    {"vbUseSystemDayOfWeek", 0},
    {"vbUseSystem", 0},
    {"vbFirstJan1", 1},
    {"vbFirstFourDays", 2},
    {"vbFirstFullWeek", 3},
    {"vbGeneralDate", 0},
    {"vbLongDate", 1},
    {"vbShortDate", 2},
    {"vbLongTime", 3},
    {"vbShortTime", 4},
    {"vbOKOnly", 0},
    {"vbOKCancel", 1},
    {"vbAbortRetryIgnore", 2},
    {"vbYesNoCancel", 3},
    {"vbYesNo", 4},
    {"vbRetryCancel", 5},
    {"vbCritical", 16},
    {"vbQuestion", 32},
    {"vbExclamation", 48},
    {"vbInformation", 64},
    {"vbDefaultButton1", 0},
    {"vbDefaultButton2", 256},
    {"vbDefaultButton3", 512},
    {"vbDefaultButton4", 768},
    {"vbApplicationModal", 0},
    {"vbSystemModal", 4096},
    {"vbOK", 1},
    {"vbCancel", 2},
    {"vbAbort", 3},
    {"vbRetry", 4},
    {"vbIgnore", 5},
    {"vbYes", 6},
    {"vbNo", 7},
    {"vbError", 10},
    {"vbDataObject", 13},
    {"vbDecimal", 14},
    {"vbByte", 17},
};

// Colours are Long values.
const Constant kColours[] = {
    {"vbBlack", 0x000000}, {"vbRed", 0x0000FF},     {"vbGreen", 0x00FF00}, {"vbYellow", 0x00FFFF},
    {"vbBlue", 0xFF0000},  {"vbMagenta", 0xFF00FF}, {"vbCyan", 0xFFFF00},  {"vbWhite", 0xFFFFFF},
};

}  // namespace

void addLibraryConstants(Builtins& t) {
  // The cast narrows to 16 bits. This is lossless for every value in kConstants.
  for (const Constant& c : kConstants) t.addConstant(c.name, Value::integer(static_cast<int16_t>(c.value)));
  // Colours stay Long because 0xFFFFFF does not fit 16 bits. Red is the low byte, so vbRed
  // (0x0000FF) equals what RGB(255, 0, 0) builds.
  for (const Constant& c : kColours) t.addConstant(c.name, Value::longValue(c.value));
}

}  // namespace script::lib
