#pragma once
// What a statistics table computes.
enum class Calculation : int {
    ABSOLUTE_FREQUENCIES = 1,
    PERCENTAGES_PER_TEXT = 2,
    PERCENTAGES_PER_CODE = 3,
    OCCURRENCE_PER_TEXT = 4,
    INTERSECTIONS = 5,
};
