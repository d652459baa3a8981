#include "features/shell/tempi_section_presentation.h"

namespace tempi {
namespace {

using enum TempiUnifiedSection;

struct Look {
    QString label;
    Icons icon = Icons::none;
};

Look lookOf(TempiUnifiedSection section, bool reviewerMode) {
    switch (section) {
    case overview: return {reviewerMode ? u"Équipe"_s : u"Vue d'ensemble"_s, Icons::dashboard};
    case presence: return {u"Présence"_s, Icons::event_available};
    case productivity: return {u"Productivité"_s, Icons::trending_up};
    case input: return {u"Clavier / souris"_s, Icons::keyboard};
    case apps: return {u"Applications & sites"_s, Icons::language};
    case appsDomains: return {u"Sites et domaines"_s, Icons::travel_explore};
    case appsUrls: return {u"Pages et URL"_s, Icons::link};
    case appsRecent: return {u"Chronologie récente"_s, Icons::history};
    case screenshots: return {u"Captures"_s, Icons::image};
    case fraud: return {u"Anti-fraude"_s, Icons::gpp_maybe};
    case planning: return {u"Planning"_s, Icons::calendar_month};
    case agents: return {u"Agents"_s, Icons::badge};
    case performance: return {u"Performance"_s, Icons::insights};
    case sanctions: return {u"Retards & sanctions"_s, Icons::gavel};
    case primes: return {u"Primes"_s, Icons::workspace_premium};
    case reliquats: return {u"Reliquats & relances"_s, Icons::payments};
    case sav: return {u"SAV"_s, Icons::support_agent};
    case payslips: return {u"Bulletins"_s, Icons::receipt_long};
    case downloads: return {u"Téléchargements"_s, Icons::cloud_download};
    case exports: return reviewerMode ? Look{u"Rapports"_s, Icons::article} : Look{u"Exports"_s, Icons::download};
    case settings: return {u"Paramètres"_s, Icons::tune};
    }
    return {};
}

} // namespace

QString tempiReviewerSectionLabel(TempiUnifiedSection section, bool reviewerMode) {
    return lookOf(section, reviewerMode).label;
}

Icons tempiReviewerSectionIcon(TempiUnifiedSection section, bool reviewerMode) {
    return lookOf(section, reviewerMode).icon;
}

QColor tempiCategoryAccent(const TempiThemeColors& colors, TempiSidebarCategory category) {
    return std::array{colors.synthesis, colors.team, colors.payroll, colors.admin}[size_t(category)];
}

bool tempiIsSubEntry(TempiUnifiedSection section) {
    return section == appsDomains || section == appsUrls || section == appsRecent;
}

bool tempiIsEntrySelected(TempiUnifiedSection entry, TempiUnifiedSection shown) {
    return entry == shown || (entry == apps && tempiIsSubEntry(shown));
}

QList<TempiSidebarGroup> tempiSidebarGroups(const TempiAccessScope& scope, bool withSubEntries) {
    using enum TempiSidebarCategory;
    const bool reviewer = scope.isReviewer();
    QList<TempiSidebarGroup> groups{
        {u"SYNTHÈSE"_s,
         synthesis,
         {overview, presence, productivity, input, apps, appsDomains, appsUrls, appsRecent, screenshots, fraud}},
        {u"ÉQUIPE"_s, team, {planning, agents}},
        {reviewer ? u"PERFORMANCE"_s : u"PERFORMANCE & PAIE"_s,
         payroll,
         {performance, sanctions, primes, reliquats, payslips}},
        {reviewer ? u"RAPPORTS"_s : u"ADMINISTRATION"_s, admin, {downloads, exports, settings}}};
    for (TempiSidebarGroup& group : groups) {
        group.sections.removeIf([&](TempiUnifiedSection section) {
            return !scope.canAccessSection(section) || (tempiIsSubEntry(section) && !withSubEntries);
        });
    }
    groups.removeIf([](const TempiSidebarGroup& group) { return group.sections.isEmpty(); });
    return groups;
}

} // namespace tempi
