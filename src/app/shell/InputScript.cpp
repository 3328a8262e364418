/*
 * Turns the text of an input script into commands sorted by tick, and writes the help for the same
 * commands. One table, kCommands, drives both: parseLine finds a line's word there and reads the
 * arguments its row asks for, and inputScriptHelp prints the rows. loadInputScript reads a file,
 * passes its text to parseInputScript and puts the path in front of whatever error or warning
 * comes back. Nothing is executed here.
 */
#include "app/shell/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace shell {

namespace {

using Kind = ScriptCommand::Kind;

// What each command word takes after it.
enum class Args { None, Point, IdPoint, Name };

struct CommandInfo {
    std::string_view word;
    Kind kind;
    Args args;
    std::string_view help;
};

// A row added here is parsed and shown in the help without further changes in this code, as long
// as one of the Args shapes fits it.
constexpr CommandInfo kCommands[] = {
    {"tap", Kind::Tap, Args::Point, "touch 0 goes down and up at X Y"},
    {"press", Kind::Press, Args::IdPoint, "touch ID goes down at X Y"},
    {"move", Kind::Move, Args::IdPoint, "touch ID moves to X Y"},
    {"release", Kind::Release, Args::IdPoint, "touch ID goes up at X Y"},
    {"cancel", Kind::Cancel, Args::IdPoint, "touch ID is taken away by the system at X Y"},
    {"back", Kind::Back, Args::None, "the back key"},
    {"tilt", Kind::Tilt, Args::Point,
     "one accelerometer reading X Y (in g) on this tick, instead of the platform's; ends a hold"},
    {"hold-tilt", Kind::HoldTilt, Args::Point,
     "the reading X Y on this and every later tick until another tilt command"
     " (hold-tilt 0 0 ends the hold)"},
    {"release-tilt", Kind::ReleaseTilt, Args::None, "ends a held tilt"},
    {"screenshot", Kind::Screenshot, Args::Name, "saves this tick's frame as NAME.png"},
    {"quit", Kind::Quit, Args::None, "ends the program before this tick"},
};

// Indexed by the value of Args, so the order must match that enum; a new shape needs its entry at
// the same position.
constexpr std::string_view kUsage[] = {
    "",
    "X Y",
    "ID X Y",
    "NAME",
};

std::string_view usage(Args args) {
    return kUsage[static_cast<int>(args)];
}

bool parseLine(std::istringstream& in, ScriptCommand& cmd, std::string& why) {
    std::string word;
    // The tick is signed so that "-1 back" can be read and then refused by the range test.
    if (!(in >> cmd.tick) || cmd.tick < 0) {
        why = "expected a tick number >= 0 first";
        return false;
    }
    if (!(in >> word)) {
        why = "expected a command after the tick";
        return false;
    }
    const CommandInfo* info = nullptr;
    for (const CommandInfo& c : kCommands) {
        if (c.word == word)
            info = &c;
    }
    if (!info) {
        why = "unknown command '" + word + "'";
        return false;
    }
    // Fields the command does not use keep their defaults; a tap thus has touch id 0, as its help
    // says.
    cmd.kind = info->kind;
    bool ok = true;
    switch (info->args) {
        case Args::None:
            break;
        case Args::Point:
            ok = static_cast<bool>(in >> cmd.x >> cmd.y);
            break;
        case Args::IdPoint:
            // "12 press 0 400 240" gives touch 0 at (400, 240). A negative id fails like a missing
            // number.
            ok = static_cast<bool>(in >> cmd.touchId >> cmd.x >> cmd.y) && cmd.touchId >= 0;
            break;
        case Args::Name:
            ok = static_cast<bool>(in >> cmd.name);
            break;
    }
    std::string extra;
    // Anything left after the arguments is an error: "5 back 3" reports "back takes no arguments",
    // and "5 tap 100 200 7" reports "tap takes X Y".
    if (!ok || (in >> extra)) {
        why = word + " takes " +
              (info->args == Args::None ? std::string("no arguments")
                                        : std::string(usage(info->args)));
        return false;
    }
    return true;
}

}  // namespace

std::string inputScriptHelp() {
    std::string text;
    for (const CommandInfo& c : kCommands) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
        std::string left = "  ";
        left += c.word;
        if (c.args != Args::None) {
            left += ' ';
            left += usage(c.args);
        }
        // Pads to a fixed column so the help texts line up; a longer left part is kept whole,
        // since resize would otherwise cut it.
        if (left.size() < 24)
            left.resize(24, ' ');
        text += left + " " + std::string(c.help) + "\n";
    }
    return text;
}

std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                           std::string& error,
                                                           std::string* warning) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    size_t consumed = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Adds one for the line end getline removed. A last line without a line end thus pushes
        // the sum past the text's size: "5 back\n9 ta" has 11 characters and the sum reaches 12.
        // With a closing '\n' both would be 12, and the bad line would be an error.
        consumed += line.size() + 1;
        // Counting '\r' as blank skips empty lines with Windows line ends, and indented '#' lines
        // are comments too. On other lines the stream reads treat '\r' as white space.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream in(line);
        ScriptCommand cmd;
        std::string why;
        if (!parseLine(in, cmd, why)) {
            // A recording ended by a crash stops in the middle of its last line: that line is
            // left out, and the rest plays.
            if (consumed > text.size() && warning != nullptr) {
                *warning = "script line " + std::to_string(number) +
                           " is cut short (no line end) and is left out: " + why;
                break;
            }
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        commands.push_back(std::move(cmd));
    }
    // Stability keeps commands of one tick in file order, so a press written before its release on
    // the same tick stays before it.
    std::stable_sort(
        commands.begin(), commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.tick < b.tick; });
    return commands;
}

std::optional<std::vector<ScriptCommand>> loadInputScript(const std::string& path,
                                                          std::string& error,
                                                          std::string* warning) {
    std::error_code ec;
    // Opening a folder as a stream succeeds on some systems, so it is caught here with its own
    // message.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read script '" + path + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "cannot read script '" + path + "'";
        return std::nullopt;
    }
    auto result = parseInputScript(text.str(), error, warning);
    if (!result)
        error = path + ": " + error;
    // The test relies on the caller passing in an empty string: parseInputScript writes to it only
    // when it drops a line, and older text would get the path put in front of it.
    if (result && warning != nullptr && !warning->empty())
        *warning = path + ": " + *warning;
    return result;
}

}  // namespace shell
