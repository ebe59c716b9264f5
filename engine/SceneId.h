#pragma once

// The scene numbers. 26 to 39 name the board's overlays, which the board runs itself.
enum SceneId : int {
  kQuit = -1,
  kClosingMovie = 0,
  kIntroMovie = 1,
  kTitle = 3,
  kBoard = 4,
  kBattle = 15,
  kWhackGame = 21,
  kQuizGame = 22,
  kRhythmGame = 23,
  kMazeGame = 24,
  kShop = 25,
  kStatusMenu = 26,
  kItemMenu = 27,
  kEquipMenu = 28,
  kSystemMenu = 29,
  kPlaceEvent = 30,
  kGameOver = 32,
  kFinalRanking = 33,
  kRandomEvent = 34,
  kBoardCard = 35,
  kTermIntro = 36,
  kDialogue = 37,
  kReward = 38,
  kExam = 39,
};
