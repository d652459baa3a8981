// A team's icon and colour, and the picker that sets them.
#pragma once

#include "core/text.h"
#include "ui/kit/icon.h"

namespace tempi {

/// That of "groups" for a key that is absent or unknown.
Icons tempiTeamIcon(const OptionalText& iconKey);

/// Reads "#1976D2" or "1976D2"; anything else gives the default team colour.
QColor tempiTeamColor(const QString& text);

struct TempiTeamVisualPicker {
    QString iconKey;
    QString color;
    Callback<QString /*iconKey*/, QString /*color*/> onChanged;

    View build(Context context) const;
};

} // namespace tempi
