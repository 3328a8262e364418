// Runs the built program with arguments and collects its status and output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace qm_test {

struct ProgramRun {
    int status;          // exit status; -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs the shell command line `command` (the program wrapped in another command, such as
// timeout), its output kept in `dir`.
inline ProgramRun runCommand(const std::string& command, const TempDir& dir) {
    const std::string log = dir.file("log.txt");
    const int raw = std::system((command + " >" + log + " 2>&1").c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text};
}

// `QM_PROGRAM_PATH args`, its output kept in `dir`.
inline ProgramRun runProgram(const std::string& args, const TempDir& dir) {
    return runCommand(std::string(QM_PROGRAM_PATH) + " " + args, dir);
}

}  // namespace qm_test
