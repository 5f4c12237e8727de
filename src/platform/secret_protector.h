#pragma once
// Keeping a secret (the rig token) so that only this machine can read it back:
// the protected form is what gets stored, never the secret itself.
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class SecretProtector {
public:
    virtual ~SecretProtector() = default;
    // The protected form as text fit for a registry value; nothing when the
    // system refused.
    virtual std::optional<std::string> Protect(std::string_view secret) = 0;
    // The secret back; nothing when the text is no protected form this machine
    // can open.
    virtual std::optional<std::string> Unprotect(std::string_view protectedText) = 0;
};

}  // namespace fw
