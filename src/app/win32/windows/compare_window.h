#pragma once
// The "Compare results" window: the saved results as a check list, one line
// each, and a Compare button; shown modally over the main window.
#include <windows.h>

#include <memory>

#include "app/win32/kit/modal_window.h"
#include "app/win32/kit/tooltips.h"
#include "app/win32/look/drawing.h"

namespace fw {
class CompareForm;
}

namespace fw::win32 {

class Theme;
class ButtonView;
class LabelView;

class CompareWindow : public ModalWindow {
public:
    CompareWindow(const Theme& theme, CompareForm& form);
    ~CompareWindow() override;

    // Made hidden at its first opening, owned by the main window.
    void Create(HWND owner) override;

    static void RegisterClass();

protected:
    void CloseRequested() override;
    std::string Describe() const override { return "the Compare results window"; }
    Painting HowPainted() const override { return Painting::Buffered; }
    void Paint(HDC dc, const RECT& client) override;
    void Opening() override;

private:
    class CheckList;

    const Theme& theme_;
    CompareForm& form_;
    Tooltips tips_;
    std::unique_ptr<CheckList> list_;
    std::unique_ptr<ButtonView> close_;
    std::unique_ptr<ButtonView> compare_;
    std::unique_ptr<LabelView> message_;
    CachedPicture background_;
};

}  // namespace fw::win32
