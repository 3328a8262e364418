#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of what the director shows: the design size as content size, positioned by its
// lower-left corner, rotating and scaling about its centre.
class Scene : public Node {
public:
    // A new empty scene, autoreleased.
    static Scene* create();
    bool init() override;

    // Whether this scene is a transition between two others. The director does not exit or
    // clean up the old scene when a transition replaces it (the transition takes it over), and
    // does not enter the new scene again when a transition hands over to it.
    virtual bool isTransition() const { return false; }

protected:
    Scene();
    friend class CreateAccess;
};

}  // namespace eng
