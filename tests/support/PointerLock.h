#pragma once
// The test processes of one display share its pointer and keyboard. Tests
// that move the real pointer or hold its buttons or keys take this lock, so
// that they run one at a time on that display.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vntest {

class PointerLock {
public:
    PointerLock() {
        const char* display = std::getenv("DISPLAY");
        std::string name = std::string("/tmp/varnolith-test-pointer") + (display ? display : "") + ".lock";
        for (char& c : name)
            if (c == ':') c = '_';
        fd = ::open(name.c_str(), O_CREAT | O_RDWR, 0666);
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    ~PointerLock() {
        if (fd >= 0) {
            ::flock(fd, LOCK_UN);
            ::close(fd);
        }
    }
    PointerLock(const PointerLock&) = delete;
    PointerLock& operator=(const PointerLock&) = delete;

private:
    int fd = -1;
};

}  // namespace vntest
