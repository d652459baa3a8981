// The short table of zones that the pickers offer first.
#pragma once

#include "core/instant.h"
#include "core/text.h"

namespace tempi {

struct TempiTimezoneOption {
    QString country;
    QString city;
    QString id;
    OptionalText shortLabel;
    OptionalText label;
    Duration standardOffset{};
    bool observesDaylightSaving = false;
    bool isAuto = false;

    QString displayLabel() const { return label.value_or(country + u" · "_s + city); }
    bool operator==(const TempiTimezoneOption&) const = default;
};

// The automatic zone comes first.
const QList<TempiTimezoneOption>& tempiTimezoneOptions();
// The table's entry for a stored name, or one made up from the name.
TempiTimezoneOption tempiTimezoneOption(const OptionalText& name);

} // namespace tempi
