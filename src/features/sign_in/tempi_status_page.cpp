#include "features/sign_in/tempi_status_page.h"

#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kCardWidth = 520;

} // namespace

View TempiStatusPage::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View words = Column{
        .gap = 8,
        .children = {Text{.text = title, .style = TempiTextStyles::heading(), .align = Qt::AlignHCenter},
                     Text{.text = message, .style = TempiTextStyles::body(colors.muted), .align = Qt::AlignHCenter}}};
    const View content = Column{
        .gap = 20,
        .align = Cross::center,
        .children = {IconTile{icon, colors.tone(tone), 48}, words, when(busy, ProgressBar{}), when(busy, Spinner{}),
                     when(!actions.isEmpty(), Wrap{.gap = 8, .justify = Justify::center, .children = actions})}};
    return Align{.child = Scroll{.padding = kPagePadding,
                                 .child = Box{.width = kCardWidth, .child = Card{.padding = 32, .child = content}}}};
}

View TempiHomeButton::build(Context context) const {
    return Button{.label = u"Ouvrir mon espace Tempiro"_s,
                  .kind = ButtonKind::filled,
                  .autofocus = true,
                  .onTap = [context] { tempiRouter(context)->navigate(TempiRouteMap::kHomePath); }};
}

} // namespace tempi
