#pragma once
// A window shown modally over its owner: centred on the owner, which stays
// disabled while the window's own message loop runs, until the window asks
// to close. The one way the program opens a modal window.
#include <windows.h>

#include "app/win32/kit/window_class.h"

namespace fw::win32 {

class ModalWindow : public Window {
public:
    // The window is made at its first opening, owned by `owner`: a window
    // the user may never open costs the program's start nothing.
    void MakeWhenOpened(HWND owner) { owner_ = owner; }
    // Centred on the owner, which stays disabled until CloseModal; made first
    // when it does not exist yet. A second call while open, or one with no
    // window and no owner to make it for, does nothing.
    void ShowModal();
    // Makes the window hidden, owned by `owner`.
    virtual void Create(HWND owner) = 0;

protected:
    // `placeAfter` is where the window stands among the others while shown
    // (HWND_TOP, or HWND_TOPMOST for a window that keeps above the rest).
    explicit ModalWindow(HWND placeAfter) : placeAfter_(placeAfter) {}

    // Once centred, just before it is shown: a window whose content may have
    // changed since its last opening makes it afresh here.
    virtual void Opening() {}
    // Once the loop has ended, while the owner is still disabled: what the
    // window holds unsaved (a field being left by closing) is kept here.
    virtual void Closing() {}
    // Ends the loop of ShowModal: the window hides and its owner is active again.
    void CloseModal() { open_ = false; }
    // What the window's own close button does: the caption's close and Escape
    // of the dialog keys do the same.
    virtual void CloseRequested() = 0;
    // Closing as the close button does; every other command is the controls'
    // own. A window with messages of its own hands the rest on to this.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RunMessages();

    HWND placeAfter_;
    HWND owner_ = nullptr;
    bool open_ = false;
};

}  // namespace fw::win32
