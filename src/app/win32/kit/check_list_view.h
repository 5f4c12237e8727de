#pragma once
// A check list: a list box whose selected lines are the ticked ones, so that a
// click on a line ticks or unticks it and the ticks can be read by anyone with
// LB_GETSEL. What a line says and how it is drawn beside its box belong to the
// window that shows the list.
#include <windows.h>

#include <string>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

class CheckListView : public ControlView {
public:
    using ControlView::ControlView;
    void Create(HWND parent, int id, const RECT& designBounds, int designLineHeight);
    void Sync() override;
    // The ticks of the list into the model, before it reads them.
    void TakeTicks();
    void OnCommand(UINT code) override;
    HBRUSH OnCtlColor(HDC dc) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual size_t LineCount() const = 0;
    // The line's text as the list box holds it.
    virtual std::string LineText(size_t line) const = 0;
    virtual bool LineChecked(size_t line) const = 0;
    virtual void SetLineChecked(size_t line, bool checked) = 0;
    // Draws the line's content right of its tick box (`area` starts at the box).
    virtual void PaintLine(HDC dc, const RECT& area, size_t line, bool ticked) = 0;
};

}  // namespace fw::win32
