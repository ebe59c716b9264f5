// The shop, run frame by frame: the term's stock, the cart and its limits, buying and the money
// message, scrolling and the tabs, one press at a time, the way out and the music.
#include <gtest/gtest.h>

#include <vector>

#include "engine/CdAudio.h"
#include "engine/CursorOverlay.h"
#include "tests/PlacesTestSupport.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MusicKit.h"
#include "tools/headless/RunnerStarts.h"

namespace {

struct Point {
  int x, y;
};
constexpr Point kTabAt[3] = {{408, 41}, {494, 41}, {580, 41}};
constexpr Point kScrollUpAt{401, 272};
constexpr Point kScrollDownAt{482, 272};
constexpr Point kBuyAt{571, 272};
constexpr Point kClearAt{571, 310};
Point rowAt(int row) { return {436, 73 + (row == 1 ? 39 : row == 2 ? 77 : row == 3 ? 115 : row == 4 ? 153 : 0) + 15}; }

constexpr int kMover = 2;

class ShopSceneTest : public PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    makeMover(kMover).money = 50000;
    g_sceneManager.currentSceneId = kShop;
    g_placePhase = kPhaseRunning;
    g_screenZoom.width = 0;
    g_screenZoom.height = 0;
  }
  void TearDown() override {
    g_shopScene.tab = kWeaponsTab;
    for (int& offset : g_shopScene.scrollOffsets) offset = 0;
    PlacesTest::TearDown();
  }
  CharacterRecord& m() { return ManData[kMover]; }
  void frame(uint32_t ms = 16) {
    g_shopScene.update(1, kBoard);
    advance(ms);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The left button goes down over p for one frame and comes up in the next.
  void press(Point p) {
    mouse(p.x, p.y, true);
    frame();
    mouse(p.x, p.y, false);
    frame();
  }
  // A press, then the frames until its action has run (more than 250 ms).
  void click(Point p) {
    press(p);
    frames(17);
  }
  bool inShop() const { return g_sceneManager.currentSceneId == kShop; }
  int& cart(int item) { return g_itemTable[item].cartCount; }
  uint8_t& owned(int item) { return m().itemCount[item].count; }
};

TEST_F(ShopSceneTest, TheWeaponsAndArmourOnSaleAreThoseOfTheTermsGradeAndTheItemsAreAll) {
  for (int term = 1; term <= 3; ++term) {
    for (int tab : {kWeaponsTab, kArmourTab}) {
      std::vector<int> sold;
      const ShopStockList stock = shopStock(tab, term);
      for (int i = 0; i < stock.count; ++i) sold.push_back(shopItemOf(tab, stock.entries[i]));
      std::vector<int> graded;
      const int first = tab == kWeaponsTab ? ItemId::kFirstWeapon : ItemId::kFirstArmour;
      const int last = tab == kWeaponsTab ? ItemId::kLastWeapon : ItemId::kLastArmour;
      for (int id = first; id <= last; ++id) {
        if (g_itemTable[id].grade == term) graded.push_back(id);
      }
      EXPECT_EQ(sold, graded) << "term " << term << " tab " << tab;
    }
    const ShopStockList items = shopStock(kItemsTab, term);
    ASSERT_EQ(items.count, 21);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(shopItemOf(kItemsTab, items.entries[i]), 43 + i);
  }
  EXPECT_EQ(shopStock(kArmourTab, 2).count, 7);
  EXPECT_EQ(shopStock(kArmourTab, 3).count, 5);
}

TEST_F(ShopSceneTest, ARowAddsItsItemToTheCartUpToTenAndUpToTwoHundredWithWhatIsOwned) {
  frame();
  struct Case {
    int owned;
    int clicks;
    int cart;
  };
  for (const Case c : {Case{195, 6, 5}, Case{0, 11, 10}, Case{201, 1, 0}}) {
    SCOPED_TRACE(c.owned);
    for (ItemRecord& r : g_itemTable) r.cartCount = 0;
    owned(1) = static_cast<uint8_t>(c.owned);
    for (int i = 0; i < c.clicks; ++i) click(rowAt(0));
    EXPECT_EQ(cart(1), c.cart);
  }
  EXPECT_EQ(g_shopScene.cartTotal, 0) << "the last case left nothing in the cart";
  click(rowAt(1));
  click(rowAt(1));
  frame();
  EXPECT_EQ(g_shopScene.cartTotal, 2 * 1500);
  click(kClearAt);
  EXPECT_EQ(cart(2), 0);
}

