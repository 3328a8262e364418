#pragma once

// The one body of every static create(): build the object, initialise it, hand it to the
// autorelease pool; an object whose initialisation fails is released and null comes back.
//
//   Layer* Layer::create() { return createAutoreleased<Layer>(); }          // new, init()
//   Foo* Foo::create(int level) { return createAutoreleased<Foo>(level); }  // new, init(level)
//   MoveTo* MoveTo::create(float d, const Point& p) { return createAutoreleased<MoveTo>(d, p); }
//   Sprite* Sprite::createWithSpriteFrame(SpriteFrame* f) {
//       return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrame, f);
//   }
//
// A class whose constructor or init is not public declares `friend class eng::CreateAccess;`.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace eng {

template <class T, class... Args>
T* createAutoreleased(Args&&... args);
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init&& init, Args&&... args);

// The door through which the helpers reach protected constructors and init functions.
class CreateAccess {
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    template <class T, class Init, class... Args>
    friend T* createAutoreleasedWith(Init&& init, Args&&... args);

    template <class T, class... Args>
    static constexpr bool hasInit = requires(T& object, Args&&... args) {
        { object.init(std::forward<Args>(args)...) } -> std::convertible_to<bool>;
    };

    template <class T, class... Args>
    static T* construct(Args&&... args) {
        return new T(std::forward<Args>(args)...);
    }

    template <class T, class... Args>
    static bool init(T* object, Args&&... args) {
        return object->init(std::forward<Args>(args)...);
    }

    // Autoreleases a built object, or releases it (and gives null) when it did not initialise.
    template <class T>
    static T* finish(T* object, bool initialised) {
        if (!initialised) {
            object->release();
            return nullptr;
        }
        return autoreleased(object);
    }
};

// When T has init(args...): T is default-constructed and initialised with args. Otherwise T is
// constructed from args and, when it has one, init() runs. Autoreleased; null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    static_assert(std::derived_from<T, Ref>, "createAutoreleased makes engine objects");
    if constexpr (CreateAccess::hasInit<T, Args...>) {
        T* object = CreateAccess::construct<T>();
        return CreateAccess::finish(object,
                                    CreateAccess::init(object, std::forward<Args>(args)...));
    } else {
        T* object = CreateAccess::construct<T>(std::forward<Args>(args)...);
        if constexpr (CreateAccess::hasInit<T>) {
            return CreateAccess::finish(object, CreateAccess::init(object));
        } else {
            return CreateAccess::finish(object, true);
        }
    }
}

// T default-constructed, then set up by std::invoke(init, object, args...): a named init
// (&Sprite::initWithTexture) or a lambda that fills fields first. Autoreleased; null when the
// set-up returns false.
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init&& init, Args&&... args) {
    static_assert(std::derived_from<T, Ref>, "createAutoreleasedWith makes engine objects");
    static_assert(std::is_invocable_r_v<bool, Init, T*, Args...>,
                  "the set-up takes the new object (and the arguments) and returns success");
    T* object = CreateAccess::construct<T>();
    const bool initialised =
        std::invoke(std::forward<Init>(init), object, std::forward<Args>(args)...);
    return CreateAccess::finish(object, initialised);
}

}  // namespace eng
