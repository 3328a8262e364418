#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace eng {

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    friend class CreateAccess;
    std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

protected:
    void execute() override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    friend class CreateAccess;
    std::function<void(Node*)> function_;
};

// Shows the node.
class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};

// Hides the node.
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

protected:
    void execute() override;
};

}  // namespace eng
