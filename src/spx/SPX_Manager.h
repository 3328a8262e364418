#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "spx/SPX_Data.h"
#include "spx/SPX_Sprite.h"

// The process-wide cache of loaded animations and the factory of their sprites: each file is
// read and its pictures made into textures once, and every sprite of it shares that data.
class SPX_Manager : public eng::Ref {
public:
    // The shared manager, created on first use.
    static SPX_Manager* sharedSpriteManager();
    // Releases the shared manager; cached data then lives only while sprites hold it.
    static void purgeSharedSpriteManager();
    // A ready, autoreleased sprite of file from the shared manager, or null.
    static SPX_Sprite* AddcreateSprite(const char* file);
    // The same with a picture name of the caller's choosing for a first load.
    static SPX_Sprite* AddcreateSprite(const char* file, const char* picture);

    SPX_Manager() = default;
    // Creates the empty cache; true.
    bool init();

    // The data of file (its picture named as the file with ".sprite" replaced by ".png"),
    // loaded on first request; null when it cannot be loaded.
    SPX_Data* addSpriteData(const char* file);
    // The data of file, with picture used for its textures if this call loads it.
    SPX_Data* addSpriteData(const char* file, const char* picture);
    // A new autoreleased sprite playing the data of file, or null.
    SPX_Sprite* CreateSprite(const char* file);
    // The same with an explicit picture name.
    SPX_Sprite* CreateSprite(const char* file, const char* picture);
    // Forgets the cached data of file; sprites that play it keep it alive.
    void ReleaseSprite(const char* file);
    // Forgets every cached file.
    void DeleteAll();

    // Full path of a file -> its SPX_Data.
    eng::RefPtr<eng::Dictionary> cache;

private:
    SPX_Sprite* spriteOf(SPX_Data* data);
};
