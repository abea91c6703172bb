// The set-up every program's main() applies once at start.
#pragma once

namespace vel {

// Takes the desktop's locale from the environment for everything except numbers: LC_NUMERIC
// stays "C", so no C library call can read or write a decimal comma. Call it after the Qt
// application object (if any) was created, since creating one sets the whole process locale from
// the environment again.
void setupProcessLocale();

// The whole set-up: the locale rule above, and a write past the largest file the process may make
// (a size limit such as `ulimit -f`, or a quota) fails as a full disk does instead of ending the
// program, so the files' own rules (a rewrite keeps the old file, a half-written append is cut
// off again) hold there too. Programs started from this one get the system's default again. The
// window layer's setupApplication calls it; mains without windows call it first thing (those
// with a Qt core application right after making it).
void setupProcess();

}  // namespace vel
