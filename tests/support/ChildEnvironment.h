#pragma once
// The environment of a program started as a child process on a home
// directory of its own: this process's environment without HOME and the XDG
// directories, then HOME and the extra entries given.
#include <unistd.h>

#include <string>
#include <vector>

namespace vntest {

inline std::vector<std::string> childEnvironment(const std::string& home, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            entry.rfind("XDG_DATA_HOME=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The entries as exec and spawn take them: pointers ending with a null one,
// valid while the strings live.
inline std::vector<char*> pointersTo(std::vector<std::string>& entries) {
    std::vector<char*> pointers;
    for (std::string& entry : entries) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace vntest
