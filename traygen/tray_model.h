// The tray as an OpenSCAD model: header lines that assign the settings and the region's size,
// the region as one polygon in cell units, and the solid as expressions over them.
#pragma once

#include <vector>

#include "pieces/finger_notches.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"

namespace traygen {

// Writes the whole model. An empty region gives the header of settings alone.
void WriteTrayModel(const pieces::TraySettings& settings, const pieces::TrayRegion& region,
                    const std::vector<pieces::FingerNotch>& notches);

}  // namespace traygen
