#pragma once
// What the project loaders need of the main window while they run: a lock
// that swallows user input for the whole load, and the status line for the
// progress messages. The main window installs its own implementation; until
// then (and in programs without a window) locking does nothing and status
// texts go nowhere.
#include <wx/string.h>

#include <memory>

class LoaderServices {
public:
    // Held for as long as the lock must last; releasing it unlocks.
    class Lock {
    public:
        virtual ~Lock() = default;
    };

    virtual ~LoaderServices() = default;

    // Locks the main window against user input; null when there is nothing
    // to lock.
    virtual std::unique_ptr<Lock> lockMainWindow() { return nullptr; }
    // Shows the text on the status line for the duration (ms) with the
    // progress value (0 to 100; -1 for none).
    virtual void setStatusText(const wxString& text, int durationMs, int progress) {
        (void)text;
        (void)durationMs;
        (void)progress;
    }

    // The services in force: the installed ones, otherwise ones that do
    // nothing.
    static LoaderServices& get();
    // Installs the services (not owned); null goes back to doing nothing.
    static void install(LoaderServices* services);
};
