/*
 * Implements the container side of the hosted WebBrowser control as one reference-counted COM
 * object: interface lookup over its five bases, plain answers to the OLE site, frame and
 * UI-handler calls, and the routing of browser events to the host's callbacks. Invoke hands four
 * event DISPIDs to handlers that first check the argument count and, except for new windows, that
 * the event came from the top frame stored by SetTopFrame. Detach empties the callbacks and the
 * top frame, so later events reach nothing. Event arguments are read by position through Argument,
 * which undoes the reversed DISPPARAMS order.
 */
#include "app/win32/kit/browser_site.h"

#include <exdispid.h>

#include <utility>

#include "platform/win32/com.h"

namespace fw::win32 {

namespace {

// The browser's event arguments come last to first.
VARIANT& Argument(DISPPARAMS& arguments, UINT index) {
    // Example: with the seven arguments of BeforeNavigate2, index 0 (pDisp) is rgvarg[6] and index
    // 6 (Cancel) is rgvarg[0]; callers check cArgs first, so the index always stays below it.
    return arguments.rgvarg[arguments.cArgs - 1 - index];
}

// A text argument, given as a BSTR or as a reference to a VARIANT holding one.
std::wstring TextOf(const VARIANT& value) {
    // Each call follows one level of reference, recursing until a plain value is reached.
    if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal != nullptr) {
        return TextOf(*value.pvarVal);
    }
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        // SysStringLen takes the stored length, so the text is not cut at an embedded null.
        return std::wstring(value.bstrVal, ::SysStringLen(value.bstrVal));
    }
    // Any other type, or a null BSTR, gives an empty string.
    return {};
}

// Sets a "Cancel" argument, a reference to a VARIANT_BOOL.
void Cancel(VARIANT& value) {
    // Anything but a non-null VARIANT_BOOL reference is left untouched, so a malformed argument
    // cancels nothing.
    if (value.vt == (VT_BYREF | VT_BOOL) && value.pboolVal != nullptr) {
        *value.pboolVal = VARIANT_TRUE;
    }
}

}  // namespace

BrowserSite::BrowserSite(HWND pane, BrowserHost::Events events)
    : pane_(pane), events_(std::move(events)) {}

void BrowserSite::Detach() {
    // With the callbacks empty, each handler's check on its callback fails, and BeforeNavigate
    // returns before it can cancel; with topFrame_ null, IsTopFrame is false for every frame.
    // NewWindow still cancels new windows, but passes nothing on.
    events_ = {};
    topFrame_ = nullptr;
}

STDMETHODIMP BrowserSite::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // IUnknown maps to the IOleClientSite base, so every query for it returns the same pointer, as
    // COM identity requires; DWebBrowserEvents2 maps to IDispatch so that the event interface is
    // found on the site passed to Advise.
    if (id == IID_IUnknown || id == IID_IOleClientSite) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame) {
        *object = static_cast<IOleInPlaceFrame*>(this);
    } else if (id == IID_IDocHostUIHandler) {
        *object = static_cast<IDocHostUIHandler*>(this);
    } else if (id == IID_IDispatch || id == DIID_DWebBrowserEvents2) {
        *object = static_cast<IDispatch*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The pointer handed out carries its own reference, released by whoever asked.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) BrowserSite::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) BrowserSite::Release() {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) {
        // Freeing happens only here, which is why the destructor is private; the count starts at
        // one for the creator.
        delete this;
    }
    // The local count is returned, since the object may already be gone.
    return static_cast<ULONG>(left);
}

STDMETHODIMP BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker != nullptr) {
        *moniker = nullptr;
    }
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetContainer(IOleContainer** container) {
    if (container != nullptr) {
        *container = nullptr;
    }
    return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = pane_;
    return S_OK;
}

STDMETHODIMP BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                           LPRECT position, LPRECT clip,
                                           LPOLEINPLACEFRAMEINFO frameInfo) {
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr ||
        frameInfo == nullptr) {
        return E_POINTER;
    }
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer given out carries a reference for the control to release.
    AddRef();
    *document = nullptr;
    ::GetClientRect(pane_, position);
    *clip = *position;
    frameInfo->fMDIApp = FALSE;
    // The frame window is the top-level window that holds the pane; no accelerator table is
    // offered.
    frameInfo->hwndFrame = ::GetAncestor(pane_, GA_ROOT);
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

// Returning S_OK reports the menu as handled, so the control shows none.
STDMETHODIMP BrowserSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
    // "Open in new window" and the like have no place in the news window.
    return S_OK;
}

