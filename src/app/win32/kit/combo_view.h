#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

// A drop-down list without typing, owner-drawn so that it reads on black and
// shows the model's placeholder ("Choose a level") while nothing is chosen.
class ComboBoxView : public ControlView {
public:
    ComboBoxView(ViewContext context, ComboBox& model);
    void Create(HWND parent, int id, const RECT& designBounds, int designDropHeight);
    void Sync() override;
    void OnCommand(UINT code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHotChanged() override { ::InvalidateRect(hwnd(), nullptr, FALSE); }
    Painting HowPainted() const override { return Painting::Buffered; }
    void Paint(HDC dc, const RECT& client) override;

private:
    void FillItems();

    ComboBox& box_;
    std::vector<std::string> shownItems_;
};

}  // namespace fw::win32
