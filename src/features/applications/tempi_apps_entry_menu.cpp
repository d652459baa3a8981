#include "features/applications/tempi_apps_entry_menu.h"

#include "core/process_wide.h"
#include "data/api/tempi_activity_api.h"
#include "domain/people/tempi_privacy.h"
#include "domain/policy/tempi_website.h"
#include "features/applications/tempi_apps_entry_menu_surface.h"
#include "features/website_rules/tempi_website_sanction_dialog.h"
#include "platform/url_launcher.h"
#include "ui/kit/messages.h"

namespace tempi {
namespace {

Future<> classify(Context context, TempiWebsiteSanctionMenuConfig config, TempiActivityApi::Classification change,
                  QString title) {
    const bool saved =
        co_await TempiActivityRepository::upsertProductivityClassification(config.service->api(), change);
    if (!context.mounted()) co_return;
    if (!saved) co_return showMessage(context, u"Le classement n’a pas pu être enregistré."_s, Tone::danger);
    const bool refreshed = co_await config.refresh();
    if (!context.mounted()) co_return;
    const QString entry = tempiPrivateIdentity(title);
    if (refreshed)
        showMessage(context, u"Classement \"%1\" enregistré et données actualisées."_s.arg(entry), Tone::success);
    else
        showMessage(context, u"Classement \"%1\" enregistré."_s.arg(entry), Tone::warning);
}

Future<> sanction(Context context, TempiWebsiteSanctionMenuConfig config, QString site) {
    using namespace TempiSanctionsRepository;
    const OptionalText domain = tempiNormalizeWebsiteDomain(site);
    if (!config.workspaceId || !domain)
        co_return showMessage(context, u"Ce domaine ne peut pas être sanctionné."_s, Tone::warning);

    const auto api = config.service->api();
    const auto stored = co_await fetchWebsiteSanctionRules(api, *config.workspaceId);
    if (!context.mounted()) co_return;
    TempiWebsiteSanctionDialog dialog{.domain = *domain, .activeByDefault = true};
    QSet<QString> known;
    if (stored && stored->workspaceId == config.workspaceId) {
        dialog.existingRules = stored->rules;
        for (const auto& rule : stored->rules) known.insert(rule.id);
    }
    // The dialog writes the rule, and stays open until the backend has it.
    dialog.save = [api, workspaceId = *config.workspaceId, known](TempiWebsiteSanctionFormResult form) {
        return tempiWebsiteSanctionRuleSave(api, workspaceId, form, known);
    };
    const auto form = co_await dialog.show(context);
    if (!form || !context.mounted()) co_return;

    const bool recomputed = co_await recomputeWebsiteSanctions(api, {.workspaceId = config.workspaceId});
    if (!context.mounted()) co_return;
    co_await config.refresh();
    if (!context.mounted()) co_return;
    if (recomputed)
        showMessage(context, u"Règle enregistrée et sanctions du mois recalculées."_s, Tone::success);
    else
        showMessage(context, u"Règle enregistrée. Le recalcul sera repris à l’actualisation."_s, Tone::warning);
}

} // namespace

Future<> showTempiAppsEntryMenu(Context context, TempiTopEntry entry, TempiAppsEntryType type, QPoint position,
                                TempiWebsiteSanctionMenuConfig config) {
    const auto choice = co_await showTempiAppsEntryMenuSurface(
        context, {.position = position,
                  .showSanction = config.enabled() && type != TempiAppsEntryType::app,
                  .showWholeTeam = config.allowed});
    if (!choice || !context.mounted()) co_return;
    if (const auto* chosen = std::get_if<TempiClassificationChoice>(&*choice)) {
        const TempiActivityApi::Classification change{tempiAppsEntryTypeName(type), entry.name, chosen->productivity,
                                                      chosen->scope, config.workspaceId};
        co_await classify(context, config, change, tempiTopEntryTitle(entry, type));
    } else {
        co_await sanction(context, config,
                          type == TempiAppsEntryType::url ? entry.domain.value_or(entry.name) : entry.name);
    }
}

Future<bool> openTempiWebsiteEntry(const TempiTopEntry& entry, TempiAppsEntryType type) {
    if (tempiPrivacyMaskingEnabled().value() || type == TempiAppsEntryType::app) return Future<bool>::ready(false);
    const OptionalText page = type == TempiAppsEntryType::url ? OptionalText(entry.name) : std::nullopt;
    const auto address = tempiSafeWebsiteUri(page, entry.domain.value_or(entry.name));
    return address ? processWide<UrlLauncher>().launch(*address) : Future<bool>::ready(false);
}

} // namespace tempi
