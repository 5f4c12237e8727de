#pragma once
// Text on the window: a model label or a fixed caption, drawn over whatever
// is behind it, so it also sits on pictures.
#include <windows.h>

#include <string>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

struct LabelStyle {
    HFONT font = nullptr;  // null: the theme's normal face
    COLORREF colour = RGB(192, 192, 192);
    UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    // Moves with the model's Left and takes the rest of its parent's width.
    bool followsModelLeft = false;
};

class LabelView : public ControlView {
public:
    LabelView(ViewContext context, Label* model, std::string text, LabelStyle style);
    void Create(HWND parent, int id, const RECT& designBounds);
    void Sync() override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

private:
    HFONT CurrentFont() const;

    Label* label_;
    std::string text_;
    LabelStyle style_;
};

}  // namespace fw::win32
