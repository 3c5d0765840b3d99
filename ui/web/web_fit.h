// The page's display scale. A form wider than the page's viewport (a phone's
// narrow screen) is shown whole, shrunk to the viewport's width: the fit. The
// elements keep their logical geometry and are laid out at it times the fit,
// so that to everything above this backend the fit is one more display scale,
// as the device pixel ratio and the pinch zoom are.
#pragma once

namespace ui::web {

// From start-up on: Module.rcPlace(element, left, top, width, height, fits)
// lays an element out at its logical geometry times the fit (a form with
// `fits` sets the width that must fit the viewport), and Module.rcFit is the
// fit of the moment. A new device pixel ratio, fit or pinch zoom calls
// rc_scale_changed.
void InstallFit();

// Device pixels a logical pixel covers now: the ratio times the pinch zoom
// times the fit.
double DeviceScale();

}  // namespace ui::web
