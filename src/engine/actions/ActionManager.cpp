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

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    if (action->target()) {
        warnMisuse("runAction: the action is already running; create a new one");
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto owned = std::make_unique<Element>();
        element = owned.get();
        element->target = target;
        element->paused = paused;
        target->retain();
        elements_.emplace(target, std::move(owned));
        order_.push_back(element);
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* element, std::size_t index) {
    Action* action = element->actions[index];
    if (!action)
        return;
    element->actions[index] = nullptr;
    dirty_ = true;
    if (action->target())
        action->stop();
    if (inPass_) {
        releaseLater_.push_back(action);  // it may be the action whose step is running
    } else {
        action->release();
    }
    retireIfEmpty(element);
}

void ActionManager::retireIfEmpty(Element* element) {
    if (element->dead)
        return;
    for (Action* a : element->actions) {
        if (a)
            return;
    }
    element->dead = true;
    dirty_ = true;
    auto it = elements_.find(element->target);
    std::unique_ptr<Element> owned = std::move(it->second);
    elements_.erase(it);
    // The element stays listed (dead) until the next pass compacts the list; outside a pass its
    // node is released at once.
    retired_.push_back(std::move(owned));
    if (!inPass_)
        std::exchange(element->target, nullptr)->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    element->target->retain();  // the last release may come from retiring the element
    for (std::size_t i = 0; i < element->actions.size() && !element->dead; ++i) {
        removeAt(element, i);
    }
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target())
        return;
    Element* element = find(action->target());
    if (!element)
        return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) {
        removeAt(element, static_cast<std::size_t>(it - element->actions.begin()));
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* a = element->actions[i];
        if (a && a->tag() == tag) {
            removeAt(element, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element)
        return nullptr;
    for (Action* a : element->actions) {
        if (a && a->tag() == tag)
            return a;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element)
        return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = false;
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (const Element* e : order_) {
        if (!e->dead)
            targets.push_back(e->target);
    }
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::update(float dt) {
    inPass_ = true;
    const std::size_t count = order_.size();  // elements added during the pass wait a tick
    for (std::size_t i = 0; i < count; ++i) {
        Element* element = order_[i];
        if (element->dead || element->paused)
            continue;
        // Actions added to this node during the pass run from the next tick on.
        const std::size_t actionCount = element->actions.size();
        for (std::size_t j = 0; j < actionCount && !element->dead; ++j) {
            Action* action = element->actions[j];
            if (!action)
                continue;
            action->step(dt);
            if (element->actions[j] == action && action->isDone())
                removeAt(element, j);
            if (element->paused)
                break;
        }
    }
    inPass_ = false;
    finishPass();
}

void ActionManager::finishPass() {
    if (!dirty_)
        return;
    dirty_ = false;
    for (auto& [target, element] : elements_) {
        auto& list = element->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [](const Element* e) { return e->dead; }),
        order_.end());
    // Release only now: destructors may call back into the manager.
    std::vector<Action*> actions;
    actions.swap(releaseLater_);
    std::vector<std::unique_ptr<Element>> retired;
    retired.swap(retired_);
    for (Action* a : actions)
        a->release();
    for (auto& element : retired) {
        if (element->target)
            element->target->release();
    }
}

}  // namespace eng
