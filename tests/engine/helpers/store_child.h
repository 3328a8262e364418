#pragma once

// The store's child program (store_kill_child.cpp) running with its stdout on a pipe; killed
// and reaped when the object goes away, so a failing test leaves no process behind.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace qm_test {

class StoreChild {
public:
    explicit StoreChild(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string program = QM_STORE_KILL_CHILD;
        std::vector<std::string> words = args;
        std::vector<char*> argv{program.data()};
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~StoreChild() {
        if (pid_ > 0) {
            int status = 0;
            killAndReap(status);
        }
        if (out_ >= 0) {
            close(out_);
        }
    }
    StoreChild(const StoreChild&) = delete;
    StoreChild& operator=(const StoreChild&) = delete;

    bool running() const { return pid_ > 0; }
    // Read end of the child's stdout; stays open after the child ends, to read what it left.
    int out() const { return out_; }

    // Waits up to timeoutMillis for the child to write on its stdout.
    bool waitForOutput(int timeoutMillis) const {
        pollfd ready{out_, POLLIN, 0};
        return poll(&ready, 1, timeoutMillis) == 1;
    }

    // SIGKILL, then waits for the child to end; false if either fails.
    bool killAndReap(int& status) {
        bool ok = kill(pid_, SIGKILL) == 0;
        ok = waitpid(pid_, &status, 0) == pid_ && ok;
        pid_ = -1;
        return ok;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace qm_test
