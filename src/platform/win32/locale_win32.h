#pragma once
// The user's number marks from the system's regional settings.
#include "platform/locale.h"

namespace fw::win32 {

class Win32Locale : public Locale {
public:
    char DecimalMark() override;
    char ThousandsMark() override;
};

}  // namespace fw::win32
