/*
 * Folds the game variables and a scene tree into one 64-bit value. Each public hash function
 * starts a fresh hash and feeds it the variables, a tree, or the variables and then the running
 * scene's tree. The order of the additions is part of the result, so moving a field or a table row
 * changes the fingerprint.
 */
#include "app/shell/StateHash.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "engine/runtime/Director.h"
#include "engine/scene/ColorAndOpacity.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameVariables.h"
#include "spx/SPX_Sprite.h"

namespace shell {

namespace {

// 64-bit FNV-1a: simple, fast, and the same on every machine.
class Fnv {
public:
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // FNV-1a needs the exclusive or before the multiplication. The product wraps modulo
            // 2^64, which is well defined for unsigned types.
            value_ ^= p[i];
            value_ *= 0x100000001b3ULL;
        }
    }
    void add(std::int64_t v) { bytes(&v, sizeof v); }
    // The float's bits (std::bit_cast is missing from the browser build's C++ library).
    void add(float f) {
        // Hashing bits means that 0.0f and -0.0f differ here although they compare equal.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        add(static_cast<std::int64_t>(bits));
    }
    void add(std::string_view s) {
        // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        add(static_cast<std::int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Every game variable, from the table, in its order: the ints, the bools, the per-item families
// of floats and of ints, the plain floats.
void addVariables(Fnv& h) {
    for (const IntVariable& v : intVariables())
        h.add(static_cast<std::int64_t>(*v.place));
    for (const BoolVariable& v : boolVariables())
        h.add(static_cast<std::int64_t>(*v.place));
    for (const FloatFamily& f : floatFamilies()) {
        for (int i = 0; i < f.count; ++i)
            h.add(f.values[i]);
    }
    for (const IntFamily& f : intFamilies()) {
        for (int i = 0; i < f.count; ++i)
            h.add(static_cast<std::int64_t>(f.values[i]));
    }
    for (const FloatVariable& v : floatVariables())
        h.add(*v.place);
}

void addNode(Fnv& h, const eng::Node* node) {
    // The node must not be null. typeid gives the object's actual class, but the spelling of its
    // name depends on the compiler, so compare fingerprints from builds that agree on it.
    h.add(std::string_view(typeid(*node).name()));
    for (float f : {node->position().x, node->position().y, node->anchorPoint().x,
                    node->anchorPoint().y, node->contentSize().width, node->contentSize().height,
                    node->scaleX(), node->scaleY(), node->rotation()})
        h.add(f);
    // The child count goes in ahead of the children, which keeps a node with two children apart
    // from a chain of two.
    for (std::int64_t v :
         {std::int64_t{node->isVisible()}, std::int64_t{node->tag()}, std::int64_t{node->zOrder()},
          static_cast<std::int64_t>(node->numberOfRunningActions()),
          static_cast<std::int64_t>(node->childrenCount())})
        h.add(v);
    if (const auto* c = dynamic_cast<const eng::ColorAndOpacity*>(node)) {
        const eng::Color4B rgba = c->color4B();
        // One byte per channel, red highest: (255, 128, 0, 255) packs to 0xFF8000FF.
        const std::uint32_t packed = std::uint32_t{rgba.r} << 24 | std::uint32_t{rgba.g} << 16 |
                                     std::uint32_t{rgba.b} << 8 | std::uint32_t{rgba.a};
        h.add(static_cast<std::int64_t>(packed));
    }
    if (const auto* s = dynamic_cast<const eng::Sprite*>(node)) {
        const eng::Rect& r = s->textureRect();
        for (float f : {r.origin.x, r.origin.y, r.size.width, r.size.height})
            h.add(f);
        h.add(static_cast<std::int64_t>(s->isFlipX()));
    }
    if (const auto* l = dynamic_cast<const eng::Label*>(node))
        h.add(std::string_view(l->string()));
    if (const auto* a = dynamic_cast<const SPX_Sprite*>(node)) {
        h.add(static_cast<std::int64_t>(a->actionIndex));
        h.add(static_cast<std::int64_t>(a->GetSequenceIndex()));
    }
    for (const eng::Node* child : node->children())
        addNode(h, child);
}

}  // namespace

std::uint64_t variablesHash() {
    Fnv h;
    addVariables(h);
    return h.value();
}

std::uint64_t sceneHash(const eng::Node* root) {
    Fnv h;
    // A null root yields the hash's untouched start value.
    if (root != nullptr)
        addNode(h, root);
    return h.value();
}

std::uint64_t stateHash() {
    Fnv h;
    addVariables(h);
    // Without a running scene the result equals variablesHash().
    if (const eng::Scene* scene = eng::Director::instance()->runningScene())
        addNode(h, scene);
    return h.value();
}

std::string stateHashLine(unsigned long long tick, std::uint64_t value) {
    char line[64];
    // The longest line has 10 + 20 + 7 + 16 = 53 characters, so it fits with its terminator. The
    // value is padded with zeros to 16 digits.
    std::snprintf(line, sizeof line, "hash tick=%llu value=%016" PRIx64, tick, value);
    return line;
}

}  // namespace shell
