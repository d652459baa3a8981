// Keeps the sanctions of a calendar loaded, and tells its cards whether they are known.
#pragma once

#include "domain/pay/tempi_sanctions.h"
#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

/// Lets a card show a dash, rather than a misleading zero, while the ledger is not known.
struct TempiHistorySanctionsReadiness {
    bool ready = true;

    /// True where nobody says otherwise.
    static bool of(const Context& context);

    bool operator==(const TempiHistorySanctionsReadiness&) const = default;
};

/// Calendars with equal requests show the same ledger.
struct TempiCalendarSanctionRequest {
    std::shared_ptr<BackendClient> client;
    OptionalText actorUid;
    OptionalText workspaceId;
    DateRange range;

    bool operator==(const TempiCalendarSanctionRequest&) const = default;
};

TempiCalendarSanctionRequest tempiCalendarSanctionRequest(const AdminTempiroVm& vm, DateRange range);
Future<std::optional<TempiSanctionsResult>> tempiFetchCalendarSanctions(const std::shared_ptr<TempiApi>& api,
                                                                        const TempiCalendarSanctionRequest& request);

struct TempiHistorySanctionsBuilder {
    /// Any change reads the ledger again.
    struct Request {
        TempiCalendarSanctionRequest calendar;
        int generation = 0;
        int accessRevision = 0;
        int mutationVersion = 0;
        QStringList cacheScope;

        bool operator==(const Request&) const = default;
    };

    Request request;
    bool enabled = true;
    Task<std::optional<TempiSanctionsResult>> loader;
    /// The list is empty, and not ready, during each load and after one that gave nothing.
    std::function<View(Context, const QList<TempiAttendanceSanction>&)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
