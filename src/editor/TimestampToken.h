#pragma once
// The token that shows a text's timestamp in place of its timestamp mark.
#include "editor/StyledToken.h"
#include "utils/Timestamp.h"

class TimestampToken : public StyledToken {
public:
    // The empty text and the empty timestamp.
    TimestampToken();
    // Stands for one timestamp mark and shows the timestamp; unmeasured.
    explicit TimestampToken(const Timestamp& timestamp);
    TimestampToken(const TimestampToken& other);
    TimestampToken& operator=(const TimestampToken& other);
    ~TimestampToken() override;

    bool hasTimeStamp() const override;
    // Measures the timestamp's render text.
    void calcAndSetWidth(wxDC* dc, wxFont* font, bool monoEnabled) override;
    // Takes the timestamp and measures it again (proportionally).
    void setTimestamp(wxDC* dc, const Timestamp& newTimestamp, wxFont& font);
    // The render texts agree.
    bool operator==(const TimestampToken& other) const;
    bool operator!=(const TimestampToken& other) const;
    using StyledToken::operator==;
    using StyledToken::operator!=;

    const Timestamp& getTimestamp() const { return timestamp; }

    Timestamp timestamp;
};
