#include "features/applications/tempi_apps_entry_menu_surface.h"

#include "core/numbers.h"
#include "ui/kit/kit.h"
#include "ui/kit/menu_panel.h"

namespace tempi {
namespace {

constexpr int kMenuWidth = 340;
constexpr int kNarrowWindow = 380;
constexpr int kWindowMargin = 12;
constexpr QColor kProductiveGreen{0x2E, 0xCC, 0x71};

/// Puts its child at `position`, or as near as the window allows.
struct AtPointer {
    QPoint position;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        const QSize window = constraints.max;
        const QSize room = constraints.inset(kWindowMargin).max;
        const int width = window.width() < kNarrowWindow ? room.width() : kMenuWidth;
        const QSize free = window - placed.front().layout({{width, 0}, {width, room.height()}});
        placed.front().moveTo({clamp(position.x(), kWindowMargin, free.width() - kWindowMargin),
                               clamp(position.y(), kWindowMargin, free.height() - kWindowMargin)});
        return window;
    }
};

struct MenuRows {
    TempiAppsEntryMenuOptions options;
    Close<TempiAppsEntryChoice> close;

    ListRow item(const QString& label, Icons icon, QColor color, const TempiAppsEntryChoice& choice) const {
        return {.title = label,
                .onTap = [close = close, choice] { close(choice); },
                .leading = Icon{icon, 18, color},
                .trailing = Icon{Icons::chevron_right, 18, color}};
    }

    View classes(const QString& heading, Icons icon, const QString& scope, const TempiThemeColors& colors) const {
        const View header =
            Row{.gap = 10, .children = {Icon{icon, 18, colors.muted}, Muted{.text = heading, .maxLines = 1}}};
        const auto as = [&](const QString& productivity) { return TempiClassificationChoice{productivity, scope}; };
        ListRow first = item(u"Productif"_s, Icons::check_circle, kProductiveGreen, as(u"productive"_s));
        first.autofocus = scope == u"self";
        return Column{.gap = 1,
                      .children = {Pad{{10, 6}, header}, first,
                                   item(u"Neutre"_s, Icons::remove_circle_outline, colors.muted, as(u"neutral"_s)),
                                   item(u"Improductif"_s, Icons::block, colors.error(), as(u"unproductive"_s))}};
    }

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const View divider = Pad{4, Divider{}};
        Views rows{classes(u"Pour moi"_s, Icons::person, u"self"_s, colors)};
        if (options.showWholeTeam)
            rows << divider << classes(u"Pour toute l'équipe active"_s, Icons::groups, u"team"_s, colors);
        if (options.showSanction)
            rows << divider << item(u"Ajouter une sanction"_s, Icons::gavel, colors.error(), TempiSanctionChoice{});
        return Column{.children = rows};
    }
};

} // namespace

Future<std::optional<TempiAppsEntryChoice>> showTempiAppsEntryMenuSurface(const Context& opener,
                                                                          TempiAppsEntryMenuOptions options) {
    const auto menu = [options, frost = Frost::of(opener)](Context, Close<TempiAppsEntryChoice> close) {
        return AtPointer{
            options.position,
            MenuPanel{.name = u"tempi-apps-entry-menu"_s, .frost = frost, .child = MenuRows{options, close}}};
    };
    return showOverlay<TempiAppsEntryChoice>(opener, {.label = u"Fermer le menu de classement"_s}, menu);
}

} // namespace tempi
