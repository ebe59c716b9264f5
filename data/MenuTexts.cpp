/*
 * Keeps the save menu's success and failure messages in the same slot order, so one index serves
 * both arrays.
 */
#include "data/MenuTexts.h"

namespace menutexts {

const GameText kSaved[kSaveSlots] = {
    "『進度一』存檔成功！",
    "『進度二』存檔成功！",
    "『進度三』存檔成功！",
};

const GameText kSaveFailed[kSaveSlots] = {
    "『進度一』存檔失敗！",
    "『進度二』存檔失敗！",
    "『進度三』存檔失敗！",
};

const GameText kCardStillToPlace = "請先放好手上的卡片！";

}  // namespace menutexts
