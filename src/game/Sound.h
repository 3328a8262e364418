// Sound cues and the music and battle sound files.
#pragma once

// What each short sound of the game is for. Cues without a file in the cue table are silent:
// the screens play them at their moments all the same, so a sound can be given to one later.
enum class Cue : int {
    Button = 1,      // nearly every button and menu press
    AmmoRefill = 2,  // the scope's ammunition display refilled
    Win = 3,         // the win screen opens
    Lose = 4,        // the lose screen opens
    FireM91 = 11,    // firing weapon n is cue n + 10 (the catalogue's fire cues)
    FireSY = 12,
    FireM16 = 13,
    FireAUG = 14,
    FireJTL = 15,
    FireAWP = 16,
    BuyLife = 17,     // a full life bought in battle
    Start = 18,       // the shop's start actions, starting a battle among them
    BuyAmmo = 19,     // ammunition bought, an item armed
    WaveComing = 52,  // silent: the next wave is on its way
    ZoomIn = 550,     // silent: the battlefield zooms into the scope
    Breath = 552,     // silent: the breath is held
    NoAmmo = 554,     // silent: the trigger pulled with no round left
    EnemyShot = 100,  // silent, 100 to 103: a soldier shoots (EnemyShots, EnemyShotsCrouching)
    CaseLands = 300,  // silent, 300 to 302: a cartridge case lands (CaseLandings)
};

// A run of cues one of which is played at random.
struct CueRange {
    Cue first;
    Cue last;
};
inline constexpr CueRange kEnemyShots{Cue::EnemyShot, Cue{103}};
inline constexpr CueRange kEnemyShotsCrouching{Cue::EnemyShot, Cue{102}};
inline constexpr CueRange kCaseLandings{Cue::CaseLands, Cue{302}};

// Plays the sound of cue `id` once, if sound effects are on; ids without a sound are silent.
void creatSound(int id);
// Plays `cue`.
inline void creatSound(Cue cue) {
    creatSound(static_cast<int>(cue));
}
// Plays one cue of `range`, drawn with the game's random range (so it takes one draw).
void creatSound(CueRange range);

// The file of cue `id`, or null when the cue has no sound.
const char* soundFileForCue(int id);

// Music tracks: menus and the shop, and the battle.
inline constexpr const char* kMenuMusic = "background1.mp3";
inline constexpr const char* kBattleMusic = "background2.mp3";
// Battle sounds played directly rather than as cues.
inline constexpr const char* kKillSound = "die.mp3";
inline constexpr const char* kHeadShotSound = "baotou.mp3";
inline constexpr const char* kHeartbeatSound = "xintiao.mp3";
