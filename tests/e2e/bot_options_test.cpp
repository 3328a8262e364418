// The bot's command line: the control mode rides on --autoplay, the level and difficulty are
// checked for range, and the gallery's plain --autoplay still parses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/Options.h"

namespace {

// Puts a program name in front of the arguments, as a real command line has, and hands them to the
// parser. The list is taken by value, so the caller's table is not changed. A result means the
// line was accepted, and otherwise the error text is filled in.
std::optional<shell::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "quellmarks");
    return shell::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(BotOptions, ModeLevelAndDifficulty) {
    struct Case {
        std::vector<const char*> args;
        bool autoplay, tilt;
        long level, difficulty;
    };
    // A level or difficulty of -1 means the option was not given. Both the "--level 18" and
    // "--level=1" spellings are covered, and 1 and 18 are the ends of the level range.
    const Case good[] = {
        {{"--autoplay"}, true, false, -1, -1},
        {{"--autoplay=tilt"}, true, true, -1, -1},
        {{"--autoplay=joystick", "--level", "18"}, true, false, 18, -1},
        {{"--autoplay", "--level=1", "--difficulty", "2"}, true, false, 1, 2},
        {{"--gallery", "--autoplay"}, true, false, -1, -1},
        {{}, false, false, -1, -1},
    };
    for (const Case& c : good) {
        std::string error;
        const auto o = parse(c.args, error);
        ASSERT_TRUE(o.has_value()) << error;
        EXPECT_EQ(o->autoplay, c.autoplay);
        EXPECT_EQ(o->autoplayTilt, c.tilt);
        EXPECT_EQ(o->level, c.level);
        EXPECT_EQ(o->difficulty, c.difficulty);
    }
    // 0 and 19 lie just outside the levels. A typed difficulty of -1 must be refused even though
    // the same number marks an option left out.
    const std::vector<const char*> bad[] = {
        {"--autoplay=sideways"}, {"--autoplay="},        {"--level", "0"},   {"--level", "19"},
        {"--difficulty", "3"},   {"--difficulty", "-1"}, {"--level", "two"}, {"--fast=yes"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error).has_value()) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

TEST(BotOptions, HelpListsTheBotsOptions) {
    const std::string help = shell::optionsHelp("quellmarks");
    for (const char* option :
         {"--autoplay", "--autoplay=tilt", "--level N", "--difficulty N", "--fast"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
