/*
 * Keeps the marker as its base text but takes width, height and equality from the timestamp it
 * carries, so a changed timestamp needs a new measurement.
 */
#include "editor/TimestampToken.h"

#include "Constants.h"

TimestampToken::TimestampToken() = default;

TimestampToken::TimestampToken(const Timestamp& timestamp)
    : StyledToken(wxString(TIMESTAMP_MARKER)), timestamp(timestamp) {}

TimestampToken::TimestampToken(const TimestampToken& other) : StyledToken(other), timestamp(other.timestamp) {}

TimestampToken& TimestampToken::operator=(const TimestampToken& other) {
    StyledToken::operator=(other);
    timestamp = other.timestamp;
    return *this;
}

TimestampToken::~TimestampToken() = default;

bool TimestampToken::hasTimeStamp() const { return true; }

void TimestampToken::calcAndSetWidth(wxDC* dc, wxFont* font, bool monoEnabled) {
    // With a monospaced font nothing is rendered: ten characters in a cell 8 pixels wide give a
    // width of 80.
    if (monoEnabled) {
        dc->SetFont(*font);
        height = dc->GetCharHeight();
        width = dc->GetCharWidth() * static_cast<int>(timestamp.getRenderString().length());
        return;
    }
    // Rendering comes before the two reads below, which ask the timestamp for its size.
    timestamp.render(dc, true, *font, wxPoint(0, 0), false);
    width = timestamp.getSize().GetWidth();
    height = timestamp.getSize().GetHeight();
}

void TimestampToken::setTimestamp(wxDC* dc, const Timestamp& newTimestamp, wxFont& font) {
    timestamp = newTimestamp;
    calcAndSetWidth(dc, &font, false);
}

// Timestamps that differ but render to the same string count as equal.
bool TimestampToken::operator==(const TimestampToken& other) const {
    return timestamp.getRenderString() == other.timestamp.getRenderString();
}

bool TimestampToken::operator!=(const TimestampToken& other) const { return !(*this == other); }