STDMETHODIMP BrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    // Only these two fields are written; the rest of the structure is left as passed in.
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_DISABLE_HELP_MENU;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

STDMETHODIMP BrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
    if (key != nullptr) {
        *key = nullptr;
    }
    // Null outputs with S_FALSE decline this hook and the ones below without reporting an error.
    return S_FALSE;
}

STDMETHODIMP BrowserSite::GetDropTarget(IDropTarget*, IDropTarget** target) {
    if (target != nullptr) {
        *target = nullptr;
    }
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetExternal(IDispatch** external) {
    if (external != nullptr) {
        *external = nullptr;
    }
    return S_FALSE;
}

STDMETHODIMP BrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
    if (translated != nullptr) {
        *translated = nullptr;
    }
    return S_FALSE;
}

STDMETHODIMP BrowserSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
    if (filtered != nullptr) {
        *filtered = nullptr;
    }
    return S_FALSE;
}

STDMETHODIMP BrowserSite::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserSite::Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*,
                                 EXCEPINFO*, UINT*) {
    // Each handler below indexes rgvarg, so a call without arguments is acknowledged and ignored.
    if (arguments == nullptr || arguments->rgvarg == nullptr) {
        return S_OK;
    }
    // Any other event falls to default; S_OK is returned either way.
    switch (event) {
        case DISPID_BEFORENAVIGATE2:
            BeforeNavigate(*arguments);
            break;
        case DISPID_NEWWINDOW3:
            NewWindow(*arguments);
            break;
        case DISPID_NAVIGATEERROR:
            NavigateError(*arguments);
            break;
        case DISPID_DOCUMENTCOMPLETE:
            DocumentComplete(*arguments);
            break;
        default:
            break;
    }
    return S_OK;
}

bool BrowserSite::IsTopFrame(const VARIANT& frame) const {
    // Before SetTopFrame, or after Detach, no frame counts as the top one.
    if (topFrame_ == nullptr || frame.vt != VT_DISPATCH || frame.pdispVal == nullptr) {
        return false;
    }
    ComPtr<IUnknown> identity;
    // Querying IUnknown gives the object's identity, comparable with the stored pointer; if the
    // query fails, identity stays null and the comparison is false.
    frame.pdispVal->QueryInterface(IID_IUnknown, identity.ReceiveVoid());
    return identity.Get() == topFrame_;
}

// (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
void BrowserSite::BeforeNavigate(DISPPARAMS& arguments) {
    // Subframe navigations are ignored, as is everything while no mayStay callback is set, so
    // nothing is cancelled then.
    if (arguments.cArgs != 7 || !IsTopFrame(Argument(arguments, 0)) || !events_.mayStay) {
        return;
    }
    const std::wstring address = TextOf(Argument(arguments, 1));
    // A false answer cancels this navigation and passes the same address to openOutside; true lets
    // the browser go on.
    if (!events_.mayStay(address)) {
        Cancel(Argument(arguments, 6));
        if (events_.openOutside) {
            events_.openOutside(address);
        }
    }
}

// (ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl)
void BrowserSite::NewWindow(DISPPARAMS& arguments) {
    if (arguments.cArgs != 5) {
        return;
    }
    // Every new-window request is cancelled, from any frame and even with no openOutside; only a
    // non-empty address is passed on.
    Cancel(Argument(arguments, 1));
    const std::wstring address = TextOf(Argument(arguments, 4));
    if (!address.empty() && events_.openOutside) {
        events_.openOutside(address);
    }
}

// (pDisp, URL, Frame, StatusCode, Cancel)
void BrowserSite::NavigateError(DISPPARAMS& arguments) {
    // Only a failure of the top frame counts; a failed subframe is left to the browser.
    if (arguments.cArgs != 5 || !IsTopFrame(Argument(arguments, 0))) {
        return;
    }
    // No error page of the browser's own: the window shows its own text.
    Cancel(Argument(arguments, 4));
    if (events_.navigationFailed) {
        events_.navigationFailed();
    }
}

// (pDisp, URL)
void BrowserSite::DocumentComplete(DISPPARAMS& arguments) {
    // Frames that finish their own documents are ignored; only the top frame's completion is
    // reported.
    if (arguments.cArgs != 2 || !IsTopFrame(Argument(arguments, 0))) {
        return;
    }
    if (events_.pageComplete) {
        events_.pageComplete();
    }
}

}  // namespace fw::win32
