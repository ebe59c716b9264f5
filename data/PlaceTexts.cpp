#include "data/PlaceTexts.h"

// {arrival by outcome}, {second line by outcome}, {accepted by outcome}
const PlaceEventText kPlaceEventTexts[kPlaceEventKinds + 1] = {
    {},
    // 1 the dark cave: 1 something is lost, 2 something is found.
    {{"走進暗黑的山洞，不小心丟掉物品！", "走進暗黑的山洞, 撿到別人所遺留下來的東西！"},
     {},
     {"哎呀剛剛是誰打我呀！", "哎呀！踢到什麼東西呢？哇！這應該很值錢！"}},
    // 2 the robbers.
    {{"小夥子留下買命財！"}, {}, {"花錢消災！損失2000元！"}},
    // 3 the temple: 1 enlightened, 2 nothing, 3 troubled.
    {{"禮佛之後，心情開朗通徹！", "禮佛之後，毫無所得！", "禮佛之後，更加增添煩惱！"},
     {},
     {"剛剛夢到佛祖呢！", "奇怪！眠翁剛剛跟我說什麼來著！", "好衰呀！剛剛衰神還要我跟他下棋！"}},
    // 4 the inn.
    {{"住宿能恢復你的所有狀態！休息一晚收你1000元！"}, {}, {"謝謝！收你1000元！歡迎下次再來喔！"}},
    // 5 the restaurant.
    {{"客人！請進來座，用餐能讓你更有體力！一頓 500元！"}, {}, {"謝謝！收你 500元！歡迎下次再來喔！"}},
    // 6 the curio shop.
    {{"客人要買其他地方買不到的東西嗎？找我們這裡就對了。"},
     {"只要花1000元，就可得到一件裝備！"},
     {"謝謝！收你1000元！歡迎下次再來喔！"}},
    // 7 the lord's castle: 1 and 2 rewards, 3 and 4 fines.
    {{"過門進來拜見領主喔！展現你對領主的敬意。"},
     {"領主今天心情高興獎賞獎金1000元！", "領主今天心情高興獎賞獎金3000元！",
      "冒犯領主，獻出貢禮4000元！", "嚴重得罪領主，損失5000元！"},
     {"謝謝城主大人！", "謝謝城主大人！萬歲！萬歲！萬萬歲！", "請城主收下！（心在滴血．．！）",
      "哇！冤啊！是杯子自己飛過去的啦！"}},
    // 8 the academy.
    {{"經過學院提供獎學金3000元！"}, {}, {"好棒的學校喔！"}},
    // 9 the ninjutsu class.
    {{"神秘的忍術控制大自然的變化！一堂課2000元！"}, {}, {"謝謝！收你2000元！"}},
    // 10 the fist class.
    {{"來練習拳術能讓你更加強壯喔！一堂課2000元！"}, {}, {"謝謝！收你2000元！"}},
    // 11 the ronin house.
    {{"小子竟然來到我們浪人屋，嘿嘿！留下買路財！"}, {}, {"好衰喔！光天化日下被搶！哇！"}},
    // 12 the hidden-weapon class.
    {{"迅速的暗器攻擊讓你制敵於先機！一堂課2000元！"}, {}, {"謝謝！收你2000元！"}},
    // 13 the sword class.
    {{"劍術讓你進階武術的最高領域！一堂課2000元！"}, {}, {"謝謝！收你2000元！"}},
};

const GameText kPlaceDeclinedText = "那下次再來喔！";

const GameText kShopGreeting = "客人要買道具、武器、或防具嗎？小店應有盡有，歡迎參觀比較！";
const GameText kShopShortOfMoney = "客人您的錢不夠多喔！";
const GameText kShopThanks = "客人謝謝您的惠顧！下次再來喔！";
