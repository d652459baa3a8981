// The rounded labels of the agent hub.
#pragma once

#include <QColor>

#include "core/text.h"
#include "data/tempi_api.h"
#include "ui/view/view.h"

namespace tempi {

/// Washed with `color`, under the banner's own text colour.
struct TempiAgentStatusPill {
    QString label;
    QColor color;

    View build(Context context) const;
};

/// The given version, else the published Windows one, else the status.
struct TempiAgentVersionPill {
    std::shared_ptr<TempiApi> api;
    OptionalText version;
    OptionalText status;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
