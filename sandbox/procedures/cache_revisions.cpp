// A revision for each day, which moves whenever the members' figures of that day may have.

#include "core/numbers.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

Json dailyCacheRevision(Call& call) {
    const int writes = sumOf(call.members(), [&](const Member* member) { return call.company().revisionOf(*member); });
    JsonObject days;
    for (const QDate day : DateRange{call["p_start"].asDate(), call["p_end"].asDate()}.days()) {
        const Span span = spanOf(day, call["p_timezone"].asString());
        const Epoch recordedUntil = clamp(presentMinute(), span.begin, span.end);
        days.set(dateKey(day), u"%1-%2"_s.arg(writes).arg(recordedUntil));
    }
    return JsonObject{{"revision", QString::number(writes)}, {"days", days}};
}

const Procedure kDailyCacheRevision{"rpc_daily_cache_revision_r35b",
                                    "p_workspace_id p_user_uids p_start p_end p_timezone", dailyCacheRevision};

} // namespace
} // namespace tempi::sandbox
