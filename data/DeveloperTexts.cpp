#include "data/DeveloperTexts.h"

// The character lines print the mover's number, then the value.
const DeveloperLine kDeveloperLines[kDeveloperLineCount] = {
    {0, "電腦玩家ManData[%d].S_00: %d"},
    {20, "目前狀態ManData[%d].S_01: %d"},
    {40, "方向    ManData[%d].S_02: %d"},
    {60, "前進點數ManData[%d].S_03: %d"},
    {80, "方向張數ManData[%d].S_04: %d"},
    {100, "目前張數ManData[%d].S_05: %d"},
    {240, "MS_Walk_Kiss    : %d"},
    {260, "MS_Play_Next    : %d"},
    {280, "哪個突發狀況(MS_Play_07     1-46) : %d"},
    {300, "哪個據點    (In_Stage_Flag  1-14) : %d"},
    {320, "哪個踩到卡片(MS_Play_08     1- 7) : %d"},
    {340, "停止回合數     ManData[%d].I_23: %d"},
    {360, "不進戰鬥回合數 ManData[%d].I_24: %d"},
    {380, "亂數控制回合數 ManData[%d].I_25: %d"},
    {400, "再執一次       ManData[%d].I_26: %d"},
    {420, "分配點數       ManData[%d].I_14: %d"},
};
