// The end of the battle, called by the frame every frame once the round count has reached the
// limit (after the last left action, or at once after a knock-out).
//
// Stand-in until the decision and the rewards are built: it decides nothing and pays nothing;
// it shows both fighters, gives a knocked-out fighter its 2 hit points back and puts the round
// limit back to a meeting's, so that the end wait and the zoom-out follow.
#include "battle/BattleScene.h"
#include "engine/Display.h"
#include "engine/SpriteSet.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"

void BattleScene::finishBattle() {
  SpriteSet::drawRle(leftStanceFrame, 0, 0, kSpriteKeyed, sprites.image(BattleSlot::kLeftBody),
                     g_lockedPixels);
  SpriteSet::drawRle(rightStanceFrame, 407, 227, kSpriteKeyed,
                     sprites.image(BattleSlot::kRightBody), g_lockedPixels);
  if (decided != 0) return;
  decided = 1;
  result = ResultDisplayState{};
  if (leftKnockedOut && ManData[leftFighter].hp == 1) ManData[leftFighter].hp = 2;
  if (rightKnockedOut && ManData[rightFighter].hp == 1) ManData[rightFighter].hp = 2;
  g_roundLimit = kMeetingRoundLimit;
}
