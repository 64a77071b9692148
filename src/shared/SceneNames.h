#pragma once

namespace shared {

// The scenes, by the names the scene manager loads them by.
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kRaceScene = "Dove 2025";
inline constexpr const char* kPlayMenuScene = "PlayMenu";
inline constexpr const char* kChallengesScene = "Challenges";
inline constexpr const char* kTournamentsScene = "Tournaments";
inline constexpr const char* kQuizScene = "quiz";
inline constexpr const char* kShopScene = "myshop";

}  // namespace shared
