/*
 * Connects a SpinEdit model to an edit that holds one digit, with a common-controls up-down
 * buddied to it. Text the user types is parsed by WholeNumber and pushed into the model, and the
 * arrows then take the model's value. Sync writes the model's value to the edit, and also sets the
 * arrows' position and enabled state. The up-down is subclassed by Arrows, which paints both
 * halves itself and repaints after presses and changes of its enabled state.
 */
#include "app/win32/kit/spin_edit_view.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/field_frame.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"

namespace fw::win32 {

namespace {

std::optional<int> WholeNumber(const std::string& text) {
    // More than 9 digits is refused so std::stoi stays within int: 999999999 always fits. Empty
    // text or any non-digit gives nothing, and the caller then leaves the model as it is.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

}  // namespace

// The up-down arrows beside the number, drawn dark like the rest.
class SpinEditView::Arrows : public SubclassedControl {
public:
    Arrows(const Theme& theme, HWND control) : theme_(theme) { Attach(control); }

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_ENABLE: {
                // Default runs first, so the repaint sees the state the up-down holds after
                // handling the press, release or enable.
                const LRESULT result = Default(message, wParam, lParam);
                ::InvalidateRect(hwnd(), nullptr, FALSE);
                return result;
            }
            default:
                return Default(message, wParam, lParam);
        }
    }
    std::string Describe() const override { return "the run count arrows"; }
    Painting HowPainted() const override { return Painting::Buffered; }
    void Paint(HDC dc, const RECT& client) override {
        const bool enabled = ::IsWindowEnabled(hwnd()) != FALSE;
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(hwnd(), &cursor);
        // The pressed look is worked out from live state: the left button is down, the pointer is
        // inside, and the up-down holds the capture.
        const bool pressed = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 &&
                             ::PtInRect(&client, cursor) && ::GetCapture() == hwnd();
        const int middle = (client.top + client.bottom) / 2;
        for (int half = 0; half < 2; ++half) {
            RECT cell{client.left, half == 0 ? client.top : middle, client.right,
                      half == 0 ? middle : client.bottom};
            // Half 0 is the upper cell: with a client 20 pixels high the middle is 10, so a
            // pointer at y = 4 presses only the upper cell.
            const bool down = pressed && ((half == 0) == (cursor.y < middle));
            FillSolid(dc, cell, down ? colours::kFrame : colours::kButtonFace);
            FrameSolid(dc, cell, enabled ? colours::kFrame : RGB(44, 50, 60));
            PixelCanvas arrow(cell.right - cell.left, cell.bottom - cell.top);
            const double cx = arrow.Width() / 2.0;
            const double cy = arrow.Height() / 2.0;
            // Each arrow is a triangle 2a wide and a tall, centred in its cell: with a = 3, the
            // upper arrow's base runs from cx - 3 to cx + 3 at cy + 1.5, with its tip at cy - 1.5.
            const double a = theme_.Scale(3);
            const Rgb colour = enabled ? ToRgb(colours::kSilver) : Rgb{80, 84, 92};
            if (half == 0) {
                arrow.Polygon({{cx - a, cy + a / 2}, {cx + a, cy + a / 2}, {cx, cy - a / 2}},
                              colour);
            } else {
                arrow.Polygon({{cx - a, cy - a / 2}, {cx + a, cy - a / 2}, {cx, cy + a / 2}},
                              colour);
            }
            DrawCanvas(dc, cell.left, cell.top, arrow);
        }
    }

    const Theme& theme_;
};

SpinEditView::SpinEditView(ViewContext context, SpinEdit& model)
    : ControlView(context, &model, "run count"), spin_(model) {}

// Defined here, where Arrows is a complete type, because the unique_ptr holding it needs the full
// type in order to delete it.
SpinEditView::~SpinEditView() = default;

void SpinEditView::Create(HWND parent, int id, const RECT& designBounds) {
    CreateControl(L"EDIT", std::to_string(spin_.Value()),
                  ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, designBounds, parent, id);
    ::SendMessageW(hwnd(), EM_LIMITTEXT, 1, 0);
    // Made at zero size: UDS_ALIGNRIGHT places the arrows against the buddy's right edge once
    // UDM_SETBUDDY names it, keeping the scaled width given here.
    const HWND arrows = ::CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ALIGNRIGHT |
                                              UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                          0, 0, context_.theme.Scale(16), 0, parent, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    // If the up-down cannot be made, the edit works alone; each later use of arrows_ checks for it
    // first.
    if (arrows != nullptr) {
        ::SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd()), 0);
        ::SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(spin_.Minimum()),
                       static_cast<LPARAM>(spin_.Maximum()));
        arrows_ = std::make_unique<Arrows>(context_.theme, arrows);
    }
    Bind();
}

void SpinEditView::Sync() {
    SyncCommon();
    // The same guard as the numeric field: while the user's own change is being stored, the text
    // they typed is left as it is.
    if (!typing_) {
        SetTextQuietly(std::to_string(spin_.Value()));
    }
    if (arrows_) {
        ::SendMessageW(arrows_->hwnd(), UDM_SETPOS32, 0, spin_.Value());
        ::EnableWindow(arrows_->hwnd(), spin_.Enabled());
    }
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void SpinEditView::OnCommand(UINT code) {
    if (code == EN_CHANGE && !Quiet()) {
        // Text that is not a whole number, such as an empty field after a delete, leaves the model
        // untouched.
        if (auto value = WholeNumber(WindowTextOf())) {
            typing_ = true;
            spin_.SetValue(*value);
            typing_ = false;
            // The arrows are set from the model after SetValue rather than from the parsed number,
            // so they follow the value the model kept.
            if (arrows_) {
                ::SendMessageW(arrows_->hwnd(), UDM_SETPOS32, 0, spin_.Value());
            }
        }
    } else if (code == EN_KILLFOCUS) {
        // A number outside the range was clamped; show what counts.
        SetTextQuietly(std::to_string(spin_.Value()));
    }
}

HBRUSH SpinEditView::OnCtlColor(HDC dc) {
    return FieldColours(dc, hwnd(), context_.theme, false);
}

LRESULT SpinEditView::HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    // The same frame handling as the numeric field: HandleFieldFrame takes the frame and hover
    // messages, and the rest go to the default handler.
    const auto runDefault = [&] { return ControlView::HandleSubclassed(message, wParam, lParam); };
    if (const auto framed = HandleFieldFrame(hwnd(), message, Hot(), runDefault)) {
        return *framed;
    }
    return runDefault();
}

}  // namespace fw::win32
