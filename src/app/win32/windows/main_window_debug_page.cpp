// The Debug page: the trace memo and two buttons. "Save To C" writes the trace
// out; "Chart" has no action of its own. The end-to-end tests' fault probe
// builds this file with FW_FAULT_PROBE, and then "Chart" raises an error, so
// that the error report can be seen at work in a real window.
#include "app/form_main.h"
#include "app/win32/kit/memo_view.h"
#include "app/win32/look/faces.h"
#include "app/win32/look/theme.h"
#include "app/win32/windows/control_ids.h"
#include "app/win32/windows/main_window.h"

namespace fw::win32 {

#ifdef FW_FAULT_PROBE
void RaiseFaultOnPurpose();
#endif

void MainWindow::BuildDebugPage(HWND page) {
    TForm1& form = *form_;
    AddView<MemoView>(Context(), form.DebugMemo)
        .Create(page, ids::kDebugMemo, RECT{0, 0, 393, 241});
    AddView<ButtonView>(Context(), &form.Button1, "Save To C", PushFace(theme_), [&form] {
        form.Button1.Press();
    }).Create(page, ids::kButton1, RECT{0, 246, 84, 271});
    AddView<ButtonView>(Context(), &form.Button2, "Chart", PushFace(theme_), [&form] {
        form.Button2.Press();
#ifdef FW_FAULT_PROBE
        RaiseFaultOnPurpose();
#endif
    }).Create(page, ids::kButton2, RECT{90, 246, 174, 271});
}

}  // namespace fw::win32
