#pragma once
// What the owner-drawn boxes and radio items share.
#include <windows.h>

namespace fw::win32 {

// A double click on an owner-drawn button arrives as BN_DOUBLECLICKED; for a
// box that is a second click.
inline bool IsClick(UINT code) {
    return code == BN_CLICKED || code == BN_DOUBLECLICKED;
}

}  // namespace fw::win32
