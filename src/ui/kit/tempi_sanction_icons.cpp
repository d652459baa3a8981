/*
 * Maps a sanction's type code to its icon through a small table, with the sliders as the fallback
 * for a code that has no entry.
 */
#include "ui/kit/tempi_sanction_icons.h"

#include "domain/format/tempi_code_table.h"

namespace tempi {

Icons tempiSanctionTypeIcon(const QString& type) {
    // Static, so that the table is set up once and not at each call.
    static const TempiCodeEntry<Icons> kIcons[] = {
        {u"lateness", Icons::schedule},
        {u"early_departure", Icons::logout},
        {u"unauthorized_absence", Icons::event_busy},
        {u"fraud", Icons::policy},
        {u"website_usage", Icons::public_off},
        {u"crewpod_no_reply", Icons::forum},
    };
    return tempiValueForCode(type, kIcons, Icons::tune);
}

} // namespace tempi
