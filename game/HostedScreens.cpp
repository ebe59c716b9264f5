// The table of the screens the board hosts, filled by the screens' own files, and its check at
// start-up.
#include "game/HostedScreens.h"

#include "engine/App.h"
#include "engine/SceneTable.h"

// Zero until the screens' initialisers run: a constant initial value, there before any of them.
HostedScreenEntry g_hostedScreens[kHostedScreenCount];

namespace {

struct HostedScreenFacts {
  const char* name;
  // Where the shutdown releases the screen.
  ShutdownOrder shutdownOrder;
};

constexpr HostedScreenFacts kFacts[kHostedScreenCount] = {
    {"kHostedPlaceEvent (the place event)", ShutdownOrder::kPlaceEvent},
    {"kHostedItemUse (item use)", ShutdownOrder::kItemUse},
    {"kHostedGameOver (the game-over picture)", ShutdownOrder::kGameOver},
    {"kHostedFinalRanking (the final ranking)", ShutdownOrder::kFinalRanking},
    {"kHostedRandomEvent (the random event)", ShutdownOrder::kRandomEvent},
    {"kHostedBoardCard (the board card)", ShutdownOrder::kBoardCard},
    {"kHostedTermIntro (the term-start notice)", ShutdownOrder::kTermIntro},
    {"kHostedDialogue (the conversation)", ShutdownOrder::kDialogue},
    {"kHostedReward (the reward box)", ShutdownOrder::kReward},
    {"kHostedExam (the exam introduction)", ShutdownOrder::kExam},
    {"kHostedStatusMenu (the status menu)", ShutdownOrder::kStatusMenu},
    {"kHostedItemMenu (the item menu)", ShutdownOrder::kItemMenu},
    {"kHostedEquipMenu (the equipment menu)", ShutdownOrder::kEquipMenu},
    {"kHostedSystemMenu (the system menu)", ShutdownOrder::kSystemMenu},
};

const bool kChecked = addStartupCheck(hostedScreensProblem);

}  // namespace

bool registerHostedScreen(HostedScreen screen, const HostedScreenEntry& entry) {
  if (screen < 0 || screen >= kHostedScreenCount) return false;
  g_hostedScreens[screen] = entry;
  // The board never makes its screens current: their scene rows only give the shutdown their
  // release.
  return registerScene({kNotDispatched, kNotDispatched, nullptr, entry.assetsLoaded, entry.release,
                        /*freedWhenInactive=*/false, kFacts[screen].shutdownOrder});
}

std::string hostedScreensProblem() {
  std::string missing;
  for (int screen = 0; screen < kHostedScreenCount; ++screen) {
    const HostedScreenEntry& row = g_hostedScreens[screen];
    if (row.update == nullptr || row.assetsLoaded == nullptr || row.release == nullptr) {
      missing += (missing.empty() ? "" : ", ") + std::string(kFacts[screen].name);
    }
  }
  if (missing.empty()) return "";
  return "the board hosts screens that have no row in its table (their files register none): " +
         missing;
}