TEST_F(ShopSceneTest, BuyingPaysForTheCartOrEmptiesItWhenTheMoneyIsShort) {
  struct Case {
    const char* what;
    int money;
    int itemCart;  // of item 1 (1000 each)
    bool bought;
  };
  const Case cases[] = {
      {"an empty cart with no money: the way out", 0, 0, true},
      {"the total equal to the money", 3000, 3, true},
      {"one more than the money", 2999, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    m().money = c.money;
    owned(1) = 4;
    cart(1) = c.itemCart;
    frame();
    click(kBuyAt);
    EXPECT_EQ(g_shopScene.purchaseMade, c.bought ? 1 : 0);
    EXPECT_EQ(cart(1), 0) << "the cart is empty either way";
    if (c.bought) {
      EXPECT_EQ(m().money, c.money - c.itemCart * 1000);
      EXPECT_EQ(owned(1), 4 + c.itemCart);
      EXPECT_EQ(g_shopShortOfMoney, 0);
      int f = 0;
      while (inShop() && f < 400) {
        frame();
        ++f;
      }
      EXPECT_FALSE(inShop()) << "a purchase leads out";
    } else {
      EXPECT_EQ(m().money, c.money);
      EXPECT_EQ(owned(1), 4);
      EXPECT_EQ(g_shopShortOfMoney, 1);
      // The message stays for more than 2000 ms (from the action, two frames back); the shop
      // stays open.
      const uint32_t shown = g_frameTick - 3 * 16;
      while (g_shopShortOfMoney == 1) frame();
      EXPECT_GT(g_frameTick - 16 - shown, 2000u);
      EXPECT_LE(g_frameTick - 16 - shown, 2016u);
      frames(200);
      EXPECT_TRUE(inShop());
    }
    TearDown();
  }
  SetUp();
}

TEST_F(ShopSceneTest, APurchaseLeadsBackToTheBoardAfterTwoSecondsAndTheZoomOut) {
  g_titleScene.term = 2;
  frame();
  click(kTabAt[1]);
  click(kScrollDownAt);
  ASSERT_EQ(g_shopScene.scrollOffsets[1], 1);
  click(rowAt(0));
  EXPECT_EQ(cart(28), 1) << "term 2 armour scrolled by one: the first row is item 28";
  const int money = m().money;
  press(kBuyAt);
  const uint32_t pressed = g_frameTick - 2 * 16;
  while (g_shopScene.purchaseMade == 0) frame();
  EXPECT_GT(g_frameTick - 16 - pressed, 250u);
  EXPECT_EQ(m().money, money - 27000);
  EXPECT_EQ(owned(28), 1);
  // Presses do nothing now; hovering still sounds.
  const int hovers = soundsPlayed("Data\\Wav-G\\08.Wav");
  click(rowAt(2));
  click(rowAt(3));
  EXPECT_EQ(cart(35), 0);
  EXPECT_GT(soundsPlayed("Data\\Wav-G\\08.Wav"), hovers);
  while (g_shopScene.leaving == 0) frame();
  EXPECT_EQ(g_screenZoom.width, 640) << "the zoom-out starts from the full screen";
  const uint32_t zoomStart = g_frameTick - 16;
  EXPECT_GT(zoomStart - pressed, 2000u + 250u);
  while (inShop()) frame();
  EXPECT_GT(g_frameTick - 16 - zoomStart, 2000u);
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(g_placePhase, kPhaseDone);
  EXPECT_EQ(g_shopScene.tab, kWeaponsTab);
  EXPECT_EQ(g_shopScene.scrollOffsets[1], 0) << "the next visit starts at the first entry";
  EXPECT_EQ(g_shopScene.purchaseMade, 0);
  EXPECT_EQ(g_shopScene.assetsLoaded, 0);
}

TEST_F(ShopSceneTest, ScrollingStaysWithinEachListAndATabStartsAtItsFirstEntry) {
  struct Case {
    int term;
    int tab;
    int lastOffset;
  };
  for (const Case c : {Case{1, 1, 3}, Case{1, 2, 1}, Case{2, 2, 2}, Case{3, 2, 0}, Case{3, 3, 16}}) {
    SCOPED_TRACE(testing::Message() << "term " << c.term << " tab " << c.tab);
    g_titleScene.term = c.term;
    frame();
    click(kTabAt[c.tab - 1]);
    for (int i = 0; i < c.lastOffset + 2; ++i) click(kScrollDownAt);
    EXPECT_EQ(g_shopScene.scrollOffsets[c.tab - 1], c.lastOffset);
    EXPECT_NE(g_shopScene.rowItem(4), 0) << "the last row still shows an entry";
    click(kScrollUpAt);
    EXPECT_EQ(g_shopScene.scrollOffsets[c.tab - 1], std::max(0, c.lastOffset - 1));
  }
  // Two down on the weapons, to the armour and back: the weapons from their first entry.
  g_titleScene.term = 1;
  click(kTabAt[0]);
  click(kScrollDownAt);
  click(kScrollDownAt);
  click(kTabAt[1]);
  click(kTabAt[0]);
  EXPECT_EQ(g_shopScene.rowItem(0), 1);
  click(kScrollDownAt);
  EXPECT_EQ(g_shopScene.rowItem(0), 2);
  EXPECT_EQ(g_shopScene.rowItem(4), 14);
}

TEST_F(ShopSceneTest, OnePressAtATimeSoARowPressedJustBeforeBuyIsNotLeftInTheCart) {
  frame();
  press(rowAt(0));
  advance(84);
  press(kBuyAt);  // 100 ms after the row: refused while the row shows its press
  frames(20);
  EXPECT_EQ(cart(1), 1);
  EXPECT_EQ(g_shopScene.purchaseMade, 0);
  // A scroll pressed just before a row: the row press is refused, the scroll acts.
  press(kScrollDownAt);
  advance(84);
  press(rowAt(0));
  frames(20);
  EXPECT_EQ(g_shopScene.scrollOffsets[0], 1);
  EXPECT_EQ(cart(2), 0);
  EXPECT_EQ(cart(1), 1);
  // The item a row adds is the one it showed when pressed.
  click(rowAt(0));
  EXPECT_EQ(cart(2), 1);
}

TEST_F(ShopSceneTest, CountsStopAt255AndMoneyBelowZeroStillLetsAnEmptyCartOut) {
  // A cart left by the developer exit, bought on top of 250 owned.
  owned(43) = 250;
  cart(43) = 10;
  frame();
  click(kBuyAt);
  EXPECT_EQ(owned(43), 255);
  EXPECT_EQ(m().money, 50000 - 20000);
  while (inShop()) frame();

  SetUp();
  m().money = -5;
  frame();
  click(kBuyAt);
  EXPECT_EQ(g_shopScene.purchaseMade, 1);
  EXPECT_EQ(m().money, 0);
}

TEST_F(ShopSceneTest, RightAltWithQHeldForTwoSecondsLeavesWithTheCartAsItIs) {
  frame();
  click(rowAt(0));
  host.pressKey(platform::Key::RightAlt);
  host.pressKey(platform::Key::Q);
  host.pumpEvents();
  frames(120);
  EXPECT_EQ(g_shopScene.leaving, 0);
  // Let go before the two seconds: the wait starts again.
  host.releaseKey(platform::Key::Q);
  host.pumpEvents();
  frame();
  host.pressKey(platform::Key::Q);
  host.pumpEvents();
  frames(120);
  EXPECT_EQ(g_shopScene.leaving, 0);
  frames(10);
  EXPECT_EQ(g_shopScene.leaving, 1);
  host.releaseKey(platform::Key::Q);
  host.releaseKey(platform::Key::RightAlt);
  host.pumpEvents();
  while (inShop()) frame();
  EXPECT_EQ(cart(1), 1);
  EXPECT_EQ(owned(1), 0);
  EXPECT_EQ(g_placePhase, kPhaseDone);
  cart(1) = 0;
}

TEST_F(ShopSceneTest, TheShopsTuneStartsOnLoadAndPlaysAgainOnceFortyFiveSecondsHavePassed) {
  ASSERT_TRUE(datakit::writeDemoMusic(root.path().string()));
  g_titleScene.musicOn = 1;
  frame();
  auto plays = [&] {
    int n = 0;
    for (const std::string& t : host.traces()) n += t == "music 5";
    return n;
  };
  ASSERT_EQ(plays(), 1);
  const uint32_t started = g_shopScene.startTick;
  advance(started + 45999 - g_frameTick);
  frame();
  EXPECT_EQ(plays(), 1);
  advance(started + 46000 - g_frameTick);
  frame();
  EXPECT_EQ(plays(), 2);
  g_cdAudio.stop();
}

}  // namespace

