/*
 * Lays out a centred, scrolling card that tells why content is not there, with an optional view
 * above it. The title, the message, the detail and the actions are shown only when filled, and a
 * busy panel swaps the icon for a spinner and adds a progress bar.
 */
#include "ui/kit/status_panel.h"

#include "ui/kit/progress.h"
#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kPanelWidth = 472;
constexpr int kSignSize = 18;

} // namespace

View StatusPanel::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View sign = busy ? View(Spinner{.size = kSignSize})
                           : Icon{icon, kSignSize, tone == Tone::neutral ? colors.muted : colors.tone(tone)};
    const View words = Column{
        .gap = 4,
        .children = {when(!message.isEmpty(), Text{.text = message}), when(!detail.isEmpty(), Muted{.text = detail})}};
    // The sign sits in the row with the words, so without a message and a detail it goes too: a
    // busy panel with just a title shows the bar and no spinner.
    const View content =
        Column{.gap = 14,
               .children = {when(!title.isEmpty(), Text{.text = title, .style = TempiTextStyles::heading()}),
                            when(busy, ProgressBar{}),
                            when(!message.isEmpty() || !detail.isEmpty(),
                                 Row{.gap = 10, .align = Cross::start, .children = {sign, Expanded{.child = words}}}),
                            when(!actions.isEmpty(), Wrap{.gap = 8, .children = actions})}};
    const View card = Box{.width = kPanelWidth, .child = Card{.padding = 24, .child = content}};
    return Align{.child = Scroll{.key = key,
                                 .name = name,
                                 .padding = kPagePadding,
                                 .child = Column{.gap = 12, .align = Cross::center, .children = {above, card}}}};
}

} // namespace tempi
