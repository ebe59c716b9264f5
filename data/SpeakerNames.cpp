/*
 * Keeps the speaker names in id order and looks them up with a bounds check.
 */
#include "data/SpeakerNames.h"

const GameText kSpeakerNames[kSpeakerNameCount] = {
    "",       "伊藤：", "宮崎：", "川田：", "小野：", "森本：", "大橋：",
    "木村：", "野口：", "佐藤：", "濱田：", "烈火：", "宮雪：", "佐佐：",
    "渡邊：", "三宅：", "內藤：", "火箭：", "雪花：", "白鳥：", "奈美：",
};

const GameText& speakerName(int character) {
  // Static, so the returned reference stays valid after the call.
  static const GameText kNone;
  // Id 20 gives the last name; 0, negative ids and 21 upwards give the empty text instead of
  // reading outside the array.
  return character > 0 && character < kSpeakerNameCount ? kSpeakerNames[character] : kNone;
}
