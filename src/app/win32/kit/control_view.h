#pragma once
// The base of the thin views that bind one real control to one control of a
// form model. A user action calls the model; a model change updates the
// control through `OnViewSync` without firing the model a second time. Each
// kind of view has its own header beside this one.
#include <windows.h>

#include <functional>
#include <string>

#include "app/controls.h"
#include "app/win32/kit/window_class.h"

namespace fw::win32 {

class Theme;
class Tooltips;

// What every view needs from the window it lives in.
struct ViewContext {
    const Theme& theme;
    Tooltips& tips;
};

// A group of controls that counts as left only when the pointer is outside the
// group's whole rectangle, not when it moves from the group onto one of its
// own controls.
class GroupLeaveWatch {
public:
    GroupLeaveWatch(HWND group, std::function<void()> onLeave)
        : group_(group), onLeave_(std::move(onLeave)) {}
    // The group or one of its controls lost the pointer.
    void PartLeft() const;

private:
    HWND group_;
    std::function<void()> onLeave_;
};

class ControlView : public SubclassedControl {
public:
    ~ControlView() override;

    // Notifications the parent hands back to the control that raised them.
    virtual void OnCommand(UINT /*code*/) {}
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}
    // Colours of a standard control; null leaves them to the system.
    virtual HBRUSH OnCtlColor(HDC dc);
    // Mirrors the model into the control.
    virtual void Sync() = 0;

    // The control is part of a group whose leaving `watch` tells.
    void SetLeaveWatch(const GroupLeaveWatch* watch) { watch_ = watch; }
    void SetHandCursor(bool hand) { hand_ = hand; }

    static ControlView* FromHandle(HWND control);

protected:
    ControlView(ViewContext context, Control* model, std::string name);

    // `model` may be null for a fixed caption or a part of a group.
    // Creates the control at its design bounds (96-dpi pixels) and attaches to it.
    void CreateControl(const wchar_t* className, const std::string& text, DWORD style,
                       DWORD exStyle, const RECT& designBounds, HWND parent, int id);
    // Connects the model to this view and shows its current state.
    void Bind();
    LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::string Describe() const override;
    // Enabled, visible and hint of the model control.
    void SyncCommon();
    // Sets the window text, without the control reporting it as a user change.
    void SetTextQuietly(const std::string& text);
    std::string WindowTextOf() const;
    bool Hot() const { return hot_; }
    bool Quiet() const { return quiet_; }
    virtual void OnHotChanged() {}

    ViewContext context_;
    Control* model_;
    std::string name_;

private:
    bool hot_ = false;
    bool tracking_ = false;
    bool hand_ = false;
    bool quiet_ = false;
    const GroupLeaveWatch* watch_ = nullptr;
    std::string appliedHint_;
};

// For parent windows: hands a control's notification, drawing or colour
// request back to the control's view. True when a view handled it.
bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace fw::win32
