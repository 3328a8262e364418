// The game's process-wide state: every persisted variable, the runtime variables the screens
// share, and the routines that load and save them. Each variable's start value, store key, load
// default, first-run value and range are in the table of game/GameVariables.h.
//
// This is the ground floor of the game: src/game holds the state and the rules (no scene
// graph); src/ui is the UI kit over the engine; src/menus, src/armoury and src/battle are the
// screens, which reach one another only through ui/Scenes.h; src/app is the program on top.
// Each floor includes only itself and the floors below.
//
// Index rule for every per-item array: weapon or equipment n (1-6) uses entry n - 1; level n
// (1-18) uses abc entry n - 1.
//
// The game's names keep words borrowed from the language it was first written in:
//   abc        a level's grade (1 A, 2 B, 3 C)         beizhan    battle preparation (the shop's
//   baoo(tou)  a head shot                                        home screen)
//   CJ_        medal progress ("achievement")          Blace      the purchase dialog's dark veil
//   FuHuo      the revive                              huxi       the breath (held to steady aim)
//   jifen      the best score (kills + head shots)     jujijing   the sniper scope
//   mosun      wear: an item's condition, 1.0 = new    NPC, npc   a soldier (an enemy)
//   xintiao    the heartbeat while the breath is held  xuanguan   the level select
//   xunzhang   a medal                                 zd         rounds of ammunition
//   ZL         a wave (a formation of soldiers)        xg_        level-select pictures
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/LevelTables.h"

namespace eng {
class SpriteFrameCache;
}

// Sizes of the per-item arrays.
constexpr int kWeaponCount = 6;
constexpr int kEquipmentCount = 6;
// kLevelCount (18) comes with the level tables.

// ---- Persisted (key in the store given in GameState.cpp) ----
extern int GameMoney;        // the player's money
extern int GameLevel_Index;  // next level to play, 1-18; the levels below it are completed
extern int GameDifficulty;   // 0 easy, 1 normal, 2 hard
extern int gun_zd;           // rounds of ammunition owned
extern int Armed_weapon;     // armed weapon 1-6
extern int Armed_equipment;  // armed equipment 1-6, or -1 for none
// Ownership states: 0 not owned, 1 owned, 2 armed at least once.
extern int M91_State, SY_State, M16_State, AUG_State, JTL_State, AWP_State;
extern int EP1_State, EP2_State, EP3_State, EP4_State, EP5_State, EP6_State;
extern float gun_mosun[kWeaponCount];           // condition of weapon i+1, 0.0-1.0
extern float equipment_mosun[kEquipmentCount];  // condition of equipment i+1, 0.0-1.0
extern int abc[kLevelCount];                    // grade of level i+1: 1 A, 2 B, 3 C
extern int dead_npc;                            // enemies killed, all battles
extern int head_npc;                            // enemies killed by a head shot, all battles
extern int hit_zd;                              // rounds fired, all battles
extern int CJ_deadNpcNum;                       // kill count that drives the medals
extern int CJ_baooHead;                         // head-shot count that drives the medals
extern int CJ_xunzhang;                         // last medal awarded, 0 none or 1-5
extern bool MOUNT_MUSIC;                        // background music on
extern bool MOUNT_SOUND;                        // sound effects on
extern int operationMode;     // control mode: 0 not chosen yet, 1 tilt, 2 joystick
extern int year, month, day;  // date of the last daily-reward claim

// ---- Runtime (not persisted) ----
extern int currentMap;     // level being played, 1-18
extern int getABC;         // grade of the level just won: 1 A, 2 B, 3 C
extern int moneyNum;       // money paid for the level just won
extern int roleHp;         // player life at full health for the next battle
extern bool isVirgin;      // a first run, until its first battle opens
extern bool isPause;       // the battle is stopped by the pause panel or the revive offer
extern bool m_bIsGamePad;  // the main menu has focus: the back key may open the exit question
extern bool isExit;        // an overlay that blocks the back key is open on the main menu
extern int dayCount;       // streak index shown by the daily reward, 0-6
extern bool isActionOver;  // the lose screen's slide-in has finished
extern bool ActionOver;    // the win screen's slide-in has finished
// Handles of the four atlases; all four are the engine's one shared frame cache.
extern eng::SpriteFrameCache* frameCache_UI;
extern eng::SpriteFrameCache* shopAndSoOn;
extern eng::SpriteFrameCache* gameLayer;
extern eng::SpriteFrameCache* Jpgs;
extern int GameGuneReloadTime[kWeaponCount];  // reload time of weapon n (entry n-1), in ticks
// Battlefield spawn values, side results of the formation look-up.
extern eng::Point pointOfNPC;
extern float scaleOfNPC;
extern int moveDerection;
extern int ringDisplay;
extern int flag;  // tutorial counter of the scope layer
// Shop and level-select state.
extern int up1, up2;  // condition-bar targets of the armed weapon and equipment, 0-97
extern int buyNum;    // item chosen for the purchase dialog, 2-12
extern bool isABCTouched;
extern bool isStartOver;
extern int littleMapTag;
extern bool isWShopToggleChanged;
extern int current_bg_xuanguan;  // level page on show, 1-3
extern int currentPage;          // help page

// Loads the persisted state; on the first run stores the first-run defaults.
void readData();
// Brings the player's choices into their ranges: the armed weapon (else the M91) and
// equipment (else none), the difficulty and the control mode (else 0).
void bringChoicesIntoRange();
// Writes every persisted variable except the control mode and the reward date, then flushes.
void saveData();
// Start-up of the game state: readData() and the four atlases.
void GameOpenInit();
// Starts decoding the four atlases' texture pages on worker threads and returns at once, so
// that GameOpenInit() finds them decoded or nearly; needs no GL (the shell calls it while the
// window opens).
void prefetchAtlasPages();
// The battlefield picture of `level`: the battle's map and the result screens' background.
std::string battlefieldPicture(int level);
// Starts decoding the pictures of a screen the current one may lead to, so that building that
// screen does not stall a frame on them (eng::TextureCache::prefetchImages).
void prefetchPictures(const std::vector<std::string>& names);
