// What the monitoring agents of one workspace capture, and how often.
#pragma once

#include "data/tempi_api.h"
#include "ui/view/view.h"

namespace tempi {

/// Seconds as whole minutes, halves away from zero: 90 gives "2".
QString tempiCaptureMinutesText(int seconds);

/// Typed minutes from 1 to `most`, as seconds; none otherwise.
std::optional<int> tempiCaptureTypedSeconds(const QString& minutes, int most);

struct TempiWorkspaceCapturePolicyPanel {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
