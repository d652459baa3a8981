#include "app/tempi_window_chrome.h"

#include "app/tempi_theme_preference.h"
#include "core/process_wide.h"
#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

constexpr int kBarHeight = 44;
constexpr int kLongestAddress = 220;

Future<void> chooseTheme(Context button) {
    // In the order of TempiThemeMode.
    QList<MenuItem> items{{.label = u"Sombre"_s, .icon = Icons::brightness_2},
                          {.label = u"Gris"_s, .icon = Icons::tonality},
                          {.label = u"Clair"_s, .icon = Icons::wb_sunny}};
    items[int(processWide<TempiThemeChoice>().value())].selected = true;
    if (const auto chosen = co_await showMenu(button, items, button.bounds()))
        tempiChooseTheme(TempiThemeMode(*chosen));
}

Future<void> openAccountMenu(Context button, Callback<> onLogout) {
    enum Item { account, logout };
    const QList<MenuItem> items{{.label = u"Mon compte"_s, .icon = Icons::person},
                                {.label = u"Se déconnecter"_s, .icon = Icons::exit_to_app, .dividerAbove = true}};
    const auto chosen = co_await showMenu(button, items, button.bounds());
    if (chosen == account) tempiRouter(button)->navigate(TempiRouteMap::kAccountPath);
    if (chosen == logout) onLogout();
}

struct ThemeButton {
    View build(Context context) const {
        return IconButton{.name = u"tempi-theme-menu"_s,
                          .icon = Icons::brightness_6,
                          .tooltip = u"Thème"_s,
                          .onTap = [context] { chooseTheme(context); }};
    }
};

struct AccountButton {
    QString email;
    Callback<> onLogout;

    View build(Context context) const {
        const QColor muted = tempiColors(context).muted;
        const View address = Text{.text = tempiWatchPrivacy(context) ? u"Adresse masquée"_s : email, .maxLines = 1};
        const View content =
            Row{.gap = 6,
                .children = {Icon{Icons::account_circle, 20, muted}, Box{.maxWidth = kLongestAddress, .child = address},
                             Icon{Icons::expand_more, 16, muted}}};
        return Pressable{.name = u"tempi-account-menu"_s,
                         .label = u"Menu du compte"_s,
                         .role = QAccessible::ButtonMenu,
                         .padding = {8, 7},
                         .onTap = [context, onLogout = onLogout] { openAccountMenu(context, onLogout); },
                         .child = content};
    }
};

} // namespace

View TempiWindowChrome::build(Context context) const {
    const View controls =
        Row{.gap = 4, .children = {TempiPrivacyToggle{}, ThemeButton{}, AccountButton{email, onLogout}}};
    const View bar = Box{
        .height = kBarHeight,
        .padding = {kPagePadding, 0, 8, 0},
        .child = Row{.gap = 12, .justify = Justify::spaceBetween, .children = {TempiBrandMark{.size = 24}, controls}}};
    return Column{.children = {Surface{.name = u"tempi-chrome"_s, .fill = tempiColors(context).panel, .child = bar},
                               Divider{}, Expanded{.child = child}}};
}

} // namespace tempi
