// The fraud signals stored for a workspace and a period, to be read and not changed.
#pragma once

#include "core/date_time.h"
#include "data/tempi_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiWorkspaceFraudPanel {
    std::shared_ptr<TempiRepository> repository;
    QString workspaceId;
    /// Days of `zone`.
    DateRange range;
    QString zone;

    bool operator==(const TempiWorkspaceFraudPanel&) const = default;
    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
