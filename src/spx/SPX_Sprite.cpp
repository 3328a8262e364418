/*
 * Plays one action of shared animation data as a scene node. Each scheduled updateSpx passes the
 * clock to Update, which moves sequencePos, and drawing and collision queries then look up the
 * current frame from actionIndex and sequencePos at the moment they are called. The lookups are
 * range checked and answer 0, -1 or null for a missing action, step or frame, so their callers
 * test that answer instead of testing data. InitSprite has to succeed first, since until then
 * there is nothing to play.
 */
#include "spx/SPX_Sprite.h"

#include "engine/render/MatrixStack.h"
#include "spx/GE_Engine.h"
#include "spx/SPX_Rect.h"

bool SPX_Sprite::InitSprite(SPX_Data* newData) {
    // Playback and drawing assume a picture and a first action with at least one step.
    if (newData == nullptr || newData->bitmaps.empty() || newData->actions.empty() ||
        newData->actions[0].sequence.empty() || !eng::Sprite::init()) {
        return false;
    }
    data = newData;
    // data must be stored first, because the range check in SetAction counts its actions. On a new
    // sprite action 0 is already current, so this only fits the content size.
    SetAction(0);
    setTexture(data->bitmaps[0].texture.get());
    return true;
}

void SPX_Sprite::onEnter() {
    eng::Sprite::onEnter();
    schedule(&SPX_Sprite::updateSpx);
}

void SPX_Sprite::draw() {
    // Tiles join the quad renderer's batch, which keeps them in drawing order with the
    // sprites around them.
    eng::MatrixStack& modelView = eng::MatrixStack::modelView();
    modelView.push();
    // The world transform replaces the pushed matrix instead of multiplying it, as it already
    // includes the ancestors.
    modelView.load(worldTransform());
    Render();
    modelView.pop();
}

void SPX_Sprite::updateSpx(float) {
    Update(static_cast<unsigned>(GE_GetTime()));
}

// Clears play-once mode too, so setOnlyPlay has to follow the switch of action. The transform and
// the extra delay carry over.
void SPX_Sprite::restartAction(int index) {
    actionIndex = index;
    sequencePos = 0;
    // The next Update takes its own time as the start of step 0, so time that passed before it
    // does not shorten the step.
    restartTiming = true;
    reachedEnd = false;
    onlyPlay = false;
}

void SPX_Sprite::fitContentToFrame() {
    // An action without steps has no frame to measure; the size stays as it was.
    if (const SPX_Frame* frame = currentFrame()) {
        setContentSize(frame->bounds.size);
    }
}

void SPX_Sprite::SetAction(int index, bool restart) {
    if (index < 0 || index >= GetActionCount()) {
        return;
    }
    // Selecting the current action again without restart keeps its step and timing, so this can be
    // called repeatedly while it plays.
    if (restart || index != actionIndex) {
        restartAction(index);
    }
    fitContentToFrame();
}

void SPX_Sprite::SetAction(int index) {
    SetAction(index, false);
}

void SPX_Sprite::SetAction(const char* name) {
    if (data == nullptr) {
        return;
    }
    const int index = data->GetActionIndex(name);
    if (index < 0 || index == actionIndex) {
        return;
    }
    restartAction(index);
    fitContentToFrame();
}

int SPX_Sprite::GetActionCount() const {
    return data != nullptr ? static_cast<int>(data->actions.size()) : 0;
}

const char* SPX_Sprite::GetActionName(int index) const {
    if (index < 0 || index >= GetActionCount()) {
        return nullptr;
    }
    return data->actions[index].name;
}

void SPX_Sprite::Update(unsigned now) {
    if (restartTiming) {
        lastTime = now;
        restartTiming = false;
    }
    // An action without steps has nothing to advance to.
    if (GetSequenceCount() == 0) {
        return;
    }
    // With lastTime 0xFFFFFFF0 and now 0x10 the difference is 32 ms, so a step of 30 ms ends
    // across the wrap.
    if (static_cast<uint32_t>(now - lastTime) >= GetSequenceFrameDelay()) {
        NextFrame();
        // Counting restarts from now, so lateness is not made up: 350 ms into a 100 ms step gives
        // one advance, and the next is due at 450 ms.
        lastTime = now;
    }
}

