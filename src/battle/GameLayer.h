// The battle HUD, over the battlefield and the scope: the player's life, the kill count, the
// level's countdown, the bars, buying a full life and ammunition, pause and quit, and the revive
// offer when the life or the time runs out. GameLayer::scene() builds the whole battle; see
// battle/BattleTick.h for the order in which its parts run within a tick.
//
// A screen of the game: it builds on src/ui and src/game and reaches the other screens only
// through the routes of ui/Scenes.h, never by including them.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/Global.h"

namespace eng {
class Array;
class CreateAccess;
class Menu;
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
}  // namespace eng

class GameLayer : public eng::Layer {
public:
    // Tag of the buy-life button in the HUD's menu.
    static constexpr int kLifeButtonTag = 911;
    // Prices in battle.
    static constexpr int kFullLifePrice = 500;

    static GameLayer* create();
    // A new battle on currentMap: the battlefield, the scope layer and the HUD, in that order.
    static eng::Scene* scene();

    bool init() override;
    // Opens the control-mode chooser over the first battle after a first run.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The countdown, every 1/60 s.
    virtual void gameTime(float dt);
    void timeNumLeftReset();
    void timeNumRightReset();
    void enemyNumReset();

    // Button handlers.
    virtual void onSim(eng::Ref* sender);
    virtual void simFuHuo();
    virtual void onAddZD(eng::Ref* sender);
    virtual void onSimExit(eng::Ref* sender);
    virtual void onHp(eng::Ref* sender);
    virtual void onPause(eng::Ref* sender);
    virtual void onPlay(eng::Ref* sender);
    virtual void onBack(eng::Ref* sender);
    virtual void onBackKey();
    void onKeyBack() override { onBackKey(); }

    float playerLife() const { return playerLife_; }
    void setPlayerLife(float life) { playerLife_ = life; }
    int killCount() const { return killCount_; }
    void setKillCount(int count) { killCount_ = count; }
    int secondsLeft() const { return secondsLeft_; }
    int tickCount() const { return tickCount_; }
    bool lowAmmoShown() const { return lowAmmoShown_; }
    void setLowAmmoShown(bool shown) { lowAmmoShown_ = shown; }
    // Whether the control-mode chooser is still open over the battle.
    bool chooserOpen() const;

    eng::Sprite* timePanel() const { return timePanel_; }
    eng::Sprite* killPanel() const { return killPanel_; }
    eng::Array* secondsDigits() const { return secondsDigits_.get(); }
    eng::Array* tickDigits() const { return tickDigits_.get(); }
    eng::Array* killDigits() const { return killDigits_.get(); }
    eng::Array* lowAmmoDigits() const { return lowAmmoDigits_.get(); }
    eng::Sprite* lifeBar() const { return lifeBar_; }
    eng::Sprite* ammoBar() const { return ammoBar_; }
    eng::Menu* hudMenu() const { return hudMenu_; }
    eng::MenuItemSprite* pauseButton() const { return pauseButton_; }
    eng::MenuItemSprite* ammoButton() const { return ammoButton_; }
    eng::MenuItemSprite* lifeButton() const { return lifeButton_; }
    eng::Node* pausePanel() const { return pausePanel_; }
    eng::Menu* pauseMenu() const { return pauseMenu_; }
    eng::Sprite* revivePanel() const { return revivePanel_; }
    eng::MenuItemSprite* reviveButton() const { return reviveButton_; }
    eng::MenuItemSprite* reviveCloseButton() const { return reviveClose_; }

protected:
    friend class eng::CreateAccess;
    GameLayer();

private:
    int levelTime() const;
    void buildCountdown();
    void buildBars();
    void buildMenus();
    void showBar(eng::Sprite* bar, float fraction);
    void showLowAmmo();
    void removeLowAmmo();
    void offerRevive();
    void setPurchasesEnabled(bool enabled);
    void setBattlefieldTouch(bool enabled);

    GlobalSlot<GameLayer> registered_;

    float playerLife_ = 0.0f;
    int killCount_ = 0;
    int secondsLeft_ = 0;
    int tickCount_ = 0;
    bool lowAmmoShown_ = false;
    eng::Sprite* timePanel_ = nullptr;  // children of this layer, or of its panels and menus
    eng::RefPtr<eng::Array> secondsDigits_;
    eng::RefPtr<eng::Array> tickDigits_;
    eng::RefPtr<eng::Array> killDigits_;
    eng::RefPtr<eng::Array> lowAmmoDigits_;
    eng::Sprite* killPanel_ = nullptr;
    eng::Sprite* lifeBar_ = nullptr;
    eng::Sprite* ammoBar_ = nullptr;
    eng::Menu* hudMenu_ = nullptr;
    eng::MenuItemSprite* pauseButton_ = nullptr;
    eng::MenuItemSprite* ammoButton_ = nullptr;
    eng::MenuItemSprite* lifeButton_ = nullptr;
    eng::Node* pausePanel_ = nullptr;
    eng::Menu* pauseMenu_ = nullptr;
    eng::Sprite* revivePanel_ = nullptr;
    eng::MenuItemSprite* reviveButton_ = nullptr;
    eng::MenuItemSprite* reviveClose_ = nullptr;
    eng::Node* chooser_ = nullptr;  // the chooser's scene node, a child while the battle lives
};
