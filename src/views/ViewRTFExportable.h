#pragma once
// A view that can describe its current content for the view exporters.
class RTFExportData;

class ViewRTFExportable {
public:
    virtual ~ViewRTFExportable() = default;
    // A new record (or one derived from it); the caller owns it.
    virtual RTFExportData* getRTFExportData() = 0;
};
