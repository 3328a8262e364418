// The one table of the game's variables: where each lives, its value before the first load, its
// store key, whether the full save writes it, the default a load takes when the store has no
// value, the value a first run starts with, and the range a stored value is brought into. Load,
// save, the first-run defaults, the range checks, the state fingerprint and the tests all read
// it, so a variable is described once. No store key is written anywhere else.
//
// The table is grouped by type (ints, bools, per-item families, plain floats); within each group
// the order is the state fingerprint's.
#pragma once

#include <climits>
#include <optional>
#include <span>

// How a variable reaches the store.
enum class Saved {
    Always,        // every full save (saveData) writes it
    WhereChanged,  // written only by the screen that changes it (control mode, reward date)
    Never,         // runtime only: no store key
};

// The values a variable may hold once it has been loaded.
struct Range {
    enum class Rule {
        Any,       // every value
        Clamp,     // brought to the nearest end
        Fallback,  // a value outside [lo, hi] becomes `fallback`
    };
    Rule rule = Rule::Any;
    int lo = INT_MIN;
    int hi = INT_MAX;
    int fallback = 0;

    // `value` brought into this range.
    constexpr int apply(int value) const {
        switch (rule) {
            case Rule::Any:
                return value;
            case Rule::Clamp:
                return value < lo ? lo : value > hi ? hi : value;
            case Rule::Fallback:
                return value < lo || value > hi ? fallback : value;
        }
        return value;
    }
};

struct IntVariable {
    const char* name;  // the variable's name in the code
    int* place;
    int start;        // before the first load
    const char* key;  // store key; null when Saved::Never
    Saved saved;
    int loadDefault;              // what a load takes when the store has no value
    std::optional<int> firstRun;  // the value a first run stores, when it sets one
    Range range;                  // applied after every load
};

struct BoolVariable {
    const char* name;
    bool* place;
    bool start;
    const char* key;  // null when Saved::Never
    Saved saved;
    std::optional<bool> firstRun;  // loads default to false
};

// A per-item family ("gun_mosun0" .. "gun_mosun5"): an array and a key pattern with %d.
struct FloatFamily {
    const char* name;
    float* values;
    int count;
    float start;
    const char* keyPattern;
    float loadDefault;
    std::optional<float> firstRun;
    float lo, hi;  // stored values are clamped here; a stored NaN becomes lo
};

struct IntFamily {
    const char* name;
    int* values;
    int count;
    const int* starts;       // one start value per item
    const char* keyPattern;  // null: runtime only
    int loadDefault;
    Range range;
};

struct FloatVariable {
    const char* name;
    float* place;
    float start;  // runtime only
};

// Values the store keeps that have no variable of their own.
struct StoredValue {
    const char* key;
    std::optional<int> firstRun;  // stored on a first run, when set
};
inline constexpr StoredValue kFirstRunDone{"isfirstin", 1};  // a bool: set once the first run began
inline constexpr StoredValue kRewardStreak{"continue", 0};   // the daily reward's streak
inline constexpr StoredValue kBestScore{"jifen", std::nullopt};  // the best kill count

std::span<const IntVariable> intVariables();
std::span<const BoolVariable> boolVariables();
std::span<const FloatFamily> floatFamilies();
std::span<const IntFamily> intFamilies();
std::span<const FloatVariable> floatVariables();

// Every variable back at its value before the first load (a new process; tests between runs).
void resetGameVariables();
// Every stored variable brought into its range.
void bringIntoRange();

// Writes one variable to the store under its key now (no flush): where a screen changes a
// variable that is not left for the next full save. The variable must have a store key.
void storeVariable(const int& variable);
void storeVariable(const bool& variable);
// What the store holds for a stored variable (its load default when nothing is stored), which
// may differ from the variable while a screen works on it.
int storedVariable(const int& variable);
// A value the store keeps without a variable.
int storedValue(const StoredValue& value);
void storeValue(const StoredValue& value, int v);
