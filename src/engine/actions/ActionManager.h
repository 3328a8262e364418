#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/DeferredList.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Action;
class Node;

// Runs the actions of every node, once per tick before the other updates, in the order they were
// started. Holds a reference to each action and to each node that has actions; removals inside
// an action's own step are safe (releases wait until the pass is over), and actions started
// during the pass run from the next tick on.
class ActionManager : public Ref {
public:
    // A new manager (not autoreleased: the director owns it).
    static ActionManager* createOwned();
    ~ActionManager() override;

    // Starts an action on the node (paused: it waits until resumeTarget).
    void addAction(Action* action, Node* target, bool paused);
    // Stops every action of the node.
    void removeAllActionsFromTarget(Node* target);
    // Stops one action.
    void removeAction(Action* action);
    // Stops the first action of the node with the tag.
    void removeActionByTag(int tag, Node* target);
    // The first action of the node with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // Number of actions running on the node.
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    // Pauses / resumes the node's actions.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Stops every action of every node.
    void removeAllActions();
    // Advances every running action by dt.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;  // kept retained by the list while the entry is there
        bool paused = false;
    };
    using Actions = DeferredList<Entry>;
    // The actions of one node, in the order they were started.
    struct Owner {
        bool paused = false;
        std::vector<Actions::Handle> actions;
    };

    ActionManager() = default;
    void removeEntry(Actions::Handle handle);
    void removeAllFrom(const Node* target);

    // Every running action in the order it was started: one flat list, walked once per tick.
    Actions actions_;
    std::unordered_map<const Node*, Owner> owners_;
};

}  // namespace eng
