// What the bot sees of a battle: the soldiers' collision boxes on screen, the point of a box it
// can aim at without another box being tested first, and the soldier worth shooting next. It
// only reads the battle's layers and soldiers.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/Aim.h"

class Enemy;
class ScreenLayer;

namespace bot {

// The scope's aim point on screen: where a steady weapon's shot is tested.
inline constexpr eng::Point kCrossHair = kScreenCentre;

// A point well inside `box` of `enemy` that lies in no box of it tested earlier and in no box of
// another soldier; none when the box is too small or covered.
std::optional<eng::Point> clearPointOf(const ScreenLayer* field, const std::vector<Enemy*>& all,
                                       const Enemy* enemy, int box);

// Whether a shot now would hit `box` of `enemy` first, with a margin, and no other soldier.
bool aimedAt(const ScreenLayer* field, const std::vector<Enemy*>& all, const Enemy* enemy, int box);

// The soldiers on the field that are still alive.
std::vector<Enemy*> livingSoldiers(const ScreenLayer* field);
// Every soldier on the field, dying ones too.
std::vector<Enemy*> allSoldiers(const ScreenLayer* field);

// The shot the bot goes for: a soldier and one of its boxes with a clear point the cross-hair
// can reach.
struct Target {
    Enemy* enemy = nullptr;
    int box = -1;
    eng::Point point;  // the clear point of the box on screen now
};

// Chooses the next target: a soldier who is shooting from cover first (he is the one who
// hurts), then the one whose head is nearest the cross-hair; walkers last, since they drift
// away while the view is steered; body boxes only where no head can be reached. None when no
// box is clear.
std::optional<Target> chooseTarget(const ScreenLayer* field, const std::vector<Enemy*>& all);

// The box of `enemy` to aim at now: the first clear, reachable one (head boxes come first).
std::optional<Target> bestBoxOf(const ScreenLayer* field, const std::vector<Enemy*>& all,
                                Enemy* enemy);

}  // namespace bot
