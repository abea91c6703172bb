// The locale rule every program's main() applies once at start.
#pragma once

namespace vel {

// Takes the desktop's locale from the environment for everything except numbers: LC_NUMERIC
// stays "C", so no C library call can read or write a decimal comma. Call it after the Qt
// application object (if any) was created, since creating one sets the whole process locale from
// the environment again. The window layer's setupApplication calls it; mains without windows call
// it first thing.
void setupProcessLocale();

}  // namespace vel
