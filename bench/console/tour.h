// An owner's visit of every section in turn, the applications' three views under their own entry.
#pragma once

#include "domain/workspace/tempi_unified_section.h"
#include "features/shell/tempi_section_presentation.h"
#include "support/ui/window_driver.h"

#include <array>

namespace tempi {

inline constexpr std::array kTourSections{
    TempiUnifiedSection::overview,    TempiUnifiedSection::presence,   TempiUnifiedSection::productivity,
    TempiUnifiedSection::input,       TempiUnifiedSection::apps,       TempiUnifiedSection::appsDomains,
    TempiUnifiedSection::appsUrls,    TempiUnifiedSection::appsRecent, TempiUnifiedSection::screenshots,
    TempiUnifiedSection::fraud,       TempiUnifiedSection::planning,   TempiUnifiedSection::agents,
    TempiUnifiedSection::performance, TempiUnifiedSection::sanctions,  TempiUnifiedSection::primes,
    TempiUnifiedSection::reliquats,   TempiUnifiedSection::sav,        TempiUnifiedSection::payslips,
    TempiUnifiedSection::downloads,   TempiUnifiedSection::exports,    TempiUnifiedSection::settings,
};

/// Through the sidebar, as an owner does: a view of the applications is listed once one of them is shown. False for a
/// section that the navigation does not list, such as one that the workspace's settings leave out.
inline bool openTourSection(WindowDriver& app, TempiUnifiedSection section) {
    const QString entry = u"tempi-section-"_s + tempiSectionName(section);
    if (tempiIsSubEntry(section) && !app.shows(entry)) app.tap(u"tempi-section-apps");
    if (!app.shows(entry)) return false;
    app.tap(entry);
    return true;
}

} // namespace tempi
