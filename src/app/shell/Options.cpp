/*
 * Turns argv into an Options value and prints the help, both driven by one table of option names.
 * parseOptions looks each argument up in that table, which tells it whether a value has to follow,
 * and a chain of name comparisons then checks the value and stores it. The first bad argument ends
 * the parse with an error line, so the caller gets a complete Options or none at all. Rules that
 * span several options are not checked here.
 */
#include "app/shell/Options.h"

#include <charconv>
#include <string_view>

#include "app/shell/InputScript.h"

namespace shell {

namespace {

enum class Arg { None, Flag, Value };

// The views point at string literals, so nothing is owned. An empty value does more than shape the
// help: parseOptions takes it to mean that the option is a flag.
struct OptionInfo {
    std::string_view name;
    std::string_view value;  // placeholder shown in the help; empty for flags
    std::string_view help;
};

// The rows appear in the help in this order. A new option needs a row here and a branch in
// parseOptions: without the branch, a value option would be accepted and ignored, and a flag would
// end in the non-empty value error.
constexpr OptionInfo kOptions[] = {
    {"--headless", "", "run without a window: offscreen GL, virtual clock, no sound device"},
    {"--assets", "DIR",
     "folder of the game's content (default: $QM_ASSETS, else <program dir>/assets)"},
    {"--save-dir", "DIR",
     "folder of the saved game (default: $QM_SAVE_DIR, else the user's data folder)"},
    {"--size", "WxH", "window or surface size in pixels (default 800x480)"},
    {"--fullscreen", "", "start full screen (F11 toggles)"},
    {"--frames", "N", "stop after N ticks (headless; at 60 ticks per second)"},
    {"--script", "FILE",
     "scripted input: lines '<tick> <command> [args]', run before that tick (the first is 0);"
     " '#' starts a comment line; commands below"},
    {"--record", "FILE",
     "write every input event with its tick to FILE in the --script format; playing it back"
     " with the same --date and saved game gives the same game"},
    {"--hash-at", "N",
     "print 'hash tick=N value=<hex>' before tick N: a fingerprint of the game state and the"
     " scene, the same for two runs that played the same input"},
    {"--autoplay", "",
     "let the bot play the game from its menu through touches, tilt and the back key, level"
     " after level until level 18 is won (or a level is lost twice in a row); --autoplay=tilt or "
     "--autoplay=joystick (the default)"
     " is the control mode it picks in the first battle; with --gallery the gallery plays its"
     " own demo instead"},
    {"--level", "N", "with --autoplay: start at level N (1-18) when the saved game has it open"},
    {"--difficulty", "N",
     "with --autoplay: first set difficulty N (0 easy, 1 normal, 2 hard) in the settings"},
    {"--fast", "",
     "headless: draw one tick in four instead of every tick, for long runs that need few"
     " pictures (the game logic still runs every tick; a screenshot waits for the next drawn"
     " tick)"},
    {"--stats", "",
     "print the frame stats once per second of game time: 'stats tick= fps= update_ms="
     " visit_ms= present_ms= draws= quads= objects= texture_bytes=' (F3 shows them)"},
    {"--date", "YYYY-MM-DD",
     "the calendar date the game reads (the daily reward), the clock running on from it"},
    {"--gallery", "", "open on the gallery of the game's content instead of the main menu"},
    {"--tour", "DIR",
     "headless, on a new temporary saved game and a fixed date: walk through every screen and"
     " write a picture of each to DIR (01-daily-reward.png ...), then end"},
    {"--screenshot-dir", "DIR", "where screenshots go (headless writes the last frame there too)"},
    {"--help", "", "show this help"},
};

// Succeeds only when the whole text is one number: "12x" stops early and fails the end check,
// while empty text and a number too big for long set ec. A minus sign is accepted, a plus sign or
// leading space is not. After "12x" out already holds 12, so callers must not use it on failure.
bool parseLong(std::string_view text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseSize(std::string_view text, int& w, int& h) {
    // Splits at the first lowercase x, so "1280x768" gives 1280 and 768, while "1x2x3" fails
    // because "2x3" is not a number.
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    long lw = 0, lh = 0;
    if (!parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh))
        return false;
    // Checked while still long, so the casts to int below cannot lose anything; w and h stay
    // untouched on failure.
    if (lw < 16 || lh < 16 || lw > 16384 || lh > 16384)
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Exactly "YYYY-MM-DD", a date the calendar has.
bool parseDate(std::string_view text, eng::LocalDate& date) {
    // The length test comes first because it makes the fixed positions used below valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    long y = 0, m = 0, d = 0;
    // parseLong takes a minus sign, so without this digit check "2025--4-30" would be read as
    // month -4.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    if (!parseLong(text.substr(0, 4), y) || !parseLong(text.substr(5, 2), m) ||
        !parseLong(text.substr(8, 2), d))
        return false;
    date = {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
    // date is written even when the calendar refuses it, so the caller has to look at the result
    // first.
    return eng::isCalendarDate(date);
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const argv[], std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        // Accept both "--opt value" and "--opt=value".
        const size_t eq = arg.find('=');
        bool inlineValue = false;
        // Only the first '=' splits, so "--assets=a=b" gives the value "a=b". The flag inlineValue
        // is kept apart from value because "--assets=" has an inline value that is empty.
        if (arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionInfo* info = nullptr;
        // Names must match in full; abbreviations are not recognised.
        for (const OptionInfo& opt : kOptions) {
            if (opt.name == arg)
                info = &opt;
        }
        if (!info) {
            // Quotes argv[i] rather than arg, which has lost its "=value" part by now.
            error = "unknown option '" + std::string(argv[i]) + "' (try --help)";
            return std::nullopt;
        }
        // The table lists --autoplay as a flag, yet it may carry an inline value, so it is handled
        // before the flag check below would refuse one. In "--autoplay tilt" the second word is
        // not taken as its value but parsed as the next argument, and fails as unknown.
        if (arg == "--autoplay" && inlineValue) {
            if (value != "tilt" && value != "joystick") {
                error = "bad --autoplay '" + std::string(value) + "' (expected tilt or joystick)";
                return std::nullopt;
            }
            o.autoplay = true;
            o.autoplayTilt = value == "tilt";
            continue;
        }
        if (info->value.empty()) {
            if (inlineValue) {
                error = "option " + std::string(arg) + " takes no value";
                return std::nullopt;
            }
        } else if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + std::string(arg) + " needs a value " + std::string(info->value);
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like and steps over it, so "--frames -5"
            // reaches the range check below instead of being read as another option.
            value = argv[++i];
        }
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--help") {
            o.help = true;
        } else if (arg == "--gallery") {
            o.gallery = true;
        } else if (arg == "--size") {
            if (!parseSize(value, o.width, o.height)) {
                error = "bad --size '" + std::string(value) + "' (expected WxH, e.g. 1280x768)";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            // Negative counts are refused from the command line because -1 is the default that
            // means no limit was given; 0 is a valid count.
            if (!parseLong(value, o.frames) || o.frames < 0) {
                error = "bad --frames '" + std::string(value) + "' (expected a count >= 0)";
                return std::nullopt;
            }
        } else if (arg == "--date") {
            // Parsed into a local so that o.date is set only once the date has proved valid.
            eng::LocalDate date;
            if (!parseDate(value, date)) {
                error = "bad --date '" + std::string(value) +
                        "' (expected a calendar date YYYY-MM-DD, e.g. 2025-04-30)";
                return std::nullopt;
            }
            o.date = date;
        } else if (arg == "--hash-at") {
            if (!parseLong(value, o.hashAt) || o.hashAt < 0) {
                error = "bad --hash-at '" + std::string(value) + "' (expected a tick >= 0)";
                return std::nullopt;
            }
        } else if (arg == "--level") {
            if (!parseLong(value, o.level) || o.level < 1 || o.level > 18) {
                error = "bad --level '" + std::string(value) + "' (expected 1 to 18)";
                return std::nullopt;
            }
        } else if (arg == "--difficulty") {
            if (!parseLong(value, o.difficulty) || o.difficulty < 0 || o.difficulty > 2) {
                error = "bad --difficulty '" + std::string(value) + "' (expected 0, 1 or 2)";
                return std::nullopt;
            }
        } else if (value.empty()) {
            // The branches above are flags or have parsers that already fail on empty text. The
            // options below accept any text, and an empty string in their fields means not given,
            // so "--assets=" is refused here rather than silently ignored.
            error = "option " + std::string(arg) + " needs a non-empty " + std::string(info->value);
            return std::nullopt;
        } else if (arg == "--assets") {
            o.assetsDir = value;
        } else if (arg == "--save-dir") {
            o.saveDir = value;
        } else if (arg == "--script") {
            o.scriptFile = value;
        } else if (arg == "--record") {
            o.recordFile = value;
        } else if (arg == "--screenshot-dir") {
            o.screenshotDir = value;
        } else if (arg == "--tour") {
            o.tourDir = value;
        }
    }
    return o;
}

std::string optionsHelp(const std::string& program) {
    std::string text = "usage: " + program + " [options]\n";
    for (const OptionInfo& opt : kOptions) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
        std::string left = "  ";
        left += opt.name;
        if (!opt.value.empty()) {
            left += ' ';
            left += opt.value;
        }
        // Pads the left column to 24 characters: "  --frames N" has 12 and gets 12 spaces. The
        // test matters because resize would cut a longer entry short.
        if (left.size() < 24)
            left.resize(24, ' ');
        text += left + " " + std::string(opt.help) + "\n";
    }
    text +=
        "controls: the mouse is the finger; arrows / WASD / a gamepad's left stick tilt;"
        " Space or A fires, Shift or the left shoulder holds the breath (scope up); the right"
        " stick moves the on-screen joystick; Esc, Backspace or B is the back key;"
        " F11 full screen; F3 frame stats\n";
    text += "script commands (X Y in design coordinates, 800x480 with y up; tilt in g):\n";
    text += inputScriptHelp();
    return text;
}

}  // namespace shell
