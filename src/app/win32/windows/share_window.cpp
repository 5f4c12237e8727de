/*
 * Builds the Share results window over a ShareForm. Edit fields, a token label, two check boxes, a
 * results check list, a status label and the Upload and close buttons are each bound to members of
 * the form. The form reaches back through OnViewSync and Close, which are set at the end of Create
 * and cleared in the destructor. Opening has the form reload its settings and lines. Closing
 * stores whatever the two edit fields still hold. In the list, a click in the page column opens
 * that line's page instead of changing its tick.
 */
#include "app/win32/windows/share_window.h"

#include <windowsx.h>

#include "app/form_share.h"
#include "app/win32/kit/button_view.h"
#include "app/win32/kit/check_box_view.h"
#include "app/win32/kit/check_list_view.h"
#include "app/win32/kit/edit_view.h"
#include "app/win32/kit/label_view.h"
#include "app/win32/kit/list_columns.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"
#include "app/win32/look/pictures.h"
#include "app/win32/look/theme.h"
#include "app/win32/windows/control_ids.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kShareClass[] = L"FramewrightShare";
constexpr int kWidth = 820;
constexpr int kHeight = 444;
constexpr int kLineHeight = 17;
// List rectangle: left 8, top 130, right 812, 240 tall. It is shared by the list control and the
// column layout.
constexpr RECT kList{8, 130, 812, 130 + 240};
// Width of the tick column that comes before the first text column.
constexpr int kCheckColumn = 19;
// Design widths of the columns after the tick; the page address takes the rest.
constexpr int kColumnWidths[] = {112, 100, 90, 120, 190};
// Six captions for five widths: the sixth, the page column, takes what is left of the list's
// width.
constexpr const char* kColumnCaptions[] = {"Date",        "Kind",    "Demo",
                                           "Resolutions", "Outcome", "Page on the hub"};
// 19 + 112 + 100 + 90 + 120 + 190 = 631 design pixels, where the page column starts. It must stay
// equal to kCheckColumn plus kColumnWidths, or the click test below misses the column.
constexpr int kPageColumnLeft = kCheckColumn + 112 + 100 + 90 + 120 + 190;

// The columns a line shows; a damaged file shows its name and why.
std::array<std::string, 6> ShareLineColumns(const ShareForm::ShareLine& line) {
    const ResultListEntry& entry = line.entry;
    // A damaged entry shows its file name and its error, and the rest stay blank, so it has no
    // page address to click.
    if (!entry.error.empty()) {
        return {entry.fileName, entry.error, "", "", "", ""};
    }
    return {entry.date, entry.kind, entry.demo, entry.resolutions, line.outcome, line.pageAddress};
}

// Used by both PaintLine and PaintColumnCaptions, so the cells sit under their captions.
constexpr ListColumns kColumns{kList, kCheckColumn, kColumnWidths, kColumnCaptions};

std::string ShareLineText(const ShareForm::ShareLine& line) {
    return JoinedColumns(ShareLineColumns(line));
}

}  // namespace

// The saved results as a check list; a click on a line's page address opens
// the page instead of changing the tick.
class ShareWindow::ResultList : public CheckListView {
public:
    ResultList(ViewContext context, ShareForm& form)
        : CheckListView(context, nullptr, "result list"), form_(form) {}

    void Create(HWND parent) { CheckListView::Create(parent, ids::kShareList, kList, kLineHeight); }

protected:
    size_t LineCount() const override { return form_.ResultList.size(); }
    std::string LineText(size_t line) const override {
        return ShareLineText(form_.ResultList[line]);
    }
    bool LineChecked(size_t line) const override { return form_.ResultList[line].checked; }
    void SetLineChecked(size_t line, bool checked) override {
        form_.SetLineChecked(static_cast<int>(line), checked);
    }
    void PaintLine(HDC dc, const RECT& area, size_t line, bool ticked) override {
        const ShareForm::ShareLine& shown = form_.ResultList[line];
        const bool damaged = !shown.entry.error.empty();
        // Damaged lines are drawn reddish whether ticked or not.
        const COLORREF colour = damaged  ? RGB(220, 120, 100)
                                : ticked ? colours::kWhite
                                         : colours::kSilver;
        // The page address reads as a link.
        PaintColumnCells(dc, area, context_.theme, kColumns, ShareLineColumns(shown), damaged,
                         colour, RGB(110, 170, 230));
    }
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDOWN) {
            const int x = GET_X_LPARAM(lParam);
            // Default sends the message to the list box's own procedure. The low word is the line,
            // and a non-zero high word means the point lies outside every line.
            const LRESULT hit = Default(LB_ITEMFROMPOINT, 0, lParam);
            const int line = LOWORD(hit);
            // At scale 1, a click at x 650 on a line with an address opens the page, while one at
            // x 600 falls through and toggles the tick. The size check guards lines the form no
            // longer has.
            if (HIWORD(hit) == 0 && x >= context_.theme.Scale(kPageColumnLeft) &&
                line < static_cast<int>(form_.ResultList.size()) &&
                !form_.ResultList[static_cast<size_t>(line)].pageAddress.empty()) {
                form_.OpenPage(line);
                // Returning without the default handling swallows the click, so the tick stays as
                // it was.
                return 0;
            }
        }
        return CheckListView::HandleSubclassed(message, wParam, lParam);
    }