void SPX_Sprite::NextFrame() {
    const int count = GetSequenceCount();
    if (count == 0) {
        return;
    }
    // With 3 steps, advancing from step 2 sets reachedEnd and goes to step 0, or stays on 2 when
    // playing once. A looping action clears the flag at its next advance unless it has a single
    // step; a held one sets it again each time.
    if (++sequencePos >= count) {
        reachedEnd = true;
        sequencePos = onlyPlay ? count - 1 : 0;
    } else {
        reachedEnd = false;
    }
}

void SPX_Sprite::PrevFrame() {
    const int count = GetSequenceCount();
    if (count == 0) {
        return;
    }
    sequencePos = sequencePos == 0 ? count - 1 : sequencePos - 1;
}

void SPX_Sprite::SetSequenceIndex(int i) {
    if (i >= 0 && i < GetSequenceCount()) {
        sequencePos = i;
    }
}

int SPX_Sprite::GetSequenceCount() const {
    if (actionIndex < 0 || actionIndex >= GetActionCount()) {
        return 0;
    }
    return static_cast<int>(data->actions[actionIndex].sequence.size());
}

int SPX_Sprite::GetSequenceFrameIndex() const {
    if (sequencePos < 0 || sequencePos >= GetSequenceCount()) {
        return -1;
    }
    return data->actions[actionIndex].sequence[sequencePos].frameIndex;
}

unsigned SPX_Sprite::GetSequenceFrameDelay() const {
    if (sequencePos < 0 || sequencePos >= GetSequenceCount()) {
        return extraDelay;
    }
    const int own = data->actions[actionIndex].sequence[sequencePos].stepDelay;
    return static_cast<unsigned>(own) + extraDelay;
}

const SPX_Frame* SPX_Sprite::currentFrame() const {
    const int frame = GetSequenceFrameIndex();
    if (frame < 0 || frame >= static_cast<int>(data->frames.size())) {
        return nullptr;
    }
    return &data->frames[frame];
}

void SPX_Sprite::SetTransform(int t) {
    if (t >= 0 && t < 8) {
        transform = t;
    }
}

int SPX_Sprite::Rotate90Clockwise() {
    // The code is passed by value and also receives the result, so it is read before it is
    // overwritten. SetTransform keeps it within 0..7, which the table lookup requires.
    return SPX_GetRotate(transform, SPX_ROTATE_CLOCKWISE, transform);
}

int SPX_Sprite::Rotate90Anticlockwise() {
    return SPX_GetRotate(transform, SPX_ROTATE_ANTICLOCKWISE, transform);
}

int SPX_Sprite::MirrorHorizontal() {
    return SPX_GetRotate(transform, SPX_MIRROR_HORIZONTAL, transform);
}

int SPX_Sprite::MirrorVertical() {
    return SPX_GetRotate(transform, SPX_MIRROR_VERTICAL, transform);
}

void SPX_Sprite::Render() {
    Render(0.0f, 0.0f);
}

void SPX_Sprite::Render(float x, float y) {
    SPX_Frame* frame = const_cast<SPX_Frame*>(currentFrame());
    if (frame == nullptr) {
        return;
    }
    // Only the horizontal mirror changes the picture; the other codes affect collisions only.
    eng::MatrixStack& modelView = eng::MatrixStack::modelView();
    modelView.push();
    // The scale surrounds the whole frame, offset included: with transform 2, an x of 10 is drawn
    // 10 units left of the origin.
    modelView.scale(transform == 2 ? -1.0f : 1.0f, 1.0f, 1.0f);
    frame->Render(this, x, y);
    modelView.pop();
}

int SPX_Sprite::GetFrameCollideCount() const {
    const SPX_Frame* frame = currentFrame();
    return frame != nullptr ? static_cast<int>(frame->collideRects.size()) : 0;
}

eng::Rect SPX_Sprite::GetFrameCollideFromIndex(int i) const {
    if (i < 0 || i >= GetFrameCollideCount()) {
        return eng::Rect();
    }
    SPX_Rect rect(&currentFrame()->collideRects[i]);
    rect.Transform(transform);
    rect.Scale(scaleX(), scaleY());
    // The position is added last, so that mirroring and scaling act about the node's origin and do
    // not move the node's own offset.
    rect.Translate(position().x, position().y);
    return rect.getIRect();
}

void SPX_Sprite::actionEndCallFuncN(eng::Ref*, SPX_CallFuncN, int) {}

void SPX_Sprite::actionEndCallFunc(eng::Ref*, SPX_CallFunc, int) {}

void SPX_Sprite::frameCallFunc(int, eng::Ref*, SPX_CallFuncN) {}

void SPX_Sprite::SetBitmap(int, const char*) {}
