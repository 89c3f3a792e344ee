#pragma once

/// The engine's built-in constants that game code names, with the values the engine gives them:
/// one definition for every feature folder (c_white is kWhite, fa_left kAlignLeft, ...).
namespace vornak::game {

// Colours (c_*), as the engine packs them: blue << 16 | green << 8 | red.
inline constexpr double kBlack = 0;
inline constexpr double kWhite = 16777215;
inline constexpr double kRed = 255;
inline constexpr double kLime = 65280;
inline constexpr double kBlue = 16711680;
inline constexpr double kYellow = 65535;
inline constexpr double kFuchsia = 16711935;
inline constexpr double kPurple = 8388736;
inline constexpr double kOrange = 4235519;
inline constexpr double kSilver = 12632256;
inline constexpr double kGray = 8421504;
inline constexpr double kDarkGray = 4210752;
inline constexpr double kAqua = 16776960;
inline constexpr double kTeal = 8421376;

/// noone: no instance.
inline constexpr double kNoone = -4;

// asset_get_type values.
inline constexpr double kAssetObject = 0;
inline constexpr double kAssetScript = 6;

// os_type values.
inline constexpr double kOsWindows = 0;
inline constexpr double kOsMac = 1;
inline constexpr double kOsPs4 = 14;
inline constexpr double kOsXboxOne = 15;
inline constexpr double kOsSwitch = 21;

// ds_type_* values.
inline constexpr double kDsTypeMap = 1;
inline constexpr double kDsTypeList = 2;
inline constexpr double kDsTypeGrid = 5;

// Text alignment (fa_*).
inline constexpr double kAlignLeft = 0;
inline constexpr double kAlignCentre = 1;
inline constexpr double kAlignRight = 2;
inline constexpr double kAlignTop = 0;
inline constexpr double kAlignMiddle = 1;
inline constexpr double kAlignBottom = 2;

// Blend modes (bm_*).
inline constexpr double kBlendNormal = 0;
inline constexpr double kBlendAdd = 1;

// Event kinds (ev_*).
inline constexpr double kEventStep = 3;
inline constexpr double kEventDraw = 8;

// Bounding-box modes (bboxmode_*).
inline constexpr double kBboxModeFullImage = 1;
inline constexpr double kBboxModeManual = 2;

} // namespace vornak::game
