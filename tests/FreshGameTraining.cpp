// The part of the fresh game that puts the training games and the rules scroll back.
#include <memory>

#include "places/MazeGameScene.h"
#include "places/QuizGameScene.h"
#include "places/RhythmGameScene.h"
#include "places/RulesScroll.h"
#include "places/WhackGameScene.h"

// Their resources were released with every other scene's (the scene manager's shutdown order).
void resetTrainingScenes() {
  std::destroy_at(&g_quizGameScene);
  std::construct_at(&g_quizGameScene);
  std::destroy_at(&g_whackGameScene);
  std::construct_at(&g_whackGameScene);
  std::destroy_at(&g_rhythmGameScene);
  std::construct_at(&g_rhythmGameScene);
  std::destroy_at(&g_mazeGameScene);
  std::construct_at(&g_mazeGameScene);
  std::destroy_at(&g_rulesScroll);
  std::construct_at(&g_rulesScroll);
}
