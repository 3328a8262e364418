/*
 * Plays battles through taps and tilts, and reads the outcome from the live layers that the Global
 * singleton points to. A battle begins by setting the game variables and then showing the scene.
 * To clear it, killEveryone waits for waves, and for each soldier shootAt picks a collision box,
 * steers the view until that box lies under the cross-hair, and fires. Aiming itself runs ticks in
 * which soldiers move or leave, so boxes and the soldier list are measured again instead of being
 * kept.
 */
#include "BattleTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "battle/TX.h"
#include "engine/base/Array.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/Aim.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "spx/SPX_Sprite.h"

namespace qm_e2e {

namespace {

// Aim is judged at this fixed screen point; steering moves the battlefield beneath it.
const eng::Point kCrossHair{400.0f, 240.0f};
// How far inside a box an aimed point stays, in screen units.
constexpr float kMargin = 1.5f;

// A collision box of an enemy in screen coordinates.
eng::Rect screenBox(Enemy* enemy, int box, float zoom) {
    // The conversion places the corner on screen, but the size has to be scaled by hand: a box 20
    // wide is 40 wide at zoom 2.
    const eng::Rect r = enemy->sprite()->GetFrameCollideFromIndex(box);
    const eng::Point corner = enemy->convertToWorldSpace(r.origin);
    return eng::Rect{corner, {r.size.width * zoom, r.size.height * zoom}};
}

// A positive margin shrinks the box and a negative one grows it. For a box from 10 to 20, a margin
// of 1.5 accepts 11.5 to 18.5, and -1.5 accepts 8.5 to 21.5. Targets are tested shrunk and
// obstacles grown, so doubtful edges count against a shot.
bool inside(const eng::Rect& r, const eng::Point& p, float margin) {
    return p.x >= r.origin.x + margin && p.x <= r.origin.x + r.size.width - margin &&
           p.y >= r.origin.y + margin && p.y <= r.origin.y + r.size.height - margin;
}

}  // namespace

void BattleTest::SetUp() {
    GameTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to be
    // checked again here.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Battles run for thousands of ticks; the pictures of one in four are enough to keep the
    // drawing path under test.
    driver().setDrawEvery(4);
    // These are globals shared by all tests in the process, so each test puts them back to known
    // values.
    currentMap = 0;
    getABC = 3;
    roleHp = 100;
    isPause = false;
    flag = 0;
    ringDisplay = 0;
}

void BattleTest::startBattle(int level, int mode, int weapon) {
    // The variables come before GameLayer::scene(), so that the scene is built with them already
    // in place.
    isVirgin = false;
    currentMap = level;
    operationMode = mode;
    Armed_weapon = weapon;
    show(GameLayer::scene());
}

ScreenLayer* BattleTest::field() const {
    return Singleton<Global>::instance()->m_pScreenLayer;
}
FireLayer* BattleTest::scope() const {
    return Singleton<Global>::instance()->m_pFireLayer;
}
GameLayer* BattleTest::hud() const {
    return Singleton<Global>::instance()->m_pGameLayer;
}

std::vector<Enemy*> BattleTest::enemies() const {
    std::vector<Enemy*> all;
    if (field() != nullptr) {
        // Copied into a vector, so a change to the field's array does not disturb a caller's loop.
        // The pointers are not retained and should be fetched again once ticks have run.
        for (eng::Ref* e : *field()->getArrayForEnemy()) {
            all.push_back(static_cast<Enemy*>(e));
        }
    }
    return all;
}

void BattleTest::zoomInAt(const eng::Point& at) {
    driver().tap(at.x, at.y);
    driver().step(kZoomTicks);
}

// Adds no waiting ticks of its own, unlike zoomInAt.
void BattleTest::zoomOut() {
    driver().tap(kOpenGround.x, kOpenGround.y);
}

std::optional<eng::Point> BattleTest::clearPointOf(Enemy* enemy, int box) const {
    const float zoom = field()->scale();
    const eng::Rect target = screenBox(enemy, box, zoom);
    // Fractions of the box's width and height, middle first, giving up to 25 points. For a box 40
    // wide starting at x = 100, they are tried at 120, 114, 126, 108 and 132.
    static constexpr float kSpots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
    for (float fy : kSpots) {
        for (float fx : kSpots) {
            const eng::Point p{target.origin.x + target.size.width * fx,
                               target.origin.y + target.size.height * fy};
            if (!inside(target, p, kMargin)) {
                continue;
            }
            bool covered = false;
            // A lower box index of the same soldier is taken to win the hit, so a point that also
            // lies in an earlier box does not count for this one.
            for (int earlier = 0; earlier < box && !covered; ++earlier) {
                covered = inside(screenBox(enemy, earlier, zoom), p, -kMargin);
            }
            // A box of any other soldier rules the point out, whether that soldier stands in front
            // or behind.
            for (Enemy* other : enemies()) {
                if (other == enemy || covered) {
                    continue;
                }
                for (int j = 0; j < other->sprite()->GetFrameCollideCount() && !covered; ++j) {
                    covered = inside(screenBox(other, j, zoom), p, -kMargin);
                }
            }
            if (!covered) {
                return p;
            }
        }
    }
    return std::nullopt;
}

bool BattleTest::aimedAt(Enemy* enemy, int box) const {
    // The number of boxes belongs to the sprite's current frame, so an index that was valid a tick
    // ago may no longer exist.
    if (box >= enemy->sprite()->GetFrameCollideCount()) {
        return false;
    }
    const float zoom = field()->scale();
    if (!inside(screenBox(enemy, box, zoom), kCrossHair, kMargin)) {
        return false;
    }
    for (int earlier = 0; earlier < box; ++earlier) {
        if (inside(screenBox(enemy, earlier, zoom), kCrossHair, -kMargin)) {
            return false;
        }
    }
    for (Enemy* other : enemies()) {
        for (int j = 0; other != enemy && j < other->sprite()->GetFrameCollideCount(); ++j) {
            if (inside(screenBox(other, j, zoom), kCrossHair, -kMargin)) {
                return false;
            }
        }
    }
    return true;
}

bool BattleTest::steerOnto(Enemy* enemy, int box) {
    if (scope()->isVisible() && field()->zoomSettled()) {
        // Too far for a few frames of steering: out, and in again over the soldier.
        const std::optional<eng::Point> p = clearPointOf(enemy, box);
        // Either axis is enough: a point at x = 750 is 350 from the centre, so the scope is closed
        // and the next block opens it again over the soldier.
        if (p &&
            (std::fabs(p->x - kCrossHair.x) > 300.0f || std::fabs(p->y - kCrossHair.y) > 200.0f)) {
            zoomOut();
        }
    }
    if (!scope()->isVisible()) {
        const std::optional<eng::Point> p = clearPointOf(enemy, box);
        if (!p) {
            return false;
        }
        zoomInAt(*p);
    }
    // Weapon numbers start at 1 and the array at 0. The gain turns a tilt into view speed and is
    // divided out below.
    const float gain = armoury::tiltGain(Armed_weapon, gun_mosun[Armed_weapon - 1]);
    for (int attempt = 0; attempt < 12; ++attempt) {
        if (aimedAt(enemy, box)) {
            return true;
        }
        if (box >= enemy->sprite()->GetFrameCollideCount()) {
            return false;
        }
        const std::optional<eng::Point> p = clearPointOf(enemy, box);
        if (!p) {
            return false;
        }
        // The view moves by minus the velocity each frame: one reading sets the velocity that
        // brings the point to the centre in one frame, the next one stops the view again.
        const eng::Point move{kCrossHair.x - p->x, kCrossHair.y - p->y};
        const eng::Point v = field()->velocity();
        // A reading keeps 2 percent of the old velocity, which is subtracted first. With the point
        // at x = 430 and the view at rest, the move is -30, so the tilt asks for a velocity of 30.
        driver().tilt((-move.x - 0.02f * v.x) / gain, (-move.y - 0.02f * v.y) / gain);
        driver().step(1);
        const eng::Point after = field()->velocity();
        driver().tilt(-0.02f * after.x / gain, -0.02f * after.y / gain);
    }
    // The twelfth correction has not been tested inside the loop yet.
    return aimedAt(enemy, box);
}

int BattleTest::boxToAim(Enemy* enemy, bool wantHead) const {
    const int boxes = enemy->sprite()->GetFrameCollideCount();
    // Indexes below kFirstBodyBox count as the head and the rest as the body. The result is the
    // first box with a clear point, or -1.
    for (int j = wantHead ? 0 : Enemy::kFirstBodyBox; j < boxes; ++j) {
        if (wantHead && j >= Enemy::kFirstBodyBox) {
            break;
        }
        if (clearPointOf(enemy, j)) {
            return j;
        }
    }
    return -1;
}

Enemy* BattleTest::stillSoldier() const {
    Enemy* best = nullptr;
    for (Enemy* e : enemies()) {
        if (e->formation() == 2 || e->life() <= 0) {
            continue;
        }
        // The strict comparison keeps the earlier soldier when two have the same scale; with no
        // candidate the result is null.
        if (best == nullptr || e->enemyScale() > best->enemyScale()) {
            best = e;
        }
    }
    return best;
}

bool BattleTest::waitForWave() {
    return stepUntil([this] { return !enemies().empty(); }, 200) >= 0;
}

bool BattleTest::shootAt(Enemy* target) {
    int box = boxToAim(target, true);
    if (box < 0) {
        box = boxToAim(target, false);
    }
    if (box < 0 || !steerOnto(target, box)) {
        return false;
    }
    // The target moves on while the weapon reloads, so the aim is made again before firing. A
    // result of true means the shot was fired, not that it killed.
    if (scope()->reloadCountdown() != 0) {
        stepUntil([this] { return scope()->reloadCountdown() == 0; }, 100);
        if (!steerOnto(target, box)) {
            return false;
        }
    }
    fire();
    return true;
}

bool BattleTest::killEveryoneOnTheFieldNow() {
    // Counts passes and not ticks, since each shootAt may run many ticks of its own.
    for (int tick = 0; tick < 3000; ++tick) {
        const std::vector<Enemy*> standing = enemies();
        if (standing.empty()) {
            return true;
        }
        // The first living soldier the cross-hair can be steered onto. Aiming runs ticks, in
        // which soldiers leave: the list is read afresh before each try.
        for (size_t i = 0;; ++i) {
            const std::vector<Enemy*> now = enemies();
            if (i >= now.size() || (now[i]->life() > 0 && shootAt(now[i])))
                break;
        }
        // Runs even when nobody could be aimed at, so that soldiers move and a covered one may
        // come clear.
        driver().step(1);
    }
    return false;
}

bool BattleTest::killEveryone(int maxTicks) {
    for (int wave = 0; wave < 20; ++wave) {
        if (enemies().empty()) {
            // An empty field is a win only when nothing is left to spawn; otherwise the next wave
            // is awaited. maxTicks limits each such wait, not the whole battle.
            if (field()->toSpawn() < 1) {
                return true;
            }
            if (stepUntil([this] { return !enemies().empty(); }, maxTicks) < 0) {
                return false;
            }
        }
        if (!killEveryoneOnTheFieldNow()) {
            return false;
        }
    }
    return false;
}

int BattleTest::surviveUntil(const std::function<bool()>& done, int maxTicks) {
    for (int tick = 0; tick < maxTicks; ++tick) {
        if (done()) {
            return tick;
        }
        // With roleHp at 100 the life button is tapped below 50. A player already at zero is left
        // alone.
        if (hud() != nullptr && hud()->playerLife() > 0.0f &&
            hud()->playerLife() < static_cast<float>(roleHp) / 2.0f) {
            tapOn(hud()->lifeButton());
        }
        driver().step(1);
    }
    // The condition may have become true in the very last tick, after the loop's own check.
    return done() ? maxTicks : -1;
}

void BattleTest::tapOn(const eng::Node* node) {
    const eng::Point at = centreOf(node);
    driver().tap(at.x, at.y, 9);
}

eng::Point BattleTest::centreOf(const eng::Node* node) {
    const eng::Size size = node->contentSize();
    return node->convertToWorldSpace(eng::Point(size.width / 2.0f, size.height / 2.0f));
}

std::string BattleTest::digitsOf(const eng::Array* glyphs, float cellWidth, char ten) {
    std::string text;
    for (eng::Ref* object : *glyphs) {
        const auto* glyph = static_cast<const eng::Sprite*>(object);
        // The glyph's left edge in the picture gives its cell: with cells 20 wide, x = 60 is cell
        // 3 and reads as '3'. Cell 10 has no digit and becomes the caller's character.
        const int cell = static_cast<int>(std::lround(glyph->textureRect().origin.x / cellWidth));
        text += cell == 10 ? ten : static_cast<char>('0' + cell);
    }
    return text;
}

bool BattleTest::shows(const eng::Sprite* sprite, const char* name) {
    return sprite != nullptr &&
           sprite->isFrameDisplayed(eng::SpriteFrameCache::instance()->spriteFrameByName(name));
}

int BattleTest::effectsShowing(eng::Node* node, const char* name) {
    int n = 0;
    for (TX* tx : findAll<TX>(node)) {
        if (shows(tx->sprite(), name)) {
            ++n;
        }
    }
    return n;
}

int BattleTest::effectsShowingSprite(const char* name) const {
    int n = 0;
    for (eng::Sprite* sprite : findAll<eng::Sprite>(scope())) {
        if (shows(sprite, name)) {
            ++n;
        }
    }
    return n;
}

int BattleTest::plays(const std::string& file) const {
    int n = 0;
    // audio() is not const, so the cast is needed here; the list is only read.
    for (const std::string& played : const_cast<BattleTest*>(this)->audio().playedEffects()) {
        if (played == file) {
            ++n;
        }
    }
    return n;
}

void BattleWithoutSoldiers::SetUp() {
    BattleTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::filesystem::path assets = std::getenv("QM_ASSETS");
    content_ = saveDir() / "content";
    std::filesystem::create_directories(content_);
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        // Everything except the .sprite files is linked into a folder inside the test's save
        // directory, so the asset folder itself stays unchanged.
        if (entry.path().extension() != ".sprite") {
            std::filesystem::create_symlink(entry.path(), content_ / entry.path().filename());
        }
    }
    // Only the linked folder is listed, so a .sprite file is not found by falling back to the full
    // assets.
    eng::FileUtils::instance()->setSearchPaths({content_.string()});
}

}  // namespace qm_e2e
