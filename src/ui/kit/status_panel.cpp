#include "ui/kit/status_panel.h"

#include "ui/kit/progress.h"
#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kPanelWidth = 520;
constexpr int kEmblemSize = 48;

View centred(const QString& words, const TextStyle& style) {
    return when(!words.isEmpty(), Text{.text = words, .style = style, .align = Qt::AlignHCenter});
}

} // namespace

View StatusPanel::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View emblem =
        busy ? View(Box{
                   .width = kEmblemSize, .height = kEmblemSize, .align = Qt::AlignCenter, .child = Spinner{.size = 28}})
             : View(IconTile{icon, colors.tone(tone), kEmblemSize});
    const View words = Column{.gap = 8,
                              .children = {centred(title, TempiTextStyles::heading()), when(busy, ProgressBar{}),
                                           centred(message, TempiTextStyles::body(colors.muted)),
                                           centred(detail, TempiTextStyles::label(colors.muted).withWeight(400))}};
    const View content =
        Column{.gap = 20,
               .align = Cross::center,
               .children = {when(busy || icon != Icons::none, emblem), words,
                            when(!actions.isEmpty(), Wrap{.gap = 8, .justify = Justify::center, .children = actions})}};
    const View card = Box{.width = kPanelWidth, .child = Card{.padding = 32, .child = content}};
    return Align{.child = Scroll{.key = key,
                                 .name = name,
                                 .padding = kPagePadding,
                                 .child = Column{.gap = 12, .align = Cross::center, .children = {above, card}}}};
}

} // namespace tempi
