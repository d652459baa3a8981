// The readers of what the program kept itself: records, the session, preferences and the month history.
//
// What was stored may have been damaged, or written by another version. The first byte picks the reader and the rest
// is the stored text. A reader gives the record, nothing, or the refusal that its contract names; a record that it
// gives is written out and read back as itself.
#include "fuzz_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "access/tempi_month_history_storage.h"
#include "backend/auth_session.h"
#include "core/process_wide.h"
#include "data/history/tempi_month_history_documents.h"
#include "domain/activity/tempi_record_codecs.h"
#include "platform/preferences.h"
#include "viewmodel/page_cache/tempi_panel_preferences.h"
#include "viewmodel/selection/tempi_dashboard_selection.h"
#include "viewmodel/selection/tempi_dashboard_workspace_usage.h"
#include "viewmodel/tempi_dashboard_snapshot.h"
#include "viewmodel/tempi_owner_alerts_service.h"
#include "viewmodel/tempi_schedule_filter_prefs.h"

namespace tempi {
namespace {

const QString kUser = u"afe43131-de78-4d19-8ee7-1cf4b486bca5"_s;
const QString kWorkspace = u"9073042e-1efa-45a0-84e9-55be1a6f175e"_s;

/// Every key holds the input: as it stands for a text, and line by line for a list.
class StoredPreferences final : public Preferences {
public:
    QString text;
    bool listed = false;

private:
    Json load(const QString&) const override { return listed ? Json(text.split(u'\n')) : Json(text); }
    Future<void> store(const QString&, const Json&) override { return Future<void>::ready(); }
};

StoredPreferences& preferences() {
    static const auto stored = [] {
        auto made = std::make_shared<StoredPreferences>();
        installProcessWide<Preferences>(made);
        return made;
    }();
    return *stored;
}

template <auto Decode, auto Encode>
void roundTrip(const Json& json) {
    const auto record = Decode(json);
    if (!(Decode(Encode(record)) == record)) std::abort();
}

/// For a reader that also takes another form, such as the service's answer: what it writes reads back as itself.
template <auto Decode, auto Encode>
void stableRoundTrip(const Json& json) {
    roundTrip<Decode, Encode>(Encode(Decode(json)));
}

void readDocument(const QString& text) {
    const std::optional<Json> json = Json::tryParse(text.toUtf8());
    if (!json) return;
    roundTrip<decodeTempiDailySummary, encodeTempiDailySummary>(*json);
}

using Reader = void (*)(const QString&);

const Reader kReaders[] = {
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        roundTrip<decodeTempiDailySummary, encodeTempiDailySummary>(json);
    },
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        roundTrip<decodeTempiAttendanceRecord, encodeTempiAttendanceRecord>(json);
        roundTrip<decodeTempiAttendanceGalleryItem, encodeTempiAttendanceGalleryItem>(json);
    },
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        roundTrip<decodeTempiProductivityRow, encodeTempiProductivityRow>(json);
        roundTrip<decodeTempiInputSeriesPoint, encodeTempiInputSeriesPoint>(json);
    },
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        roundTrip<decodeTempiActivityRow, encodeTempiActivityRow>(json);
        roundTrip<decodeTempiTopEntry, encodeTempiTopEntry>(json);
        roundTrip<decodeTempiAdminOverview, encodeTempiAdminOverview>(json);
    },
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        roundTrip<tempiBucketFromRecord, tempiBucketToRecord>(json);
    },
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        roundTrip<decodeTempiDashboard, encodeTempiDashboard>(json);
    },
    [](const QString& text) {
        const Json json = Json::tryParse(text.toUtf8()).value_or(Json());
        stableRoundTrip<AuthSession::fromJson, [](const AuthSession& session) { return session.toJson(); }>(json);
    },
    [](const QString& text) {
        // The stored selection, with the route of a link that may say otherwise.
        const qsizetype lineEnd = text.indexOf(u'\n');
        const Uri address = Uri::tryParse(lineEnd < 0 ? QString() : text.mid(lineEnd + 1)).value_or(Uri());
        const Json stored = Json::tryParse(text.left(lineEnd).toUtf8()).value_or(Json());
        (void)TempiDashboardSelection::resolve(address, stored).canonicalUri(address);
    },
    [](const QString& text) {
        preferences().text = text;
        (void)tempiLoadSavedScheduleRoleFilter(kUser, kWorkspace);
        (void)tempiLoadSavedScheduleRoleFilter(kUser);
        (void)tempiLoadPlanningViewPreferences(kUser);
        (void)TempiPanelPreferences::load(kUser, u"sanctions"_s);
        (void)TempiDashboardWorkspaceUsage(kUser).rank(
            {TempiWorkspaceOption{.workspaceId = kWorkspace, .canView = true}});
    },
    [](const QString& text) {
        preferences().text = text;
        preferences().listed = true;
        const TempiOwnerAlert alert{.code = u"missing_schedule"_s, .key = kWorkspace};
        (void)TempiOwnerAlertsService::unseen(kUser, kWorkspace, {alert});
        preferences().listed = false;
    },
    [](const QString& text) {
        // The month history keeps its documents as texts, and an index of them.
        const QString scope = kWorkspace + u"|2026-03"_s;
        tempiWriteMonthHistoryStorage(TempiMonthHistoryDocuments::storageKey(scope), text);
        tempiWriteMonthHistoryStorage(TempiMonthHistoryDocuments::storageKey(QString()), text);
        for (const TempiDailySummary& summary : TempiMonthHistoryDocuments::readStored(scope))
            readDocument(encodeTempiDailySummary(summary).dump());
        (void)TempiMonthHistoryDocuments::scopes();
        TempiMonthHistoryDocuments::clear();
    },
    [](const QString& text) {
        // The preferences file, as another version or a crash may have left it.
        static const QString path =
            QDir::tempPath() + u"/tempiro-fuzz-preferences-"_s + QString::number(QCoreApplication::applicationPid());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(text.toUtf8());
        file.close();
        FilePreferences stored(path);
        (void)stored.getString(u"tempi.theme.v1"_s);
        (void)stored.getStringList(u"tempi.owner_alerts.seen"_s);
        QFile::remove(path + u".damaged"_s);
    },
};

} // namespace
} // namespace tempi

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tempi;
    (void)preferences();
    const fuzz::Input input(data, size);
    const auto read = kReaders[input.choice(std::size(kReaders))];
    fuzz::expectingRefusals([&] { read(input.restAsText()); });
    return 0;
}
