/*
 * Builds the display mode picker over a TForm3: a check list that mirrors form_.RzCheckList1, a
 * close glyph button and an Add button, each wired to a form handler. Create installs two
 * callbacks on the form, OnViewSync (to redraw the list) and Close (to end the modal loop). The
 * list's destructor and the window's destructor clear them again, so the form never calls into
 * freed views. The list keeps no state of its own: it reads the form's lines and writes ticks back
 * through form_.SetLineChecked. Activation changes are passed on to the form.
 */
#include "app/win32/windows/picker_window.h"

#include "app/form_picker.h"
#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/button_view.h"
#include "app/win32/kit/check_list_view.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"
#include "app/win32/look/pictures.h"
#include "app/win32/look/theme.h"
#include "app/win32/windows/control_ids.h"
#include "common/text.h"

namespace fw::win32 {

namespace {

// Registered by RegisterClass and used again by CreateOfClass; both must name the same class.
constexpr wchar_t kPickerClass[] = L"FramewrightPicker";
// Design size in unscaled pixels; Create passes it through theme_.Scale.
constexpr int kWidth = 228;
constexpr int kHeight = 502;
constexpr int kLineHeight = 17;

}  // namespace

// The display modes as a check list.
class PickerWindow::CheckList : public CheckListView {
public:
    CheckList(ViewContext context, TForm3& form)
        : CheckListView(context, nullptr, "display mode list"), form_(form) {}

    void Create(HWND parent) {
        // Design rectangle left 8, top 64, 129 wide and 433 tall.
        CheckListView::Create(parent, ids::kPickerList, RECT{8, 64, 8 + 129, 64 + 433},
                              kLineHeight);
        // Installed only once the list control exists, so a sync from the form always finds a
        // window to redraw.
        form_.OnViewSync = [this] { Sync(); };
    }
    // Cleared here so the form, which outlives this view, never calls Sync on a freed list.
    ~CheckList() override { form_.OnViewSync = nullptr; }

protected:
    size_t LineCount() const override { return form_.RzCheckList1.size(); }
    std::string LineText(size_t line) const override { return form_.RzCheckList1[line].text; }
    bool LineChecked(size_t line) const override { return form_.RzCheckList1[line].checked; }
    void SetLineChecked(size_t line, bool checked) override {
        form_.SetLineChecked(static_cast<int>(line), checked);
    }
    void PaintLine(HDC dc, const RECT& area, size_t line, bool ticked) override {
        const Theme& theme = context_.theme;
        RECT text = area;
        // Moves the text right by three separately scaled widths, 19 pixels at scale 1, so it
        // clears the space before it.
        text.left += theme.Scale(3) + theme.Scale(11) + theme.Scale(5);
        DrawTextIn(dc, form_.RzCheckList1[line].text, text,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, theme.Normal(),
                   ticked ? colours::kWhite : colours::kSilver);
    }

private:
    TForm3& form_;
};

// HWND_TOPMOST goes with the WS_EX_TOPMOST style set in Create.
PickerWindow::PickerWindow(const Theme& theme, TForm3& form)
    : ModalWindow(HWND_TOPMOST), theme_(theme), form_(form) {}

PickerWindow::~PickerWindow() {
    // Same reason as in CheckList: the form must not call CloseModal on a destroyed window.
    form_.Close = nullptr;
}

void PickerWindow::RegisterClass() {
    Window::RegisterClass(kPickerClass, ::LoadCursorW(nullptr, IDC_ARROW));
}

void PickerWindow::Create(HWND owner) {
    const RECT bounds{0, 0, theme_.Scale(kWidth), theme_.Scale(kHeight)};
    // WS_EX_TOOLWINDOW keeps it off the taskbar, WS_EX_CONTROLPARENT lets keyboard navigation
    // reach the child controls, and WS_CLIPCHILDREN keeps the background from painting over them.
    CreateOfClass(kPickerClass, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT,
                  WS_POPUP | WS_CLIPCHILDREN, L"Display modes", bounds, owner, 0);
    // Made first because every view's ViewContext refers to tips_.
    tips_.Create(hwnd());
    const ViewContext context{theme_, tips_};
    list_ = std::make_unique<CheckList>(context, form_);
    list_->Create(hwnd());
    close_ = std::make_unique<ButtonView>(context, nullptr, "", FlatFace(theme_, Glyph::Close),
                                          [this] { form_.RzToolButton1Click(); });
    close_->Create(hwnd(), ids::kPickerClose, RECT{200, 8, 220, 28});
    tips_.SetHint(close_->hwnd(), "Hide the Batch Benchmark window");
    add_ = std::make_unique<ButtonView>(context, nullptr, "Add", PushFace(theme_), [this] {
        // The list's ticks go to the form before the Add handler runs, so the handler acts on what
        // is ticked now.
        list_->TakeTicks();
        form_.RzButton1Click();
    });
    add_->Create(hwnd(), ids::kPickerAdd, RECT{144, 112, 144 + 76, 112 + 25});
    form_.Close = [this] { CloseModal(); };
}

void PickerWindow::Paint(HDC dc, const RECT& client) {
    background_.Paint(dc, SIZE{client.right, client.bottom}, [this](HDC target, const RECT& area) {
        PaintPickerBackground(target, area, theme_);
    });
}

LRESULT PickerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // WA_ACTIVE and WA_CLICKACTIVE both count as activation; the message is then treated
            // as handled and not passed to ModalWindow.
            if (LOWORD(wParam) == WA_INACTIVE) {
                form_.FormDeactivate();
            } else {
                form_.FormActivate();
            }
            return 0;
        default:
            return ModalWindow::HandleMessage(message, wParam, lParam);
    }
}

void PickerWindow::CloseRequested() {
    // A close request takes the same path as the close button, so the form decides how the window
    // hides.
    form_.RzToolButton1Click();
}

}  // namespace fw::win32
