// The frame of the timeline's adjustment dialog, for the dialogs that should look like it.
#pragma once

#include "core/literals.h"
#include "ui/kit/dialogs.h"

namespace tempi {

struct TempiTimelineGlassDialog {
    /// The `maxWidth` to open it with.
    static constexpr int kWidth = 508;

    QString title;
    View content;
    Views actions;

    View build(Context) const {
        return DialogBody{
            .name = u"tempi-timeline-dialog-surface"_s, .title = title, .content = content, .actions = actions};
    }
};

} // namespace tempi
