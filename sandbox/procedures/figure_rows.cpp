/*
 * Turns totals, settings and resources into JSON objects that the procedures extend with keys of
 * their own, so a figure has the same name in each answer. It also packs a time into an id and
 * reads it back. The three id functions rely on one layout of 24 characters for the owner and 12
 * digits for the time, and have to change together.
 */
#include "sandbox/procedures/figure_rows.h"

#include "core/text.h"

namespace tempi::sandbox {
namespace {

// The last group of a UUID holds the time.
constexpr int kOwnerLength = 24;
// Together with the owner's part this makes 36 characters, the length of a UUID in text with its
// hyphens. Twelve hexadecimal digits have room for 48 bits.
constexpr int kTimeDigits = 12;

} // namespace

Json timestampOrNull(std::optional<Epoch> time) {
    return time ? Json(timestampOf(*time)) : Json();
}

JsonObject countersOf(const Totals& totals) {
    return {{u"tracked_seconds"_s, totals.tracked()},
            {u"present_seconds"_s, totals.present()},
            {u"active_seconds"_s, totals.active()},
            {u"productive_seconds"_s, totals.productive},
            {u"neutral_seconds"_s, totals.neutral},
            {u"unproductive_seconds"_s, totals.unproductive},
            {u"idle_seconds"_s, totals.idle},
            {u"private_seconds"_s, totals.privateTime},
            {u"disconnected_seconds"_s, totals.disconnected},
            {u"keyboard_events_total"_s, totals.keyboardEvents},
            {u"mouse_clicks_total"_s, totals.mouseClicks},
            {u"mouse_moves_total"_s, totals.mouseMoves}};
}

// Absence is what remains of the capacity: of 86400 seconds with 28800 tracked and 3600
// disconnected, 54000 are absent. The totals must come from within that same stretch, or the
// remainder is wrong and can fall below zero.
JsonObject rawSecondsOf(const Totals& totals, qint64 capacity) {
    return {{u"raw_tracked_seconds"_s, totals.tracked()},
            {u"raw_presence_seconds"_s, totals.present()},
            {u"raw_active_seconds"_s, totals.active()},
            {u"raw_productive_seconds"_s, totals.productive},
            {u"raw_neutral_seconds"_s, totals.neutral},
            {u"raw_unproductive_seconds"_s, totals.unproductive},
            {u"raw_inactive_seconds"_s, totals.idle},
            {u"raw_private_seconds"_s, totals.privateTime},
            {u"raw_disconnected_seconds"_s, totals.disconnected},
            {u"raw_absent_seconds"_s, capacity - totals.tracked() - totals.disconnected},
            {u"tolerated_seconds"_s, 0}};
}

// Whether the tolerance is enabled is not stored but follows from its length, where 0 means off.
JsonObject calculationOf(const Workspace& workspace) {
    return {{"algorithm_version", kAlgorithmVersion},
            {"settings_revision", workspace.settingsRevision},
            {"tolerance_enabled", workspace.toleranceSeconds > 0},
            {"tolerance_seconds", workspace.toleranceSeconds},
            {"apply_to_history", true},
            {"setting_source", "workspace"}};
}

JsonObject columnsOf(const Resource* resource) {
    if (!resource) return {};
    return {{u"app_name"_s, resource->appName},
            {u"process_name"_s, resource->processName},
            {u"domain"_s, nonEmpty(resource->domain)},
            {u"page_url"_s, nonEmpty(resource->pageUrl)},
            {u"window_title"_s, resource->windowTitle}};
}

// A time of 1700000000 is 6553f100 in hexadecimal and is padded to 00006553f100. Without the
// padding the id would be too short for isTimedIdOf. The owner's last group is lost, so owners
// must differ before it.
QString timedId(const QString& ownerId, Epoch time) {
    return ownerId.left(kOwnerLength) + QString::number(time, 16).rightJustified(kTimeDigits, u'0');
}

bool isTimedIdOf(const QString& id, const QString& ownerId) {
    return id.size() == kOwnerLength + kTimeDigits && id.startsWith(QStringView(ownerId).left(kOwnerLength));
}

// Reads the tail alone and does not look at the owner, which is the task of isTimedIdOf. A tail
// that is not hexadecimal gives 0.
Epoch timeOfId(const QString& id) {
    return id.mid(kOwnerLength).toLongLong(nullptr, 16);
}

} // namespace tempi::sandbox
