#pragma once

// A layer with the accelerometer enabled that writes down, in arrival order, each reading it
// gets and each tick it is updated in, with the tick number, so tests can see on which tick a
// reading arrived and that it came just before its tick ran.
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"

namespace qm_test {

class TiltLayer : public eng::Layer {
public:
    struct Reading {
        unsigned long long tick;  // ticks the director had run when the reading arrived
        eng::Acceleration value;
    };

    static TiltLayer* create() {
        auto* layer = new TiltLayer();
        layer->init();
        layer->setAccelerometerEnabled(true);
        layer->scheduleUpdate();
        return eng::autoreleased(layer);
    }

    void onAcceleration(const eng::Acceleration& a) override {
        readings.push_back({eng::Director::instance()->totalTicks(), a});
        events += 'r';
    }
    void update(float) override { events += 'u'; }

    std::vector<Reading> readings;
    std::string events;  // 'r' a reading, 'u' an update, in the order they happened
};

}  // namespace qm_test
