// The kit's controls in all their states, on two pages: the one that its pictures and its sweep of widths look at.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// Buttons, chips, fields, choices, texts and the loading looks.
View kitControlsSheet();

/// Surfaces, the loading, empty and failed looks, lists, tables and charts.
View kitFiguresSheet();

} // namespace tempi
