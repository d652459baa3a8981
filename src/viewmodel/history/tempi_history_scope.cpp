#include "viewmodel/history/tempi_history_scope.h"

#include "viewmodel/tempi_overview_demand.h"

namespace tempi {

namespace {

/// The overview's cards, its calendar and the exports each ask for their scope's key at every build, and sorting and
/// writing a workspace's members takes longer than a frame can spare: the last few keys are kept, the oldest going
/// first. The overview alone asks for five at each build (its cards' period, and the calendar's days, expected work,
/// planning and salary profiles), so fewer kept would make each of them a miss. For the UI thread.
class ScopeKeys {
public:
    const QString& of(const TempiExpectedWorkScope& scope) {
        Key key{scope.actor, scope.workspaceId, scope.userUids, scope.range, scope.timezone, scope.context};
        for (const auto& [held, text] : held_)
            if (held == key) return text;
        if (held_.size() == kKept) held_.removeFirst();
        QString text = Json(JsonArray{scope.actor, scope.workspaceId, sortedDistinct(scope.userUids), scope.range.start,
                                      scope.range.end, scope.timezone, scope.context})
                           .dump();
        held_.append({std::move(key), std::move(text)});
        return held_.last().second;
    }

private:
    using Key = std::tuple<QString, OptionalText, QStringList, DateRange, QString, QString>;
    static constexpr qsizetype kKept = 8;
    QList<std::pair<Key, QString>> held_;
};

} // namespace

QString tempiExpectedWorkScopeKey(const TempiExpectedWorkScope& scope) {
    static ScopeKeys keys;
    return keys.of(scope);
}

QString tempiExpectedWorkActor(const AdminTempiroVm& vm) {
    return vm.actorUid().value_or(u"unconnected:" + QString::number(quintptr(vm.service->client().get())));
}

QString tempiOverviewExpectedWorkContext(const AdminTempiroVm& vm) {
    return QStringList{Json(vm.selfOnly).dump(), Json(vm.isAppOwnerSupportWorkspaceSelected()).dump(),
                       vm.effectiveGroupFilter().value_or(u"null"_s)}
        .join(u'|');
}

bool tempiOverviewExpectedWorkReady(const AdminTempiroVm& vm) {
    return tempiOverviewHasTargets(vm) || (!vm.effectiveWorkspaceId() && !vm.effectiveGroupFilter());
}

OptionalText tempiOverviewMember(const AdminTempiroVm& vm) {
    return firstCleaned({vm.effectiveUserFilter(), vm.selfOnly ? vm.actorUid() : std::nullopt});
}

} // namespace tempi
