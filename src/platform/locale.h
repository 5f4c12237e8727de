#pragma once
// The user's number marks, as the system's regional settings give them.
namespace fw {

class Locale {
public:
    virtual ~Locale() = default;
    virtual char DecimalMark() = 0;
    virtual char ThousandsMark() = 0;
};

}  // namespace fw
