// The sections of the dashboard, in the order in which the section stack holds them.
#pragma once

#include <QString>

#include <optional>

namespace tempi {

enum class TempiUnifiedSection {
    overview,
    presence,
    productivity,
    input,
    apps,
    appsDomains,
    appsUrls,
    appsRecent,
    screenshots,
    fraud,
    planning,
    agents,
    performance,
    sanctions,
    primes,
    reliquats,
    sav,
    payslips,
    downloads,
    exports,
    settings,
};

// The name identifies a section in addresses, preferences and view keys.
QString tempiSectionName(TempiUnifiedSection section);
std::optional<TempiUnifiedSection> tempiSectionFromName(QStringView name);

} // namespace tempi
