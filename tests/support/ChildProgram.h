#pragma once
// The program itself started as a child process of a GUI test, on a home
// directory of the test's choosing and on the test's display.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildEnvironment.h"

namespace vntest {

// The program started as a process of its own with HOME set to the given
// directory (and no XDG directories); killed when the object goes.
class ChildProgram {
public:
    ChildProgram(const boost::filesystem::path& home, const std::vector<std::string>& args) {
        std::vector<std::string> env = vntest::childEnvironment(home.string());
        std::vector<char*> envp = vntest::pointersTo(env);
        std::vector<std::string> words{VN_PROGRAM};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv = vntest::pointersTo(words);
        if (posix_spawn(&pid, VN_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0) pid = 0;
    }
    ~ChildProgram() { kill(); }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t getPid() const { return pid; }
    bool isRunning() {
        if (pid <= 0) return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid) return true;
        pid = 0;
        return false;
    }
    // SIGKILL, as a crash or a power cut ends a run: nothing is cleaned up.
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
    }

private:
    pid_t pid = 0;
};

// Waits (without running this process's event loop) until the condition
// holds or the time is up.
inline bool waitFor(const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace vntest
