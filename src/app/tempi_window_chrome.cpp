/*
 * Lays out the bar over the signed-in page and runs its menus. The bar is built for its width and
 * hands the account button the address and the logout callback. A tap starts a coroutine that
 * shows a menu, waits for the choice and acts on its index. Those indexes carry the meaning: theme
 * entries follow TempiThemeMode, and account entries are recognised by the position at which they
 * were appended, so a change of order must be made on both sides.
 */
#include "app/tempi_window_chrome.h"

#include "access/supabase_ready.h"
#include "app/tempi_product_links.h"
#include "app/tempi_theme_preference.h"
#include "core/process_wide.h"
#include "features/session/tempi_session_scope.h"
#include "platform/url_launcher.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

constexpr int kBarHeight = 44;
constexpr int kLongestAddress = 220;
// Below this width the bar keeps only icons: the mark without its name, and the account without its address.
constexpr int kIconsOnlyBelow = 360;

Future<void> chooseTheme(Context button) {
    // In the order of TempiThemeMode.
    QList<MenuItem> items{{.label = u"Sombre"_s, .icon = Icons::brightness_2},
                          {.label = u"Gris"_s, .icon = Icons::tonality},
                          {.label = u"Clair"_s, .icon = Icons::wb_sunny}};
    // The mode's number picks the entry to mark, and the chosen index is cast back to a mode
    // below. Index 2 is Clair both ways; moving an entry alone would set another theme than the
    // one shown.
    items[int(processWide<TempiThemeChoice>().value())].selected = true;
    if (const auto chosen = co_await showMenu(button, items, button.bounds()))
        tempiChooseTheme(TempiThemeMode(*chosen));
}

/// A link from the browser, such as where a single sign-on came back, goes through the same rules as one given at
/// start-up.
Future<void> openLink(Context button) {
    // Made outside the dialog's builder, so the typed text does not depend on how often the body
    // is built.
    const TextController typed = makeTextController();
    const auto link =
        co_await tempiShowDialog<QString>(button, {.maxWidth = 520}, [typed](Context, Close<QString> close) {
            // Shared by the Enter key and the filled button, so both close with trimmed text,
            // while Annuler closes without a value.
            const auto open = [typed, close] { close(typed->value().trimmed()); };
            return DialogBody{
                .title = u"Ouvrir un lien Tempiro"_s,
                .content = Column{.gap = 8,
                                  .children = {Muted{.text = u"Collez l’adresse sur laquelle votre navigateur "
                                                             "s’est arrêté."_s},
                                               TextField{.name = u"tempi-link-address"_s,
                                                         .controller = typed,
                                                         .label = u"Adresse du lien"_s,
                                                         .autofocus = true,
                                                         .onSubmitted = open}}},
                .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = [close] { close(); }},
                            Button{.label = u"Ouvrir"_s, .kind = ButtonKind::filled, .onTap = open}}};
        });
    // The page may have gone while the dialog was open, and the router is looked up through the
    // button, so it must still be mounted.
    if (!link || link->isEmpty() || !button.mounted()) co_return;
    const auto address = Uri::tryParse(*link);
    tempiRouter(button)->navigate(address ? TempiRouteMap::startRoute(address) : TempiRouteMap::resolve(*link).path);
}

Future<void> openAccountMenu(Context button, Callback<> onLogout) {
    const auto client = SupabaseReady::clientOrNull();
    // Listed once, before the menu opens, and kept in the coroutine: the index chosen later still
    // refers to the same list.
    const QList<TempiNativeProductLink> products =
        tempiNativeProductLinks(tempiAccessScope(button).workspaceId, client ? client->userId() : std::nullopt);
    QList<MenuItem> items{{.label = u"Mon compte"_s, .icon = Icons::person}};
    // Only the first product finds a single entry before it, so the divider sets off the products
    // as a group.
    for (const TempiNativeProductLink& link : products)
        items.append({.label = u"Ouvrir "_s + link.product, .icon = Icons::apps, .dividerAbove = items.size() == 1});
    // Read just before the append, this is the index the entry is about to get. With two products
    // the menu is 0 for the account, 1 and 2 for the products, 3 for the link and 4 for logging
    // out.
    const int pasteLink = int(items.size());
    items.append({.label = u"Ouvrir un lien…"_s, .icon = Icons::link, .dividerAbove = true});
    const int logout = int(items.size());
    items.append({.label = u"Se déconnecter"_s, .icon = Icons::exit_to_app, .dividerAbove = true});

    const auto chosen = co_await showMenu(button, items, button.bounds());
    if (!chosen) co_return;
    if (*chosen == 0) tempiRouter(button)->navigate(TempiRouteMap::kAccountPath);
    if (*chosen == pasteLink) co_await openLink(button);
    if (*chosen == logout) onLogout();
    // The fixed entries have been dealt with above and stop here; only the indexes between the
    // account and the link are products. With two products, 1 and 2 go on.
    if (*chosen <= 0 || *chosen >= pasteLink) co_return;
    // Products start at index 1 in the menu and at 0 in the list, so choice 2 is products[1].
    const TempiNativeProductLink& link = products[*chosen - 1];
    if (link.route) tempiRouter(button)->navigate(*link.route);
    if (link.external) co_await processWide<UrlLauncher>().launch(*link.external);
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
    bool showAddress = true;
    Callback<> onLogout;

    View build(Context context) const {
        const QColor muted = tempiColors(context).muted;
        Views content{Icon{Icons::account_circle, 20, muted}};
        if (showAddress) {
            // While identities are masked a fixed text stands in, so not even the length of the
            // address shows.
            const QString shown = tempiWatchPrivacy(context) ? u"Adresse masquée"_s : email;
            content.append(Box{.maxWidth = kLongestAddress, .child = Text{.text = shown, .maxLines = 1}});
        }
        content.append(Icon{Icons::expand_more, 16, muted});
        // The callback is copied into the handler, because a tap comes after this build has
        // returned.
        return Pressable{.name = u"tempi-account-menu"_s,
                         .label = u"Menu du compte"_s,
                         .role = QAccessible::ButtonMenu,
                         .padding = {8, 7},
                         .onTap = [context, onLogout = onLogout] { openAccountMenu(context, onLogout); },
                         .child = Row{.gap = 6, .children = content}};
    }
};

} // namespace

View TempiWindowChrome::build(Context context) const {
    const View bar = ByWidth{[email = email, onLogout = onLogout](Context, int width) -> View {
        // Decided by the width the bar is given: at 360 the name and the address show, at 359 only
        // the icons.
        const bool full = width >= kIconsOnlyBelow;
        const View controls =
            Row{.gap = 4,
                .children = {TempiPrivacyToggle{}, ThemeButton{},
                             AccountButton{.email = email, .showAddress = full, .onLogout = onLogout}}};
        return Box{.height = kBarHeight,
                   .padding = {kPagePadding, 0, 8, 0},
                   .child = Row{.gap = 12,
                                .justify = Justify::spaceBetween,
                                .children = {TempiBrandMark{.size = 24, .showLabel = full}, controls}}};
    }};
    return Column{.children = {Surface{.name = u"tempi-chrome"_s, .fill = tempiColors(context).panel, .child = bar},
                               Divider{}, Expanded{.child = child}}};
}

} // namespace tempi
