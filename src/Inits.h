#pragma once
// Start-up routines: main preferences, interface language, catalogues of
// interface texts.
#include "PreferenceManager.h"

class Inits {
public:
    // Interface-text catalogues, one map from key to text per language.
    static preferenceMap buildEnglishCatalogue();
    static preferenceMap buildGermanCatalogue();
    static preferenceMap buildFrenchCatalogue();
    static preferenceMap buildPortugueseCatalogue();
    // The Turkish texts, laid over English by the language set-up.
    static preferenceMap buildTurkishCatalogue();
};
