#pragma once
// The "Share results" window: the sharing settings above, the saved results
// as a check list below with each line's outcome and page on the hub, an
// Upload button and a status line; shown modally over the main window.
#include <windows.h>

#include <memory>

#include "app/win32/kit/modal_window.h"
#include "app/win32/kit/tooltips.h"
#include "app/win32/kit/window_class.h"
#include "app/win32/look/drawing.h"

namespace fw {
class ShareForm;
}

namespace fw::win32 {

class Theme;
class ButtonView;
class CheckBoxView;
class EditView;
class LabelView;

class ShareWindow : public ModalWindow {
public:
    ShareWindow(const Theme& theme, ShareForm& form);
    ~ShareWindow() override;

    // Made hidden at its first opening, owned by the main window.
    void Create(HWND owner) override;
    static void RegisterClass();

protected:
    void CloseRequested() override;
    std::string Describe() const override { return "the Share results window"; }
    Painting HowPainted() const override { return Painting::Buffered; }
    void Paint(HDC dc, const RECT& client) override;
    // The settings and the list are read afresh at every opening.
    void Opening() override;
    // A field being left by closing still stores (or refuses) what it holds.
    void Closing() override;

private:
    class ResultList;

    const Theme& theme_;
    ShareForm& form_;
    Tooltips tips_;
    std::unique_ptr<ResultList> list_;
    std::unique_ptr<ButtonView> close_;
    std::unique_ptr<ButtonView> upload_;
    std::unique_ptr<EditView> hub_;
    std::unique_ptr<EditView> token_;
    std::unique_ptr<LabelView> tokenShown_;
    std::unique_ptr<CheckBoxView> afterRun_;
    std::unique_ptr<CheckBoxView> note_;
    std::unique_ptr<LabelView> message_;
    CachedPicture background_;
};

}  // namespace fw::win32
