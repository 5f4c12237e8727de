/*
 * Declares a ControlView bound to a SpinEdit model held by reference, so the model must outlive
 * the view. An owned Arrows object and a typing_ flag are its private state.
 */
#pragma once
#include <windows.h>

#include <memory>

#include "app/win32/kit/control_view.h"
#include "app/win32/kit/field_frame.h"

namespace fw::win32 {

// A number field with an up-down control beside it.
class SpinEditView : public ControlView {
public:
    SpinEditView(ViewContext context, SpinEdit& model);
    ~SpinEditView() override;
    void Create(HWND parent, int id, const RECT& designBounds);
    void Sync() override;
    void OnCommand(UINT code) override;
    HBRUSH OnCtlColor(HDC dc) override;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Redraws the frame at once so the hot state shows.
    void OnHotChanged() override { RedrawFrame(hwnd()); }

private:
    class Arrows;
    SpinEdit& spin_;
    std::unique_ptr<Arrows> arrows_;
    bool typing_ = false;
};

}  // namespace fw::win32
