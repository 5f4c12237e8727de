#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "app/win32/kit/control_view.h"

namespace fw::win32 {

// The diagnostic trace: read-only, both scroll bars, no word wrap.
class MemoView : public ControlView {
public:
    MemoView(ViewContext context, Memo& model);
    void Create(HWND parent, int id, const RECT& designBounds);
    void Sync() override;
    HBRUSH OnCtlColor(HDC dc) override;

private:
    Memo& memo_;
    // The lines the box holds and their length in characters: a trace that
    // only grew gets just its new lines, not the whole text laid out anew.
    std::vector<std::string> shown_;
    int shownLength_ = 0;
};

}  // namespace fw::win32
