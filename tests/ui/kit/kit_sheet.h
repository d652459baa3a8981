// The kit's controls in all their states, on the pages that its pictures and its sweep of widths look at.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// Buttons, chips, fields, choices, texts and the loading looks.
View kitControlsSheet();

/// Surfaces, the loading, empty and failed looks, lists, tables and charts.
View kitFiguresSheet();

/// The pieces of the management pages: member status chips, layouts, member cards, the limited-action question and
/// the display scope's waiting and failed looks.
View kitManagementSheet();

/// The matrix table of the pay pages, with its agents as rows and, stored so for its place, as columns.
View kitMatrixSheet();

} // namespace tempi
