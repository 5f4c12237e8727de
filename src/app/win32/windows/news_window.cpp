#include "app/win32/windows/news_window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/news_text.h"
#include "app/win32/kit/browser_host.h"
#include "app/win32/kit/html_engine.h"
#include "app/win32/look/theme.h"
#include "common/web_address.h"
#include "platform/win32/gdi_handles.h"
#include "platform/win32/http_transport_win32.h"
#include "platform/win32/shell_win32.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kNewsClass[] = L"FramewrightNews";
constexpr wchar_t kCaption[] = L"Quernmark NEWS";
constexpr int kWidth = 520;
constexpr int kHeight = 500;
constexpr int kMargin = 8;
constexpr int kLinkLineHeight = 16;
constexpr int kMaxLinkLines = 10;
constexpr int kTextId = 1;
constexpr int kLinksId = 2;
constexpr int kPaneId = 3;
constexpr int kFirstLinkLineId = 10;  // the plain link lines: 10, 11, ...
// The link lines' colour: the link blue of a browser on the black page.
constexpr COLORREF kLinkColour = RGB(102, 153, 255);
constexpr UINT kPageArrived = WM_APP + 1;
constexpr UINT kEngineTested = WM_APP + 2;  // wParam: whether the engine can be used
constexpr UINT kBrowserPageComplete = WM_APP + 3;
constexpr UINT kBrowserPageFailed = WM_APP + 4;
constexpr std::uint64_t kMaxPageBytes = 1024 * 1024;

// Tests serve the page from this machine; nothing else moves it.
constexpr char kNewsAddressVariable[] = "FRAMEWRIGHT_NEWS_URL";
constexpr char kDefaultNewsAddress[] = "https://www.brimvale.example/benchmarks/news.html";

constexpr wchar_t kLoadingText[] = L"Loading the news\x2026";
constexpr wchar_t kFailedText[] =
    L"The news could not be loaded. Please check your internet connection and try again later.";
constexpr wchar_t kEmptyText[] = L"There is no news at the moment.";

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                          length, nullptr, nullptr);
    return narrow;
}

std::string NewsAddressText() {
    const char* value = std::getenv(kNewsAddressVariable);
    if (value != nullptr && *value != '\0') {
        return value;
    }
    return kDefaultNewsAddress;
}

// The page's body, nothing when it could not be fetched.
std::optional<std::string> FetchPage(std::stop_token stop) {
    auto address = ParseWebAddress(NewsAddressText());
    if (!address) {
        return std::nullopt;
    }
    WinHttpTransport transport(false, stop);
    std::string body;
    FetchResult result = transport.Fetch(*address, kMaxPageBytes, [&](std::string_view piece) {
        body.append(piece);
        return true;
    });
    if (result != FetchResult::Ok) {
        return std::nullopt;
    }
    return body;
}

// A SysLink control reads markup; the texts put into it must not add any.
std::wstring LinkSafe(std::wstring text) {
    for (wchar_t& c : text) {
        if (c == L'<' || c == L'>' || c == L'"') {
            c = L' ';
        }
    }
    return text;
}

// The height of one link line: as designed, or the font's own line where
// that is taller. A system without the dialog faces draws with whatever face
// it has, and a link line lower than its font shows the link cut off or not
// at all.
int LinkLineHeight(HWND window, HFONT font, int designed) {
    WindowDc dc(window);
    if (dc.Dc() == nullptr) {
        return designed;
    }
    SelectionGuard selected(dc.Dc(), font);
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(dc.Dc(), &metrics)) {
        return designed;
    }
    return std::max<int>(designed, metrics.tmHeight + metrics.tmExternalLeading);
}

}  // namespace

NewsWindow::NewsWindow(const Theme& theme) : theme_(theme), display_(NewsAddressText()) {}

NewsWindow::~NewsWindow() {
    if (work_.joinable()) {
        work_.request_stop();
        work_.join();
    }
    browser_.reset();
}

void NewsWindow::RegisterClass() {
    Window::RegisterClass(kNewsClass, ::LoadCursorW(nullptr, IDC_ARROW));
}

void NewsWindow::Create() {
    RegisterClass();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_TOPMOST;
    RECT bounds{0, 0, theme_.Scale(kWidth), theme_.Scale(kHeight)};
    ::AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    CreateOfClass(kNewsClass, exStyle, style, kCaption,
                  CentredOnWorkArea(SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top}),
                  nullptr, 0);

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    text_ = ::CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0,
        0, hwnd(), reinterpret_cast<HMENU>(kTextId), instance, nullptr);
    links_ = ::CreateWindowExW(0, WC_LINK, L"", WS_CHILD | WS_TABSTOP, 0, 0, 0, 0, hwnd(),
                               reinterpret_cast<HMENU>(kLinksId), instance, nullptr);
    pane_ = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd(),
                              reinterpret_cast<HMENU>(kPaneId), instance, nullptr);
    if (links_ == nullptr) {
        // Without the link control (its class missing, as on Windows without
        // the common controls' version 6) the links still show, as plain lines.
        for (int i = 0; i < kMaxLinkLines; ++i) {
            HWND line = ::CreateWindowExW(
                0, L"STATIC", L"", WS_CHILD | SS_NOTIFY | SS_NOPREFIX, 0, 0, 0, 0, hwnd(),
                reinterpret_cast<HMENU>(kFirstLinkLineId + i), instance, nullptr);
            if (line != nullptr) {
                linkLines_.push_back(line);
            }
        }
    }
    std::vector<HWND> children{text_, links_};
    children.insert(children.end(), linkLines_.begin(), linkLines_.end());
    for (HWND child : children) {
        if (child != nullptr) {
            ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(theme_.Normal()), FALSE);
        }
    }
    SetContent(kLoadingText, {});
}

