#include "data/BoardCardTexts.h"

// The second and third lines begin with two spaces, under the title.
const BoardCardText kBoardCardTexts[kBoardCardKinds] = {
    {"『路障』", "  是哪個缺德鬼將大便丟在這。", "  狀況：停止前進。"},
    {"『土龍』", "  啊！誰用土龍攻擊我。", "  狀況：生命下降２０點。"},
    {"『炸彈』", "  哇！誰放的炸彈。", "  狀況：生命下降３０點。"},
    {"『雷神』", "  天啊！雷公大人饒命呀！", "  狀況：生命下降５０點。"},
    {"『武神』", "  萬能的天神，請賜予我神奇的力量！", "  狀況：戰鬥能力上昇１點。"},
    {"『福神』", "  恭迎福您的降臨！", "  狀況：金錢上昇１５００元。"},
    {"『衰神』", "  不會吧，我怎麼這麼衰啊！", "  狀況：防禦力下降、金錢下降１０００元。"},
};
