/*
 * Reads and writes the sharing options through the settings store, each read calling Open on the
 * store first. The token goes through the protector on its way in and out, so only its protected
 * form is saved. Consent is a whitespace-separated list of canonical hub keys, and flags read as
 * on only when stored as "1". Target joins the hub and the opened token for a pass of uploads.
 */
#include "share/share_settings.h"

#include <sstream>
#include <vector>

#include "settings/share_setting_names.h"
#include "share/hub_address.h"

namespace fw {

namespace {

// Splits the consent list at whitespace, so runs of spaces and an empty list give no empty words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

bool IsUsableToken(std::string_view token) {
    constexpr std::size_t kLongest = 512;
    // For example an empty token or one of 513 characters is refused.
    if (token.empty() || token.size() > kLongest) {
        return false;
    }
    for (char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        // Space, control characters and every byte outside printable ASCII are refused; any of
        // them could break the header line.
        if (byte <= 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    return true;
}

std::string ShareSettings::Read(const char* name) {
    store_.Open();
    return store_.ReadValue(name);
}

std::string ShareSettings::HubAddressText() {
    return Read(setting::kShareHub);
}

std::optional<WebAddress> ShareSettings::Hub() {
    return ParseHubAddress(HubAddressText());
}

bool ShareSettings::SetHubAddress(std::string_view text) {
    // Empty text is allowed and clears the stored address.
    if (!text.empty() && !ParseHubAddress(text)) {
        return false;
    }
    store_.Save(setting::kShareHub, std::string(text));
    return true;
}

bool ShareSettings::HasToken() {
    return !Read(setting::kShareToken).empty();
}

std::optional<std::string> ShareSettings::Token() {
    const std::string stored = Read(setting::kShareToken);
    // An empty stored value means no token, without asking the protector.
    if (stored.empty()) {
        return std::nullopt;
    }
    return protector_.Unprotect(stored);
}

bool ShareSettings::SetToken(std::string_view token) {
    std::string stored;
    if (!token.empty()) {
        if (!IsUsableToken(token)) {
            return false;
        }
        auto protectedText = protector_.Protect(token);
        // An empty protected form is refused, because an empty stored value would read back as no
        // token at all.
        if (!protectedText || protectedText->empty()) {
            return false;
        }
        stored = std::move(*protectedText);
    }
    store_.Save(setting::kShareToken, stored);
    // Storing a new token, or clearing it, lifts an earlier refusal.
    SetTokenRefused(false);
    return true;
}

std::string ShareSettings::TokenHint() {
    auto token = Token();
    if (!token || token->empty()) {
        return {};
    }
    // Long tokens show their ends; a short one would be given away by them.
    if (token->size() < 16) {
        return "...";
    }
    return token->substr(0, 4) + "..." + token->substr(token->size() - 4);
}

bool ShareSettings::UploadAfterRun() {
    return Read(setting::kShareAfterRun) == "1";
}

void ShareSettings::SetUploadAfterRun(bool on) {
    store_.SaveFlag(setting::kShareAfterRun, on);
}

bool ShareSettings::IncludeNote() {
    return Read(setting::kShareNote) == "1";
}

void ShareSettings::SetIncludeNote(bool on) {
    store_.SaveFlag(setting::kShareNote, on);
}

bool ShareSettings::HasConsent(const WebAddress& hub) {
    const std::string key = HubAddressKey(hub);
    // Compared by canonical key, so different spellings of the same hub match one agreement.
    for (const std::string& agreed : Words(Read(setting::kShareConsent))) {
        if (agreed == key) {
            return true;
        }
    }
    return false;
}

void ShareSettings::GiveConsent(const WebAddress& hub) {
    // An address already agreed to is not added twice.
    if (HasConsent(hub)) {
        return;
    }
    std::string list = Read(setting::kShareConsent);
    if (!list.empty()) {
        list += ' ';
    }
    store_.Save(setting::kShareConsent, list + HubAddressKey(hub));
}

bool ShareSettings::TokenRefused() {
    return Read(setting::kShareTokenRefused) == "1";
}

void ShareSettings::SetTokenRefused(bool refused) {
    store_.SaveFlag(setting::kShareTokenRefused, refused);
}

// Consent and the after-run and note flags are kept.
void ShareSettings::Forget() {
    store_.Save(setting::kShareHub, "");
    store_.Save(setting::kShareToken, "");
    SetTokenRefused(false);
}

std::optional<ShareTarget> ShareSettings::Target() {
    auto hub = Hub();
    if (!hub) {
        return std::nullopt;
    }
    ShareTarget target{*hub, {}};
    // No stored token gives a target with an empty token; a stored one that cannot be opened gives
    // nothing, so the upload never goes out without it.
    if (HasToken()) {
        auto token = Token();
        if (!token) {
            return std::nullopt;
        }
        target.token = std::move(*token);
    }
    return target;
}

}  // namespace fw
