#pragma once
// An owner-drawn push button: picture buttons, tool buttons, links, glass
// buttons and the group bar's items. A click is reported to the caller's
// action, which presses the form's button.
#include <windows.h>

#include <functional>
#include <string>

#include "app/win32/kit/control_view.h"
#include "app/win32/look/button_look.h"

namespace fw::win32 {

class ButtonView : public ControlView {
public:
    ButtonView(ViewContext context, Control* model, std::string text, ButtonPainter painter,
               std::function<void()> onClick);
    void Create(HWND parent, int id, const RECT& designBounds, bool tabStop = true);
    void Sync() override;
    void OnCommand(UINT code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    // Drawn as the current choice while this holds (the group bar's open page).
    void SetCurrentWhen(std::function<bool()> current) { current_ = std::move(current); }

protected:
    void OnHotChanged() override { ::InvalidateRect(hwnd(), nullptr, FALSE); }

private:
    std::function<bool()> current_;
    std::string text_;
    ButtonPainter painter_;
    std::function<void()> onClick_;
};

}  // namespace fw::win32
