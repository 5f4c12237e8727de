/*
 * Shows the Compare results popup: a check list of the saved results, a message label, a Compare
 * button and a close button, over a cached background that carries the list's column captions. The
 * list reads CompareForm's ResultList line by line and writes ticks back through the form. The
 * form reaches the window through OnViewSync and Close, which Create sets and the destructor
 * clears. Opening asks the form to rebuild the list each time the window is shown.
 */
#include "app/win32/windows/compare_window.h"

#include "app/form_compare.h"
#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/button_view.h"
#include "app/win32/kit/check_list_view.h"
#include "app/win32/kit/label_view.h"
#include "app/win32/kit/list_columns.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"
#include "app/win32/look/pictures.h"
#include "app/win32/look/theme.h"
#include "app/win32/windows/control_ids.h"
#include "common/text.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kCompareClass[] = L"FramewrightCompare";
constexpr int kWidth = 820;
constexpr int kHeight = 392;
constexpr int kLineHeight = 17;
// The list is 240 design pixels high, so at 17 pixels a line a little over fourteen lines show at
// once.
constexpr RECT kList{8, 78, 812, 78 + 240};
constexpr int kCheckColumn = 19;
// Design widths of the columns after the tick; the last takes the rest.
constexpr int kColumnWidths[] = {112, 104, 104, 150, 130};
// Six captions against five widths: Graphics card is the column that takes the rest.
constexpr const char* kColumnCaptions[] = {"Date",    "Kind",        "Demo",
                                           "Quality", "Resolutions", "Graphics card"};

constexpr ListColumns kColumns{kList, kCheckColumn, kColumnWidths, kColumnCaptions};

// A line's text is its columns joined, the same cells that PaintLine draws one by one.
std::string ResultLineText(const ResultListEntry& entry) {
    return JoinedColumns(ResultLineColumns(entry));
}

}  // namespace

// The saved results as a check list, as in the display mode picker.
class CompareWindow::CheckList : public CheckListView {
public:
    CheckList(ViewContext context, CompareForm& form)
        : CheckListView(context, nullptr, "result list"), form_(form) {}

    void Create(HWND parent) {
        CheckListView::Create(parent, ids::kCompareList, kList, kLineHeight);
    }

protected:
    size_t LineCount() const override { return form_.ResultList.size(); }
    std::string LineText(size_t line) const override {
        return ResultLineText(form_.ResultList[line].entry);
    }
    bool LineChecked(size_t line) const override { return form_.ResultList[line].checked; }
    void SetLineChecked(size_t line, bool checked) override {
        // Ticks are written through the form, which owns ResultList; reads go straight to the
        // entries.
        form_.SetLineChecked(static_cast<int>(line), checked);
    }
    void PaintLine(HDC dc, const RECT& area, size_t line, bool ticked) override {
        const ResultListEntry& entry = form_.ResultList[line].entry;
        const bool damaged = !entry.error.empty();
        // An entry with an error text is drawn reddish whether ticked or not; otherwise ticked
        // lines are white and unticked ones silver.
        const COLORREF colour = damaged  ? RGB(220, 120, 100)
                                : ticked ? colours::kWhite
                                         : colours::kSilver;
        PaintColumnCells(dc, area, context_.theme, kColumns, ResultLineColumns(entry), damaged,
                         colour, colour);
    }

private:
    CompareForm& form_;
};

CompareWindow::CompareWindow(const Theme& theme, CompareForm& form)
    : ModalWindow(HWND_TOP), theme_(theme), form_(form) {}

CompareWindow::~CompareWindow() {
    // The form outlives this window, so both callbacks are cleared to stop it calling into a
    // destroyed window.
    form_.Close = nullptr;
    form_.OnViewSync = nullptr;
}

void CompareWindow::RegisterClass() {
    Window::RegisterClass(kCompareClass, ::LoadCursorW(nullptr, IDC_ARROW));
}

void CompareWindow::Create(HWND owner) {
    const RECT bounds{0, 0, theme_.Scale(kWidth), theme_.Scale(kHeight)};
    // WS_EX_TOOLWINDOW keeps it off the taskbar, WS_EX_CONTROLPARENT lets Tab reach its child
    // controls, and WS_CLIPCHILDREN keeps the background from painting over them.
    CreateOfClass(kCompareClass, WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, WS_POPUP | WS_CLIPCHILDREN,
                  L"Compare results", bounds, owner, 0);
    // The tooltip control comes first: every view below gets it through the context.
    tips_.Create(hwnd());
    const ViewContext context{theme_, tips_};
    list_ = std::make_unique<CheckList>(context, form_);
    list_->Create(hwnd());
    close_ = std::make_unique<ButtonView>(context, nullptr, "", FlatFace(theme_, Glyph::Close),
                                          [this] { form_.CloseButtonClick(); });
    close_->Create(hwnd(), ids::kCompareClose, RECT{792, 8, 812, 28});
    tips_.SetHint(close_->hwnd(), "Close the Compare results window");
    LabelStyle messageStyle;
    messageStyle.format = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX;
    message_ = std::make_unique<LabelView>(context, &form_.MessageLabel, "", messageStyle);
    message_->Create(hwnd(), ids::kCompareMessage, RECT{8, 326, 720, 326 + 58});
    compare_ = std::make_unique<ButtonView>(context, nullptr, "Compare", PushFace(theme_), [this] {
        // The list's ticks are taken before CompareButtonClick, so the comparison starts only
        // after that step.
        list_->TakeTicks();
        form_.CompareButtonClick();
    });
    compare_->Create(hwnd(), ids::kCompareButton, RECT{736, 330, 736 + 76, 330 + 25});
    tips_.SetHint(compare_->hwnd(), "Write a comparison page of the ticked results and open it");
    // Set last, once the list exists, because both callbacks use the views made above.
    form_.OnViewSync = [this] { list_->Sync(); };
    form_.Close = [this] { CloseModal(); };
}

void CompareWindow::Opening() {
    // The list is made afresh at every opening: runs may have finished since.
    form_.FormActivate();
}

void CompareWindow::Paint(HDC dc, const RECT& client) {
    // The background and the column captions are drawn into one cached picture, which later paints
    // copy.
    background_.Paint(dc, SIZE{client.right, client.bottom}, [this](HDC target, const RECT& area) {
        PaintCompareBackground(target, area, theme_);
        PaintColumnCaptions(target, area, theme_, kColumns);
    });
}

void CompareWindow::CloseRequested() {
    // A close asked for by the system goes the same way as the close button, so the form decides
    // what happens.
    form_.CloseButtonClick();
}

}  // namespace fw::win32
