/*
 * Sends POSTs to the hub over WinHTTP and returns each answer, keeping the session and connection
 * from the last call for reuse. Post asks ConnectionTo for a connection, which builds a fresh
 * session (proxy choice through OpenSession, timeouts, TLS limits) only when host and port differ
 * from the kept one. Post then opens a request, sends the header block and the whole body in one
 * call, and reads the reply in pieces up to a byte limit. Any failure or stop returns the
 * default-constructed answer; only a reply read to its end sets answered, status, body and
 * Retry-After.
 */
#include "platform/win32/http_poster_win32.h"

#include <windows.h>

#include <winhttp.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "platform/win32/winhttp_handle.h"

namespace fw::win32 {

namespace {

// A hub answers in well under a second; a few seconds more cover a slow
// network, and every wait is bounded so that a dead hub never holds the
// sending thread for long.
constexpr int kResolveTimeoutMs = 5000;
constexpr int kConnectTimeoutMs = 5000;
constexpr int kSendTimeoutMs = 15000;
constexpr int kReceiveTimeoutMs = 15000;
// Size of the read buffer, allocated once per Post and reused for every WinHttpReadData call.
constexpr DWORD kPieceBytes = 16 * 1024;

// Frees the strings WinHttpGetIEProxyConfigForCurrentUser hands out.
struct IeProxyConfig {
    // The three strings may each be null; the destructor frees only those that were filled in,
    // with GlobalFree as WinHTTP requires for this call.
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    IeProxyConfig() = default;
    IeProxyConfig(const IeProxyConfig&) = delete;
    IeProxyConfig& operator=(const IeProxyConfig&) = delete;
    ~IeProxyConfig() {
        for (LPWSTR text : {config.lpszAutoConfigUrl, config.lpszProxy, config.lpszProxyBypass}) {
            if (text != nullptr) {
                ::GlobalFree(text);
            }
        }
    }
};

// The system's proxy settings: Windows 8.1 and later resolve them (automatic
// configuration included) themselves; earlier ones get the user's fixed proxy,
// else WinHTTP's own setting.
UniqueInternet OpenSession() {
    constexpr const wchar_t* kAgent = L"Framewright-Share/1.0";
    // The automatic-proxy flag is refused by Windows before 8.1, so a null session here sends the
    // code on to the fallbacks below.
    UniqueInternet session(::WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                         WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (session) {
        return session;
    }
    IeProxyConfig ie;
    if (::WinHttpGetIEProxyConfigForCurrentUser(&ie.config) && ie.config.lpszProxy != nullptr) {
        const wchar_t* bypass =
            ie.config.lpszProxyBypass != nullptr ? ie.config.lpszProxyBypass : L"<local>";
        return UniqueInternet(
            ::WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_NAMED_PROXY, ie.config.lpszProxy, bypass, 0));
    }
    return UniqueInternet(::WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                        WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
}

void RestrictToCurrentTls(HINTERNET session) {
    DWORD modern = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    // Systems that do not know the TLS 1.3 flag reject the combined value, so the second call asks
    // for TLS 1.2 alone.
    if (!::WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &modern, sizeof(modern))) {
        SetInternetDword(session, WINHTTP_OPTION_SECURE_PROTOCOLS,
                         WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
    }
}

std::optional<DWORD> StatusCode(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    // WINHTTP_QUERY_FLAG_NUMBER makes WinHTTP return the status as a DWORD instead of text; size
    // is in bytes.
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                               WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    return status;
}

std::string RetryAfter(HINTERNET request) {
    wchar_t text[64] = {};
    DWORD size = sizeof(text);
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_RETRY_AFTER, WINHTTP_HEADER_NAME_BY_INDEX,
                               text, &size, WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    std::string narrow;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        // Retry-After is plain ASCII; any other character becomes '?', and a missing header gives
        // an empty string.
        narrow += (*p < 0x80) ? static_cast<char>(*p) : '?';
    }
    return narrow;
}

std::wstring HeaderBlock(const std::vector<HttpHeader>& headers) {
    std::wstring block;
    for (const HttpHeader& header : headers) {
        // Each header becomes "name: value\r\n"; an empty list gives an empty block, sent with
        // length 0.
        block += WideFromCp1252(header.name) + L": " + WideFromCp1252(header.value) + L"\r\n";
    }
    return block;
}

}  // namespace

// The session lives with its connection, so moving to another server also replaces the session.
struct WinHttpPoster::Connection {
    UniqueInternet session;
    UniqueInternet connection;  // closed before the session: declared after it
    std::string server;         // "host:port"
};

WinHttpPoster::WinHttpPoster(std::stop_token stop) : stop_(std::move(stop)) {}

WinHttpPoster::~WinHttpPoster() = default;

void* WinHttpPoster::ConnectionTo(const WebAddress& address) {
    // The key compares host and port only, so host "h" on 8443 reuses the kept connection whatever
    // the path or scheme.
    const std::string server = address.host + ":" + std::to_string(address.port);
    if (connection_ && connection_->server == server) {
        return connection_->connection.Get();
    }
    auto made = std::make_unique<Connection>();
    made->session = OpenSession();
    // On failure connection_ is left as it was, so a kept connection to another server survives.
    if (!made->session) {
        return nullptr;
    }
    ::WinHttpSetTimeouts(made->session.Get(), kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs,
                         kReceiveTimeoutMs);
    RestrictToCurrentTls(made->session.Get());
    made->connection = UniqueInternet(::WinHttpConnect(
        made->session.Get(), WideFromCp1252(address.host).c_str(), address.port, 0));
    if (!made->connection) {
        return nullptr;
    }
    made->server = server;
    // Replacing connection_ closes the old connection and then its session.
    connection_ = std::move(made);
    return connection_->connection.Get();
}

HttpAnswer WinHttpPoster::Post(const WebAddress& address, const std::vector<HttpHeader>& headers,
                               std::string_view body, std::uint64_t maxAnswerBytes) {
    HttpAnswer answer;
    // WinHttpSendRequest takes the body length as a DWORD, so a larger body cannot be described
    // and is refused before any network work.
    if (body.size() > MAXDWORD) {
        return answer;
    }
    const auto connection = static_cast<HINTERNET>(ConnectionTo(address));
    if (connection == nullptr) {
        return answer;
    }
    UniqueInternet request(
        ::WinHttpOpenRequest(connection, L"POST", WideFromCp1252(address.path).c_str(), nullptr,
                             WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                             WINHTTP_FLAG_REFRESH | (address.secure ? WINHTTP_FLAG_SECURE : 0)));
    if (!request) {
        return answer;
    }
    // The token goes to the address the user named and nowhere else: no
    // redirect, no cookies, no Windows logon.
    SetInternetDword(request.Get(), WINHTTP_OPTION_DISABLE_FEATURE,
                     WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES);
    SetInternetDword(request.Get(), WINHTTP_OPTION_AUTOLOGON_POLICY,
                     WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH);

    const std::wstring block = HeaderBlock(headers);
    const auto length = static_cast<DWORD>(body.size());
    // The stop token is checked only before sending; once sending starts, the session timeouts
    // bound the wait. The same length is passed as the optional data and the total, so the whole
    // body goes in this one call.
    if (stop_.stop_requested() ||
        !::WinHttpSendRequest(request.Get(), block.c_str(), static_cast<DWORD>(block.size()),
                              const_cast<char*>(body.data()), length, length, 0) ||
        !::WinHttpReceiveResponse(request.Get(), nullptr)) {
        return answer;
    }
    const std::optional<DWORD> status = StatusCode(request.Get());
    if (!status) {
        return answer;
    }
    std::string received;
    std::vector<char> piece(kPieceBytes);
    for (;;) {
        if (stop_.stop_requested()) {
            return answer;
        }
        DWORD read = 0;
        if (!::WinHttpReadData(request.Get(), piece.data(), kPieceBytes, &read)) {
            return answer;
        }
        // A read of zero bytes marks the end of the response.
        if (read == 0) {
            break;
        }
        // The limit is checked before appending: with a limit of 20000, after 16384 bytes a
        // further 4000 makes 20384, and the call returns with nothing kept rather than a cut-off
        // body.
        if (received.size() + read > maxAnswerBytes) {
            return answer;
        }
        received.append(piece.data(), read);
    }
    answer.answered = true;
    answer.status = static_cast<int>(*status);
    answer.body = std::move(received);
    // Retry-After is read only after the whole body, so it is filled only for a complete answer.
    answer.retryAfter = RetryAfter(request.Get());
    return answer;
}

}  // namespace fw::win32
