#include "PreferenceManager.h"

PreferenceManager* mainPrefs = nullptr;
PreferenceManager* languagePrefs = nullptr;
