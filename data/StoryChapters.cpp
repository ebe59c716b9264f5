/*
 * Holds the opening scene and the story chapters as plain data: page arrays, a letter string for
 * each scene, and one table that ties the chapters together. Each page gives the speaker's side,
 * the speaker's id, a continuation flag and one to three lines of speech. The page arrays have
 * internal linkage, so other code reaches them through kOpeningPages and kStoryChapters. A scene's
 * order of speech is written down twice, in its pages and in its letter string, and the compiler
 * does not compare the two, so adding, removing or reordering a page means changing both.
 */
#include "data/StoryChapters.h"

namespace {

// The hero (3) speaks every A page from the left; the partner every B page from the right.

// Term 1, character 1, chapter 1: B A B A B A B A B A B
constexpr ConversationPage kTerm1With1Chapter1[] = {
    {kRightSpeaker, 1, false, {"哼！是你啊，打了我一巴掌的野蠻人。"}},
    {kLeftSpeaker, 3, false, {"伊藤，那天的事……是我太衝動了。"}},
    {kRightSpeaker, 1, false, {"現在才知道怕了嗎？太遲了！", "我的臉到現在都還在痛呢！（怒）"}},
    {kLeftSpeaker, 3, false, {"我不是怕妳，只是覺得動手打女孩子，", "怎麼說都是我不對。"}},
    {kRightSpeaker, 1, false, {"什麼叫打女孩子？你是看不起我嗎？"}},
    {kLeftSpeaker, 3, false, {"不，我不是這個意思……", "那天是我不好，請妳原諒我。"}},
    {kRightSpeaker, 1, false, {"原諒你？伊藤家的人從來不接受別人的", "道歉。"}},
    {kLeftSpeaker, 3, false, {"那妳到底要我怎麼做？"}},
    {kRightSpeaker, 1, false, {"很簡單，跟我決鬥！", "我要用伊藤家的劍，把那一巴掌討回來。"}},
    {kLeftSpeaker, 3, false, {"……既然妳這麼堅持，我奉陪就是了。", "不過，父親的事我不會道歉。"}},
    {kRightSpeaker, 1, false, {"少廢話！準備好你的拳頭吧！"}},
};

// Term 1, character 1, chapter 2: B A B A B
constexpr ConversationPage kTerm1With1Chapter2[] = {
    {kRightSpeaker, 1, false, {"川田，上次的決鬥還不算數！", "這件事已經傳回伊藤家了。"}},
    {kLeftSpeaker, 3, false, {"傳回家裡？有那麼嚴重嗎？"}},
    {kRightSpeaker, 1, false, {"伊藤家的千金被人當眾打了一巴掌，這可", "是關係到整個家族的名譽！"}},
    {kLeftSpeaker, 3, false, {"那妳就打回來吧，一巴掌換一巴掌，", "我絕對不會躲開。"}},
    {kRightSpeaker, 1, false,
     {"哼！你以為還我一巴掌就能了事嗎？",
      "家族的長老們正在商量怎麼處置你，",
      "你就等著瞧吧！"}},
};

// Term 1, character 1, chapter 3: B A B A B B A B B+ A B B+ A B A
constexpr ConversationPage kTerm1With1Chapter3[] = {
    {kRightSpeaker, 1, false, {"川田……長老們的決定已經下來了。"}},
    {kLeftSpeaker, 3, false, {"怎麼了？妳的臉色好難看。"}},
    {kRightSpeaker, 1, false, {"伊藤家的家規，女子的臉被男人打了，", "只有兩條路可以選。"}},
    {kLeftSpeaker, 3, false, {"哪兩條路？"}},
    {kRightSpeaker, 1, false, {"一是殺了那個男人，洗清家族的恥辱。"}},
    {kRightSpeaker, 1, false, {"二是……二是嫁給那個男人。（哀）"}},
    {kLeftSpeaker, 3, false, {"什麼！嫁……嫁給我？（驚）"}},
    {kRightSpeaker, 1, false, {"你以為我願意嗎？要不是長老們逼我，", "我寧願親手殺了你！"}},
    {kRightSpeaker, 1, true,
     {"長老們說，你既然是拳術的代表，就讓你",
      "當我的未婚夫，看看你有多少本事。"}},
    {kLeftSpeaker, 3, false, {"等一下，我根本沒有答應啊！"}},
    {kRightSpeaker, 1, false, {"由不得你！不答應的話，伊藤家的劍客", "會一個接一個來取你的性命。"}},
    {kRightSpeaker, 1, true,
     {"而且，伊藤家的女婿絕不能輸給任何人。",
      "你要是敗給了誰，我第一個不放過你！"}},
    {kLeftSpeaker, 3, false, {"……這也太不講理了吧。"}},
    {kRightSpeaker, 1, false, {"這就是伊藤家！你要是不想死，就贏給", "我看吧！未婚夫大人。（怒）"}},
    {kLeftSpeaker, 3, false, {"（我只是來報仇的，怎麼會這樣……）"}},
};

// Term 1, character 2, chapter 1: B A B A B A B A B A B A
constexpr ConversationPage kTerm1With2Chapter1[] = {
    {kRightSpeaker, 2, false, {"…………"}},
    {kLeftSpeaker, 3, false, {"妳好，我是拳術的代表川田一郎。", "妳就是暗器的代表宮崎吧？"}},
    {kRightSpeaker, 2, false, {"……是又怎樣。"}},
    {kLeftSpeaker, 3, false, {"沒什麼，只是想跟妳打個招呼。", "大家都說妳是塾院裡最冷漠的學生。"}},
    {kRightSpeaker, 2, false, {"那你還來找我做什麼。（面無表情）"}},
    {kLeftSpeaker, 3, false, {"我們以後就是對手了，先認識一下也", "不錯吧？"}},
    {kRightSpeaker, 2, false, {"對手……你配嗎？"}},
    {kLeftSpeaker, 3, false, {"配不配，試過才知道。"}},
    {kRightSpeaker, 2, false, {"…………", "好，我就看看你的拳頭有多重。"}},
    {kLeftSpeaker, 3, false, {"那我們就來比一比吧！"}},
    {kRightSpeaker, 2, false, {"別以為我會手下留情。"}},
    {kLeftSpeaker, 3, false, {"我也不會！"}},
};

// Term 1, character 2, chapter 2: A B A B A B A B
constexpr ConversationPage kTerm1With2Chapter2[] = {
    {kLeftSpeaker, 3, false, {"宮崎，上次交手之後，我覺得妳其實不是", "壞人。"}},
    {kRightSpeaker, 2, false, {"……所以呢？"}},
    {kLeftSpeaker, 3, false, {"我們做朋友吧！一個人總是很寂寞的。"}},
    {kRightSpeaker, 2, false, {"朋友？我不需要那種東西。"}},
    {kLeftSpeaker, 3, false, {"為什麼？有朋友互相照顧不是很好嗎？"}},
    {kRightSpeaker, 2, false, {"朋友只會在你背後捅你一刀。", "我已經受夠了。（面無表情）"}},
    {kLeftSpeaker, 3, false, {"我不會那樣做的！"}},
    {kRightSpeaker, 2, false, {"……每個人都這麼說。", "離我遠一點。"}},
};

// Term 1, character 2, chapter 3: B A B A B A B A
constexpr ConversationPage kTerm1With2Chapter3[] = {
    {kRightSpeaker, 2, false, {"……川田。"}},
    {kLeftSpeaker, 3, false, {"咦？宮崎，妳會主動找我說話，真難得。"}},
    {kRightSpeaker, 2, false, {"你……有沒有看到一隻白色的小貓？"}},
    {kLeftSpeaker, 3, false, {"小貓？是妳養的嗎？"}},
    {kRightSpeaker, 2, false, {"牠叫小雪，前幾天不見了。", "我找遍了整個塾院都找不到。（哀）"}},
    {kLeftSpeaker, 3, false, {"原來冷冰冰的宮崎也會擔心小貓啊。"}},
    {kRightSpeaker, 2, false, {"……你到底有沒有看到？"}},
    {kLeftSpeaker, 3, false, {"抱歉，我沒看到。", "不過我會幫妳留意的。"}},
};

// Term 1, character 2, chapter 4: B A B A B A A+ B A B B A B A
constexpr ConversationPage kTerm1With2Chapter4[] = {
    {kRightSpeaker, 2, false, {"川田，聽說你看到小雪了？"}},
    {kLeftSpeaker, 3, false, {"嗯，我在後山的神社附近看到一隻白貓。"}},
    {kRightSpeaker, 2, false, {"真的！在哪裡？快告訴我！（驚）"}},
    {kLeftSpeaker, 3, false, {"可以告訴妳，但妳要先回答我一個問題。"}},
    {kRightSpeaker, 2, false, {"……什麼問題？"}},
    {kLeftSpeaker, 3, false, {"為什麼妳不相信任何人，卻對一隻貓這麼", "好？"}},
    {kLeftSpeaker, 3, true, {"妳說朋友只會在背後捅人一刀，我只是", "想知道，妳到底發生過什麼事。"}},
    {kRightSpeaker, 2, false, {"…………"}},
    {kLeftSpeaker, 3, false, {"不想說的話，就算了。"}},
    {kRightSpeaker, 2, false, {"……我被自己的家人出賣過。"}},
    {kRightSpeaker, 2, false, {"從那天起，我就只相信動物。", "動物不會說謊，也不會背叛。"}},
    {kLeftSpeaker, 3, false, {"被家人出賣……", "對不起，讓妳想起不好的事。"}},
    {kRightSpeaker, 2, false, {"……現在你可以告訴我小雪在哪裡了吧。"}},
    {kLeftSpeaker, 3, false, {"在後山神社的石燈籠旁邊。快去吧！"}},
};

// Term 1, character 4, chapter 1: B A B A B A A+ A B
constexpr ConversationPage kTerm1With4Chapter1[] = {
    {kRightSpeaker, 4, false, {"哎喲喲，這不是拳術的代表川田嗎？", "請手下留情，我很弱的！"}},
    {kLeftSpeaker, 3, false, {"你是忍術的代表小野吧？", "你看起來不像很弱啊。"}},
    {kRightSpeaker, 4, false, {"嘿嘿，我是真的很弱，只是跑得快而已。", "打架這種事，我最怕了。"}},
    {kLeftSpeaker, 3, false, {"能被選為忍術的代表，怎麼可能會弱？"}},
    {kRightSpeaker, 4, false, {"那是運氣好啦！院長一定是選錯人了。"}},
    {kLeftSpeaker, 3, false, {"（這傢伙笑嘻嘻的，眼神卻一點也不像", "在開玩笑……）"}},
    {kLeftSpeaker, 3, true, {"（他是故意裝弱，想讓對手大意吧。）"}},
    {kLeftSpeaker, 3, false, {"小野，你就別裝了，我們來比一場吧！"}},
    {kRightSpeaker, 4, false, {"唉呀，被看穿了嗎？", "那我就不客氣囉！"}},
};

// Term 1, character 4, chapter 2: B A B A B A
constexpr ConversationPage kTerm1With4Chapter2[] = {
    {kRightSpeaker, 4, false, {"川田，聽說你打了伊藤家大小姐一巴掌？", "現在整個塾院都在傳呢！"}},
    {kLeftSpeaker, 3, false, {"……你的消息還真靈通。"}},
    {kRightSpeaker, 4, false,
     {"嘿嘿，我還聽說伊藤家的長老們在商量，",
      "要你負起責任，入贅伊藤家喔！"}},
    {kLeftSpeaker, 3, false, {"別再提了！我已經夠頭痛了……"}},
    {kRightSpeaker, 4, false, {"伊藤家的女婿，聽起來很威風喔！", "我先恭喜你囉！"}},
    {kLeftSpeaker, 3, false, {"小野！你再胡說，我就揍你！（怒）"}},
};

// Term 1, character 4, chapter 3: B A B A A B A B A B A
constexpr ConversationPage kTerm1With4Chapter3[] = {
    {kRightSpeaker, 4, false, {"川田，我們雖是對手，也可以當朋友吧？"}},
    {kLeftSpeaker, 3, false, {"當然可以。比賽歸比賽，朋友歸朋友。"}},
    {kRightSpeaker, 4, false, {"那身為朋友，我可以問你一件事嗎？", "你為什麼這麼拚命？"}},
    {kLeftSpeaker, 3, false, {"……我的父親，是被人殺死的。"}},
    {kLeftSpeaker, 3, false, {"兇手是一個穿著黑衣的神秘忍者。", "父親臨死之前，只留下了這句話。"}},
    {kRightSpeaker, 4, false, {"神秘忍者……所以你是來報仇的？"}},
    {kLeftSpeaker, 3, false,
     {"嗯。父親以前是這裡第一名畢業的學生，",
      "兇手一定和蒼嶺塾院有關係。"}},
    {kRightSpeaker, 4, false, {"原來如此……這件事你跟別人說過嗎？"}},
    {kLeftSpeaker, 3, false, {"你是第一個。"}},
    {kRightSpeaker, 4, false, {"嘿嘿，那我可要好好保密了。", "放心吧，朋友的事就是我的事！"}},
    {kLeftSpeaker, 3, false, {"謝謝你，小野。"}},
};

// Term 2, character 1, chapter 1: A B A B A B
constexpr ConversationPage kTerm2With1Chapter1[] = {
    {kLeftSpeaker, 3, false, {"伊藤，婚約的事，我想跟妳好好談談。"}},
    {kRightSpeaker, 1, false, {"有什麼好談的？你想解除婚約嗎？"}},
    {kLeftSpeaker, 3, false, {"我們兩個都不願意，不如去跟長老們說", "清楚吧。"}},
    {kRightSpeaker, 1, false, {"沒用的。伊藤家的婚約一旦定下，就不能", "反悔。"}},
    {kLeftSpeaker, 3, false, {"那要怎樣才能解除？"}},
    {kRightSpeaker, 1, false,
     {"只有一個方法：我們其中一個人死掉。",
      "所以，你最好別讓我找到機會。（怒）"}},
};

// Term 2, character 1, chapter 2: B A B A B A B A A B
constexpr ConversationPage kTerm2With1Chapter2[] = {
    {kRightSpeaker, 1, false, {"川田，我聽說了你父親的事。"}},
    {kLeftSpeaker, 3, false, {"……妳是從哪裡聽來的？"}},
    {kRightSpeaker, 1, false, {"伊藤家要調查一個人，還需要別人告訴", "我嗎？"}},
    {kLeftSpeaker, 3, false, {"那妳想說什麼？"}},
    {kRightSpeaker, 1, false, {"殺死你父親的神秘忍者，伊藤家可以幫你", "找出來。"}},
    {kLeftSpeaker, 3, false, {"真的嗎？妳為什麼要幫我？"}},
    {kRightSpeaker, 1, false, {"條件是，你要正式接受這個婚約。", "伊藤家不會為外人出力。"}},
    {kLeftSpeaker, 3, false, {"接受婚約……"}},
    {kLeftSpeaker, 3, false, {"……好，我答應妳。只要能找到兇手，", "要我做什麼都可以。"}},
    {kRightSpeaker, 1, false, {"哼，算你識相。", "……別誤會，我只是在替家族辦事而已。"}},
};

// Term 2, character 1, chapter 3: B A B A B B A B
constexpr ConversationPage kTerm2With1Chapter3[] = {
    {kRightSpeaker, 1, false, {"川田，伊藤家的人查到一些消息了。"}},
    {kLeftSpeaker, 3, false, {"是關於那個神秘忍者嗎？快告訴我！"}},
    {kRightSpeaker, 1, false, {"別急。這幾年他又殺了好幾位各流派的", "高手，手法都一樣。"}},
    {kLeftSpeaker, 3, false, {"什麼樣的手法？"}},
    {kRightSpeaker, 1, false,
     {"兇手來無影去無蹤，沒有人看過他的",
      "身影，死者身上卻都有暗器的傷痕。"}},
    {kRightSpeaker, 1, false, {"長老們說，那個人同時精通暗器和忍術，", "是非常可怕的高手。"}},
    {kLeftSpeaker, 3, false, {"暗器和忍術……", "不管他有多強，我一定要找到他！"}},
    {kRightSpeaker, 1, false,
     {"以你現在的實力，找到了也只是送死。",
      "……你可別在我嫁給你之前就死了。"}},
};

// Term 2, character 2, chapter 1: B A B A B A B A B B+ A B A B A
constexpr ConversationPage kTerm2With2Chapter1[] = {
    {kRightSpeaker, 2, false, {"……川田。"}},
    {kLeftSpeaker, 3, false, {"宮崎！那隻貓找到了嗎？"}},
    {kRightSpeaker, 2, false, {"嗯，小雪就在神社那裡。", "……謝謝你。"}},
    {kLeftSpeaker, 3, false, {"太好了！宮崎會說謝謝，真是難得。"}},
    {kRightSpeaker, 2, false, {"……你想嚐嚐我的暗器嗎？"}},
    {kLeftSpeaker, 3, false, {"開玩笑的啦！小雪還好嗎？"}},
    {kRightSpeaker, 2, false, {"牠很好。牠現在每天都跟著我。"}},
    {kLeftSpeaker, 3, false, {"那就好。妳特地來找我，就為了這件事？"}},
    {kRightSpeaker, 2, false, {"……還有一件事，算是回禮。"}},
    {kRightSpeaker, 2, true, {"你打架只靠一股蠻力，太直了。", "真正的勝負，不是只看武功的高低。"}},
    {kLeftSpeaker, 3, false, {"不是只看武功，那還要看什麼？"}},
    {kRightSpeaker, 2, false,
     {"冷靜、計謀，還有看穿對手的眼力。",
      "在暗處等待的人，往往才是贏家。"}},
    {kLeftSpeaker, 3, false, {"……妳好像很清楚這種事。"}},
    {kRightSpeaker, 2, false, {"……別問。記住我的話就好。"}},
    {kLeftSpeaker, 3, false, {"我知道了，謝謝妳，宮崎。"}},
};

// Term 2, character 2, chapter 2: B A B A B A B A B A A
constexpr ConversationPage kTerm2With2Chapter2[] = {
    {kRightSpeaker, 2, false, {"川田，你臉上有東西。"}},
    {kLeftSpeaker, 3, false, {"咦？哪裡？是飯粒嗎？"}},
    {kRightSpeaker, 2, false, {"是「笨蛋」兩個字。"}},
    {kLeftSpeaker, 3, false, {"……宮崎，妳剛才是在開玩笑嗎？（驚）"}},
    {kRightSpeaker, 2, false, {"……小雪說你很好笑，我只是轉告你。"}},
    {kLeftSpeaker, 3, false, {"哈哈哈！原來妳也會開玩笑啊！"}},
    {kRightSpeaker, 2, false, {"…………不准說出去。"}},
    {kLeftSpeaker, 3, false, {"我知道啦。對了，宮崎，妳上次說被家人", "出賣的事……"}},
    {kRightSpeaker, 2, false, {"那件事我不想說。", "再問的話，我就不理你了。（面無表情）"}},
    {kLeftSpeaker, 3, false, {"……好，我不問了。"}},
    {kLeftSpeaker, 3, false, {"（她到底經歷過什麼事……總有一天，", "她會願意告訴我吧。）"}},
};

// Term 2, character 4, chapter 1: B A B
constexpr ConversationPage kTerm2With4Chapter1[] = {
    {kRightSpeaker, 4, false, {"喲，伊藤家的女婿大人！", "婚禮什麼時候舉行？我一定去喝喜酒！"}},
    {kLeftSpeaker, 3, false, {"小野……你再叫一次，我就讓你好看！", "來吧，跟我比一場！（怒）"}},
    {kRightSpeaker, 4, false, {"哇！新郎官生氣了！", "好啦好啦，打就打！"}},
};

// Term 2, character 4, chapter 2: A B A B A
constexpr ConversationPage kTerm2With4Chapter2[] = {
    {kLeftSpeaker, 3, false, {"小野，你的消息最靈通，我想拜託你一件", "事。"}},
    {kRightSpeaker, 4, false, {"喔？是什麼事？說來聽聽。"}},
    {kLeftSpeaker, 3, false, {"幫我打聽那個神秘忍者的消息。", "任何線索都好。"}},
    {kRightSpeaker, 4, false, {"嘿嘿，打聽消息是我的專長。", "交給我吧，不過可要請我吃飯喔！"}},
    {kLeftSpeaker, 3, false, {"沒問題！拜託你了。"}},
};

// Term 2, character 4, chapter 3: B A A B A B A
constexpr ConversationPage kTerm2With4Chapter3[] = {
    {kRightSpeaker, 4, false, {"川田，你要的消息，我打聽到一點了。"}},
    {kLeftSpeaker, 3, false, {"真的？快告訴我！"}},
    {kLeftSpeaker, 3, false, {"……你那個笑容是什麼意思？"}},
    {kRightSpeaker, 4, false,
     {"嘿嘿，這麼重要的消息，可不能白白告訴",
      "你。先打贏我，我再全部告訴你。"}},
    {kLeftSpeaker, 3, false, {"你這傢伙……好，我一定會贏！"}},
    {kRightSpeaker, 4, false,
     {"先給你一點提示：你父親死的那一晚，有",
      "人看到一個黑影，逃進了塾院的後山。"}},
    {kLeftSpeaker, 3, false, {"塾院的後山……兇手果然就在附近！"}},
};

// Term 3, character 1, chapter 1: B A A+ B A B A B A
constexpr ConversationPage kTerm3With1Chapter1[] = {
    {kRightSpeaker, 1, false, {"川田，最後一個學期了，你準備好了嗎？"}},
    {kLeftSpeaker, 3, false, {"嗯。聽說這學期的期末考，是院長親自", "主考。"}},
    {kLeftSpeaker, 3, true, {"我還沒看過院長出手，他很厲害嗎？"}},
    {kRightSpeaker, 1, false,
     {"何止厲害。伊藤家的長老說過，院長是",
      "蒼嶺塾院有史以來最強的忍者。"}},
    {kLeftSpeaker, 3, false, {"最強的忍者……"}},
    {kRightSpeaker, 1, false,
     {"可是，從來沒有人看過他真正的實力。",
      "他總是笑咪咪的，讓人猜不透。"}},
    {kLeftSpeaker, 3, false, {"真正的實力……"}},
    {kRightSpeaker, 1, false, {"怎麼了？你怕了嗎？"}},
    {kLeftSpeaker, 3, false, {"不，我只是覺得……有點奇怪。"}},
};

// Term 3, character 1, chapter 2: B A B A B
constexpr ConversationPage kTerm3With1Chapter2[] = {
    {kRightSpeaker, 1, false, {"川田，期末考的日子快到了。"}},
    {kLeftSpeaker, 3, false, {"嗯，我這陣子都在拚命練習。"}},
    {kRightSpeaker, 1, false,
     {"對手是院長，你最好不要輸得太難看。",
      "……伊藤家的女婿，可不能丟我的臉。"}},
    {kLeftSpeaker, 3, false, {"妳放心，我不會輸的。"}},
    {kRightSpeaker, 1, false, {"哼，這句話等你贏了再說吧。", "……要小心。（哀）"}},
};

// Term 3, character 1, chapter 3: B A B A B A B A B B B+ A B A B A B
constexpr ConversationPage kTerm3With1Chapter3[] = {
    {kRightSpeaker, 1, false, {"川田！我有重要的事要告訴你！"}},
    {kLeftSpeaker, 3, false, {"伊藤？妳怎麼跑得這麼急？"}},
    {kRightSpeaker, 1, false, {"伊藤家的人，終於查出那個神秘忍者是誰", "了。"}},
    {kLeftSpeaker, 3, false, {"真的嗎？是誰！"}},
    {kRightSpeaker, 1, false, {"你先冷靜下來，聽我說完。"}},
    {kLeftSpeaker, 3, false, {"……好，妳說。"}},
    {kRightSpeaker, 1, false,
     {"被殺的高手身上，除了暗器的傷痕，還有",
      "各個流派秘技留下的傷痕，劍術、拳術、",
      "暗器、忍術都有。"}},
    {kLeftSpeaker, 3, false, {"能使出四個流派秘技的人……"}},
    {kRightSpeaker, 1, false, {"全天下只有一個人，學遍了四個流派的", "秘技。"}},
    {kRightSpeaker, 1, false, {"那就是蒼嶺塾院的院長，三宅昭弘。"}},
    {kRightSpeaker, 1, true,
     {"而且你父親被殺的那一晚，院長說他出門",
      "了，沒有人知道他去了哪裡。"}},
    {kLeftSpeaker, 3, false, {"院長……就是殺死父親的兇手？（驚）"}},
    {kRightSpeaker, 1, false, {"長老們說，證據已經夠了。"}},
    {kLeftSpeaker, 3, false, {"……我早就覺得他有哪裡不對勁。"}},
    {kRightSpeaker, 1, false, {"川田，你打算怎麼做？"}},
    {kLeftSpeaker, 3, false, {"期末考的時候，我會當面問個明白。", "如果真的是他，我絕不放過他！"}},
    {kRightSpeaker, 1, false, {"……我就知道你會這麼說。", "你要是死了，我可不會為你哭的。（哀）"}},
};

// Term 3, character 2, chapter 1: B A B A B A B A B A B A
constexpr ConversationPage kTerm3With2Chapter1[] = {
    {kRightSpeaker, 2, false, {"川田，我有事要問你。"}},
    {kLeftSpeaker, 3, false, {"宮崎？妳要問我什麼？"}},
    {kRightSpeaker, 2, false, {"你一直在打聽那個神秘忍者的事。", "……為什麼？"}},
    {kLeftSpeaker, 3, false, {"妳怎麼會知道？"}},
    {kRightSpeaker, 2, false, {"我自然有我的方法。回答我。"}},
    {kLeftSpeaker, 3, false, {"……那個忍者，殺了我的父親。"}},
    {kRightSpeaker, 2, false, {"…………"}},
    {kLeftSpeaker, 3, false, {"宮崎？妳的臉色怎麼這麼蒼白？"}},
    {kRightSpeaker, 2, false, {"……你找到他之後，打算怎麼做？"}},
    {kLeftSpeaker, 3, false, {"替父親報仇。就算拚了這條命也一樣。"}},
    {kRightSpeaker, 2, false, {"……他不是你想像中那麼簡單的人。", "你贏不了他的。"}},
    {kLeftSpeaker, 3, false, {"不試試看，怎麼知道？"}},
};

// Term 3, character 2, chapter 2: B A B A B A B A B A B A B A B B B+ A B
constexpr ConversationPage kTerm3With2Chapter2[] = {
    {kRightSpeaker, 2, false, {"川田……我想了很久，決定告訴你。"}},
    {kLeftSpeaker, 3, false, {"告訴我什麼？"}},
    {kRightSpeaker, 2, false, {"那個神秘忍者的真面目。"}},
    {kLeftSpeaker, 3, false, {"妳知道他是誰？（驚）"}},
    {kRightSpeaker, 2, false, {"……他是我的表哥，三宅昭弘。"}},
    {kLeftSpeaker, 3, false, {"院長！？院長是妳的表哥？"}},
    {kRightSpeaker, 2, false, {"小時候，我的家人把我交給了他，", "換取家族的地位。"}},
    {kLeftSpeaker, 3, false, {"這就是妳說的……被家人出賣？"}},
    {kRightSpeaker, 2, false, {"嗯。他教我暗器和忍術，把我當成他的", "工具。"}},
    {kLeftSpeaker, 3, false, {"工具……？"}},
    {kRightSpeaker, 2, false, {"他要我替他監視各流派的高手，", "必要的時候……替他殺人。"}},
    {kLeftSpeaker, 3, false, {"宮崎，妳……"}},
    {kRightSpeaker, 2, false, {"我殺過人。我不求你原諒我。（哀）"}},
    {kLeftSpeaker, 3, false, {"……那不是妳的錯。是他逼妳的。"}},
    {kRightSpeaker, 2, false, {"你父親死的那一晚，我不在場。", "可是我知道，是他親手做的。"}},
    {kRightSpeaker, 2, false,
     {"他為了奪取所有流派的秘技，殺了很多",
      "高手。你父親，只是其中一個。"}},
    {kRightSpeaker, 2, true, {"我一直不敢說出來，因為我怕他。", "可是……我不想再當他的工具了。"}},
    {kLeftSpeaker, 3, false, {"宮崎，謝謝妳告訴我。", "我一定會打倒他，也替妳做個了斷。"}},
    {kRightSpeaker, 2, false, {"……川田，你一定要活著回來。", "小雪和我……都會等你。"}},
};

// Term 3, character 4, chapter 1: B A B A
constexpr ConversationPage kTerm3With4Chapter1[] = {
    {kRightSpeaker, 4, false,
     {"川田，上次答應你的消息，我查到了。",
      "那個神秘忍者，有人在塾院裡看到他。"}},
    {kLeftSpeaker, 3, false, {"在塾院裡面？真的嗎？"}},
    {kRightSpeaker, 4, false, {"嗯，好幾個學生半夜都看到黑影在屋頂上", "跑，一轉眼就不見了。"}},
    {kLeftSpeaker, 3, false, {"兇手果然就在塾院裡……"}},
};

// Term 3, character 4, chapter 2: B A B A B A B A B A
constexpr ConversationPage kTerm3With4Chapter2[] = {
    {kRightSpeaker, 4, false, {"川田，我有一個推測，不知道該不該說。"}},
    {kLeftSpeaker, 3, false, {"說吧，我想聽。"}},
    {kRightSpeaker, 4, false, {"你父親身上的致命傷，是拳術的秘技", "『崩山拳』留下的，對吧？"}},
    {kLeftSpeaker, 3, false, {"……對，父親是被拳術的秘技打死的。"}},
    {kRightSpeaker, 4, false, {"會這一招的人，塾院裡只有一個。"}},
    {kLeftSpeaker, 3, false, {"你是說……烈火老師？"}},
    {kRightSpeaker, 4, false,
     {"我也不願意相信。可是烈火老師是拳術",
      "的老師，又常常半夜不見人影。"}},
    {kLeftSpeaker, 3, false, {"第一學期的時候，烈火老師那麼嚴格地", "教導我……怎麼可能？"}},
    {kRightSpeaker, 4, false, {"我只是說有可能而已。你自己小心。"}},
    {kLeftSpeaker, 3, false, {"……我會查清楚的。"}},
};

// Term 3, character 4, chapter 3: B A A B A B A B A B A A+ B A B A B A
constexpr ConversationPage kTerm3With4Chapter3[] = {
    {kRightSpeaker, 4, false, {"川田，烈火老師的事，我查清楚了。"}},
    {kLeftSpeaker, 3, false, {"結果怎麼樣？"}},
    {kLeftSpeaker, 3, false, {"……你別賣關子了，快說吧。"}},
    {kRightSpeaker, 4, false, {"烈火老師半夜出門，是去山下照顧生病的", "老母親。他不是兇手。"}},
    {kLeftSpeaker, 3, false, {"太好了……我就知道烈火老師不會的。"}},
    {kRightSpeaker, 4, false, {"而且我還查到，被神秘忍者殺死的，不只", "是拳術的高手。"}},
    {kLeftSpeaker, 3, false, {"還有別的流派的人？"}},
    {kRightSpeaker, 4, false,
     {"劍術、暗器、忍術的高手都有，每個人",
      "都是被自己流派的秘技殺死的。"}},
    {kLeftSpeaker, 3, false, {"被自己流派的秘技……"}},
    {kRightSpeaker, 4, false, {"也就是說，那個忍者學會了每一個流派的", "秘技。"}},
    {kLeftSpeaker, 3, false, {"每一個流派的秘技都會……"}},
    {kLeftSpeaker, 3, true, {"能做到這種事的人，只有……"}},
    {kRightSpeaker, 4, false, {"嘿嘿，我可不敢說出那個名字。", "說出來，我的小命就不保了。"}},
    {kLeftSpeaker, 3, false, {"小野，謝謝你。你幫了我很多。"}},
    {kRightSpeaker, 4, false, {"別這麼說，我們是朋友嘛！", "……不過，你真的要去找他嗎？"}},
    {kLeftSpeaker, 3, false, {"嗯，這就是我來到蒼嶺塾院的目的。"}},
    {kRightSpeaker, 4, false, {"唉，真拿你沒辦法。", "記住，別輸了！不然我會很無聊的。"}},
    {kLeftSpeaker, 3, false, {"我不會輸的。"}},
};

// The opening: A the hero, B character 1, P the principal.
constexpr ConversationPage kOpening[] = {
    {kLeftSpeaker, kOpeningLeftSpeaker, false,
     {"（這裡就是蒼嶺塾院，父親當年以第一名",
      "畢業的地方。）"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false,
     {"（殺父的神秘忍者，必定和這裡有關。",
      "我川田一郎，一定要替父親報仇！）"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"啊！好痛！",
      "喂！你這個人走路都不看路的嗎？（怒）"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"啊……對不起，我剛才在想事情，沒有", "注意到妳。"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"一句對不起就算了？你知道你踩到的是誰",
      "的腳嗎？"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"我是今天剛入塾的川田一郎。", "請問妳是？"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"哼！連我都不認識，真是鄉下土包子。",
      "我就是劍術名門伊藤家的千金！"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"原來是伊藤家的大小姐，剛才失禮了。"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"川田……？我聽說過，就是那個被人殺死",
      "的川田嗎？連兇手是誰都不知道，真是",
      "丟臉的死法。"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"妳說什麼！不准妳侮辱我的父親！（怒）"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"我說錯了嗎？被殺死的人就是弱者，他的",
      "兒子想必也強不到哪裡去吧！"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"怎麼？不服氣的話，就拔劍啊……",
      "啊，我忘了，學拳術的連劍都沒有。"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"（啪！）", "……我不允許任何人侮辱我的父親。"}},
    {kRightSpeaker, kOpeningRightSpeaker, false,
     {"你……你竟敢打我！從來沒有人敢打我的",
      "臉！（怒）",
      "我今天絕對饒不了你！"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"要打就來吧！我川田一郎絕對不會逃的！"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"好！我就讓你見識伊藤家劍術的厲害！"}},
    {kRightSpeaker, kOpeningPrincipal, false, {"住手！", "在塾院之中私自決鬥，成何體統！"}},
    {kRightSpeaker, kOpeningPrincipal, false,
     {"我是蒼嶺塾院的院長，三宅昭弘。",
      "你們兩個，還有宮崎和小野，就是今年",
      "選出來代表四大流派的學生。"}},
    {kRightSpeaker, kOpeningPrincipal, true,
     {"接下來三個學期，你們四人將互相較量，",
      "每個學期末還有主考老師的測驗。",
      "通過三次測驗的人，才是真正的忍者。"}},
    {kRightSpeaker, kOpeningPrincipal, false,
     {"想分出高下，就在這三個學期裡證明自己",
      "吧！",
      "比賽，現在開始！"}},
};

}  // namespace

// One letter for each page of kOpening, 20 in all, parted by single spaces. B and P both speak
// from the right, so the side alone does not tell them apart: pages 16 and 17 are both right-hand
// pages, but the speaker changes from B to P. The plus belongs to page 19, the one page of the
// scene whose flag is true. It also shifts what follows: page 19's letter is at offset 36, but
// page 20's is at 39, not 38, so a letter's offset cannot be worked out from the page number
// alone. A repeated letter without a plus, as on pages 11 and 12, is a new page by the same
// speaker.
const char* const kOpeningSpeakers = "A A B A B A B A B A B B A B A B P P P+ P";
// A view of kOpening, not a copy: the span holds a pointer and a length, and the length is taken
// from the array, here 20 pages. Adding a page to kOpening therefore needs no edit on this line,
// though kOpeningSpeakers still has to gain its letter. The view stays valid for the whole run
// because kOpening is a namespace-scope array with static storage; a span over a function's local
// array would dangle. The const element type keeps readers from changing a page through the span,
// and the outer const keeps the span itself from being pointed elsewhere.
const std::span<const ConversationPage> kOpeningPages = kOpening;

// One row per chapter, ordered by term, then partner (1, 2, 4), then chapter, which restarts at 1
// for each partner in each term. Within such a group the first number of the braced pair rises, as
// 20, 60, 80, 130 for partner 2 in term 1. The row {1, 1, 3, ...} is term 1, partner 1, chapter 3:
// its letters mark pages 9 and 12 of 15 as continuations, matching the true flags in its array.
// The 26 rows must agree with kStoryChapterCount: a row too many fails to compile, but a row too
// few compiles and leaves an empty one at the end.
const StoryChapter kStoryChapters[kStoryChapterCount] = {
    {1, 1, 1, {1, 0}, "B A B A B A B A B A B", kTerm1With1Chapter1},
    {1, 1, 2, {100, 20}, "B A B A B", kTerm1With1Chapter2},
    {1, 1, 3, {150, 25}, "B A B A B B A B B+ A B B+ A B A", kTerm1With1Chapter3},
    {1, 2, 1, {20, 0}, "B A B A B A B A B A B A", kTerm1With2Chapter1},
    {1, 2, 2, {60, 0}, "A B A B A B A B", kTerm1With2Chapter2},
    {1, 2, 3, {80, 0}, "B A B A B A B A", kTerm1With2Chapter3},
    {1, 2, 4, {130, 23}, "B A B A B A A+ B A B B A B A", kTerm1With2Chapter4},
    {1, 4, 1, {30, 0}, "B A B A B A A+ A B", kTerm1With4Chapter1},
    {1, 4, 2, {70, 0}, "B A B A B A", kTerm1With4Chapter2},
    {1, 4, 3, {160, 0}, "B A B A A B A B A B A", kTerm1With4Chapter3},
    {2, 1, 1, {50, 0}, "A B A B A B", kTerm2With1Chapter1},
    {2, 1, 2, {100, 40}, "B A B A B A B A A B", kTerm2With1Chapter2},
    {2, 1, 3, {150, 45}, "B A B A B B A B", kTerm2With1Chapter3},
    {2, 2, 1, {1, 0}, "B A B A B A B A B B+ A B A B A", kTerm2With2Chapter1},
    {2, 2, 2, {120, 40}, "B A B A B A B A B A A", kTerm2With2Chapter2},
    {2, 4, 1, {30, 0}, "B A B", kTerm2With4Chapter1},
    {2, 4, 2, {90, 0}, "A B A B A", kTerm2With4Chapter2},
    {2, 4, 3, {170, 0}, "B A A B A B A", kTerm2With4Chapter3},
    {3, 1, 1, {25, 55}, "B A A+ B A B A B A", kTerm3With1Chapter1},
    {3, 1, 2, {100, 60}, "B A B A B", kTerm3With1Chapter2},
    {3, 1, 3, {180, 65}, "B A B A B A B A B B B+ A B A B A B", kTerm3With1Chapter3},
    {3, 2, 1, {70, 0}, "B A B A B A B A B A B A", kTerm3With2Chapter1},
    {3, 2, 2, {180, 65}, "B A B A B A B A B A B A B A B B B+ A B", kTerm3With2Chapter2},
    {3, 4, 1, {20, 0}, "B A B A", kTerm3With4Chapter1},
    {3, 4, 2, {120, 0}, "B A B A B A B A B A", kTerm3With4Chapter2},
    {3, 4, 3, {160, 0}, "B A A B A B A B A B A A+ B A B A B A", kTerm3With4Chapter3},
};
