#pragma once
// The code tree panel. So far only its depth rule, which the rows and the
// code tool bar read.
class CodeManager {
public:
    // The deepest level a code may have (top-level codes have depth 1, the
    // invisible root 0). Raised to a loaded project's tree height when that
    // is larger, so it is never below the tree's height.
    static inline int MAX_CODE_DEPTH = 8;
};
