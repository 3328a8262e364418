#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

// Runs the actions of every node, once per tick before the other updates. Holds a reference to
// each action and to each node that has actions; removals inside an action's own callback are
// safe (releases wait until the pass is over).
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
    struct Element {
        Node* target;  // retained
        bool paused = false;
        bool dead = false;
        std::vector<Action*> actions;  // retained; null slots are removed after a pass
    };

    ActionManager() = default;
    Element* find(const Node* target) const;
    void removeAt(Element* element, std::size_t index);
    void retireIfEmpty(Element* element);
    void finishPass();

    std::unordered_map<const Node*, std::unique_ptr<Element>> elements_;
    std::vector<Element*> order_;
    std::vector<std::unique_ptr<Element>> retired_;
    std::vector<Action*> releaseLater_;
    bool inPass_ = false;
    bool dirty_ = false;
};

}  // namespace eng
