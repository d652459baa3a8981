// Shows a time zone and opens the picker of another.
#pragma once

#include "core/text.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiTimezoneDropdown {
    /// As stored; nothing is the automatic zone.
    OptionalText value;
    /// Whose personal zone names are shown and kept. A blank one keeps none.
    QString scopeKey;
    int width = kFill;
    /// The city and its offset, in place of the country and the city.
    bool compact = false;
    /// Also told of the zone that is already current. Without it the field is disabled.
    Callback<QString> onChanged;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
