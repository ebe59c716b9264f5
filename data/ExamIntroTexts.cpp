#include "data/ExamIntroTexts.h"

namespace {

// Term 1, the fist teacher opens the first exam and gives its one rule (a hundred rounds at
// most, then points): E E E E A E
constexpr ConversationPage kTerm1Introduction[] = {
    {kRightSpeaker, kFistTeacher, false,
     {"現在開始第一學期的測驗，我是烈火陸朗",
      "，拳術老師。"}},
    {kRightSpeaker, kFistTeacher, false, {"測驗的規則只有一條，你們聽好了！"}},
    {kRightSpeaker, kFistTeacher, false,
     {"期末考的戰鬥最多１００回合，沒有人",
      "倒下的話就比點數定勝負。只會猛攻",
      "的人必輸，出手之前先用腦袋想清楚！"}},
    {kRightSpeaker, kFistTeacher, false,
     {"輸了的人，就等著被逐出塾院吧！",
      "川田，你是我們拳術流派的代表，",
      "我對你絕對不會手下留情！"}},
    {kLeftSpeaker, kExamHero, false, {"是！烈火老師，請您全力出手吧！", "我一定會通過測驗的！"}},
    {kRightSpeaker, kFistTeacher, false, {"很好！就讓我看看你的本事！"}},
};

// Term 2, the ninjutsu teacher, who knew the hero's father: E E E E+ A E
constexpr ConversationPage kTerm2Introduction[] = {
    {kRightSpeaker, kNinjutsuTeacher, false, {"我是第二學期期末考主考老師，火箭剛久", "。"}},
    {kRightSpeaker, kNinjutsuTeacher, false,
     {"規則和上一次一樣，打滿１００回合就",
      "比點數，輸了的人就要離開蒼嶺塾院。"}},
    {kRightSpeaker, kNinjutsuTeacher, false,
     {"川田，你父親的事，我都知道。他是我",
      "見過最優秀的學生。",
      "你想替他報仇，我不會阻止你。"}},
    {kRightSpeaker, kNinjutsuTeacher, true, {"但要報仇，就先通過這次的測驗吧！"}},
    {kLeftSpeaker, kExamHero, false, {"我已經準備好了，火箭老師！"}},
    {kRightSpeaker, kNinjutsuTeacher, false, {"很好，讓我看看你成長了多少！"}},
};

// Term 3, the principal, unmasked as the ninja who killed the hero's father:
// E A A E E+ A E E+ A E A E
constexpr ConversationPage kTerm3Introduction[] = {
    {kRightSpeaker, kPrincipal, false, {"這是最後一學期的測驗了，由我親自主持", "。"}},
    {kLeftSpeaker, kExamHero, false, {"院長，在測驗之前，我有話要問你。"}},
    {kLeftSpeaker, kExamHero, false, {"殺死我父親的神秘忍者……就是你吧！", "三宅昭弘！（怒）"}},
    {kRightSpeaker, kPrincipal, false,
     {"……呵呵呵，你終於發現了。",
      "沒錯，殺死你父親的人，就是我。",
      "他真是一個了不起的對手。"}},
    {kRightSpeaker, kPrincipal, true, {"可惜，他不肯把拳術的秘技交出來。"}},
    {kLeftSpeaker, kExamHero, false,
     {"你身為院長，為什麼要做這種事！（怒）",
      "那些被你殺死的人，又做錯了什麼！"}},
    {kRightSpeaker, kPrincipal, false,
     {"院長？那只是我白天的樣子。",
      "為了得到每一個流派的秘技，我創造了",
      "另一個黑暗的自己，就是神秘忍者。"}},
    {kRightSpeaker, kPrincipal, true,
     {"劍術、拳術、暗器、忍術，四大流派的",
      "秘技，現在全都在我的手中。"}},
    {kLeftSpeaker, kExamHero, false, {"不管你有多強，今天我一定要替父親", "報仇！"}},
    {kRightSpeaker, kPrincipal, false,
     {"好，就讓你見識一下四大流派的力量。",
      "你父親的秘技，就讓你親身體會吧！"}},
    {kLeftSpeaker, kExamHero, false, {"三宅昭弘，納命來！"}},
    {kRightSpeaker, kPrincipal, false,
     {"來吧，川田一郎！",
      "就像你父親一樣，倒在我的腳下吧！"}},
};

}  // namespace

const ExamIntroduction kExamIntroductions[kExamIntroductionCount] = {
    {kFistTeacher, "E E E E A E", kTerm1Introduction},
    {kNinjutsuTeacher, "E E E E+ A E", kTerm2Introduction},
    {kPrincipal, "E A A E E+ A E E+ A E A E", kTerm3Introduction},
};