void NewsWindow::ShowPage() {
    Perform(display_.Open());
    ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    KeepOnTop();
}

void NewsWindow::Perform(NewsStep step) {
    const HWND window = hwnd();
    switch (step) {
        case NewsStep::None:
            break;
        case NewsStep::TestEngine:
            SetContent(kLoadingText, {});
            StartWork([window](std::stop_token) {
                const bool usable = HtmlEngineUsable();
                ::PostMessageW(window, kEngineTested, usable ? 1 : 0, 0);
            });
            break;
        case NewsStep::Navigate:
            SetContent(kLoadingText, {});
            if (!StartBrowser()) {
                browser_.reset();
                Perform(display_.BrowserFailed());
            }
            break;
        case NewsStep::FetchText:
            ::ShowWindow(pane_, SW_HIDE);
            SetContent(kLoadingText, {});
            StartWork([this, window](std::stop_token stop) {
                std::optional<std::string> body = FetchPage(stop);
                {
                    std::lock_guard lock(mutex_);
                    body_ = std::move(body);
                }
                ::PostMessageW(window, kPageArrived, 0, 0);
            });
            break;
        case NewsStep::ShowBrowser:
            ShowBrowser();
            break;
        case NewsStep::ShowText:
            ShowFetchedText();
            break;
    }
}

void NewsWindow::StartWork(std::function<void(std::stop_token)> job) {
    // The previous job has posted its outcome already: the display starts
    // one only after the last one's outcome came in.
    if (work_.joinable()) {
        work_.join();
    }
    work_ = std::jthread(std::move(job));
}

bool NewsWindow::StartBrowser() {
    if (pane_ == nullptr) {
        return false;
    }
    if (!browser_) {
        const HWND window = hwnd();
        BrowserHost::Events events;
        // The browser calls back in the middle of its own work: what changes
        // the window waits for a message of its own.
        events.pageComplete = [window] { ::PostMessageW(window, kBrowserPageComplete, 0, 0); };
        events.navigationFailed = [window] { ::PostMessageW(window, kBrowserPageFailed, 0, 0); };
        events.mayStay = [this](const std::wstring& address) {
            return display_.Navigating(Utf8FromWide(address)) == NewsNavigation::Stay;
        };
        events.openOutside = [](const std::wstring& address) { OpenInBackground(address); };
        browser_ = BrowserHost::Create(pane_, std::move(events));
        if (!browser_) {
            return false;
        }
    }
    return browser_->Navigate(WideFromUtf8(display_.Address()));
}

void NewsWindow::ShowBrowser() {
    std::vector<HWND> children{text_, links_};
    children.insert(children.end(), linkLines_.begin(), linkLines_.end());
    for (HWND child : children) {
        if (child != nullptr) {
            ::ShowWindow(child, SW_HIDE);
        }
    }
    ::ShowWindow(pane_, SW_SHOWNA);
    KeepOnTop();
}

void NewsWindow::ShowFetchedText() {
    std::optional<std::string> body;
    {
        std::lock_guard lock(mutex_);
        body = std::move(body_);
        body_.reset();
    }
    if (!body) {
        SetContent(kFailedText, {});
        KeepOnTop();
        return;
    }
    NewsPage page = ReadNewsPage(*body);
    std::wstring text;
    if (!page.title.empty()) {
        text = WideFromUtf8(page.title) + L"\r\n\r\n";
    }
    for (const std::string& paragraph : page.paragraphs) {
        text += WideFromUtf8(paragraph) + L"\r\n\r\n";
    }
    if (page.title.empty() && page.paragraphs.empty()) {
        text = kEmptyText;
    }
    std::vector<std::pair<std::wstring, std::wstring>> links;
    for (const NewsLink& link : page.links) {
        if (links.size() == static_cast<std::size_t>(kMaxLinkLines)) {
            break;
        }
        links.emplace_back(WideFromUtf8(link.address), WideFromUtf8(link.text));
    }
    SetContent(text, links);
    KeepOnTop();
}

