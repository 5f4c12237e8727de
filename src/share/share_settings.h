#pragma once
// How results are shared, kept as values of the settings key and written the
// moment they change, like every other option. The rig token is stored only
// in its protected form.
#include <optional>
#include <string>
#include <string_view>

#include "common/web_address.h"
#include "platform/secret_protector.h"
#include "settings/settings_store.h"

namespace fw {

// What one pass of uploads needs, read at once on the window's thread and
// handed to the thread that sends.
struct ShareTarget {
    WebAddress hub;
    std::string token;  // "" for none: the hub may take anonymous uploads
};

// A token fit for the request's header: 1 to 512 visible ASCII characters
// (the hub's are 64 hexadecimal digits). A line break would add a header of
// its own.
bool IsUsableToken(std::string_view token);

class ShareSettings {
public:
    ShareSettings(SettingsStore& store, SecretProtector& protector)
        : store_(store), protector_(protector) {}

    // The stored address text; "" for none.
    std::string HubAddressText();
    std::optional<WebAddress> Hub();
    // Stores the address when it is an http or https address; false (nothing
    // stored) otherwise. "" forgets it.
    bool SetHubAddress(std::string_view text);

    bool HasToken();
    // The token in the clear, for the request only; nothing when none is
    // stored or this machine cannot open it.
    std::optional<std::string> Token();
    // Stores the token protected; "" forgets it. A new token is sent again
    // even after the old one was refused. False when the system would not
    // protect it or the token is not usable (nothing stored then).
    bool SetToken(std::string_view token);
    // "1f2e…a9b8": enough of the token to recognise it, never all of it.
    std::string TokenHint();

    bool UploadAfterRun();
    void SetUploadAfterRun(bool on);
    bool IncludeNote();
    void SetIncludeNote(bool on);

    // Whether the user agreed to send to this hub (kept per address).
    bool HasConsent(const WebAddress& hub);
    void GiveConsent(const WebAddress& hub);

    bool TokenRefused();
    void SetTokenRefused(bool refused);

    // Forgets the address and the token (and that it was refused).
    void Forget();

    // The hub and token to send to; nothing without an address, or when the
    // stored token cannot be opened.
    std::optional<ShareTarget> Target();

private:
    std::string Read(const char* name);

    SettingsStore& store_;
    SecretProtector& protector_;
};

}  // namespace fw
