#pragma once
// A file a reader refuses for a reason the user can be told: a bound the file
// goes beyond or a part of it found damaged. It carries the key of the
// interface text that says why, and that text's English form as its message.
#include <stdexcept>
#include <string>

class RefusedFile : public std::runtime_error {
public:
    RefusedFile(const char* key, const std::string& english) : std::runtime_error(english), key(key) {}

    // The catalogue key of the reason.
    const char* reasonKey() const { return key; }

private:
    const char* key;
};
