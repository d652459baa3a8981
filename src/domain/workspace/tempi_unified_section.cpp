/*
 * Converts between a section and the name that stands for it, using one table indexed by the
 * enumerator's value.
 */
#include "domain/workspace/tempi_unified_section.h"

#include <array>

namespace tempi {

namespace {

// Entry n must name the enumerator of value n. Two swapped entries would still compile and give
// each section the other's name.
constexpr auto kNames = std::to_array<QStringView>(
    {u"overview",   u"presence",    u"productivity", u"input",    u"apps",      u"appsDomains", u"appsUrls",
     u"appsRecent", u"screenshots", u"fraud",        u"planning", u"agents",    u"performance", u"sanctions",
     u"primes",     u"reliquats",   u"sav",          u"payslips", u"downloads", u"exports",     u"settings"});
// Settings has value 20, so 21 names are needed. This holds as long as settings stays the last
// enumerator.
static_assert(kNames.size() == static_cast<std::size_t>(TempiUnifiedSection::settings) + 1);

} // namespace

QString tempiSectionName(TempiUnifiedSection section) {
    return kNames.at(static_cast<std::size_t>(section)).toString();
}

// The match is exact, case included: "apps" is found, "Apps" gives none.
std::optional<TempiUnifiedSection> tempiSectionFromName(QStringView name) {
    for (std::size_t index = 0; index < kNames.size(); ++index)
        if (kNames[index] == name) return static_cast<TempiUnifiedSection>(index);
    return std::nullopt;
}

} // namespace tempi
