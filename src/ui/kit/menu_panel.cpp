#include "ui/kit/menu_panel.h"

#include "ui/kit/menu.h"
#include "ui/view/views.h"

namespace tempi {

View MenuPanel::build(Context context) const {
    const MenuShape shape = tempiContextMenuShape(context);
    return FloatingPanel{
        .frost = frost,
        .fill = tempiContextMenuColor(context),
        .border = shape.border,
        .radius = shape.radius,
        .child = ArrowNavigation{Box{.maxHeight = maxHeight, .child = Scroll{.padding = padding, .child = child}}}};
}

View CurrentMark::build(Context context) const {
    return Icon{Icons::check, 17, tempiColors(context).accent};
}

} // namespace tempi
