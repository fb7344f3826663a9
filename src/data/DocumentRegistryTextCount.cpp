/*
 * Tells from the title map alone whether a project has texts; null has none.
 */
#include "data/DocumentRegistry.h"

#include "data/Project.h"

bool DocumentRegistry::hasTexts(const boost::shared_ptr<Project>& project) {
    if (!project) return false;
    const auto titles = textTitles.find(project.get());
    return titles != textTitles.end() && !titles->second.empty();
}
