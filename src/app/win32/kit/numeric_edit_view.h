#pragma once
#include <windows.h>

#include "app/win32/kit/control_view.h"
#include "app/win32/kit/field_frame.h"

namespace fw {
class Locale;
}

namespace fw::win32 {

// The frame number: digits only, shown with digit grouping once the field is left.
class NumericEditView : public ControlView {
public:
    NumericEditView(ViewContext context, NumericEdit& model, Locale& locale);
    void Create(HWND parent, int id, const RECT& designBounds);
    void Sync() override;
    void OnCommand(UINT code) override;
    HBRUSH OnCtlColor(HDC dc) override;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHotChanged() override { RedrawFrame(hwnd()); }

private:
    NumericEdit& edit_;
    Locale& locale_;
    bool typing_ = false;
};

}  // namespace fw::win32
