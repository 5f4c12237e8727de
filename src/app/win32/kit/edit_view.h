#pragma once
#include <windows.h>

#include "app/win32/kit/control_view.h"
#include "app/win32/kit/field_frame.h"

namespace fw::win32 {

// An edit field: the note, the paths, the custom size. What the user types
// goes to the model edit, whose rules (the length limit among them) decide
// what the field keeps.
class EditView : public ControlView {
public:
    EditView(ViewContext context, Edit& model);
    void Create(HWND parent, int id, const RECT& designBounds, bool tabStop = true);
    void Sync() override;
    void OnCommand(UINT code) override;
    HBRUSH OnCtlColor(HDC dc) override;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHotChanged() override { RedrawFrame(hwnd()); }

private:
    Edit& edit_;
    bool typing_ = false;
};

}  // namespace fw::win32
