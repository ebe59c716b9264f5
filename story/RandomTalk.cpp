/*
 * Supplies the two-page exchanges of meetings without a story chapter: the right speaker opens,
 * the left replies. exchangeFor maps a conversation kind and pair to an exchange, pages draws its
 * lines at random on first use, and finish releases them so that the next meeting draws again.
 * Each exchange has its own pick, so one left unfinished keeps its lines while others play.
 */
#include "story/RandomTalk.h"

#include "data/RandomTalkTexts.h"
#include "engine/Random.h"
#include "game/GameIds.h"
#include "story/ConversationChoice.h"

namespace {

bool validExchange(int exchange) { return exchange >= 0 && exchange < kRandomTalkExchangeCount; }

ConversationPage pageOf(PageSide side, int speaker, const TalkEntry& entry) {
  return {side, static_cast<uint8_t>(speaker), false, {entry.line1, entry.line2}};
}

}  // namespace

int RandomTalk::exchangeFor(int kind, int left, int right) {
  if (kind == kSameWeaponKind) return kSameSchool;
  if (kind != kRivals) return -1;
  // The hero's exchanges with the partners, in story and in free mode alike.
  if (left == CharacterId::kStoryHero) {
    if (right == 1) return kRivalsWithCharacter1;
    if (right == 2) return kRivalsWithCharacter2;
    if (right == 4) return kRivalsWithCharacter4;
  }
  // The order of the pair matters: a partner on the left with the hero on the right gets the
  // general exchange too.
  return kRivalsGeneral;
}

std::array<ConversationPage, 2> RandomTalk::pages(int exchange, int left, int right) {
  if (!validExchange(exchange)) exchange = kRivalsGeneral;
  const bool sameSchool = exchange == kSameSchool;
  const int n = sameSchool ? kEncouragementCount : kRivalTauntCount;
  RandomTalkPick& pick = picks[exchange];
  if (pick.picked == 0) {
    // Indexes are stored from 1, so openerIndex 3 reads element 2. Opener and reply are drawn
    // separately but with the same n, so the reply table needs at least as many entries as the
    // opener table.
    pick.openerIndex = randomBelow(n) + 1;
    pick.replyIndex = randomBelow(n) + 1;
    pick.picked = 1;
  }
  const TalkEntry& opener =
      sameSchool ? kEncouragements[pick.openerIndex - 1] : kRivalTaunts[pick.openerIndex - 1];
  const TalkEntry* reply =
      sameSchool ? &kEncouragementReplies[pick.replyIndex - 1] : &kRivalReplies[pick.replyIndex - 1];
  // Strangers are disappointed where the hero's partners would be hurt.
  if (exchange == kRivalsGeneral && pick.replyIndex == kGeneralRivalReplyIndex) {
    reply = &kGeneralRivalReply3;
  }
  return {pageOf(kRightSpeaker, right, opener), pageOf(kLeftSpeaker, left, *reply)};
}

void RandomTalk::finish(int exchange) {
  if (validExchange(exchange)) picks[exchange].picked = 0;
}
