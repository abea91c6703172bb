// The about box's credits roll.
#include "setup/logic/AboutCredits.h"

#include <cmath>

#include "base/Text.h"

namespace setup {

namespace {

void blanks(std::vector<CreditLine>& lines, int count, int size = 0) {
  // Only the first of the `count` blank lines carries `size`; a count of 0 adds nothing, and the
  // size is lost.
  for (int i = 0; i < count; ++i) lines.push_back({i == 0 ? size : 0, "", 0, 0});
}

// A heading and its entries, then `after` blanks.
void section(std::vector<CreditLine>& lines, int size, const std::string& heading,
             const std::vector<std::pair<std::string, int32_t>>& entries, int after) {
  // Only the heading carries the section's size; its entries and the trailing blanks carry 0.
  lines.push_back({size, heading, kHeading, 0});
  for (const auto& [text, style] : entries) lines.push_back({0, text, style, 0});
  blanks(lines, after);
}

// A colour channel grows by `step` before each letter; the whole part of the division, as the
// ramp has always been computed.
int rampStep(int range, size_t length) {
  // The length-0 case avoids dividing by zero. With a range of 53, a 10-letter line steps by 5,
  // and any line longer than 53 letters steps by 0 and keeps its start colour.
  return length == 0 ? 0 : static_cast<int>(range / static_cast<long>(length));
}

}  // namespace

std::vector<CreditLine> creditsScript() {
  std::vector<CreditLine> lines;
  blanks(lines, 1, 12);
  blanks(lines, 8, 23);
  blanks(lines, 1, 12);
  lines.push_back({23, "Brivo Vel", kRed, 3});
  lines.push_back({0, "Assistant 5.0", kWhite, 3});
  blanks(lines, 2, 14);
  blanks(lines, 1, 12);
  lines.push_back({31, "CREDITS", kRandomLetters, 0});
  section(lines, 18, "Created by:", {{"Tormelin", kEntry}, {"velasst.org", kLink}}, 2);
  section(lines, 0, "Designed by:", {{"The Tormelin design team", kEntry}}, 2);
  section(lines, 0,
          "Brain programmed by:", {{"The Tormelin brain team", kEntry}, {"VelAsst contributors", kEntry}}, 2);
  section(lines, 0, "Graphics by:",
          {{"Characters: Tormelin", kEntry},
           {"Skins: Tormelin", kEntry},
           {"Icons: Tormelin", kEntry},
           {"Pictures: Tormelin", kEntry}},
          2);
  section(lines, 0,
          "Speech Recognition Engine by:", {{"CMU PocketSphinx, Carnegie Mellon University", kEntry}}, 2);
  section(lines, 0,
          "Speech Interface by:", {{"eSpeak NG", kEntry}, {"github.com/espeak-ng/espeak-ng", kLink}}, 1);
  blanks(lines, 1, 20);
  section(lines, 18, "Lexical Dictionary Database:",
          {{"WordNet 3.0", kEntry},
           {"WordNet 3.0 Copyright 2006 by Princeton University.", kEntry},
           {"All rights reserved.", kEntry}},
          0);
  // An empty heading-styled line, followed by a blank carrying size 7.
  lines.push_back({0, "", kHeading, 0});
  blanks(lines, 1, 7);
  section(lines, 0, "Application Framework", {{"Qt 6, The Qt Company", kEntry}, {"www.qt.io", kLink}}, 0);
  return lines;
}

int styleFontSize(int32_t style) {
  switch (style) {
    case kHeading:
      return 14;
    case kEntry:
      return 13;
    case kLink:
      return 10;
    default:
      // Colour and random-letter styles have no font size of their own.
      return 0;
  }
}

std::vector<int32_t> letterColours(const std::string& text, int32_t style,
                                   const std::function<float()>& random) {
  // Each text style starts from its own base colour, and the channel grows before the first letter
  // is coloured. For an entry line "Designed" (8 letters) the step is 6, so red and green run from
  // 134 to 176 and blue stays 0.
  std::vector<int32_t> colours;
  int red = 0, green = 0, blue = 0;
  if (style == kHeading) green = blue = 128;
  if (style == kEntry) red = green = 128;
  if (style == kLink) red = blue = 128;
  for (size_t i = 0; i < text.size(); ++i) {
    if (style == kRandomLetters) {
      // Three draws are made per letter. With draws in [0, 1], red and green fall between 54 and
      // 162 and blue between 54 and 174.
      const double r1 = random(), r2 = random(), r3 = random();
      red = static_cast<int>(vel::roundHalfEven(r1 * 108 + 54));
      green = static_cast<int>(vel::roundHalfEven(r2 * 108 + 54));
      blue = static_cast<int>(vel::roundHalfEven(r3 * 120 + 54));
    } else if (style == kHeading) {
      green += rampStep(53, text.size());
      blue = green;
    } else if (style == kEntry) {
      green += rampStep(53, text.size());
      red = green;
    } else if (style == kLink) {
      red += rampStep(73, text.size());
      blue = red;
    } else {
      // Any other style is taken as a packed colour and given to every letter unchanged.
      colours.push_back(style);
      continue;
    }
    colours.push_back(packColour(red, green, blue));
  }
  return colours;
}

int nextScrollTop(int top, int tick) {
  // For the first 400 ticks the roll moves up 1.75 and rounds half to even: top 100 becomes 98.
  // After that, swing ranges from 0 to 2, so a step moves between 0.1 and 2.1. With a swing of 0,
  // 99.9 rounds back to 100 and the roll pauses.
  if (tick <= 400) return static_cast<int>(vel::roundHalfEven(top - 1.75));
  const double swing = 2 - std::fabs(2 * std::sin(0.02155 * (tick - 100)));
  return static_cast<int>(vel::roundHalfEven(top - 0.1 - swing));
}

}  // namespace setup
