/*
 * Decides which settings a user is offered and turns the one last opened into a text and back. The
 * scope gives a level, the level gives an ordered list, and two permissions then remove entries
 * from it. The divider and the remembered index are positions in that filtered list, so they must
 * be worked out again whenever it changes.
 */
#include "features/settings/tempi_settings_destinations.h"

namespace tempi {
namespace {

using Kind = TempiSettingsDestinationKind;
using Level = TempiSettingsAccessLevel;
using Destination = TempiSettingsDestination;

// Named because the filter below recognises the platform's anti-fraud entry by this tab.
constexpr int kAntiFraudTab = 5;

const Destination kInvitations{Kind::invitations, u"Invitations agents"_s, Icons::mark_email_unread};
const Destination kWorkspace{Kind::workspace, u"Espace"_s, Icons::apartment};
const Destination kProductivity{Kind::productivity, u"Productivité"_s, Icons::percent};
const Destination kMembers{Kind::memberDirectory, u"Membres"_s, Icons::group};
const Destination kTeams{Kind::teams, u"Équipes"_s, Icons::groups};
const Destination kFraud{Kind::fraud, u"Fraude"_s, Icons::policy};
const Destination kOfficeAccess{Kind::officeAccess, u"Accès bureau"_s, Icons::lock_clock};
// This entry and the next two share one kind; the tab number tells them apart, also in the
// remembered text.
const Destination kGeneral{Kind::global, u"Général"_s, Icons::settings, 0};
const Destination kHours{Kind::global, u"Horaires"_s, Icons::schedule, 1};
const Destination kAntiFraud{Kind::global, u"Anti-fraude"_s, Icons::shield, kAntiFraudTab};

const QList<Destination> kWorkspaceDestinations{kInvitations, kWorkspace, kProductivity, kMembers,
                                                kTeams,       kFraud,     kOfficeAccess};

/// The destinations whose panels exist. The fraud review joins them when its panel comes.
QList<Destination> listOf(Level level) {
    switch (level) {
    // Without any access to settings the invitations are still offered.
    case Level::none: return {kInvitations};
    case Level::workspace: return kWorkspaceDestinations;
    case Level::productWorkspace: return {kWorkspace, kFraud};
    // The platform's entries are appended last; the divider relies on their following all those of
    // the workspace.
    case Level::workspaceAndGlobal: return kWorkspaceDestinations + QList{kGeneral, kHours, kAntiFraud};
    }
    return {};
}

bool isOwnerActor(const TempiAccessScope& scope) {
    return scope.actor == TempiAccessActor::internalOwner || scope.actor == TempiAccessActor::clientOwner;
}

} // namespace

// "Horaires" of the platform is read out as "Plateforme globale, Horaires"; a workspace entry
// keeps its plain label.
QString TempiSettingsDestination::accessibilityLabel() const {
    return kind == Kind::global ? u"Plateforme globale, "_s + label : label;
}

TempiSettingsAccessLevel tempiSettingsAccessLevel(const TempiAccessScope& scope) {
    if (!scope.allowed || !isOwnerActor(scope)) return Level::none;
    // Tested before the internal controls, so an owner to whom both apply gets the narrower list.
    if (scope.isProductScopedOwner()) return Level::productWorkspace;
    if (scope.canAccessInternalOwnerControls()) return Level::workspaceAndGlobal;
    return Level::workspace;
}

QList<TempiSettingsDestination> tempiSettingsDestinations(TempiSettingsAccessLevel level, bool productivityAllowed,
                                                          bool canViewAntiFraud) {
    QList<Destination> kept;
    for (const Destination& destination : listOf(level)) {
        // Fraud appears twice, by kind in the workspace and by tab in the platform's part. An
        // entry without a tab does not equal 5, so the other workspace entries pass.
        const bool fraudRelated = destination.globalTab == kAntiFraudTab || destination.kind == Kind::fraud;
        if (destination.kind == Kind::productivity && !productivityAllowed) continue;
        if (fraudRelated && !canViewAntiFraud) continue;
        kept.append(destination);
    }
    return kept;
}

std::optional<int> tempiSettingsScopeDividerAfterIndex(const QList<TempiSettingsDestination>& destinations) {
    const auto global = std::ranges::find(destinations, Kind::global, &Destination::kind);
    // No platform entry, or none of the workspace before it, means there is nothing to divide.
    if (global == destinations.end() || global == destinations.begin()) return std::nullopt;
    // With all seven workspace entries the first platform one is at 7 and the answer is 6; without
    // productivity and fraud it is 4.
    return int(global - destinations.begin()) - 1;
}

// These texts are compared with remembered ones, so changing one sends users who had it back to
// the first entry. The platform's hours give "global:1".
QString tempiSettingsDestinationPreferenceValue(const TempiSettingsDestination& destination) {
    switch (destination.kind) {
    case Kind::invitations: return u"invitations"_s;
    case Kind::workspace: return u"workspace"_s;
    case Kind::productivity: return u"productivity"_s;
    case Kind::memberDirectory: return u"member_directory"_s;
    case Kind::teams: return u"teams"_s;
    case Kind::fraud: return u"fraud"_s;
    case Kind::officeAccess: return u"office_access"_s;
    case Kind::global: return u"global:"_s + QString::number(destination.globalTab.value_or(0));
    }
    return {};
}

int tempiSettingsDestinationIndexForPreference(const QList<TempiSettingsDestination>& destinations,
                                               const OptionalText& value) {
    if (!value || value->isEmpty()) return 0;
    // The directory was once remembered under a shorter name.
    const QString wanted = *value == u"members"_s ? u"member_directory"_s : *value;
    // Compares the texts instead of parsing the value, so an entry now hidden by a permission is
    // simply not found and the first one opens.
    for (int index = 0; index < destinations.size(); ++index)
        if (tempiSettingsDestinationPreferenceValue(destinations[index]) == wanted) return index;
    return 0;
}

} // namespace tempi
