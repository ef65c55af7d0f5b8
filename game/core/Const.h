// The game's fixed asset paths and totals.
#pragma once

namespace squadfire::Const {

// Holds path prefixes and fixed totals as compile-time constants, one definition shared by all
// includers. The prefixes are plain C strings, so one operand must be a std::string before they
// can be joined with +.
inline constexpr const char* UI_PATH = "Prefabs/UI/";
inline constexpr const char* SFX_PATH = "Audio/SFX/";
inline constexpr const char* BGM_PATH = "Audio/BGM/";
inline constexpr const char* PARTICLE_PATH = "Prefabs/VFX/";
// Unlike the other prefixes this one ends in part of a file name, not a slash, so a suffix of 3
// gives "Prefabs/Stages/Stage3".
inline constexpr const char* STAGE_PATH = "Prefabs/Stages/Stage";
inline constexpr const char* ENVIRONMENT_PATH = "Prefabs/Environment/Idle_Game/Environment/";
inline constexpr const char* ENVIRONMENT_PATH_OUTSIDE = "Prefabs/Environment/Outside/";
inline constexpr const char* ITEM_PATH = "Prefabs/Items/";
inline constexpr const char* BASE_PATH = "Prefabs/Bases/";
inline constexpr const char* FOOD_VISUAL_PATH = "Visual/";

inline constexpr int TOTAL_SFX = 16;
inline constexpr int TOTAL_BGM = 1;
inline constexpr int TOTAL_LEVEL = 50;
inline constexpr int SAMPLE_SIZE = 1024;
inline constexpr int TOTAL_BGCOLOR = 6;
inline constexpr int TOTAL_COLOR = 8;
inline constexpr int MAX_ENVIRONMENT = 30;

}  // namespace squadfire::Const
