#include "viewmodel/selectors/tempi_filter_summary.h"

#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "viewmodel/tempi_planning_team_catalog.h"

namespace tempi::TempiFilterSummary {
namespace {

constexpr int kShortestIdentifier = 30;

bool looksLikeIdentifier(const QString& name) {
    return name.size() >= kShortestIdentifier && !name.contains(u' ');
}

} // namespace

QString workspaceLabel(const AdminTempiroVm& vm) {
    const OptionalText name = cleaned(vm.selectedWorkspaceName());
    return name ? tempiPrivateWorkspace(*name) : u"Mon espace Tempiro"_s;
}

QString scopeLabel(const AdminTempiroVm& vm) {
    if (const OptionalText member = vm.effectiveUserFilter()) {
        const QString name = tempiPrivatePerson(vm.displayNameForUser(*member)).trimmed();
        return looksLikeIdentifier(name) ? u"Membre sélectionné"_s : name;
    }
    const OptionalText teamId = vm.effectiveGroupFilter();
    if (!teamId) return u"Toute l'équipe"_s;
    const auto team = std::ranges::find(vm.groups, *teamId, &TempiGroupProfile::id);
    if (team == vm.groups.end()) return u"Équipe sélectionnée"_s;
    return TempiRoleFilter{.label = team->name, .memberCount = team->memberCount}.displayLabel();
}

QString dateLabel(DateRange range) {
    const QString start = tempiFormatDate(range.start);
    return range.start == range.end ? start : start + u" - "_s + tempiFormatDate(range.end);
}

} // namespace tempi::TempiFilterSummary