private:
    ShareForm& form_;
};

ShareWindow::ShareWindow(const Theme& theme, ShareForm& form)
    : ModalWindow(HWND_TOP), theme_(theme), form_(form) {}

ShareWindow::~ShareWindow() {
    form_.Close = nullptr;
    form_.OnViewSync = nullptr;
}

void ShareWindow::RegisterClass() {
    Window::RegisterClass(kShareClass, ::LoadCursorW(nullptr, IDC_ARROW));
}

void ShareWindow::Create(HWND owner) {
    const RECT bounds{0, 0, theme_.Scale(kWidth), theme_.Scale(kHeight)};
    CreateOfClass(kShareClass, WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, WS_POPUP | WS_CLIPCHILDREN,
                  L"Share results", bounds, owner, 0);
    tips_.Create(hwnd());
    const ViewContext context{theme_, tips_};

    // Each edit view reads and writes the form's own field object.
    hub_ = std::make_unique<EditView>(context, form_.HubEdit);
    hub_->Create(hwnd(), ids::kShareHubEdit, RECT{88, 62, 88 + 330, 62 + 20});
    tips_.SetHint(hub_->hwnd(), "The address of the results hub, such as https://hub.example/");
    token_ = std::make_unique<EditView>(context, form_.TokenEdit);
    token_->Create(hwnd(), ids::kShareTokenEdit, RECT{500, 62, 500 + 180, 62 + 20});
    // What is typed shows as bullets, and leaves the field once stored.
    ::SendMessageW(token_->hwnd(), EM_SETPASSWORDCHAR, L'\x2022', 0);
    tips_.SetHint(token_->hwnd(),
                  "The rig token the hub's owner gave you; it is never shown again");
    LabelStyle tokenStyle;
    tokenStyle.colour = RGB(110, 150, 190);
    // Shows form_.TokenLabel in a muted blue beside the hidden token field.
    tokenShown_ = std::make_unique<LabelView>(context, &form_.TokenLabel, "", tokenStyle);
    tokenShown_->Create(hwnd(), ids::kShareTokenShown, RECT{688, 62, 812, 62 + 20});
    afterRun_ = std::make_unique<CheckBoxView>(context, form_.UploadAfterRunBox);
    afterRun_->Create(hwnd(), ids::kShareAfterRunBox, RECT{8, 90, 8 + 240, 90 + 17});
    note_ = std::make_unique<CheckBoxView>(context, form_.IncludeNoteBox);
    note_->Create(hwnd(), ids::kShareNoteBox, RECT{264, 90, 264 + 160, 90 + 17});

    list_ = std::make_unique<ResultList>(context, form_);
    list_->Create(hwnd());
    close_ = std::make_unique<ButtonView>(context, nullptr, "", FlatFace(theme_, Glyph::Close),
                                          [this] { form_.CloseButtonClick(); });
    close_->Create(hwnd(), ids::kShareClose, RECT{792, 8, 812, 28});
    tips_.SetHint(close_->hwnd(), "Close the Share results window");
    LabelStyle messageStyle;
    // Word-wrapped and top-aligned, so a long status message spreads over the 58-unit-tall label.
    messageStyle.format = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX;
    message_ = std::make_unique<LabelView>(context, &form_.MessageLabel, "", messageStyle);
    message_->Create(hwnd(), ids::kShareMessage, RECT{8, 378, 720, 378 + 58});
    upload_ = std::make_unique<ButtonView>(context, &form_.UploadButton, "Upload", PushFace(theme_),
                                           [this] {
                                               // Ticks reach the form before Press, so the upload
                                               // uses the current selection.
                                               list_->TakeTicks();
                                               form_.UploadButton.Press();
                                           });
    upload_->Create(hwnd(), ids::kShareUpload, RECT{736, 382, 736 + 76, 382 + 25});
    tips_.SetHint(upload_->hwnd(), "Send the ticked results to the hub");
    // Both callbacks are set last, once list_ and the window exist.
    form_.OnViewSync = [this] { list_->Sync(); };
    form_.Close = [this] { CloseModal(); };
}

void ShareWindow::Opening() {
    form_.FormActivate();
}

void ShareWindow::Closing() {
    // Both fields go through their exit handlers, as if the user had tabbed away, so a typed but
    // unconfirmed value is not lost.
    form_.HubEditExit();
    form_.TokenEditExit();
}

void ShareWindow::Paint(HDC dc, const RECT& client) {
    background_.Paint(dc, SIZE{client.right, client.bottom}, [this](HDC target, const RECT& area) {
        PaintShareBackground(target, area, theme_);
        // Captions are drawn into the same cached background, in the space the list leaves above
        // itself.
        PaintColumnCaptions(target, area, theme_, kColumns);
    });
}

void ShareWindow::CloseRequested() {
    // Routed like the close button, so both ways of closing do the same.
    form_.CloseButtonClick();
}

}  // namespace fw::win32
