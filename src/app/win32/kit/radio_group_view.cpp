/*
 * Shows a RadioGroup model as one owner-drawn button per item, laid out in columns. Each Item
 * reads the marked index from the group instead of holding a check state of its own. It answers
 * BM_GETCHECK and BM_SETCHECK from that index and moves the mark with the arrow keys through
 * siblings, a list of every item's handle that is shared once all items exist. Create sizes the
 * columns, makes the items, connects the model's OnViewSync to Sync and syncs once; the destructor
 * disconnects it.
 */
#include "app/win32/kit/radio_group_view.h"

#include <algorithm>

#include "app/dpi_scale.h"
#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/check_item.h"
#include "app/win32/look/button_look.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"
#include "app/win32/look/theme.h"

namespace fw::win32 {

class RadioGroupView::Item : public ControlView {
public:
    // No model is passed to ControlView; the item's text is its description, and Sync below reads
    // the enabled state and the mark from the group.
    Item(ViewContext context, RadioGroup& group, int index)
        : ControlView(context, nullptr, group.Items()[index]), group_(group), index_(index) {}

    void Create(HWND parent, int id, const RECT& bounds) {
        CreateControl(L"BUTTON", group_.Items()[index_], BS_OWNERDRAW | WS_TABSTOP, 0, bounds,
                      parent, id);
    }
    void Sync() override {
        const bool enabled = group_.Enabled();
        if ((::IsWindowEnabled(hwnd()) != FALSE) != enabled) {
            ::EnableWindow(hwnd(), enabled);
        }
        ::InvalidateRect(hwnd(), nullptr, FALSE);
    }
    void OnCommand(UINT code) override {
        if (IsClick(code)) {
            group_.SetItemIndex(index_);
        }
    }
    void OnDrawItem(const DRAWITEMSTRUCT& item) override {
        BufferedDraw buffer(item.hDC, item.rcItem);
        PaintParentBackground(hwnd(), buffer.Get());
        // The parent's background is painted first so the parts PaintCheckItem leaves unfilled
        // match the group; everything is drawn into the buffer before it reaches the screen.
        PaintCheckItem(buffer.Get(), item.rcItem,
                       LookOf(hwnd(), item, Hot(), group_.ItemIndex() == index_),
                       group_.Items()[index_], context_.theme, true);
    }
    // Filled in by the group once all items exist.
    std::vector<HWND> siblings;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case BM_GETCHECK:
                // The answer comes from the group's index, so any item queried reports the group's
                // current mark, not a state kept per button.
                return group_.ItemIndex() == index_ ? BST_CHECKED : BST_UNCHECKED;
            case BM_SETCHECK:
                if (wParam == BST_CHECKED) {
                    group_.SetItemIndex(index_);
                }
                return 0;
            case WM_GETDLGCODE:
                // Adding DLGC_WANTARROWS keeps the dialog manager from using the arrows for its
                // own navigation, so the WM_KEYDOWN case below receives them.
                return ControlView::HandleSubclassed(message, wParam, lParam) | DLGC_WANTARROWS;
            case WM_KEYDOWN:
                if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT ||
                    wParam == VK_DOWN) {
                    MoveMark(wParam == VK_LEFT || wParam == VK_UP ? -1 : 1);
                    return 0;
                }
                break;
            default:
                break;
        }
        return ControlView::HandleSubclassed(message, wParam, lParam);
    }
    void OnHotChanged() override { ::InvalidateRect(hwnd(), nullptr, FALSE); }

private:
    // As in a standard radio group, the arrows mark the next item at once.
    void MoveMark(int step) {
        const int count = static_cast<int>(siblings.size());
        // Wraps both ways: with 4 items, Up on item 0 gives (0 - 1 + 4) % 4 = 3, and Down on item
        // 3 gives (3 + 1 + 4) % 4 = 0.
        const int next = (index_ + step + count) % count;
        ::SetFocus(siblings[next]);
        // Focus moves before the mark, so focus and mark end up on the same item.
        group_.SetItemIndex(next);
    }

    RadioGroup& group_;
    int index_;
};

RadioGroupView::RadioGroupView(ViewContext context, RadioGroup& model)
    : context_(context), model_(model) {}

RadioGroupView::~RadioGroupView() {
    // Clearing the callback stops the model from calling Sync on a view that no longer exists.
    model_.OnViewSync = nullptr;
}

void RadioGroupView::Create(HWND group, int firstId, int designTop, int columns,
                            const GroupLeaveWatch* watch) {
    RECT client{};
    ::GetClientRect(group, &client);
    const Theme& theme = context_.theme;
    // Worked out in design units, like the rest of the layout.
    const int margin = 8;
    // The group's client width in pixels is scaled back to design units, and the margin on both
    // sides is taken away.
    const int inner = MulDiv(client.right, kDesignDpi, theme.Dpi()) - 2 * margin;
    const int count = static_cast<int>(model_.Items().size());
    // What each column needs: its widest text after the box.
    std::vector<int> needed(static_cast<size_t>(columns), 0);
    for (int i = 0; i < count; ++i) {
        const SIZE text = MeasureText(theme.Normal(), model_.Items()[i]);
        // Each item needs its text width in design units plus a fixed 25 units beyond it.
        const int width = MulDiv(text.cx, kDesignDpi, theme.Dpi()) + 13 + 6 + 6;
        needed[i % columns] = std::max(needed[i % columns], width);
    }
    // Even shares as designed; when a text would not fit its share, every
    // column takes what it needs and the rest is spread between them.
    std::vector<int> widths(static_cast<size_t>(columns), inner / columns);
    int sumNeeded = 0;
    bool fits = true;
    for (int c = 0; c < columns; ++c) {
        sumNeeded += needed[c];
        fits = fits && needed[c] <= inner / columns;
    }
    if (!fits) {
        // When the needs add up to more than inner, spare is 0 and each column takes exactly its
        // need.
        const int spare = std::max(0, inner - sumNeeded) / std::max(1, columns);
        for (int c = 0; c < columns; ++c) {
            widths[c] = needed[c] + spare;
        }
    }
    const int rowHeight = 18;
    for (int i = 0; i < count; ++i) {
        // Items fill each row from left to right: with 3 columns, item 4 lands in row 1, column 1.
        const int column = i % columns;
        const int row = i / columns;
        int left = margin;
        for (int c = 0; c < column; ++c) {
            left += widths[c];
        }
        auto item = std::make_unique<Item>(context_, model_, i);
        // Each item stops 4 units short of its column's right edge to leave a gap, and is 17 units
        // tall in an 18-unit row.
        item->Create(group, firstId + i,
                     RECT{left, designTop + row * rowHeight, left + widths[column] - 4,
                          designTop + row * rowHeight + 17});
        item->SetLeaveWatch(watch);
        items_.push_back(std::move(item));
    }
    std::vector<HWND> handles;
    for (const auto& item : items_) {
        handles.push_back(item->hwnd());
    }
    for (auto& item : items_) {
        // The handle list is handed out only after the loop above, because each item's list must
        // include the items made after it.
        item->siblings = handles;
    }
    // From now on, every change to the model repaints all items through Sync.
    model_.OnViewSync = [this] { Sync(); };
    Sync();
}

void RadioGroupView::Sync() {
    for (auto& item : items_) {
        item->Sync();
    }
}

HWND RadioGroupView::ItemWindow(int index) const {
    // An index out of range gives nullptr.
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index]->hwnd() : nullptr;
}

}  // namespace fw::win32
