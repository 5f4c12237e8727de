#pragma once
// The data protection API in the machine's scope: a protected token opens on
// this PC only, for any of its users (a lab's script and the window may run
// under different accounts). The protected bytes are kept as hexadecimal text.
#include "platform/secret_protector.h"

namespace fw::win32 {

class DpapiSecretProtector final : public SecretProtector {
public:
    std::optional<std::string> Protect(std::string_view secret) override;
    std::optional<std::string> Unprotect(std::string_view protectedText) override;
};

}  // namespace fw::win32
