#include "ui/kit/tempi_sanction_icons.h"

namespace tempi {

Icons tempiSanctionTypeIcon(const QString& type) {
    static const std::pair<QStringView, Icons> kIcons[] = {
        {u"lateness", Icons::schedule},
        {u"early_departure", Icons::logout},
        {u"unauthorized_absence", Icons::event_busy},
        {u"fraud", Icons::policy},
        {u"website_usage", Icons::public_off},
        {u"crewpod_no_reply", Icons::forum},
    };
    for (const auto& [candidate, icon] : kIcons)
        if (candidate == type) return icon;
    return Icons::tune;
}

} // namespace tempi
