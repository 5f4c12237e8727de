#pragma once
// The values of the settings key that hold how results are shared with a
// results hub. Texts like every other option; flags hold "1" or "0".
namespace fw::setting {

// The hub's address as the user typed it (checked before it is stored).
inline constexpr const char* kShareHub = "ShareHub";
// The rig token in its protected form only, never in the clear.
inline constexpr const char* kShareToken = "ShareToken";
// "Upload every result after the run"; off unless "1".
inline constexpr const char* kShareAfterRun = "ShareAfterRun";
// "Include the note".
inline constexpr const char* kShareNote = "ShareNote";
// The hub addresses the user agreed to send to, separated by blanks (an
// address holds none).
inline constexpr const char* kShareConsent = "ShareConsent";
// "1" once the hub refused the stored token: the user has been told, and
// nothing is sent until the token changes.
inline constexpr const char* kShareTokenRefused = "ShareTokenRefused";

}  // namespace fw::setting
