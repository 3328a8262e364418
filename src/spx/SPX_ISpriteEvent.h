#pragma once

class SPX_Sprite;

// Receiver of a sprite's playback events. A sprite stores one and hands it back; it never
// calls it, so the interface only gives receivers a common type.
class SPX_ISpriteEvent {
public:
    virtual ~SPX_ISpriteEvent() = default;
};
