/*
 * Supplies the effects of actions that take no time: each execute() does its whole work in one
 * call, on the node bound at the start.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so an action made without a function does nothing.
    if (function_)
        function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

void CallFuncN::execute() {
    if (function_)
        function_(target_);
}

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::execute() {
    // execute() has no effect once the action is unbound.
    if (target_)
        target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::execute() {
    if (target_)
        target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}

void RemoveSelf::execute() {
    if (target_)
        target_->removeFromParentAndCleanup(true);
}

}  // namespace eng
