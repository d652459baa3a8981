/*
 * Writes the texts that tell one overview's cached data from another's. The scope key joins the
 * history key with the workspace, timezone, tolerance, members and platform; the warm key puts the
 * history state before it. The identities of the calendar and the summary cards are then built
 * around those keys, so the keys must be made first. The long texts that hold the members are
 * remembered between builds where the inputs repeat.
 */
#include "viewmodel/overview/tempi_overview_keys.h"

#include "core/json.h"
#include "core/memo.h"
#include "core/text.h"
#include "domain/activity/tempi_month_history_range.h"
#include "viewmodel/compact/tempi_overview_targets.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

// The members are sorted, so their order does not matter: with no user or group chosen, members b
// and a give team|all-groups|a,b.
QString canonicalMemberScopeKey(const AdminTempiroVm& vm) {
    return QStringList{vm.effectiveUserFilter().value_or(u"team"_s),
                       vm.effectiveGroupFilter().value_or(u"all-groups"_s),
                       sortedDistinct(vm.scopedUserUids).join(u',')}
        .join(u'|');
}

// A missing part is replaced by a fixed word, so each part keeps its place. While the tolerance is
// unknown the key says so, and it changes once the tolerance arrives, which keeps figures made
// before and after apart. The last part is constant: altering it changes all scope keys at once.
QString writtenScopeKey(const AdminTempiroVm& vm, const QString& historyDataKey) {
    return QStringList{historyDataKey,
                       vm.effectiveWorkspaceId().value_or(u"default-workspace"_s),
                       vm.effectiveTimezone(),
                       vm.toleranceFingerprint().value_or(u"tolerance-loading"_s),
                       canonicalMemberScopeKey(vm),
                       u"r32c.fraudnet.v1"_s}
        .join(u'|');
}

/// Each build of the overview asks for it: it is written again, with every member in scope, only when a part of it
/// changes.
QString canonicalScopeKey(const AdminTempiroVm& vm, const QString& historyDataKey) {
    using Key = std::tuple<QString, OptionalText, QString, OptionalText, OptionalText, OptionalText, QStringList>;
    static Memo<Key, QString> last;
    // These must cover all that writtenScopeKey and canonicalMemberScopeKey read from the view
    // model, or a change would go unnoticed. The members stand here unsorted: a new order only
    // causes a rewrite that ends in the same text.
    return last.get({historyDataKey, vm.effectiveWorkspaceId(), vm.effectiveTimezone(), vm.toleranceFingerprint(),
                     vm.effectiveUserFilter(), vm.effectiveGroupFilter(), vm.scopedUserUids},
                    [&] { return writtenScopeKey(vm, historyDataKey); });
}

} // namespace

TempiOverviewKeys TempiOverviewKeys::of(const AdminTempiroVm& vm, const TempiOverviewHistoryScope& history) {
    const QString platform = u'|' + tempiAgentPlatformName(vm.platformFilter);
    // The platform is added outside the remembered text, so switching platform does not sort and
    // join the members again.
    const QString scopeKey = canonicalScopeKey(vm, history.historyDataKey) + platform;
    return {.scopeKey = scopeKey,
            .warmScopeKey = history.historyStateKey + u'|' + scopeKey,
            .monthHistoryKey = history.persistentHistoryKey + platform};
}

OptionalText tempiCalendarFactsIdentity(const AdminTempiroVm& vm, const TempiOverviewKeys& keys) {
    const QStringList members = tempiSortedTargetUserUids(tempiOverviewFilters(vm));
    // An identity made too early would file totals under the wrong people.
    // TempiCalendarFactsMemory, when given none, empties itself and answers null.
    if (!tempiOverviewHasTargets(vm) || members.isEmpty()) return std::nullopt;
    if (isBlank(vm.actorUid()) || !vm.effectiveWorkspaceId() || isBlank(vm.toleranceFingerprint())) return std::nullopt;

    // Each build of the overview asks for it: it is written again only when one of its parts changes.
    const DateRange calendar = tempiMonthHistoryDisplayRangeFor(vm.activeRange().start);
    using Key = std::tuple<quintptr, OptionalText, OptionalText, QStringList, QString, QString, OptionalText, bool,
                           bool, OptionalText, OptionalText, QString, QString, DateRange, QDate>;
    static Memo<Key, QString> last;
    // The key and the text below must name the same parts: one missing from the key would leave an
    // old identity in use. The client's address separates two backend connections of the same
    // user, and today's date gives a new identity each day.
    return last.get({quintptr(vm.service->client().get()), vm.actorUid(), vm.effectiveWorkspaceId(), members,
                     tempiAgentPlatformName(vm.platformFilter), vm.effectiveTimezone(), vm.toleranceFingerprint(),
                     vm.selfOnly, vm.isAppOwnerSupportWorkspaceSelected(), vm.effectiveGroupFilter(),
                     vm.effectiveUserFilter(), keys.scopeKey, keys.warmScopeKey, calendar, vm.today()},
                    [&] {
                        // The scope keys hold every member, some times over: they are joined as they stand.
                        const QString parts =
                            Json(JsonArray{QString::number(quintptr(vm.service->client().get())), vm.actorUid(),
                                           vm.effectiveWorkspaceId(), members,
                                           tempiAgentPlatformName(vm.platformFilter), vm.effectiveTimezone(),
                                           vm.toleranceFingerprint(), vm.selfOnly,
                                           vm.isAppOwnerSupportWorkspaceSelected(), vm.effectiveGroupFilter(),
                                           vm.effectiveUserFilter(), calendar.start, calendar.end, vm.today()})
                                .dump();
                        // The scope keys contain the | separator themselves, so a plain join with
                        // it could not show where one part ends.
                        return lengthPrefixed({parts, keys.scopeKey, keys.warmScopeKey});
                    });
}

QString tempiSummaryCardsIdentity(const AdminTempiroVm& vm, const TempiOverviewKeys& keys, DateRange range,
                                  const QStringList& userUids) {
    // The warm scope key holds every member, some times over: it is joined as it stands.
    const QString parts = Json(JsonArray{vm.actorUid(), vm.selfOnly, range.start, range.end, userUids}).dump();
    // The workspace, timezone, tolerance and platform come in through the warm key. The members
    // are written in the order given, so a caller must keep that order steady to get the same
    // identity.
    return lengthPrefixed({parts, keys.warmScopeKey});
}

} // namespace tempi
