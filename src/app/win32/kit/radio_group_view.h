#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

// The items of a radio group: one owner-drawn button per item; the arrow keys
// move the mark as in a standard group.
class RadioGroupView {
public:
    RadioGroupView(ViewContext context, RadioGroup& model);
    ~RadioGroupView();
    RadioGroupView(const RadioGroupView&) = delete;
    RadioGroupView& operator=(const RadioGroupView&) = delete;

    // The items go into `group` in `columns` columns starting at `designTop`,
    // spread evenly over the group's width, each at least as wide as its text.
    void Create(HWND group, int firstId, int designTop, int columns, const GroupLeaveWatch* watch);
    void Sync();
    HWND ItemWindow(int index) const;

private:
    class Item;
    ViewContext context_;
    RadioGroup& model_;
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace fw::win32
