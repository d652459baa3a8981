/*
 * Builds one page that sets the member management controls side by side in their different states.
 * Small card functions fill the controls from the fixed teams and members at the top, and
 * `kitManagementSheet()` puts four of them in a grid with the two member collections below it.
 * Nothing reacts to input beyond the controls themselves, as the handlers do nothing; giving or
 * leaving out a handler is how a card shows a control with or without an action.
 */
#include "kit_sheet.h"

#include "ui/kit/kit.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "ui/kit/tempi_limited_actions.h"
#include "ui/kit/tempi_management_collection.h"
#include "ui/kit/tempi_member_management.h"

namespace tempi {
namespace {

// Takes arguments of whatever number and type, so one value fits callbacks of different
// signatures.
const auto kNothing = [](auto...) {};

TempiWorkspaceTeam team(const QString& id, const QString& name, const QString& icon, const QString& color) {
    return {.id = id, .name = name, .iconKey = icon, .colorHex = color};
}

const QList<TempiWorkspaceTeam> kTeams{team(u"sales"_s, u"Ventes Douala"_s, u"sales"_s, u"#1976D2"_s),
                                       team(u"support"_s, u"Support client"_s, u"support"_s, u"#388E3C"_s),
                                       team(u"night"_s, u"Équipe de nuit"_s, u"security"_s, u"#EF6C00"_s)};

// The address serves as member id, user id and, in the member cards, as key, so two members with
// the same address would share all three.
TempiWorkspaceMember member(const QString& name, const QString& email, QStringList teamIds, bool active) {
    return {.memberId = email,
            .userUid = email,
            .displayName = name,
            .email = email,
            .isActive = active,
            .teamIds = std::move(teamIds)};
}

// Chosen for their differences: the first has two teams, the second has none and is inactive, and
// the third lists `gone`, an id that no entry of `kTeams` has. Changing an id in `kTeams` would
// turn further memberships into unknown ones.
const QList<TempiWorkspaceMember> kMembers{
    member(u"Awa Ndiaye"_s, u"awa.ndiaye@exemple.cm"_s, {u"sales"_s, u"support"_s}, true),
    member(u"Jean-Marc Ekwalla"_s, u"jm.ekwalla@exemple.cm"_s, {}, false),
    member(u""_s, u"chantal.fotso@exemple.cm"_s, {u"night"_s, u"gone"_s}, true),
    member(u"Paul Biya Mbarga"_s, u""_s, {u"support"_s}, true),
};

View statusCard() {
    using enum TempiMemberStatusFilter;
    // Without `enabled` the selector gets an empty callback, which differs from `kNothing`: that
    // one is a handler, though it does nothing.
    const auto selector = [](TempiMemberStatusFilter filter, int active, int inactive, bool enabled = true) {
        return TempiMemberStatusSelector{.filter = filter,
                                         .activeCount = active,
                                         .inactiveCount = inactive,
                                         .onChanged = enabled ? Callback<TempiMemberStatusFilter>(kNothing)
                                                              : Callback<TempiMemberStatusFilter>()};
    };
    // The three filters share the counts 12 and 3, so that they differ in the filter alone. Then
    // come zero counts, and a single active member with no handler.
    return Card{.title = u"Statut des membres"_s,
                .child = Column{.gap = 10,
                                .children = {selector(all, 12, 3), selector(active, 12, 3), selector(inactive, 12, 3),
                                             selector(all, 0, 0), selector(active, 1, 0, false)}}};
}

View layoutCard() {
    // The first two differ in the layout chosen; the third repeats the mosaic without a handler.
    return Card{.title = u"Disposition"_s,
                .child = Column{.gap = 10,
                                .align = Cross::start,
                                .children = {TempiManagementLayoutSwitch{.mosaic = false, .onChanged = kNothing},
                                             TempiManagementLayoutSwitch{.mosaic = true, .onChanged = kNothing},
                                             TempiManagementLayoutSwitch{.mosaic = true}}}};
}

View questionCard() {
    // An absent `action` leaves the dialog the label it has by default, which is why the label is
    // assigned afterwards and not in the initializer.
    const auto question = [](const QString& message, const QString& title, std::optional<QString> action) {
        TempiLimitedActionDialog dialog{.title = title, .message = message, .onAnswer = kNothing};
        if (action) dialog.actionLabel = *action;
        return Card{.padding = 0, .child = dialog};
    };
    // The first question keeps the default label; the second replaces it by "Envoyer" and has a
    // longer message.
    return Card{.title = u"Confirmation d’accès limité"_s,
                .child = Column{.gap = 12,
                                .children = {question(u"L’invitation de Awa Ndiaye ne pourra plus être ouverte."_s,
                                                      u"Supprimer l’invitation ?"_s, std::nullopt),
                                             question(u"Un nouveau lien Tempiro sera envoyé à cette personne. Son "
                                                      u"compte est créé quand elle l’ouvre."_s,
                                                      u"Renvoyer l’invitation ?"_s, u"Envoyer"_s)}}};
}

// Makes one card for each member, in the order of `kMembers`. With `enabled` false,
// `onActiveChanged` is null and the team action goes through `tapIf` with false.
Views memberCards(bool mosaic, bool enabled) {
    Views cards;
    for (const TempiWorkspaceMember& shown : kMembers)
        cards.append(TempiMemberManagementCard{.key = shown.email,
                                               .member = shown,
                                               .mosaic = mosaic,
                                               .teams = kTeams,
                                               .onChangeTeams = tapIf(enabled, kNothing),
                                               .onActiveChanged = enabled ? Callback<bool>(kNothing) : nullptr});
    return cards;
}

// The one flag settles two things: the list has its handlers and the mosaic has none, because
// `memberCards` receives `!mosaic` as `enabled`. Two cards thus cover both layouts and both
// states, though not each combination of them.
View membersCard(bool mosaic) {
    return Card{.title = mosaic ? u"Membres en mosaïque"_s : u"Membres en liste"_s,
                .child = TempiManagementCollection{.cards = memberCards(mosaic, !mosaic), .mosaic = mosaic}};
}

View scopeCard() {
    // The source answers with the same future whatever argument it is asked with, so the outcome
    // of a case is fixed by the future passed here. The fixed height gives both cases the same
    // room.
    const auto scope = [](Future<std::optional<TempiAgentProfilesResult>> read) {
        return Box{.height = 160,
                   .child = TempiAgentDisplayScope{.source = {.read = [read](OptionalText) { return read; }},
                                                   .workspaceId = u"w"_s,
                                                   .userUids = QSet<QString>{u"awa"_s},
                                                   .child = Text{.text = u"Sanctions"_s}}};
    };
    // Nothing completes this, so the first scope is shown while its read is under way. The second
    // gets a future that is ready at once, with no profiles given.
    const Completer<std::optional<TempiAgentProfilesResult>> never;
    return Card{.title = u"Filtre des agents"_s,
                .child = Column{.gap = 8,
                                .children = {scope(never.future()),
                                             scope(Future<std::optional<TempiAgentProfilesResult>>::ready())}}};
}

} // namespace

// Grid columns are at least 380 wide; the member cards stand outside the grid, one under the
// other, to have the page's width.
View kitManagementSheet() {
    return Page{.children = {Grid{.minItemWidth = 380,
                                  .gap = kPageGap,
                                  .children = {statusCard(), layoutCard(), questionCard(), scopeCard()}},
                             membersCard(false), membersCard(true)}};
}

} // namespace tempi
