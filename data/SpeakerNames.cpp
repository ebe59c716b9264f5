#include "data/SpeakerNames.h"

const GameText kSpeakerNames[kLastSpeaker + 1] = {
    "",
    "伊藤：",  // 1
    "宮崎：",  // 2
    "川田：",  // 3, the hero of the story
    "小野：",  // 4
    "森本：",  // 5
    "大橋：",  // 6
    "木村：",  // 7
    "野口：",  // 8
    "佐藤：",  // 9
    "濱田：",  // 10
    "烈火：",  // 11, the fist teacher
    "宮雪：",  // 12
    "佐佐：",  // 13
    "渡邊：",  // 14
    "三宅：",  // 15, the principal
    "內藤：",  // 16
    "火箭：",  // 17, the ninjutsu teacher
    "雪花：",  // 18
    "白鳥：",  // 19
    "奈美：",  // 20
};
