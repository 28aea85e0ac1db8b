// The events of the game's bus, one chain of handlers each.
#pragma once

#include <cstddef>

// The bus uses these values directly as array indices, so each must stay below kEventTypeCount.
enum class EventTypes {
  LevelStart = 0,
  LevelFail = 1,
  LevelSuccess = 2,
  LevelFinish = 3,
  LevelRestart = 4,
  LoadSceneStart = 5,
  LoadSceneFinish = 6,
  ProgressChange = 7,
  VibrationChange = 8,
  CurrencyEarned = 9,
  CurrencySpent = 10,
  BoughtItem = 11,
  LevelLoaded = 12,
  OnStationary = 13,
  OnHoldStart = 14,
  OnHoldFinish = 15,
  OnPause = 16,
  OnResume = 17,
  OnRestartClick = 18,
  getinturret = 19,
  CheckWin = 20,
  Blackout = 21,
  Colorize = 22,
  CheckWays = 23,
};

// Highest value plus one: CheckWays is 23, giving 24. Adding an event means raising this too.
inline constexpr std::size_t kEventTypeCount = 24;
