// What the stand-ins of the command panels and the computer opponent do with the turn of their
// side, until those are built: pass it (the game's default), or, for scripted runs that want to
// watch the attacks, start a basic attack.
#pragma once

enum class StandInAction : int { kPass, kBasicAttack };

extern StandInAction g_standInAction;
