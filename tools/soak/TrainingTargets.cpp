/*
 * Turns the layout constants of the two training scenes into click rectangles; a scene id other
 * than these two gives an empty list.
 */
#include "engine/SceneId.h"
#include "places/QuizGameScene.h"
#include "places/WhackGameScene.h"
#include "tools/soak/SoakHost.h"

namespace soak {

std::vector<ScreenRect> trainingGameTargets(int sceneId) {
  std::vector<ScreenRect> out;
  if (sceneId == kWhackGame) {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        out.push_back({kHitBoxLeft[column], kHitBoxTop[row], kHitBoxSize, kHitBoxSize});
      }
    }
  } else if (sceneId == kQuizGame) {
    for (int k = 1; k <= 3; ++k) {
      // The first answer lies one pitch below kQuizAnswerY0, as k starts at 1.
      out.push_back({kQuizTextX, kQuizAnswerY0 + kQuizAnswerPitch * k, 400, kQuizAnswerPitch});
    }
  }
  return out;
}

}  // namespace soak
