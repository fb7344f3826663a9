#pragma once
// Real key presses on the test's own X display: through the XTest extension
// they pass the X server, the keyboard layout and the toolkit's char-hook,
// key-down and char events exactly as the keys of a user's keyboard do. The
// layout of the display is set with setxkbmap and goes back to "us" when the
// object goes.
//
// The X server sends key events to the window with the keyboard focus; on a
// display without a window manager that is the window under the pointer, so
// tests move the pointer over the window first (and take the PointerLock).
#include <string>
#include <vector>

namespace vntest {

class RealKeys {
public:
    // The modifiers of press(), any combination.
    enum Modifier { NONE = 0, CTRL = 1, SHIFT = 2, ALT = 4, ALTGR = 8 };
    // One key of the current layout and the levels that give a character.
    struct Stroke {
        unsigned keycode = 0;  // the X key code; 0: the layout has no key for it
        int modifiers = NONE;  // SHIFT and ALTGR as the character needs them
        explicit operator bool() const { return keycode != 0; }
    };

    RealKeys();
    ~RealKeys();
    RealKeys(const RealKeys&) = delete;
    RealKeys& operator=(const RealKeys&) = delete;

    // Sets the display's layout ("us", "de", "fr", "tr", "pt") and waits
    // until the program's own connection follows it; false when setxkbmap
    // failed.
    bool setLayout(const std::string& layout);
    const std::string& layout() const { return current; }

    // The key of the main block (not the keypad) that types the character
    // with the fewest levels, and those levels.
    Stroke strokeFor(wchar_t character) const;
    // The key that carries the keyboard symbol (any level).
    unsigned keycodeOf(unsigned long keySymbol) const;

    // Holds the modifiers, presses and releases the key, lets the modifiers
    // go in reverse order, then runs the event loop for a while.
    void press(unsigned keycode, int modifiers = NONE);
    void press(const Stroke& stroke, int modifiers = NONE) { press(stroke.keycode, stroke.modifiers | modifiers); }
    // As press, but the hand lets the chord go at once, the modifiers first
    // and the key right after them (as xdotool's key command sends it).
    void pressChord(unsigned keycode, int modifiers);
    void pressChordSymbol(unsigned long keySymbol, int modifiers) { pressChord(keycodeOf(keySymbol), modifiers); }
    // Presses the key of the keyboard symbol (an X keysym such as 0xffab,
    // the keypad's plus) with the modifiers.
    void pressSymbol(unsigned long keySymbol, int modifiers = NONE) { press(keycodeOf(keySymbol), modifiers); }
    // Types the character as the layout makes it, with extra modifiers;
    // false when the layout has no key for it.
    bool type(wchar_t character, int modifiers = NONE);

private:
    void reopen();
    void fake(unsigned keycode, bool down);
    // Holds the modifiers down; their key codes in the order pressed.
    std::vector<unsigned> holdModifiers(int modifiers);

    void* display = nullptr;  // a connection of its own (Display*)
    std::string current = "us";
};

// Turns the wheel of the display's pointer by whole notches (positive: down),
// as a mouse does, and runs the event loop after each notch.
void turnWheel(int notches);

// A window manager (openbox) on the test's display for as long as the object
// lives: it activates windows and moves the keyboard focus between them as on
// a user's desktop.
class WindowManager {
public:
    WindowManager() = default;
    ~WindowManager() { stop(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Starts it and waits until it manages the display; false when it did
    // not start.
    bool start();
    void stop();
    // Freezes it, as a window manager on a busy machine that gets to none of
    // the display's requests for a while, and lets it go on again: it then
    // answers them all at once, late.
    void pause();
    void resume();

private:
    int pid = -1;
};

}  // namespace vntest
