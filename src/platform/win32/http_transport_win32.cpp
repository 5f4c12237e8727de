/*
 * Downloads one update file over WinHTTP and streams its body to a caller's sink. Fetch opens a
 * session per call, either direct or through the machine's WinHTTP proxy, then loops over hops:
 * each hop connects to the current host, sends a GET, and either moves to the next address through
 * ResolveRedirect or hands a 200 response to ReadBody. ReadBody rejects an announced length over
 * the limit, then reads pieces, counting bytes and stopping on cancel, read failure, overflow or a
 * refusing sink. Every outcome is reported as one FetchResult.
 */
#include "platform/win32/http_transport_win32.h"

#include <windows.h>

#include <winhttp.h>

#include <cwchar>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/win32/winhttp_handle.h"

namespace fw::win32 {

namespace {

constexpr int kResolveTimeoutMs = 5000;
constexpr int kConnectTimeoutMs = 5000;
constexpr int kSendTimeoutMs = 5000;
constexpr int kReceiveTimeoutMs = 10000;
constexpr DWORD kPieceBytes = 64 * 1024;
// Hop 0 is the first request; a redirect at hop 4 makes hop + 1 reach 5 and is refused, so at most
// four redirects are followed.
constexpr int kMaxRedirects = 5;

void RestrictToCurrentTls(HINTERNET session) {
    // Windows 7 offers only TLS 1.0 unless told otherwise; older Windows knows
    // neither flag and keeps its defaults.
    DWORD modern = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    if (!::WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &modern, sizeof(modern))) {
        SetInternetDword(session, WINHTTP_OPTION_SECURE_PROTOCOLS,
                         WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
    }
}

std::optional<DWORD> StatusCode(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                               WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    return status;
}

// The announced length, when there is one that can be read.
std::optional<std::uint64_t> ContentLength(HINTERNET request) {
    // The size passed to WinHttpQueryHeaders is in bytes, so a value longer than the buffer makes
    // the query fail and gives no length.
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                               text, &size, WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    bool any = false;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        // Only plain digits are accepted, so a sign, space or empty value gives no length; the
        // overflow guard refuses any value that could pass UINT64_MAX after one more digit.
        if (*p < L'0' || *p > L'9' || value > (UINT64_MAX - 9) / 10) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(*p - L'0');
        any = true;
    }
    return any ? std::optional<std::uint64_t>(value) : std::nullopt;
}

bool IsRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The redirect's target as narrow text; characters outside ASCII are turned
// into a byte the address rules refuse.
std::string LocationHeader(HINTERNET request) {
    // Longer than any address the rules accept, so one query is enough.
    std::vector<wchar_t> buffer(kMaxWebAddressLength + 2, L'\0');
    auto size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                               buffer.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    std::string narrow;
    for (const wchar_t* p = buffer.data(); *p != L'\0'; ++p) {
        // '\x80' is not ASCII, so a non-ASCII target stays visibly bad rather than being silently
        // changed.
        narrow += (*p < 0x80) ? static_cast<char>(*p) : '\x80';
    }
    return narrow;
}

}  // namespace

WinHttpTransport::WinHttpTransport(bool direct, std::stop_token stop)
    : direct_(direct), stop_(std::move(stop)) {}

FetchResult WinHttpTransport::Fetch(const WebAddress& address, std::uint64_t maxBytes,
                                    const std::function<bool(std::string_view)>& sink) {
    UniqueInternet session(
        ::WinHttpOpen(L"Framewright-Updater/1.0",
                      direct_ ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return FetchResult::Unreachable;
    }
    ::WinHttpSetTimeouts(session.Get(), kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs,
                         kReceiveTimeoutMs);
    RestrictToCurrentTls(session.Get());

    WebAddress current = address;
    for (int hop = 0;; ++hop) {
        // A new connection is made on every hop because a redirect may move to another host or
        // port.
        UniqueInternet connection(
            ::WinHttpConnect(session.Get(), WideFromCp1252(current.host).c_str(), current.port, 0));
        if (!connection) {
            return FetchResult::Unreachable;
        }
        UniqueInternet request(::WinHttpOpenRequest(
            connection.Get(), L"GET", WideFromCp1252(current.path).c_str(), nullptr,
            WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
            WINHTTP_FLAG_REFRESH | (current.secure ? WINHTTP_FLAG_SECURE : 0)));
        if (!request) {
            return FetchResult::Unreachable;
        }
        // Redirects are followed here, one by one, so that every step is checked
        // by the address rules before anything is sent to it. Nothing of the
        // user's goes to the update server: no cookies, no Windows logon.
        SetInternetDword(request.Get(), WINHTTP_OPTION_DISABLE_FEATURE,
                         WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES);
        SetInternetDword(request.Get(), WINHTTP_OPTION_AUTOLOGON_POLICY,
                         WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH);

        if (!::WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                  WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
            !::WinHttpReceiveResponse(request.Get(), nullptr)) {
            // A send or receive that fails while a stop is pending is reported as a cancel, since
            // the stop may be the cause.
            return stop_.stop_requested() ? FetchResult::Cancelled : FetchResult::Unreachable;
        }
        if (stop_.stop_requested()) {
            return FetchResult::Cancelled;
        }
        // A status that cannot be read becomes 0, which is neither a redirect nor 200 and so ends
        // as HttpError.
        DWORD status = StatusCode(request.Get()).value_or(0);
        if (IsRedirect(status)) {
            auto next = ResolveRedirect(current, LocationHeader(request.Get()));
            if (!next || hop + 1 >= kMaxRedirects) {
                return FetchResult::Refused;
            }
            current = *next;
            continue;
        }
        if (status != 200) {
            return FetchResult::HttpError;
        }
        return ReadBody(request.Get(), maxBytes, sink);
    }
}

FetchResult WinHttpTransport::ReadBody(void* request, std::uint64_t maxBytes,
                                       const std::function<bool(std::string_view)>& sink) {
    // The announced length only allows an early refusal; the loop still counts bytes because the
    // header may be missing or wrong.
    if (auto announced = ContentLength(request); announced && *announced > maxBytes) {
        return FetchResult::TooLarge;
    }
    std::vector<char> piece(kPieceBytes);
    std::uint64_t received = 0;
    for (;;) {
        if (stop_.stop_requested()) {
            return FetchResult::Cancelled;
        }
        DWORD read = 0;
        if (!::WinHttpReadData(request, piece.data(), kPieceBytes, &read)) {
            return FetchResult::Unreachable;
        }
        if (read == 0) {
            return FetchResult::Ok;
        }
        received += read;
        // With maxBytes 100000 and full 64 KiB pieces, the second piece brings the count to 131072
        // and ends with TooLarge; the first piece has already gone to the sink.
        if (received > maxBytes) {
            return FetchResult::TooLarge;
        }
        // The sink may end the fetch by returning false, which is reported as Refused.
        if (!sink(std::string_view(piece.data(), read))) {
            return FetchResult::Refused;
        }
    }
}

}  // namespace fw::win32