// The runner's shop start, played with a script of clicks the way a person plays it: the frames
// it shows and the record it leaves.
class ShopStartTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    resetPlayState();
    const std::string dir = root.path().string();
    ASSERT_EQ(datakit::writeBoardMaps(dir), "");
    ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
    ASSERT_TRUE(datakit::writeNoticeKit(dir));
    ASSERT_TRUE(datakit::writePlacesKit(dir));
    ASSERT_TRUE(datakit::writeDemoSounds(dir));
    datapath::clearCache();
    g_font.loadFonts();
    host.setFrameMs(16);
    ASSERT_EQ(initInstance(), 1);
    g_titleScene.musicOn = 0;
  }
  void TearDown() override {
    g_sceneManager.releaseLoadedScenes();
    if (g_cursor.state != 0) g_cursor.unload();
    clearSoundSlots();
    g_display.releaseAll();
    g_boardScene.placeEventOpen = 0;
    g_sceneManager.currentSceneId = kIntroMovie;
    HeadlessTest::TearDown();
  }
  void frame() {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }
  void framesUntil(long frameNumber) {
    while (host.framesPresented() < frameNumber) frame();
  }
  // Whether the last frame shows exactly this printf text (white) in the cell at (x, y): its
  // white pixels are those the game's font draws for it, and no others.
  ::testing::AssertionResult shows(int x, int y, int widthChars, const char* format, int value) {
    constexpr int kScratch = 50;
    g_display.prepareSurface(kScratch);
    g_display.lockSurface(kScratch);
    g_font.printLocked(x, y, 255, 255, 255, 1, kScratch, format, value);
    g_display.unlockSurface(kScratch);
    const Surface16& expected = *g_display.surface(kScratch);
    const uint16_t white = g_display.packColor(255, 255, 255);
    int differ = 0;
    for (int py = y; py < y + 16; ++py) {
      for (int px = x; px < x + 8 * widthChars; ++px) {
        differ += (expected.row(py)[px] == white) != (host.pixel(px, py) == white);
      }
    }
    g_display.releaseSurface(kScratch);
    if (differ == 0) return ::testing::AssertionSuccess();
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return ::testing::AssertionFailure() << differ << " pixels differ from \"" << text << "\"";
  }

  TempDataRoot root;
};

