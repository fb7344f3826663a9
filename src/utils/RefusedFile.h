#pragma once
// A file a reader refuses for a reason the user can be told: a bound the file
// goes beyond or a part of it found damaged. It carries the key of the
// interface text that says why, and that text's English form as its message.
#include <stdexcept>
#include <string>

class RefusedFile : public std::runtime_error {
public:
    // How the reason is told: on a line of its own below the file error, or
    // alone, as a sentence that names the file itself in the place of "%ls"
    // (a file that was never read is not said to be corrupted).
    enum class Told { BELOW_FILE_ERROR, ALONE };

    RefusedFile(const char* key, const std::string& english, Told told = Told::BELOW_FILE_ERROR)
        : std::runtime_error(english), key(key), told(told) {}

    // The catalogue key of the reason.
    const char* reasonKey() const { return key; }
    bool isToldAlone() const { return told == Told::ALONE; }
    // The English reason for the file of that name.
    std::string reasonFor(const std::string& fileName) const {
        std::string reason = what();
        if (const auto at = reason.find("%ls"); isToldAlone() && at != std::string::npos)
            reason.replace(at, 3, fileName);
        return reason;
    }

private:
    const char* key;
    Told told;
};
