#include "win32_accessibility.h"

#include <oleacc.h>

#include <string>
#include <utility>

#include "../controls.h"
#include "../phrases.h"
#include "win32_gdi.h"

namespace ui::win32 {
namespace {

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT Text(const std::string& utf8, BSTR* out) {
  if (!out) return E_POINTER;
  const std::wstring wide = Widen(utf8);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

VARIANT Self() {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// IAccessible for the picture area: a chart with no children of its own, which
// a screen reader can read, find on the screen, focus-track and press.
class ImageAccessible final : public IAccessible {
 public:
  explicit ImageAccessible(std::shared_ptr<const AccessibleTarget> target)
      : target_(std::move(target)) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == AccessibleIid()) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;  // COM's own lifetime rule: the last reference ends it
    return left;
  }

  // IDispatch: clients of MSAA call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (!n) return E_POINTER;
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible: what this control is.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    return IsSelf(child) ? Text(image().AccessibleName(), name) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    return IsSelf(child) ? Text(image().AccessibleDescription(), description) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_CHART;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!state) return E_POINTER;
    state->vt = VT_I4;
    state->lVal = 0;
    if (GetWindowLongW(hwnd(), GWL_STYLE) & WS_TABSTOP) state->lVal |= STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == hwnd()) state->lVal |= STATE_SYSTEM_FOCUSED;
    if (!IsWindowVisible(hwnd())) state->lVal |= STATE_SYSTEM_INVISIBLE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    return IsSelf(child) ? Text(Say(Phrase::PressAction), action) : E_INVALIDARG;
  }
  // Returns at once, as MSAA asks: the press runs from the message loop.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    target_->Press();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h,
                                        VARIANT child) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!x || !y || !w || !h) return E_POINTER;
    RECT r;
    if (!GetWindowRect(hwnd(), &r)) return E_FAIL;
    *x = r.left;
    *y = r.top;
    *w = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!parent) return E_POINTER;
    return AccessibleObjectFromWindow(GetParent(hwnd()), static_cast<DWORD>(OBJID_CLIENT),
                                      IID_IDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (child) *child = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!focus) return E_POINTER;
    if (GetFocus() != hwnd()) {
      focus->vt = VT_EMPTY;
      return S_FALSE;
    }
    *focus = Self();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!hit) return E_POINTER;
    RECT r;
    if (!GetWindowRect(hwnd(), &r) || !PtInRect(&r, POINT{x, y})) {
      hit->vt = VT_EMPTY;
      return S_FALSE;
    }
    *hit = Self();
    return S_OK;
  }
  // What the chart's cursor said last, until it goes: the point it came to
  // ("Point 12 of 365: 178"), or a note ("End of the chart", "No sound
  // output", the list of keys).
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    return target_->Said().empty() ? Nothing(value) : Text(target_->Said(), value);
  }
  // How to use the chart.
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    const std::string hint = image().AccessibleHint();
    return hint.empty() ? Nothing(help) : Text(hint, help);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    return Nothing(keys);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (topic) *topic = 0;
    return Nothing(file);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return Unsupported(); }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (!target_->Connected()) return CO_E_OBJNOTCONNECTED;
    if (end) end->vt = VT_EMPTY;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return Unsupported(); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return Unsupported(); }

 private:
  ~ImageAccessible() = default;
  HRESULT Nothing(BSTR* out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Unsupported();
  }
  HRESULT Unsupported() const {
    return target_->Connected() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
  }

  HWND hwnd() const { return target_->hwnd(); }
  TImage& image() const { return target_->Image(); }

  LONG references_ = 1;
  std::shared_ptr<const AccessibleTarget> target_;
};

}  // namespace

IAccessible* NewImageAccessible(std::shared_ptr<const AccessibleTarget> target) {
  return new ImageAccessible(std::move(target));  // COM counts its references
}

LRESULT AnswerGetObject(WPARAM wparam, IAccessible* object) {
  const LRESULT result = LresultFromObject(AccessibleIid(), wparam, object);
  object->Release();  // LresultFromObject holds its own reference
  return result;
}

void AnnounceDescriptionChanged(HWND hwnd) {
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void AnnounceValueChanged(HWND hwnd) {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace ui::win32
