#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

// The rows of a check group (the resolutions): owner-drawn boxes, each
// answering BM_GETCHECK from its row.
class CheckGroupView {
public:
    CheckGroupView(ViewContext context, CheckGroup& model);
    ~CheckGroupView();
    CheckGroupView(const CheckGroupView&) = delete;
    CheckGroupView& operator=(const CheckGroupView&) = delete;

    // Rows fill `columns` columns column by column, as the group's design does.
    void Create(HWND group, int firstId, const RECT& designArea, int columns, int rowHeight,
                const GroupLeaveWatch* watch);
    void Sync();

private:
    class Row;
    ViewContext context_;
    CheckGroup& model_;
    std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace fw::win32
