#include "app/bot/BattleSight.h"

#include <cmath>

#include "battle/Enemy.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Array.h"
#include "spx/SPX_Sprite.h"

namespace bot {

namespace {

// How far inside a box an aimed point stays, in screen units at the scope's zoom: the game
// truncates the box's corner to whole units. Zoomed out it shrinks with the picture.
constexpr float kScopeMargin = 2.0f;
constexpr float kScopeZoom = ScreenLayer::kScopeScale;

float marginAt(float zoom) {
    return kScopeMargin * zoom / kScopeZoom;
}
// Where in a box the bot looks for a clear point, as fractions of its width and height.
constexpr float kSpots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
// The map points the cross-hair can reach within the zoomed view's limits keep a unit to spare.
constexpr float kSpare = 1.0f;

// Whether the cross-hair can be steered onto screen point `p`.
bool reachable(const ScreenLayer* field, const eng::Point& p) {
    const eng::Point pos = field->position();
    const float zoom = field->scale();
    const float mx = (p.x - pos.x) / zoom;
    const float my = (p.y - pos.y) / zoom;
    return mx >= (kCrossHair.x - ScreenLayer::kViewMaxX) / kScopeZoom + kSpare &&
           mx <= (kCrossHair.x - ScreenLayer::kViewMinX) / kScopeZoom - kSpare &&
           my >= (kCrossHair.y - ScreenLayer::kViewMaxY) / kScopeZoom + kSpare &&
           my <= (kCrossHair.y - ScreenLayer::kViewMinY) / kScopeZoom - kSpare;
}

bool inside(const eng::Rect& r, const eng::Point& p, float margin) {
    return p.x >= r.origin.x + margin && p.x <= r.origin.x + r.size.width - margin &&
           p.y >= r.origin.y + margin && p.y <= r.origin.y + r.size.height - margin;
}

int boxCount(const Enemy* enemy) {
    return enemy->sprite() != nullptr ? enemy->sprite()->GetFrameCollideCount() : 0;
}

// Whether `p` lies in a box that a shot tests before `box` of `enemy`, or in another soldier.
bool covered(const ScreenLayer* field, const std::vector<Enemy*>& all, const Enemy* enemy, int box,
             const eng::Point& p) {
    const float zoom = field->scale();
    const float margin = marginAt(zoom);
    for (int earlier = 0; earlier < box; ++earlier) {
        if (inside(enemy->screenBox(earlier, zoom), p, -margin)) {
            return true;
        }
    }
    for (const Enemy* other : all) {
        if (other == enemy) {
            continue;
        }
        for (int j = 0; j < boxCount(other); ++j) {
            if (inside(other->screenBox(j, zoom), p, -margin)) {
                return true;
            }
        }
    }
    return false;
}

float distance(const eng::Point& a, const eng::Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::optional<eng::Point> clearPointOf(const ScreenLayer* field, const std::vector<Enemy*>& all,
                                       const Enemy* enemy, int box) {
    if (box >= boxCount(enemy)) {
        return std::nullopt;
    }
    const eng::Rect target = enemy->screenBox(box, field->scale());
    for (float fy : kSpots) {
        for (float fx : kSpots) {
            const eng::Point p{target.origin.x + target.size.width * fx,
                               target.origin.y + target.size.height * fy};
            if (inside(target, p, marginAt(field->scale())) && reachable(field, p) &&
                !covered(field, all, enemy, box, p)) {
                return p;
            }
        }
    }
    return std::nullopt;
}

bool aimedAt(const ScreenLayer* field, const std::vector<Enemy*>& all, const Enemy* enemy,
             int box) {
    if (box >= boxCount(enemy)) {
        return false;
    }
    return inside(enemy->screenBox(box, field->scale()), kCrossHair, marginAt(field->scale())) &&
           !covered(field, all, enemy, box, kCrossHair);
}

std::vector<Enemy*> allSoldiers(const ScreenLayer* field) {
    std::vector<Enemy*> out;
    if (field != nullptr) {
        for (eng::Ref* e : *field->getArrayForEnemy()) {
            out.push_back(static_cast<Enemy*>(e));
        }
    }
    return out;
}

std::vector<Enemy*> livingSoldiers(const ScreenLayer* field) {
    std::vector<Enemy*> out;
    for (Enemy* e : allSoldiers(field)) {
        if (e->life() > 0) {
            out.push_back(e);
        }
    }
    return out;
}

std::optional<Target> bestBoxOf(const ScreenLayer* field, const std::vector<Enemy*>& all,
                                Enemy* enemy) {
    // A head box kills at once; a body box only wears the soldier down, so it is the choice
    // only when no head can be reached (a soldier at the very edge of the map).
    for (int j = 0; j < boxCount(enemy); ++j) {
        if (const auto p = clearPointOf(field, all, enemy, j)) {
            return Target{enemy, j, *p};
        }
    }
    return std::nullopt;
}

std::optional<Target> chooseTarget(const ScreenLayer* field, const std::vector<Enemy*>& all) {
    std::optional<Target> best;
    float bestCost = 0.0f;
    for (Enemy* e : all) {
        if (e->life() <= 0) {
            continue;
        }
        const auto head = bestBoxOf(field, all, e);
        if (!head) {
            continue;
        }
        // Screen distance, with a bonus for a shooter and a penalty for a walker.
        float cost = distance(head->point, kCrossHair);
        if (e->action() == Enemy::kCrouchFire) {
            cost -= 2000.0f;
        }
        if (e->action() == Enemy::kWalk) {
            cost += 4000.0f;
        }
        if (head->box >= Enemy::kFirstBodyBox) {
            cost += 8000.0f;
        }
        if (!best || cost < bestCost) {
            best = head;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace bot
