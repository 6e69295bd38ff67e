#pragma once
// The backdrop of the shared dialogs: the band "confirm_bg_grid9" along the top edge and, mirrored, along the
// bottom edge, and "black_grid9" over the whole screen at 0.8, which dims the screens below and takes their
// touches. Built into the content from its atlas (nothing without one).
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

void addDialogBackdrop(GpuContentDisplayBase& c, double w, double h);

}  // namespace vt
