/*
 * Names the dashboard pages and records how they depend on each other's data: which use the
 * dashboard snapshot, which depend on productivity, and which go stale after a write.
 * TempiPageDataCache::invalidateMutation works through the last of these lists. Sections and pages
 * share their numbers, so a section turns into its page by a plain cast.
 */
#include "viewmodel/page_cache/tempi_page_id.h"

#include "core/literals.h"

namespace tempi {

QString tempiPageName(TempiPageId page) {
    switch (page) {
    case TempiPageId::keyboardMouse: return u"keyboardMouse"_s;
    case TempiPageId::applications: return u"applications"_s;
    case TempiPageId::domains: return u"domains"_s;
    case TempiPageId::urls: return u"urls"_s;
    case TempiPageId::recentActivity: return u"recentActivity"_s;
    case TempiPageId::captures: return u"captures"_s;
    case TempiPageId::bulletins: return u"bulletins"_s;
    // Pages without a name of their own here are sections, and the cast is valid only because the
    // numbers agree.
    default: return tempiSectionName(TempiUnifiedSection(page));
    }
}

TempiPageId tempiPageOf(TempiUnifiedSection section) {
    // Adding a value before settings in just one of the two enumerations shifts its number and
    // stops the build here.
    static_assert(int(TempiPageId::settings) == int(TempiUnifiedSection::settings));
    return TempiPageId(section);
}

bool tempiUsesDashboardSnapshot(TempiPageId page) {
    // This relies on the order of the enumeration: a page placed before captures is counted in.
    return page <= TempiPageId::captures || page == TempiPageId::exports;
}

bool tempiDependsOnProductivity(TempiPageId page) {
    using enum TempiPageId;
    // The list names the exceptions, so a new page counts as dependent until it is added.
    return !QList{captures, planning, agents, reliquats, sav, downloads, settings}.contains(page);
}

// The page that a write belongs to is in its own list, since its data changes too.
QList<TempiPageId> tempiInvalidatedPages(TempiCacheMutation kind) {
    using enum TempiPageId;
    using Write = TempiCacheMutation;
    switch (kind) {
    case Write::planning: return {planning, overview, presence, productivity, performance, primes, bulletins, exports};
    case Write::agent:
    case Write::employeeOverride:
        return {agents,       planning, performance, overview, presence,
                productivity, captures, sanctions,   primes,   bulletins};
    case Write::performance:
    case Write::salaryPolicy: return {performance, primes, bulletins, exports};
    case Write::productivityClassification:
        return {overview, productivity, applications, domains, urls, recentActivity, performance, exports};
    case Write::sanctions: return {sanctions, performance, primes, bulletins, overview};
    case Write::primes: return {primes, performance, bulletins};
    case Write::reliquats: return {reliquats, performance, primes, bulletins};
    case Write::sav: return {sav, performance, primes, bulletins};
    case Write::bulletins: return {bulletins, performance, primes, sanctions};
    }
    // A kind added without a case would end up here, which is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace tempi