TEST_F(ShopStartTest, ScriptedClicksBuyTwoItemsAndTheFramesShowThePricesMoneyAndCounts) {
  runner::StartOptions o;
  ASSERT_EQ(runner::applyStartOption("--start", "shop", o), "");
  ASSERT_EQ(runner::beginStart(o), "");
  CharacterRecord& player = ManData[1];
  const int money = player.money;
  const int ownedDice = player.itemCount[43].count;
  const int ownedSwords = player.itemCount[1].count;
  // The first weapon twice, then the items tab and its first row, the remote dice; the mouse
  // rests on the shopkeeper; then Buy.
  ASSERT_EQ(host.loadScript("3000 click 436 88\n"
                            "3400 click 436 88\n"
                            "3800 click 580 41\n"
                            "4200 click 436 88\n"
                            "4600 move 200 420\n"
                            "5600 click 571 272\n"),
            "");
  framesUntil(5000 / 16);
  EXPECT_EQ(g_sceneManager.currentSceneId, kShop);
  EXPECT_TRUE(g_screenZoom.openingComplete());
  // The items tab: the remote dice at 2000, one in the cart; the cart 2 x 1000 + 2000.
  EXPECT_TRUE(shows(521, 84, 4, "%4d", 2000));
  EXPECT_TRUE(shows(567, 84, 3, "%3d", 1));
  EXPECT_TRUE(shows(600, 84, 3, "%3d", ownedDice));
  EXPECT_TRUE(shows(521, 122, 4, "%4d", 500)) << "the roadblock's price";
  EXPECT_TRUE(shows(567, 122, 3, "%3d", 0));
  EXPECT_TRUE(shows(372, 305, 7, "%7d", 4000));
  EXPECT_TRUE(shows(453, 305, 7, "%7d", money));
  EXPECT_EQ(g_itemTable[1].cartCount, 2);

  framesUntil(6200 / 16);  // bought
  EXPECT_TRUE(shows(453, 305, 7, "%7d", money - 4000));
  EXPECT_TRUE(shows(372, 305, 7, "%7d", 0));
  EXPECT_TRUE(shows(600, 84, 3, "%3d", ownedDice + 1));
  EXPECT_TRUE(shows(567, 84, 3, "%3d", 0));
  EXPECT_EQ(player.money, money - 4000);
  EXPECT_EQ(player.itemCount[1].count, ownedSwords + 2);
  EXPECT_EQ(player.itemCount[43].count, ownedDice + 1);

  // Two seconds, the zoom-out, the board's zoom-in, and the board finishes the landing and
  // passes the turn.
  framesUntil(14500 / 16);
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(g_placePhase, kPhaseIdle);
  EXPECT_NE(moverId(), 1) << "the next slot's turn";
  EXPECT_TRUE(host.boxes().empty());
}
