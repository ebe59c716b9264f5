/*
 * Shows the mover's record as numbers over the panel picture and lets four plus buttons trade
 * points of I_14 for abilities. Two tables drive it: one ties a button's place to the record field
 * it raises, the other ties a screen position to a field and its format. Each runPanel call
 * handles presses first, writing straight into the mover's record, and then prints the values and
 * draws the buttons, so a spent point shows in the same frame.
 */
#include "places/StatusMenu.h"

#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"

StatusMenu g_statusMenu;

namespace {

constexpr int kPlusSlot = 1;
constexpr const char* kPictures[2] = {
    "Data\\05-001\\51-001.Zn",  // the panel
    "Data\\05-001\\51-002.Zn",  // the plus buttons
};
constexpr int kPanelX = 136;
constexpr int kPanelY = 56;

// The abilities on the points of a diamond, each with its plus button beside it.
struct PlusButton {
  int x;
  int y;
  // A pointer to member, so one loop can raise whichever ability the pressed button stands for.
  uint8_t CharacterRecord::*ability;
};
constexpr int kPlusSize = 19;
// Entry i belongs to buttons[i], for layout and for presses alike. An entry left out would still
// compile, but leave a null member pointer that a press would go through.
constexpr PlusButton kPlusButtons[kStatusPlusButtons] = {
    {343, 245, &CharacterRecord::attack},
    {238, 283, &CharacterRecord::intelligence},
    {343, 321, &CharacterRecord::speed},
    {425, 283, &CharacterRecord::strength},
};
constexpr int kPlusNormalFrame = 1;
constexpr int kPlusHoverFrame = 2;
constexpr int kAbilityMax = 99;

// The values of the mover's record, white with shadow.
struct ShownValue {
  int x;
  int y;
  const char* format;
  // The lambdas capture nothing, so they convert to this plain function pointer. They widen each
  // field to int, the type a %d format expects.
  int (*value)(const CharacterRecord&);
};
constexpr ShownValue kShownValues[] = {
    {248, 102, "%2d", [](const CharacterRecord& r) { return int{r.level}; }},
    {233, 129, "%4d", [](const CharacterRecord& r) { return int{r.maxHp}; }},
    {276, 129, "%4d", [](const CharacterRecord& r) { return int{r.hp}; }},
    {249, 156, "%2d", [](const CharacterRecord& r) { return int{r.defence}; }},
    {278, 156, "%2d", [](const CharacterRecord& r) { return int{r.armourDefence}; }},
    {232, 184, "%7d", [](const CharacterRecord& r) { return int{r.totalExperience}; }},
    {396, 184, "%4d", [](const CharacterRecord& r) { return int{r.experiencePerLevel}; }},
    {440, 184, "%4d", [](const CharacterRecord& r) { return int{r.experience}; }},
    {322, 246, "%2d", [](const CharacterRecord& r) { return int{r.attack}; }},
    {215, 284, "%2d", [](const CharacterRecord& r) { return int{r.intelligence}; }},
    {450, 284, "%2d", [](const CharacterRecord& r) { return int{r.strength}; }},
    {322, 322, "%2d", [](const CharacterRecord& r) { return int{r.speed}; }},
    {215, 246, "%2d", [](const CharacterRecord& r) { return int{r.swordBonus}; }},
    {450, 246, "%2d", [](const CharacterRecord& r) { return int{r.fistBonus}; }},
    {215, 322, "%2d", [](const CharacterRecord& r) { return int{r.ninjutsuBonus}; }},
    {450, 322, "%2d", [](const CharacterRecord& r) { return int{r.hiddenWeaponBonus}; }},
    {364, 364, "%2d", [](const CharacterRecord& r) { return int{r.I_14}; }},
};

}  // namespace

StatusMenu::StatusMenu() : CommandBarMenu({kPictures, kPanelX, kPanelY, false}) {}

void StatusMenu::layoutButtons() {
  for (int i = 0; i < kStatusPlusButtons; ++i) {
    menupanel::placeButton(buttons[i], {kPlusButtons[i].x, kPlusButtons[i].y, kPlusSize, kPlusSize,
                                        kPlusNormalFrame, kPlusHoverFrame, kPlusHoverFrame});
  }
}

void StatusMenu::runPanel(int surface) {
  CharacterRecord& m = mover();
  // A plus button acts in the frame of its press, without the other menus' 250 ms feedback:
  // the hover test takes the press, and the press is spent here at once.
  const ButtonRun run = menupanel::buttonRun(sprites.image(kPlusSlot), timers, surface);
  updateButtonHover(buttons, kStatusPlusButtons, feedback, run);
  for (int i = 0; i < kStatusPlusButtons; ++i) {
    UiButton& b = buttons[i];
    if (b.pressState == ButtonPressState::kIdle) continue;
    // The press is cleared before the limits are checked, so a refused one is used up too and
    // cannot be counted again in the next frame.
    b.pressState = ButtonPressState::kIdle;
    feedback.pressing = nullptr;
    menupanel::playClick();
    uint8_t& ability = m.*kPlusButtons[i].ability;
    // With I_14 at 2 and attack at 98, one press gives 99 and 1; a further press on attack clicks
    // but changes nothing, and the remaining point can still go to another ability.
    if (m.I_14 > 0 && ability < kAbilityMax) {
      ++ability;
      --m.I_14;
    }
  }
  g_display.lockSurface(surface);
  for (const ShownValue& v : kShownValues) menupanel::printNumber(v.x, v.y, v.format, v.value(m));
  for (const UiButton& b : buttons) {
    SpriteSet::draw(b.hovered ? b.hoverFrame : b.normalFrame, b.x, b.y, kSpriteKeyed,
                    sprites.image(kPlusSlot), g_lockedPixels);
  }
  g_display.unlockSurface(surface);
}

// The board hosts the status menu inside its frame (game/HostedScreens.h).
namespace {
// The constant exists for its initialiser, which registers the menu during static initialisation.
const bool kHosted = registerHostedScreen(kHostedStatusMenu, hostedEntry<g_statusMenu>());
}  // namespace
