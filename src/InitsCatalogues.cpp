// The interface-text catalogues, one embedded file per language.
#include "DeploymentSettings.h"
#include "Inits.h"
#include "utils/CatalogueFile.h"
#include "utils/Resources.h"

namespace {

// Parses the embedded file anew on each call; nothing is cached here.
preferenceMap buildCatalogue(const char* path) {
    preferenceMap map = vn::catalogue::makeMap();
    vn::catalogue::parse(vn::resources::get(path), map);
    // Only the values are expanded; keys stay as parsed.
    for (auto& entry : map) entry.second = vn::deployment::expand(entry.second);
    return map;
}

}  // namespace

// Varnolith::reportPreferenceSaveFailure also calls this directly when languagePrefs yields no
// text.
preferenceMap Inits::buildEnglishCatalogue() {
    return buildCatalogue("lang/en.txt");
}

preferenceMap Inits::buildGermanCatalogue() {
    return buildCatalogue("lang/de.txt");
}

preferenceMap Inits::buildFrenchCatalogue() {
    return buildCatalogue("lang/fr.txt");
}

// setLanguage fills LanguageSources by position, with Turkish before Portuguese, unlike the order
// here.
preferenceMap Inits::buildPortugueseCatalogue() {
    return buildCatalogue("lang/pt.txt");
}

preferenceMap Inits::buildTurkishCatalogue() {
    return buildCatalogue("lang/tr.txt");
}
