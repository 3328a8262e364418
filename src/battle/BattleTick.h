// The order in which the battle runs within one tick. The engine's scheduler runs, per tick:
// the actions of every node, then the per-frame updates by priority (lower first; equal
// priorities in the order they were scheduled), then the interval timers in the order they were
// scheduled (a timer that is stopped and scheduled again goes to the end). The battle gives each
// of its per-frame updates a priority of its own, so the order below holds whatever was built
// or spawned first:
//
//   1. actions: the zoom (scale and move), effect animations, hint and ring turns, button
//      pulses;
//   2. ScreenLayer::update (kBattlefieldPriority): steering, waves, level end, red overlay,
//      view movement;
//   3. Enemy::update of every soldier (kEnemyPriority), in the order they were spawned: their
//      shots lower the HUD's life, a finished death removes the soldier, counts the kill and
//      lowers the battlefield's count;
//   4. FireLayer::update (kScopePriority): recoil and hit shake, breath, round icons;
//   5. GameLayer::update (kHudPriority): bars, and the revive offer when the life or the time
//      is out (the director pauses; the rest of this tick still runs);
//   6. timers: FireLayer::update_reload and GameLayer::gameTime (built in that order, every
//      1/60 s, so each fires once per tick; a revive schedules gameTime again, after the
//      others), the soldiers' animation steps (SPX_Sprite::updateSpx, scheduled when each
//      enters), the joystick's knob, the tutorial's ring, phone and hint timers.
//
// Consequences the battle relies on:
//   - a soldier removed on tick T is first seen gone by the battlefield on tick T + 1, so the
//     level ends on tick T + 61;
//   - a wave spawned on tick T takes its first update on tick T + 1;
//   - a death animation that ends in the timers of tick T removes the soldier on tick T + 1;
//   - the time runs out in the timers; the HUD sees it on the next tick, so when the last
//     soldier is removed on the tick the time runs out, the revive offer comes first (the
//     director is paused, the level-end count stops) and the level is won 61 running ticks
//     after the removal only if the player revives.
// Input (touches, tilt, the back key) is handled between ticks, never inside one.
#pragma once

// Priorities of the battle's per-frame updates.
inline constexpr int kBattlefieldPriority = 0;
inline constexpr int kEnemyPriority = 1;
inline constexpr int kScopePriority = 2;
inline constexpr int kHudPriority = 3;
