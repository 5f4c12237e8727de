/*
 * Holds the behaviour shared by the views that tie one subclassed Win32 control to one model
 * control. CreateControl makes the window at scaled bounds and attaches to it. Bind then points
 * the model's OnViewSync at the view's Sync, which each subclass implements with help from
 * SyncCommon. HandleSubclassed turns pointer, focus and key messages into hot-state changes and
 * model calls. RouteToControl lets a parent hand WM_COMMAND, WM_DRAWITEM and colour requests back
 * to the view that owns the control.
 */
#include "app/win32/kit/control_view.h"

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/panel.h"
#include "app/win32/kit/tooltips.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "common/text.h"

namespace fw::win32 {

void GroupLeaveWatch::PartLeft() const {
    POINT cursor{};
    RECT bounds{};
    // If either the cursor or the group's rectangle cannot be read, nothing is reported.
    if (!::GetCursorPos(&cursor) || !::GetWindowRect(group_, &bounds)) {
        return;
    }
    // Moving from one control of the group onto another stays inside the group's rectangle, so it
    // does not count as leaving.
    if (!::PtInRect(&bounds, cursor) && onLeave_) {
        onLeave_();
    }
}

ControlView::ControlView(ViewContext context, Control* model, std::string name)
    : context_(context), model_(model), name_(std::move(name)) {}

ControlView::~ControlView() {
    if (model_ != nullptr) {
        // The model's callback captures this view; clearing it stops the model from calling into a
        // destroyed view.
        model_->OnViewSync = nullptr;
    }
}

ControlView* ControlView::FromHandle(HWND control) {
    // Returns null for a handle with no subclassed control, or for one that is not a ControlView.
    return dynamic_cast<ControlView*>(SubclassedControl::FromHandle(control));
}

void ControlView::CreateControl(const wchar_t* className, const std::string& text, DWORD style,
                                DWORD exStyle, const RECT& designBounds, HWND parent, int id) {
    const RECT bounds = context_.theme.Scale(designBounds);
    // A child window's id travels in the menu parameter.
    const HWND control = ::CreateWindowExW(
        exStyle, className, WideFromCp1252(text).c_str(),
        style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, bounds.left, bounds.top,
        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    Attach(control);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(context_.theme.Normal()), FALSE);
}

void ControlView::Bind() {
    // The callback is installed first, and one Sync then shows the model's current state right
    // away.
    if (model_ != nullptr) {
        model_->OnViewSync = [this] { Sync(); };
    }
    Sync();
}

std::string ControlView::Describe() const {
    return "the control \"" + name_ + "\"";
}

void ControlView::SyncCommon() {
    if (model_ == nullptr || hwnd() == nullptr) {
        return;
    }
    const bool enabled = model_->Enabled();
    // Each state is compared before it is set, so a Sync that changes nothing sends no messages.
    if ((::IsWindowEnabled(hwnd()) != FALSE) != enabled) {
        ::EnableWindow(hwnd(), enabled);
    }
    const bool visible = (::GetWindowLongPtrW(hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != model_->Visible()) {
        ::ShowWindow(hwnd(), model_->Visible() ? SW_SHOWNA : SW_HIDE);
    }
    // The tooltip is set only when the hint differs from the one last applied.
    if (model_->Hint() != appliedHint_) {
        appliedHint_ = model_->Hint();
        context_.tips.SetHint(hwnd(), appliedHint_);
    }
}

void ControlView::SetTextQuietly(const std::string& text) {
    if (WindowTextOf() == text) {
        return;
    }
    // quiet_ is true only for the length of SetWindowTextW, so Quiet() reports true just while
    // this text is going in.
    quiet_ = true;
    ::SetWindowTextW(hwnd(), WideFromCp1252(text).c_str());
    quiet_ = false;
}

std::string ControlView::WindowTextOf() const {
    const int length = ::GetWindowTextLengthW(hwnd());
    // The buffer has room for the terminator; it is then cut to the characters actually copied, or
    // to none on failure.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(hwnd(), text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return Cp1252FromWide(text);
}

HBRUSH ControlView::OnCtlColor(HDC dc) {
    const COLORREF background = Panel::BackgroundOf(::GetParent(hwnd()));
    ::SetTextColor(dc, colours::kSilver);
    ::SetBkColor(dc, background);
    return context_.theme.BrushOf(background);
}

LRESULT ControlView::HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
            // TME_LEAVE lasts for one leave only, so tracking_ is reset at WM_MOUSELEAVE and
            // tracking is requested again on the next move.
            if (!tracking_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
                tracking_ = ::TrackMouseEvent(&track) != FALSE;
            }
            if (!hot_) {
                hot_ = true;
                OnHotChanged();
            }
            break;
        case WM_MOUSELEAVE:
            tracking_ = false;
            if (hot_) {
                hot_ = false;
                OnHotChanged();
            }
            if (model_ != nullptr) {
                model_->MouseLeft();
            }
            if (watch_ != nullptr) {
                watch_->PartLeft();
            }
            break;
        // The focus and the keys are the control's own first; the form hears
        // of them once the control has handled them.
        case WM_KILLFOCUS:
        case WM_KEYUP: {
            const LRESULT result = Default(message, wParam, lParam);
            if (model_ != nullptr) {
                if (message == WM_KILLFOCUS) {
                    model_->FocusLeft();
                } else {
                    model_->KeyReleased();
                }
            }
            return result;
        }
        case WM_SETCURSOR:
            // The hand is set only over the client area, and returning TRUE keeps the default
            // handling from restoring the arrow.
            if (hand_ && LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            // A zero lParam means a menu or accelerator command, which no control raised.
            if (lParam != 0) {
                if (ControlView* view = ControlView::FromHandle(reinterpret_cast<HWND>(lParam))) {
                    view->OnCommand(HIWORD(wParam));
                    result = 0;
                    return true;
                }
            }
            break;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Controls without an id have wParam 0 too; only menus are not ours.
            if (item != nullptr && item->CtlType != ODT_MENU) {
                if (ControlView* view = ControlView::FromHandle(item->hwndItem)) {
                    view->OnDrawItem(*item);
                    result = TRUE;
                    return true;
                }
            }
            break;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            if (ControlView* view = ControlView::FromHandle(reinterpret_cast<HWND>(lParam))) {
                // A null brush falls through to false, so the parent's default colouring applies.
                if (HBRUSH brush = view->OnCtlColor(reinterpret_cast<HDC>(wParam))) {
                    result = reinterpret_cast<LRESULT>(brush);
                    return true;
                }
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace fw::win32
