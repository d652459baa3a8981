// What a named field of the settings holds, as a person reads it.
#pragma once

#include "support/ui/window_driver.h"

namespace tempi {

/// The field's label comes first, what it holds last.
inline QString typedIn(const WindowDriver& window, QStringView field) {
    return window.texts(field).value(1);
}

} // namespace tempi
