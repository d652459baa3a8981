// Every section of the dashboard, in their order, for tests that go through each.
#pragma once

#include "domain/workspace/tempi_unified_section.h"

namespace tempi {

inline QList<TempiUnifiedSection> allSections() {
    QList<TempiUnifiedSection> sections;
    for (int index = 0; index <= static_cast<int>(TempiUnifiedSection::settings); ++index)
        sections.append(static_cast<TempiUnifiedSection>(index));
    return sections;
}

} // namespace tempi
