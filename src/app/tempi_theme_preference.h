// The user's theme, kept between runs.
#pragma once

#include "ui/kit/theme.h"

namespace tempi {

/// Dark when none is stored, or none can be read.
void tempiRestoreTheme();
void tempiChooseTheme(TempiThemeMode mode);

} // namespace tempi
