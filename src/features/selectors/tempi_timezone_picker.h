// The searchable list of time zones, and the form that gives one a personal name.
#pragma once

#include "ui/view/overlay.h"
#include "viewmodel/selectors/tempi_timezone_choices.h"

namespace tempi {

struct TempiTimezonePicker {
    QString current;
    QString scopeKey;
    Callback<QString> onChosen;

    static std::shared_ptr<ViewState> createState();
};

struct TempiCustomTimezoneDialog {
    QString current;
    Close<TempiCustomTimezone> close;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
