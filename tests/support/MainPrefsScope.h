#pragma once

#include "PreferenceManager.h"

// Points the global main preferences at a store of its own for one test and
// puts the previous store back when it ends.
class MainPrefsScope {
public:
    explicit MainPrefsScope(const preferenceMap& values) : store("prefs.pref"), saved(mainPrefs) {
        store.SetPreferences(values);
        mainPrefs = &store;
    }
    ~MainPrefsScope() { mainPrefs = saved; }
    MainPrefsScope(const MainPrefsScope&) = delete;
    MainPrefsScope& operator=(const MainPrefsScope&) = delete;

private:
    PreferenceManager store;
    PreferenceManager* saved;
};
