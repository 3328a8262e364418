/*
 * Keeps the running actions in two structures that must agree: a flat list walked once per tick,
 * and a map from each node to the handles of its own actions. addAction() fills both; removals end
 * in removeEntry() or removeAllFrom(), which clear the map side first, then stop the action, then
 * drop the list entry. The paused state is also kept twice: on the owner for actions added later,
 * and on each entry for the tick to test.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager* ActionManager::createOwned() {
    return new ActionManager;
}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    // A non-null target marks an action as running; it has room for one node and one progress
    // only.
    if (action->target()) {
        warnMisuse("runAction: the action is already running; create a new one");
        return;
    }
    // The paused argument counts only for a node's first action. Later ones take the owner's
    // state, so an action added to a paused node waits with the others.
    auto [it, added] = owners_.try_emplace(target);
    Owner& owner = it->second;
    if (added)
        owner.paused = paused;
    owner.actions.push_back(actions_.add(Entry{action, target, owner.paused}, target));
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Actions::Handle handle) {
    Entry* entry = actions_.get(handle);
    if (!entry)
        return;
    auto it = owners_.find(entry->target);
    if (it != owners_.end()) {
        std::erase(it->second.actions, handle);
        // Dropping the empty owner also forgets its paused state.
        if (it->second.actions.empty())
            owners_.erase(it);
    }
    if (entry->action->target())
        entry->action->stop();
    actions_.remove(handle);  // may be the action whose step is running: freed after the pass
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeAllFrom(target);
}

void ActionManager::removeAllFrom(const Node* target) {
    auto it = owners_.find(target);
    if (it == owners_.end())
        return;
    // The handles are moved out first, so a stop() that calls back into the manager cannot change
    // the vector being walked.
    const std::vector<Actions::Handle> handles = std::move(it->second.actions);
    owners_.erase(it);
    for (Actions::Handle h : handles) {
        Action* action = actions_.get(h)->action.get();
        if (action->target())
            action->stop();
    }
    // Removed after every stop: the last removal may release the node.
    for (Actions::Handle h : handles)
        actions_.remove(h);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target())
        return;
    auto it = owners_.find(action->target());
    if (it == owners_.end())
        return;
    for (Actions::Handle h : it->second.actions) {
        if (actions_.get(h)->action == action) {
            // Return at once: removeEntry() erases from the vector this loop is walking.
            removeEntry(h);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = owners_.find(target);
    if (it == owners_.end())
        return;
    for (Actions::Handle h : it->second.actions) {
        if (actions_.get(h)->action->tag() == tag) {
            removeEntry(h);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = owners_.find(target);
    if (it == owners_.end())
        return nullptr;
    for (Actions::Handle h : it->second.actions) {
        Action* action = actions_.get(h)->action.get();
        // Untagged actions carry -1, so asking for -1 finds the first of them.
        if (action->tag() == tag)
            return action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = owners_.find(target);
    return it == owners_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = owners_.find(target);
    if (it == owners_.end())
        return;
    it->second.paused = true;
    for (Actions::Handle h : it->second.actions)
        actions_.get(h)->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = owners_.find(target);
    if (it == owners_.end())
        return;
    it->second.paused = false;
    for (Actions::Handle h : it->second.actions)
        actions_.get(h)->paused = false;
}

void ActionManager::removeAllActions() {
    // Copied because removeAllFrom() erases from owners_, which would break a loop over the map
    // itself.
    std::vector<const Node*> targets;
    targets.reserve(owners_.size());
    for (const auto& [target, owner] : owners_)
        targets.push_back(target);
    for (const Node* target : targets)
        removeAllFrom(target);
}

void ActionManager::update(float dt) {
    actions_.forEach([this, dt](Actions::Handle handle, Entry& entry) {
        if (entry.paused)
            return;
        Action* action = entry.action.get();
        // The entry may be gone after this call, so only the handle and the action pointer are
        // used from here on.
        action->step(dt);
        // The step may have stopped it (or its node) already.
        if (actions_.contains(handle) && action->isDone())
            removeEntry(handle);
    });
}

}  // namespace eng
