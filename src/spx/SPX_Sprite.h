#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "spx/SPX_Data.h"
#include "spx/SPX_ISpriteEvent.h"

// Callbacks a sprite accepts for action ends and frames.
using SPX_CallFuncN = void (eng::Ref::*)(eng::Node*);
using SPX_CallFunc = void (eng::Ref::*)();

// A scene node that plays one action of a loaded animation at a time on the millisecond clock,
// looping or once, and gives the current frame's collision rectangles in its parent's space.
// It draws the current frame's tiles instead of the sprite's own quad.
class SPX_Sprite : public eng::Sprite {
public:
    SPX_Sprite() = default;

    // Takes (and retains) data and shows its first action; false for null data, data without
    // a bitmap or an action, a first action without steps, or a failed sprite initialisation.
    bool InitSprite(SPX_Data* newData);

    // Enters the scene and schedules updateSpx every frame.
    void onEnter() override;
    // Draws the current frame at the node's origin in its world transform.
    void draw() override;
    // The per-frame update: Update(GE_GetTime()), ignoring the engine's time step.
    void updateSpx(float dt);

    // Switches to the action at index (restart: even when it is current); sets the content
    // size to the current frame's bounds. Out of range: nothing.
    void SetAction(int index, bool restart);
    // SetAction(index, false).
    void SetAction(int index);
    // Switches to the first action called name unless it is missing or already current.
    void SetAction(const char* name);
    // Number of actions of the data.
    int GetActionCount() const;
    // The action's name, or null out of range.
    const char* GetActionName(int index) const;

    // Starts the step clock if asked to, then takes at most one step once the step's delay
    // has passed since it began (unsigned 32-bit difference, so a wrapping clock is fine).
    void Update(unsigned now);
    // Advances one step: wraps to 0, or holds the last step when playing once.
    void NextFrame();
    // Goes back one step, from the first to the last.
    void PrevFrame();
    // Jumps to step i when it exists; the clock is not touched.
    void SetSequenceIndex(int i);
    // Number of steps of the current action.
    int GetSequenceCount() const;
    // The current step.
    int GetSequenceIndex() const { return sequencePos; }
    // The frame the current step shows, or -1 when the action has no steps.
    int GetSequenceFrameIndex() const;
    // The current step's own delay plus the sprite's extra delay, in milliseconds.
    unsigned GetSequenceFrameDelay() const;
    // Sets the extra delay added to every step.
    void SetDelay(unsigned ms) { extraDelay = ms; }
    // Plays the current action once, holding its last step (until the action changes).
    void setOnlyPlay() { onlyPlay = true; }
    // Whether the last step advance ran past the end of the sequence.
    bool IsPlayEnd() const { return reachedEnd; }

    // Sets the whole-sprite transform code; codes outside 0..7 are ignored.
    void SetTransform(int t);
    // The whole-sprite transform code.
    int GetTransform() const { return transform; }
    // Composes the transform with a quarter turn clockwise; returns 0.
    int Rotate90Clockwise();
    // Composes the transform with a quarter turn anticlockwise; returns 0.
    int Rotate90Anticlockwise();
    // Composes the transform with a horizontal mirror; returns 0.
    int MirrorHorizontal();
    // Composes the transform with a vertical mirror; returns 0.
    int MirrorVertical();

    // Draws the current frame at the current model-view origin.
    void Render();
    // Draws the current frame at (x, y) (y down), mirrored when the transform is 2.
    void Render(float x, float y);

    // Number of collision rectangles of the current frame.
    int GetFrameCollideCount() const;
    // Collision rectangle i of the current frame in the parent's space (transform, scale and
    // position applied; anchor and rotation not); empty when i is out of range.
    eng::Rect GetFrameCollideFromIndex(int i) const;

    // Stores the event receiver.
    void SetEventProc(SPX_ISpriteEvent* receiver) { eventReceiver = receiver; }
    // The event receiver.
    SPX_ISpriteEvent* GetEventProc() const { return eventReceiver; }

    // Accepted for compatibility; the sprite does not call back (game code tests IsPlayEnd).
    void actionEndCallFuncN(eng::Ref* target, SPX_CallFuncN callback, int action);
    void actionEndCallFunc(eng::Ref* target, SPX_CallFunc callback, int action);
    void frameCallFunc(int frame, eng::Ref* target, SPX_CallFuncN callback);
    // Sets a flag kept for compatibility; nothing acts on it.
    void playEndRemove() { removeOnEnd = true; }
    // Changes nothing: the textures belong to the shared data, and replacing one would change
    // every sprite of the file (SPX_Data::LoadBitmap(picture, id) does that on purpose).
    void SetBitmap(int bitmapId, const char* picture);

    // The animation played.
    SPX_Data* GetData() const { return data.get(); }
    // The frame the current step shows, or null.
    const SPX_Frame* currentFrame() const;

    eng::RefPtr<SPX_Data> data;
    SPX_ISpriteEvent* eventReceiver = nullptr;
    int transform = 0;
    int actionIndex = 0;
    int sequencePos = 0;
    uint32_t lastTime = 0;
    uint32_t extraDelay = 0;
    bool restartTiming = true;
    bool reachedEnd = false;
    bool onlyPlay = false;
    bool removeOnEnd = false;

private:
    void restartAction(int index);
    void fitContentToFrame();
};
