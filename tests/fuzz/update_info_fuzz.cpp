// libFuzzer target over the update information file and the two texts inside
// it that the updater acts on: the version and the download address.
// Input: the file's bytes. The same bytes are also read as a version, as an
// address and as the Location of a redirect.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/web_address.h"
#include "fuzz/fuzz_check.h"
#include "update/update_info.h"
#include "update/version_compare.h"

namespace {

using fw::fuzz::Check;

bool SameAddress(const fw::WebAddress& a, const fw::WebAddress& b) {
    return a.secure == b.secure && a.host == b.host && a.port == b.port && a.path == b.path;
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// An address the updater would fetch from: written out and read again it stays
// the same, and it obeys the rules of the address parser.
void CheckAddress(const fw::WebAddress& address) {
    Check(!address.host.empty(), "an address without a host");
    Check(address.port != 0, "an address with port 0");
    Check(!address.path.empty() && address.path.front() == '/', "a path not starting with /");
    Check(address.secure || fw::IsLoopbackHost(address.host), "plain HTTP beyond this machine");
    for (char c : address.host) {
        Check((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.',
              "a host byte other than lower-case letters, digits, '-' and '.'");
    }
    for (char c : address.path) {
        const auto byte = static_cast<unsigned char>(c);
        Check(byte > 0x20 && byte < 0x7F && c != '#' && c != '\\', "a path byte the rules refuse");
    }
    const auto again = fw::ParseWebAddress(fw::AddressText(address));
    Check(again && SameAddress(*again, address), "an address changes when written out and read");
}

void CheckVersion(std::string_view text) {
    const auto number = fw::ParseVersion(text);
    if (!number) {
        return;
    }
    Check(!text.empty() && text.front() != '.' && text.back() != '.',
          "a version with an empty part");
    for (char c : text) {
        Check((c >= '0' && c <= '9') || c == '.',
              "a version with a byte other than digits and dots");
    }
    std::string written;
    for (std::uint16_t part : *number) {
        written += (written.empty() ? "" : ".") + std::to_string(part);
    }
    const auto order = fw::CompareVersions(text, written);
    Check(order && *order == 0, "a version differs from its four parts written out");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const fw::UpdateInfoParse parsed = fw::ParseUpdateInfo(text);
    Check(parsed.info.has_value() == (parsed.error == fw::UpdateInfoError::None),
          "a file read both as good and with an error");
    if (parsed.info) {
        const fw::UpdateInfo& info = *parsed.info;
        Check(text.size() <= fw::kMaxUpdateInfoBytes, "a file above the size limit");
        Check(fw::ParseVersion(info.version).has_value(), "a file with an invalid version");
        const auto address = fw::ParseWebAddress(info.url);
        Check(address && SameAddress(*address, info.address), "the address is not that of url");
        CheckAddress(info.address);
        Check(info.sha256.size() == 64, "a hash that is not 64 digits");
        for (char c : info.sha256) {
            Check(IsLowerHexDigit(c), "a hash that is not lower-case hexadecimal");
        }
    }

    CheckVersion(text);

    if (const auto address = fw::ParseWebAddress(text)) {
        Check(text.size() <= fw::kMaxWebAddressLength, "an address above the length limit");
        CheckAddress(*address);
    }

    static const fw::WebAddress kFrom = *fw::ParseWebAddress("https://www.brimvale.example/a");
    if (const auto next = fw::ResolveRedirect(kFrom, text)) {
        Check(next->secure, "a redirect down from HTTPS");
        CheckAddress(*next);
    }
    return 0;
}
