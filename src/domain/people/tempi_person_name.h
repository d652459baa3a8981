// How a person's name is shown.
#pragma once

#include "core/text.h"

namespace tempi {

// Trimmed, with single blanks; the fallback when nothing is left.
inline QString tempiPersonDisplayName(const OptionalText& name, const QString& fallback = u"Agent"_s) {
    return isBlank(name) ? fallback : name->simplified();
}

} // namespace tempi
