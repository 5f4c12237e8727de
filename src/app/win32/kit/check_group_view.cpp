/*
 * Lays out one owner-drawn BUTTON per item of a check group and keeps every row in step with the
 * one CheckGroup model. Each Row is a ControlView with no model of its own. It reads and writes
 * its item through the group and its row index. Create points the group's OnViewSync at Sync, so
 * one model change resyncs all rows. A click, a double click or BM_SETCHECK changes the row's tick
 * in the model.
 */
#include "app/win32/kit/check_group_view.h"

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/check_item.h"
#include "app/win32/look/button_look.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"

namespace fw::win32 {

class CheckGroupView::Row : public ControlView {
public:
    // The null model keeps ControlView's Bind and SyncCommon out of play for a row. The item's
    // text becomes the view's name.
    Row(ViewContext context, CheckGroup& group, int row)
        : ControlView(context, nullptr, group.Items()[row]), group_(group), row_(row) {}

    void Create(HWND parent, int id, const RECT& bounds) {
        CreateControl(L"BUTTON", group_.Items()[row_], BS_OWNERDRAW | WS_TABSTOP, 0, bounds, parent,
                      id);
    }
    void Sync() override {
        // A row is enabled only while both the whole group and its own item are.
        const bool enabled = group_.Enabled() && group_.ItemEnabled(row_);
        if ((::IsWindowEnabled(hwnd()) != FALSE) != enabled) {
            ::EnableWindow(hwnd(), enabled);
        }
        ::InvalidateRect(hwnd(), nullptr, FALSE);
    }
    void OnCommand(UINT code) override {
        if (IsClick(code) && group_.ItemEnabled(row_)) {
            group_.SetItemChecked(row_, !group_.ItemChecked(row_));
        }
    }
    void OnDrawItem(const DRAWITEMSTRUCT& item) override {
        BufferedDraw buffer(item.hDC, item.rcItem);
        PaintParentBackground(hwnd(), buffer.Get());
        PaintCheckItem(buffer.Get(), item.rcItem,
                       LookOf(hwnd(), item, Hot(), group_.ItemChecked(row_)), group_.Items()[row_],
                       context_.theme, false);
    }

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case BM_GETCHECK:
                return group_.ItemChecked(row_) ? BST_CHECKED : BST_UNCHECKED;
            case BM_SETCHECK:
                if (group_.ItemEnabled(row_)) {
                    // Only BST_CHECKED ticks; any other value, BST_INDETERMINATE included,
                    // unticks.
                    group_.SetItemChecked(row_, wParam == BST_CHECKED);
                }
                return 0;
            default:
                return ControlView::HandleSubclassed(message, wParam, lParam);
        }
    }
    void OnHotChanged() override { ::InvalidateRect(hwnd(), nullptr, FALSE); }

private:
    CheckGroup& group_;
    int row_;
};

CheckGroupView::CheckGroupView(ViewContext context, CheckGroup& model)
    : context_(context), model_(model) {}

CheckGroupView::~CheckGroupView() {
    // The model's callback captures this view, so it is cleared before the rows are destroyed.
    model_.OnViewSync = nullptr;
}

void CheckGroupView::Create(HWND group, int firstId, const RECT& designArea, int columns,
                            int rowHeight, const GroupLeaveWatch* watch) {
    const int count = model_.Count();
    // Rounded up: with 7 items in 3 columns perColumn is 3, so item 4 lands in column 4 / 3 = 1,
    // row 4 % 3 = 1.
    const int perColumn = (count + columns - 1) / columns;
    const int columnWidth = (designArea.right - designArea.left) / columns;
    for (int i = 0; i < count; ++i) {
        const int left = designArea.left + (i / perColumn) * columnWidth;
        const int top = designArea.top + (i % perColumn) * rowHeight;
        auto row = std::make_unique<Row>(context_, model_, i);
        // Bounds are design pixels that CreateControl scales: 4 short of the column width and 17
        // high, whatever rowHeight is.
        row->Create(group, firstId + i, RECT{left, top, left + columnWidth - 4, top + 17});
        row->SetLeaveWatch(watch);
        rows_.push_back(std::move(row));
    }
    model_.OnViewSync = [this] { Sync(); };
    Sync();
}

void CheckGroupView::Sync() {
    for (auto& row : rows_) {
        row->Sync();
    }
}

}  // namespace fw::win32
