/*
 * Turns the command line into an Options value, or into one error line, and writes the help text.
 * The table kOptions drives both: parseOptions finds the row for an argument, works out where its
 * value comes from, and calls the row's apply function to check and store it. Parsing stops at the
 * first bad argument and the partly filled Options is dropped. If an option is repeated, the later
 * value replaces the earlier one.
 */
#include "app/shell/Options.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "app/shell/InputScript.h"

namespace shell {

namespace {

// The whole text must be a number that fits a long: "12x", "+5", " 5" and "" are refused, and so
// is a value that overflows. A minus sign is accepted, so callers test the range themselves.
bool parseLong(std::string_view text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "800x480" splits at the first 'x' into 800 and 480. "800x480x2" leaves "480x2" for the height
// and fails. w and h are written only when both numbers pass, so a refused size leaves them as
// they were.
bool parseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    long lw = 0, lh = 0;
    if (!parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh))
        return false;
    // Checked while still long, before the casts, so a huge number cannot wrap into a valid int.
    if (lw < 16 || lh < 16 || lw > 16384 || lh > 16384)
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Exactly "YYYY-MM-DD", a date the calendar has.
bool parseDate(std::string_view text, eng::LocalDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    long y = 0, m = 0, d = 0;
    // parseLong accepts a minus sign, so without this test "-123-01-01" would be read as the year
    // -123.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    if (!parseLong(text.substr(0, 4), y) || !parseLong(text.substr(5, 2), m) ||
        !parseLong(text.substr(8, 2), d))
        return false;
    // Filled in before the calendar test, so after a failure date holds the refused value and must
    // not be used.
    date = {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
    return eng::isCalendarDate(date);
}

// Reads an option's value into the options; false with error set to one line when it is bad.
using Apply = bool (*)(Options& o, std::string_view value, std::string& error);

// A whole number from lo to hi; otherwise "bad <name> '<value>' (expected <expected>)".
bool number(std::string_view value, long& out, long lo, long hi, const char* name,
            const char* expected, std::string& error) {
    // The number is stored before its range is tested: "--level 19" leaves 19 in the option and
    // returns false. That does no harm as long as the caller drops the Options on failure, as
    // parseOptions does.
    if (parseLong(value, out) && out >= lo && out <= hi)
        return true;
    error =
        std::string("bad ") + name + " '" + std::string(value) + "' (expected " + expected + ")";
    return false;
}

constexpr long kNoLimit = std::numeric_limits<long>::max();

struct OptionInfo {
    std::string_view name;
    std::string_view value;  // placeholder shown in the help; empty for flags
    std::string_view help;
    Apply apply;
    // Consulted only for the "--name=value" form; the bare flag still goes through apply.
    Apply withValue = nullptr;  // a flag that also takes "--name=value": reads that value
};

// A flag: present means on.
template <bool Options::*member>
bool flag(Options& o, std::string_view, std::string&) {
    // The member is a template argument, not a captured value, because Apply is a plain function
    // pointer. The lambdas in the table capture nothing for the same reason.
    o.*member = true;
    return true;
}

// A file or folder (the parser has refused an empty one).
template <std::string Options::*member>
bool text(Options& o, std::string_view value, std::string&) {
    o.*member = value;
    return true;
}

// The rows appear in the help in this order. The placeholder also steers parsing: an empty one
// makes the option a flag, and "DIR" or "FILE" makes parseOptions refuse an empty value, so it
// cannot be reworded freely.
const OptionInfo kOptions[] = {
    {"--headless", "", "run without a window: offscreen GL, virtual clock, no sound device",
     flag<&Options::headless>},
    {"--assets", "DIR",
     "folder of the game's content (default: $QM_ASSETS, else <program dir>/assets)",
     text<&Options::assetsDir>},
    {"--save-dir", "DIR",
     "folder of the saved game (default: $QM_SAVE_DIR, else the user's data folder)",
     text<&Options::saveDir>},
    {"--size", "WxH", "window or surface size in pixels (default 800x480)",
     [](Options& o, std::string_view v, std::string& error) {
         // parseSize leaves the default size alone when it fails.
         if (parseSize(v, o.width, o.height))
             return true;
         error = "bad --size '" + std::string(v) + "' (expected WxH, e.g. 1280x768)";
         return false;
     }},
    {"--fullscreen", "", "start full screen (F11 toggles)", flag<&Options::fullscreen>},
    {"--frames", "N", "stop after N ticks (headless; at 60 ticks per second)",
     [](Options& o, std::string_view v, std::string& error) {
         return number(v, o.frames, 0, kNoLimit, "--frames", "a count >= 0", error);
     }},
    {"--script", "FILE",
     "scripted input: lines '<tick> <command> [args]', run before that tick (the first is 0);"
     " '#' starts a comment line; commands below",
     text<&Options::scriptFile>},
    {"--record", "FILE",
     "write every input event with its tick to FILE in the --script format; playing it back"
     " with the same --date and saved game gives the same game",
     text<&Options::recordFile>},
    {"--hash-at", "N",
     "print 'hash tick=N value=<hex>' before tick N: a fingerprint of the game state and the"
     " scene, the same for two runs that played the same input",
     [](Options& o, std::string_view v, std::string& error) {
         return number(v, o.hashAt, 0, kNoLimit, "--hash-at", "a tick >= 0", error);
     }},
    {"--autoplay", "",
     "let the bot play the game from its menu through touches, tilt and the back key, level"
     " after level until level 18 is won (or a level is lost twice in a row); --autoplay=tilt or "
     "--autoplay=joystick (the default)"
     " is the control mode it picks in the first battle; with --gallery the gallery plays its"
     " own demo instead",
     flag<&Options::autoplay>,
     [](Options& o, std::string_view v, std::string& error) {
         // Works only with the equals sign: in "--autoplay tilt" the second word is taken as an
         // option of its own and reported as unknown. "--autoplay=" arrives here with an empty
         // value and is refused.
         if (v != "tilt" && v != "joystick") {
             error = "bad --autoplay '" + std::string(v) + "' (expected tilt or joystick)";
             return false;
         }
         o.autoplay = true;
         o.autoplayTilt = v == "tilt";
         return true;
     }},
    {"--level", "N", "with --autoplay: start at level N (1-18) when the saved game has it open",
     [](Options& o, std::string_view v, std::string& error) {
         return number(v, o.level, 1, 18, "--level", "1 to 18", error);
     }},
    {"--difficulty", "N",
     "with --autoplay: first set difficulty N (0 easy, 1 normal, 2 hard) in the settings",
     [](Options& o, std::string_view v, std::string& error) {
         return number(v, o.difficulty, 0, 2, "--difficulty", "0, 1 or 2", error);
     }},
    {"--fast", "",
     "headless: draw one tick in four instead of every tick, for long runs that need few"
     " pictures (the game logic still runs every tick; a screenshot waits for the next drawn"
     " tick)",
     flag<&Options::fast>},
    {"--stats", "",
     "print the frame stats once per second of game time: 'stats tick= fps= update_ms="
     " visit_ms= present_ms= draws= quads= objects= texture_bytes= frame_max_ms= frame_p99_ms='"
     " (F3 shows them)",
     flag<&Options::stats>},
    {"--screens", "",
     "print 'screen NAME tick=N' each time the screen on show changes (menu, exit, preparation,"
     " battle, ... as the bot tells them apart) and, in a battle, 'view x= y= tick=' twice a"
     " second",
     flag<&Options::screens>},
    {"--date", "YYYY-MM-DD",
     "the calendar date the game reads (the daily reward), the clock running on from it",
     [](Options& o, std::string_view v, std::string& error) {
         // Read into a local first, because parseDate may leave a refused date behind; the option
         // is set only after it passes.
         eng::LocalDate date;
         if (!parseDate(v, date)) {
             error = "bad --date '" + std::string(v) +
                     "' (expected a calendar date YYYY-MM-DD, e.g. 2025-04-30)";
             return false;
         }
         o.date = date;
         return true;
     }},
    {"--gallery", "", "open on the gallery of the game's content instead of the main menu",
     flag<&Options::gallery>},
    {"--tour", "DIR",
     "headless, on a new temporary saved game and a fixed date: walk through every screen and"
     " write a picture of each to DIR (01-daily-reward.png ...), then end",
     text<&Options::tourDir>},
    {"--screenshot-dir", "DIR", "where screenshots go (headless writes the last frame there too)",
     text<&Options::screenshotDir>},
    {"--help", "", "show this help", flag<&Options::help>},
};

// Options whose value names a file or folder: an empty one names nothing.
bool takesText(const OptionInfo& info) {
    return info.value == "DIR" || info.value == "FILE";
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const argv[], std::string& error) {
    Options o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        // Accept both "--opt value" and "--opt=value".
        const size_t eq = arg.find('=');
        bool inlineValue = false;
        // Split at the first '=', so "--assets=a=b" has the value "a=b". An argument without the
        // two dashes stays whole and fails the lookup below.
        if (arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionInfo* info = nullptr;
        for (const OptionInfo& opt : kOptions) {
            if (opt.name == arg)
                info = &opt;
        }
        if (!info) {
            // Quotes argv[i] rather than arg, so the user sees the argument as typed, with any
            // "=value" part.
            error = "unknown option '" + std::string(argv[i]) + "' (try --help)";
            return std::nullopt;
        }
        // Must come before the flag test below, which would refuse the value since such a row has
        // an empty placeholder.
        if (inlineValue && info->withValue != nullptr) {
            if (!info->withValue(o, value, error))
                return std::nullopt;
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
            // The next argument is taken whatever it looks like: "--assets --fast" names a folder
            // called "--fast". Moving i on keeps the value from being read as an option.
            value = argv[++i];
        }
        // Catches both "--assets=" and an empty argument after the name. Numbers, sizes and dates
        // need no such test, since their own parsers refuse empty text.
        if (takesText(*info) && value.empty()) {
            error = "option " + std::string(arg) + " needs a non-empty " + std::string(info->value);
            return std::nullopt;
        }
        // A flag gets here with an empty value, which its function ignores.
        if (!info->apply(o, value, error))
            return std::nullopt;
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
        // The width matches the one in inputScriptHelp(), so options and script commands line up
        // in one column. "  --size WxH" has 12 characters and gets 12 spaces.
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
    // Taken from the script parser's own table, so the commands listed are the ones it accepts.
    text += inputScriptHelp();
    return text;
}

}  // namespace shell
