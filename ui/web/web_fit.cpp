#include "web_fit.h"

#include <emscripten.h>

namespace ui::web {
namespace {

// The fit follows the layout viewport's width (without its scroll bar) and
// never enlarges. An element's edges are put at the nearest device pixels, by
// DeviceEdge's rule (../device_pixels.h), as the pictures' are: at a fit, an
// edge halfway between two would have the browser blend the picture's first
// row with the form. Elements placed before the first fit are laid out at it.
// A rotation, a resized window and a pinch resize the visual viewport (where
// the browser has none, the window); a zoom or another screen changes the
// media query on the ratio.
// clang-format off
EM_JS(void, DefineFit, (), {
  Module.rcFit = 1;
  const placed = [];
  let widest = 0;
  let ratio = 0;
  const layOut = (element) => {
    const r = element.rcLogical;
    const edge = (logical) => Math.round(logical * Module.rcFit * ratio) / ratio;
    Object.assign(element.style, {left: edge(r.left) + 'px', top: edge(r.top) + 'px',
                                  width: edge(r.left + r.width) - edge(r.left) + 'px',
                                  height: edge(r.top + r.height) - edge(r.top) + 'px'});
  };
  // Whether it laid the elements out anew. Reading the viewport's width has the
  // browser lay the page out first: done for a new form, not for each element.
  const refit = () => {
    const viewport = document.documentElement.clientWidth;
    const fit = widest > 0 && viewport > 0 ? Math.min(1, viewport / widest) : 1;
    if (fit === Module.rcFit && ratio === (window.devicePixelRatio || 1)) return false;
    Module.rcFit = fit;
    ratio = window.devicePixelRatio || 1;
    for (const element of placed) layOut(element);
    return true;
  };
  Module.rcPlace = (element, left, top, width, height, fits) => {
    element.rcLogical = {left, top, width, height};
    placed.push(element);
    if (fits && width > widest) {
      widest = width;
      if (refit()) return;
    }
    if (!ratio) ratio = window.devicePixelRatio || 1;
    layOut(element);
  };
  const rescale = () => {
    refit();
    Module._rc_scale_changed();
  };
  const watchRatio = () => {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
        .addEventListener('change', () => { watchRatio(); rescale(); }, {once: true});
  };
  watchRatio();
  (window.visualViewport || window).addEventListener('resize', rescale);
});
// clang-format on

// clang-format off
EM_JS(double, CurrentDeviceScale, (), {
  const pinch = window.visualViewport ? visualViewport.scale : 1;
  return (window.devicePixelRatio || 1) * pinch * Module.rcFit;
});
// clang-format on

}  // namespace

void InstallFit() {
  DefineFit();
}

double DeviceScale() {
  return CurrentDeviceScale();
}

}  // namespace ui::web
