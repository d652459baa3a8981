// The small views and the colours that the planning screens share.
#pragma once

#include "domain/schedule/tempi_schedule_matrix.h"
#include "ui/kit/icon.h"

namespace tempi {

/// Any code other than day and night is rest.
QColor tempiShiftColor(int shiftCode, const Context& context);
/// For painting, where the theme is already known.
QColor tempiShiftColor(int shiftCode, bool dark);

/// A line of feedback, as high for every message that fits on one line, so that a new message does not move the
/// schedule; a longer one takes the lines it needs to be read whole.
struct TempiScheduleMessage {
    QString text;

    View build(Context context) const;
};

struct TempiScheduleEmptyState {
    /// Absent for a user who may not synchronise.
    Callback<> onSync;

    View build(Context context) const;
};

struct TempiScheduleTotalsBar {
    TempiScheduleTotals totals;

    View build(Context) const;
};

struct TempiMetricPill {
    Icons icon = Icons::none;
    QString label;
    QString value;
    /// Of the icon.
    QColor color;

    View build(Context context) const;
};

struct TempiAccentBadge {
    QString label;

    View build(Context) const;
};

} // namespace tempi