void NewsWindow::SetContent(const std::wstring& text,
                            const std::vector<std::pair<std::wstring, std::wstring>>& links) {
    if (text_ != nullptr) {
        ::SetWindowTextW(text_, text.c_str());
        ::ShowWindow(text_, SW_SHOWNA);
    }
    linkCount_ = 0;
    if (links_ != nullptr) {
        std::wstring markup;
        for (const auto& [address, caption] : links) {
            markup += L"<a href=\"" + LinkSafe(address) + L"\">" + LinkSafe(caption) + L"</a>\n";
        }
        linkCount_ = static_cast<int>(links.size());
        ::SetWindowTextW(links_, markup.c_str());
        ::ShowWindow(links_, linkCount_ > 0 ? SW_SHOWNA : SW_HIDE);
    } else {
        ShowLinkLines(links);
    }
    Layout();
}

void NewsWindow::ShowLinkLines(const std::vector<std::pair<std::wstring, std::wstring>>& links) {
    lineAddresses_.clear();
    for (std::size_t i = 0; i < linkLines_.size(); ++i) {
        if (i < links.size()) {
            ::SetWindowTextW(linkLines_[i], links[i].second.c_str());
            lineAddresses_.push_back(links[i].first);
        }
        ::ShowWindow(linkLines_[i], i < links.size() ? SW_SHOWNA : SW_HIDE);
    }
    linkCount_ = static_cast<int>(lineAddresses_.size());
}

void NewsWindow::Layout() {
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    const int margin = theme_.Scale(kMargin);
    const int lineHeight = LinkLineHeight(hwnd(), theme_.Normal(), theme_.Scale(kLinkLineHeight));
    const int linksHeight = linkCount_ * lineHeight;
    const int width = client.right - 2 * margin;
    const int linksTop = client.bottom - margin - linksHeight;
    const int textBottom = linkCount_ > 0 ? linksTop - margin : client.bottom - margin;
    if (text_ != nullptr) {
        ::MoveWindow(text_, margin, margin, width, textBottom - margin, TRUE);
    }
    if (links_ != nullptr) {
        ::MoveWindow(links_, margin, linksTop, width, linksHeight, TRUE);
    }
    for (std::size_t i = 0; i < linkLines_.size(); ++i) {
        ::MoveWindow(linkLines_[i], margin, linksTop + static_cast<int>(i) * lineHeight, width,
                     lineHeight, TRUE);
    }
    if (pane_ != nullptr) {
        ::MoveWindow(pane_, 0, 0, client.right, client.bottom, TRUE);
    }
}

// Wine's virtual desktop raises whichever window takes the keyboard focus
// above all others, always-on-top ones included; the main window does so
// while it settles after being shown, and would cover this one until the
// user clicks it. Leaving the always-on-top band and entering it again puts
// the window back on top there, where Windows keeps it anyway; all of it is
// painted anew, since what it drew while covered may have been lost.
void NewsWindow::KeepOnTop() {
    if (!::IsWindowVisible(hwnd())) {
        return;
    }
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kFlags);
    ::RedrawWindow(hwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT NewsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kPageArrived:
            Perform(display_.TextFetched());
            return 0;
        case kEngineTested:
            Perform(display_.EngineTested(wParam != 0));
            return 0;
        case kBrowserPageComplete:
            Perform(display_.PageComplete());
            return 0;
        case kBrowserPageFailed:
            Perform(display_.NavigationFailed());
            return 0;
        case WM_SIZE:
            // Wherever the window's size comes from, the link strip keeps to its bottom.
            if (wParam != SIZE_MINIMIZED) {
                Layout();
            }
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const std::size_t line = static_cast<std::size_t>(id - kFirstLinkLineId);
            if (HIWORD(wParam) == STN_CLICKED && id >= kFirstLinkLineId &&
                line < lineAddresses_.size()) {
                OpenInBackground(lineAddresses_[line]);
                return 0;
            }
            return Default(message, wParam, lParam);
        }
        case WM_SETCURSOR:
            if (std::find(linkLines_.begin(), linkLines_.end(), reinterpret_cast<HWND>(wParam)) !=
                linkLines_.end()) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            return Default(message, wParam, lParam);
        case WM_CLOSE:
            // The window stays for the next time the news is shown.
            ::ShowWindow(hwnd(), SW_HIDE);
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            ::GetClientRect(hwnd(), &client);
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, theme_.BrushOf(colours::kBlack));
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const bool linkLine = std::find(linkLines_.begin(), linkLines_.end(),
                                            reinterpret_cast<HWND>(lParam)) != linkLines_.end();
            ::SetTextColor(dc, linkLine ? kLinkColour : colours::kSilver);
            ::SetBkColor(dc, colours::kBlack);
            // A stock brush: Wine's link control deletes the brush it is given
            // after painting (seen in Wine 8), which would leave a brush of the
            // theme's dead for every later paint; a stock object survives that.
            return reinterpret_cast<LRESULT>(::GetStockObject(BLACK_BRUSH));
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == links_ &&
                (header->code == NM_CLICK || header->code == NM_RETURN)) {
                const auto* link = reinterpret_cast<const NMLINK*>(lParam);
                OpenInBackground(link->item.szUrl);
                return 0;
            }
            return Default(message, wParam, lParam);
        }
        default:
            return Default(message, wParam, lParam);
    }
}

}  // namespace fw::win32
