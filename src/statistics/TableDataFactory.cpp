/*
 * Maps a Calculation to a new TableData subclass, which the caller must delete.
 */
#include "statistics/TableDataFactory.h"

#include "statistics/IntersectionData.h"
#include "statistics/OccurencePerTextData.h"
#include "statistics/PercentagesPerCodeData.h"
#include "statistics/PercentagesPerTextData.h"

TableData* TableDataFactory::create(Calculation calculation) {
    switch (calculation) {
        case Calculation::ABSOLUTE_FREQUENCIES: return new FrequenceAbsoluteData();
        case Calculation::PERCENTAGES_PER_TEXT: return new PercentagesPerTextData();
        case Calculation::PERCENTAGES_PER_CODE: return new PercentagesPerCodeData();
        case Calculation::OCCURRENCE_PER_TEXT: return new OccurencePerTextData();
        case Calculation::INTERSECTIONS: return new IntersectionData();
    }
    // Reached by a value outside the enumerators, such as the 0 a fresh TableData starts with; the
    // switch has no default label.
    return nullptr;
}
