/*
 * Lays out a title, with a muted subtitle under it unless that is empty, in the room that the
 * trailing view leaves.
 */
#include "ui/kit/page_heading.h"

#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {

View PageHeading::build(Context) const {
    const View words = Column{.gap = 2,
                              .children = {Text{.text = title, .style = TempiTextStyles::heading()},
                                           when(!subtitle.isEmpty(), Muted{.text = subtitle})}};
    return Row{.gap = 12, .children = {Expanded{.child = words}, trailing}};
}

} // namespace tempi
