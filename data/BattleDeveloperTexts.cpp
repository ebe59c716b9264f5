#include "data/BattleDeveloperTexts.h"

// The left side's values in the first column, the right side's in the second; the lines repeat
// their labels for the record's values and for the bars.
const BattleDeveloperLine kBattleDeveloperLines[kBattleDeveloperLineCount] = {
    {100, 80, "左邊選擇 : %4d"},
    {100, 100, "左邊怒氣 : %4d/%4d"},
    {100, 120, "左邊體力 : %4d/%4d"},
    {100, 140, "左邊怒氣 : %4d/%4d"},
    {100, 160, "左邊體力 : %4d/%4d"},
    {100, 180, "右邊扣血 : %4d"},
    {100, 200, "總共扣血 : %4d"},
    {100, 220, "驗值點數 : %4d"},
    {100, 260, "左邊物品 : %4d"},
    {100, 280, "攻擊控制權(1:左邊 2:右邊) : %4d"},
    {100, 300, "回合次數 : %4d"},
    {100, 320, "目前回合 : %4d"},
    {400, 280, "右邊選擇 : %4d"},
    {400, 300, "右邊怒氣 : %4d/%4d"},
    {400, 320, "右邊體力 : %4d/%4d"},
    {400, 340, "右邊怒氣 : %4d/%4d"},
    {400, 360, "右邊體力 : %4d/%4d"},
    {400, 380, "左邊扣血 : %4d"},
    {400, 400, "總共扣血 : %4d"},
    {400, 420, "驗值點數 : %4d"},
};
