// What the program's own players (the script player, the tour, the bot, the desktop controls)
// share: touches at design points handed on as the platform hands them, and the look-ups they
// make in the scene to decide where to touch.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/InputSink.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Node.h"

namespace shell {

// One phase of an input sink's touches (touchesBegan, touchesMoved, ...).
using TouchPhase = void (eng::InputSink::*)(int, const int[], const float[], const float[]);

// Finger `id` at design point `at`, handed to `sink` in surface pixels as the platform does.
inline void sendTouch(eng::InputSink& sink, TouchPhase phase, int id, const eng::Point& at) {
    const eng::Point px = eng::GLView::instance()->designToFrame(at);
    (sink.*phase)(1, &id, &px.x, &px.y);
}

// A tap of finger `id` at design point `at`: down and up at once.
inline void sendTap(eng::InputSink& sink, int id, const eng::Point& at) {
    sendTouch(sink, &eng::InputSink::touchesBegan, id, at);
    sendTouch(sink, &eng::InputSink::touchesEnded, id, at);
}

// The first node of type T under `root` (itself included), depth first; null when none.
template <class T>
T* findNode(eng::Node* root) {
    if (root == nullptr)
        return nullptr;
    if (auto* t = dynamic_cast<T*>(root))
        return t;
    for (eng::Node* child : root->children()) {
        if (T* found = findNode<T>(child))
            return found;
    }
    return nullptr;
}

// The middle of a node's content, on screen (design coordinates).
inline eng::Point centreOnScreen(const eng::Node* node) {
    const eng::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2.0f, s.height / 2.0f});
}

}  // namespace shell
