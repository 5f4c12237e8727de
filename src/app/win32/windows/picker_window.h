#pragma once
// The display mode picker TForm3: a check list of the screen's modes, shown
// modally over the main window.
#include <windows.h>

#include <memory>
#include <string>

#include "app/win32/kit/modal_window.h"
#include "app/win32/kit/tooltips.h"
#include "app/win32/look/drawing.h"

namespace fw {
class TForm3;
}

namespace fw::win32 {

class Theme;
class ButtonView;

class PickerWindow : public ModalWindow {
public:
    PickerWindow(const Theme& theme, TForm3& form);
    ~PickerWindow() override;

    // Made hidden at its first opening, owned by the main window.
    void Create(HWND owner) override;

    static void RegisterClass();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CloseRequested() override;
    std::string Describe() const override { return "the display mode picker"; }
    Painting HowPainted() const override { return Painting::Buffered; }
    void Paint(HDC dc, const RECT& client) override;

private:
    class CheckList;

    const Theme& theme_;
    TForm3& form_;
    Tooltips tips_;
    std::unique_ptr<CheckList> list_;
    std::unique_ptr<ButtonView> close_;
    std::unique_ptr<ButtonView> add_;
    CachedPicture background_;
};

}  // namespace fw::win32
