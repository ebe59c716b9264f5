/*
 * Holds the messages for a failed load; both tables must stay in slot order.
 */
#include "data/TitleTexts.h"

namespace titletexts {

const GameText kNothingSaved[kLoadSlots] = {
    "『進度一』沒有存檔！",
    "『進度二』沒有存檔！",
    "『進度三』沒有存檔！",
};

const GameText kCannotLoad[kLoadSlots] = {
    "『進度一』無法讀取！",
    "『進度二』無法讀取！",
    "『進度三』無法讀取！",
};

}  // namespace titletexts
