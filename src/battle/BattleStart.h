// What a battle needs from the game state before anything of it is built.
#pragma once

// Brings the variables the battle indexes tables and arrays with into range, the way loading
// the saved state does: the level (1 to 18, the nearest end), the armed weapon (1 to 6, else
// 1), the armed equipment (1 to 6 or -1, else -1), the difficulty (0 to 2, else 0) and the
// control mode (0 to 2, else 0).
void bringBattleStateIntoRange();
