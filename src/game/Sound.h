// Sound cues and the music and battle sound files.
#pragma once

// Plays the sound of cue `id` once, if sound effects are on; ids without a sound are silent.
void creatSound(int id);

// The file of cue `id`, or null when the cue has no sound.
const char* soundFileForCue(int id);

// Music tracks: menus and the shop, and the battle.
inline constexpr const char* kMenuMusic = "background1.mp3";
inline constexpr const char* kBattleMusic = "background2.mp3";
// Battle sounds played directly rather than as cues.
inline constexpr const char* kKillSound = "die.mp3";
inline constexpr const char* kHeadShotSound = "baotou.mp3";
inline constexpr const char* kHeartbeatSound = "xintiao.mp3";
