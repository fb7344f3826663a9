// The language set-up with the built-in catalogues and the toolkit's locale.
#include "Inits.h"

void Inits::setLanguage() {
    setLanguage(LanguageSources{&Inits::buildEnglishCatalogue, &Inits::buildGermanCatalogue,
                                &Inits::buildFrenchCatalogue, &Inits::buildTurkishCatalogue,
                                &Inits::buildPortugueseCatalogue, &Inits::useToolkitLocale});
}
