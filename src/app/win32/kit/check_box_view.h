#pragma once
#include <windows.h>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

// A check box, owner-drawn in the window's colours. It answers BM_GETCHECK
// from the model, and a click or BM_SETCHECK acts as the user's click.
class CheckBoxView : public ControlView {
public:
    CheckBoxView(ViewContext context, CheckBox& model);
    void Create(HWND parent, int id, const RECT& designBounds);
    void Sync() override;
    void OnCommand(UINT code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHotChanged() override { ::InvalidateRect(hwnd(), nullptr, FALSE); }

private:
    CheckBox& box_;
};

}  // namespace fw::win32
