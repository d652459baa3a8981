#include "features/selectors/tempi_search_dialog.h"

#include <QKeyEvent>

namespace tempi {
namespace {

const QString kResults = u"tempi-search-results"_s;

} // namespace

View TempiSearchDialogBody::build(Context context) const {
    const auto enterList = [context, hasLines = lineCount > 0,
                            steps = std::clamp(firstDown, 0, std::max(0, lineCount - 1))](const QKeyEvent& event) {
        if (event.key() != Qt::Key_Down || !hasLines) return false;
        context.focus(kResults);
        context.afterFrame([context, steps] {
            for (int step = 0; step < steps; ++step) context.moveFocus(true);
        });
        return true;
    };
    // The key sends a new search back to the top of its results.
    const View lines = Scroll{
        .key = search.controller->value(),
        .child = LazyList{.name = kResults, .count = lineCount, .rowHeight = lineHeight, .gap = 2, .builder = line}};
    const View list = Box{.height = listHeight, .child = lineCount > 0 ? View(ArrowNavigation{lines}) : empty};
    return DialogBody{
        .title = title,
        .icon = icon,
        .closable = closable,
        .pinned = Column{.gap = 10, .children = Views{Interactive{.onKey = enterList, .child = search}} + filters},
        .content = Column{.gap = 12, .children = {list, footer}},
        .actions = actions};
}

} // namespace tempi
