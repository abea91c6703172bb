// The skin record: one value per key of a skin description, read by SkinLoader and used by the
// character window's layout, pictures, buttons and level meter.
#pragma once

#include <cstdint>
#include <string>

namespace skin {

// Colours are Windows colour values: red in the lowest byte, then green, then blue.
inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr int32_t kBlack = 0;
inline constexpr int32_t kMeterGrey = 0xAFAFAF;

// A new record holds the built-in skin, with 0 for the two colours the built-in set leaves alone.
struct SkinData {
  int16_t SkinFontSize = 12;
  int16_t SkinBoxFontSize = 12;  // box font size after scaling, set by the reader and the layout
  int16_t SkinFaceX = 33, SkinFaceY = 56, SkinFaceWidth = 195, SkinFaceHeight = 193;
  std::string SkinPic = "DEFAULT";
  int16_t SkinWidth = 600, SkinHeight = 400;
  std::string SkinMenuPic = "DEFAULT";
  int16_t SkinMenuX = 9, SkinMenuY = 8, SkinMenuWidth = 62, SkinMenuHeight = 18;
  std::string SkinMicPic = "DEFAULT";
  int16_t SkinMicX = 443, SkinMicY = 363, SkinMicWidth = 104, SkinMicHeight = 37;
  std::string SkinMinimizePic = "DEFAULT";
  int16_t SkinMinimizeX = 495, SkinMinimizeY = 8, SkinMinimizeWidth = 43, SkinMinimizeHeight = 18;
  std::string SkinClosePic = "DEFAULT";
  int16_t SkinCloseX = 544, SkinCloseY = 8, SkinCloseWidth = 43, SkinCloseHeight = 18;
  int32_t SkinVelBGColor = kWhite, SkinVelFGColor = kBlack;
  std::string SkinVelFontName = "MS Sans Serif";
  int16_t SkinVelX = 263, SkinVelY = 115, SkinVelWidth = 322, SkinVelHeight = 134;
  int32_t SkinUserBGColor = kWhite, SkinUserFGColor = kBlack;
  std::string SkinUserFontName = "MS Sans Serif";
  int16_t SkinUserX = 263, SkinUserY = 55, SkinUserWidth = 321, SkinUserHeight = 49;
  int32_t SkinTalkBGColor = 0, SkinTalkFGColor = kWhite;
  std::string SkinTalkFontName = "MS Sans Serif";
  std::string SkinTalkAlign = "Left";
  int16_t SkinTalkFontSize = 12;
  int32_t SkinVolFGColor = 0, SkinVolBGColor = kMeterGrey;
  int16_t SkinVolX = 25, SkinVolY = 330, SkinVolWidth = 300, SkinVolHeight = 25;
  int16_t SkinVolMode = 4;
  int16_t SkinTalkX = 28, SkinTalkY = 255, SkinTalkWidth = 500, SkinTalkHeight = 40;
  std::string Transparency = "FALSE";

  bool operator==(const SkinData&) const = default;
};

}  // namespace skin
