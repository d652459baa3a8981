/*
 * Shows a month's team bonuses and lets an owner change the rates behind them. The panel state
 * binds a cache controller to a key made of account, period and compared team, reads through it,
 * and copies the loaded rates into three text fields that the rates card edits. Saving goes
 * through a form write that can check a lost answer against the stored rates, then tells the shell
 * and reads again. Figures are held back while the page is hidden or when the signed-in user is
 * not the one in the key, and editing depends on those figures.
 */
#include "features/pay/tempi_bonus_settings_panel.h"

#include "core/numbers.h"
#include "data/api/tempi_bonus_api.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/workspace/tempi_workspace.h"
#include "features/panels/tempi_cached_panel_status.h"
#include "features/pay/tempi_payroll_table.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_inline_metric.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"
#include "viewmodel/tempi_team_bonus_preview.h"

namespace tempi {
namespace {

using performance::tempiFormatFcfa;
using Controller = TempiPanelCacheController<TempiBonusPanel>;

/// Past months too are read again after this long, so that rates changed elsewhere show.
constexpr auto kHistoricalMaxAge = 45s;
constexpr int kRateFieldWidth = 180;
constexpr int kExplanationWidth = 560;
const QString kUnavailable = u"Indisponible"_s;

// One missing value makes the whole sum unavailable, rather than too low: 10000, 5000 and a
// missing value give "Indisponible", not 15000. No rows at all give the same, whereas rows that
// hold 0 are summed to a real 0.
QString sumOf(const QList<TempiStatTeamRow>& rows, std::optional<double> TempiStatTeamRow::* field) {
    if (rows.isEmpty()) return kUnavailable;
    double sum = 0;
    for (const TempiStatTeamRow& row : rows) {
        if (!(row.*field)) return kUnavailable;
        sum += *(row.*field);
    }
    return tempiFormatFcfa(sum);
}

QString monthOf(QDate start) {
    return u"Mois : %1/%2"_s.arg(padded(start.month())).arg(start.year());
}

// ----- The rates card -----

class BonusSettingsState : public StateOf<TempiBonusSettingsCard> {
    void inputsChanged(const TempiBonusSettingsCard& old) override {
        // The panel hands over the same controller for its whole life, so a refresh or a save does
        // not hide the rates again; a card given another one starts hidden.
        if (old.base != inputs().base) revealed_ = false;
    }

    // Locked while a save runs, so that the text on show stays the one that was sent.
    View field(QString name, QString label, TextController controller) const {
        return Box{.width = kRateFieldWidth,
                   .child = TextField{.name = std::move(name),
                                      .controller = std::move(controller),
                                      .label = std::move(label),
                                      .enabled = !inputs().saving}};
    }

    View build(Context) override {
        const TempiBonusSettingsCard& in = inputs();
        Views children{IconButton{.name = u"tempi-bonus-reveal"_s,
                                  .icon = revealed_ ? Icons::visibility_off : Icons::visibility,
                                  .tooltip = revealed_ ? u"Masquer les taux"_s : u"Afficher les taux"_s,
                                  .onTap = [this] { set(revealed_, !revealed_); }}};
        // Hiding the rates removes the fields but not their text, which lives in the panel's
        // controllers.
        if (revealed_) {
            // The save button needs both conditions: editable is the panel's word that a write may
            // be sent, and saving stops a second tap during the first.
            children.append({field(u"tempi-bonus-base"_s, u"Enveloppe de base (%)"_s, in.base),
                             field(u"tempi-bonus-reduction"_s, u"Réduction globale (%)"_s, in.reduction),
                             field(u"tempi-bonus-performance"_s, u"Prime performance (%)"_s, in.performance),
                             IconButton{.name = u"tempi-bonus-save"_s,
                                        .icon = Icons::save,
                                        .tooltip = u"Enregistrer les taux"_s,
                                        .kind = ButtonKind::tonal,
                                        .tone = Tone::accent,
                                        .busy = in.saving,
                                        .onTap = tapIf(in.editable && !in.saving, in.onSave)},
                             Box{.width = kExplanationWidth,
                                 .child = Muted{.text = u"Prime vente = ventes Invoza de l’agent × enveloppe. Prime "
                                                        u"performance = ventes Invoza de toute l’équipe × prime "
                                                        u"performance ÷ 2, partagée selon le rang, versée si la note "
                                                        u"atteint le seuil et plafonnée à la prime vente de l’agent. "
                                                        u"Réglage unique pour tous les espaces."_s}}});
        }
        return Card{.name = u"tempi-bonus-settings"_s,
                    .padding = 8,
                    .child = Wrap{.gap = 12, .lineGap = 8, .children = children}};
    }

    bool revealed_ = false;
};

// ----- The page -----

const TempiWriteWords kRatesWords{.subject = u"l’enregistrement des taux de prime"_s, .feminine = false};

/// After a lost answer: whether the backend holds the rates sent.
Future<bool> bonusRatesStored(std::shared_ptr<TempiApi> api, TempiBonusRepository::Rates sent) {
    // Reads the settings afresh instead of using the page's figures, which may date from before
    // the write.
    const auto stored = co_await TempiBonusRepository::fetchBonusSettings(api, sent.workspaceId);
    // Settings that cannot be read prove nothing either way, so this throws instead of answering
    // that the rates were not stored.
    if (!stored) throw BackendError(u"503"_s, u"bonus_settings_unreadable"_s);
    // A rate that was not sent matches whatever is held. The tolerance absorbs rounding: 2.5
    // against 2.5000000001 is the same rate, 2.5 against 2.51 is not.
    const auto same = [](std::optional<double> wanted, double held) {
        return !wanted || std::abs(*wanted - held) < 1e-9;
    };
    // All three must match; a single different rate means that this write is not what the backend
    // holds.
    co_return same(sent.bonusBasePercent, stored->bonusBasePercent) &&
        same(sent.bonusReductionPercent, stored->bonusReductionPercent) &&
        same(sent.performanceBonusPercent, stored->performanceBonusPercent);
}

// Three things decide what is on show: visible_, the signed-in user against the key's, and what
// the controller holds. data() combines them, and the rest of the class should ask it rather than
// the controller.
class BonusPanelState : public StateOf<TempiBonusSettingsPanel> {
    // Does not load: visible_ is still false, and load() would return at once. The first read
    // comes from scopesChanged, when the page is found to be active.
    void started() override {
        actor_ = actor();
        listenToActor();
    }

    /// The dashboard keeps a hidden section, and the page then drops its figures.
    void scopesChanged() override {
        const bool shown = context().isActive();
        // Other scopes may change as well; without this test each such change would start a read.
        if (shown == visible_) return;
        visible_ = shown;
        if (visible_) {
            load(false);
        } else {
            // Unbinding gives up the figures of the hidden page. Coming back binds again through
            // load(), which can then show what the cache still has.
            controller_->bind(nullptr, {});
            rebuild();
        }
    }

    void inputsChanged(const TempiBonusSettingsPanel& old) override {
        const TempiBonusSettingsPanel& now = inputs();
        // A new client needs a new subscription, as the old one reports the sign-ins of the former
        // client. The other inputs in the branch below affect the key, the query or the rights,
        // and need just a read.
        if (clientOf(old) != clientOf(now)) {
            listenToActor();
            load(false);
        } else if (old.canManage != now.canManage || old.workspaceId != now.workspaceId || old.period != now.period ||
                   old.comparisonTeam != now.comparisonTeam || old.cacheKey != now.cacheKey ||
                   old.pageCache != now.pageCache) {
            load(false);
        }
    }

    // Neither an auth event nor a running refresh should reach a state that is gone.
    void disposed() override {
        authChanges_.cancel();
        controller_->cancel();
    }

    static std::shared_ptr<BackendClient> clientOf(const TempiBonusSettingsPanel& in) {
        return in.service->api()->client;
    }

    OptionalText actor() const { return clientOf(inputs())->userId(); }

    // False when signed out, and also when the session has moved to another user before the
    // dashboard has supplied a new key.
    bool matchesActor() const {
        const OptionalText user = actor();
        return user && *user == inputs().cacheKey.actorUid;
    }

    /// Another account signed in on the same client: its own figures, never the last one's.
    void listenToActor() {
        authChanges_ = clientOf(inputs())->auth().onAuthStateChange().listen([this](const AuthState&) {
            // An event that leaves the same user signed in, such as a renewed token, must not
            // start a read.
            if (!mounted() || actor() == actor_) return;
            actor_ = actor();
            load(false);
        });
    }

    /// A team's figures and a foreign actor's are read apart from what the pages share.
    bool teamRead() const { return !inputs().canManage || cleaned(inputs().comparisonTeam.value_or(QString())); }

    // Both dates and the team are part of the key, so entries of different periods or teams do not
    // mix. March 2024 without a team gives "2024-03-01/2024-03-31" and "none".
    TempiScopedCacheKey effectiveKey() const {
        const TempiBonusSettingsPanel& in = inputs();
        const QString period = in.period.start.toString(Qt::ISODate) + u'/' + in.period.end.toString(Qt::ISODate);
        return in.cacheKey.forPage(
            TempiPageId::primes,
            {{u"period"_s, period}, {u"comparison_team"_s, in.comparisonTeam.value_or(u"none"_s)}});
    }

    /// Nothing while the page is hidden or the account is not the key's.
    std::optional<TempiBonusPanel> data() const {
        return visible_ && matchesActor() ? controller_->data() : std::nullopt;
    }

    // Combines the viewer's right, the backend's own flag and the workspace that the figures
    // belong to. While there are no figures, the backend's flag counts as false and no loaded
    // workspace is passed.
    bool canEdit() const {
        if (!mounted()) return false;
        const auto shown = data();
        return tempiWorkspaceActionAllowed(
            {.canManage = inputs().canManage,
             .loadedWorkspaceId = shown ? OptionalText(shown->settings.workspaceId) : OptionalText(),
             .backendCanEdit = shown && shown->settings.canEdit,
             .selectedWorkspaceId = inputs().workspaceId});
    }

    /// Each rate as a field holds it: "1", "2,5".
    void applyData(const std::optional<TempiBonusPanel>& loaded) {
        // With nothing loaded the fields keep their text, so a failed read does not empty them.
        if (!loaded) return;
        base_->set(frenchTyped(loaded->settings.bonusBasePercent, 6));
        reduction_->set(frenchTyped(loaded->settings.bonusReductionPercent, 6));
        performance_->set(frenchTyped(loaded->settings.performanceBonusPercent, 6));
    }

    // Returns true when fresh figures were accepted, and false if the page is hidden, gone, or the
    // read gave no accepted result. The order matters: bind to the key, fill the fields from the
    // cache, start the read, rebuild to show it running, and only then wait.
    Future<bool> load(bool force) {
        if (!visible_) co_return false;
        const TempiBonusSettingsPanel in = inputs();
        // A compared team, a viewer who may not manage, or an account other than the key's gets a
        // new, empty cache for the controller. What it holds is thus not stored by the controller
        // among the entries that other pages share.
        controller_->bind(teamRead() || !matchesActor() ? std::make_shared<TempiPageDataCache>() : in.pageCache,
                          effectiveKey());
        // Shows cached rates without waiting for the read. Where there are some, they replace what
        // was typed and not saved.
        applyData(controller_->data());
        // The read is for the whole month in which the period starts: a period from 10 to 20 March
        // asks for 1 March, though the key keeps both dates.
        const TempiBonusTabQuery query{.pageCache = in.pageCache,
                                       .force = force,
                                       .canManage = in.canManage,
                                       .month = startOfMonth(in.period.start),
                                       .api = in.service->api(),
                                       .cacheKey = in.cacheKey,
                                       .comparisonTeamId = in.comparisonTeam,
                                       .workspaceId = in.workspaceId.value_or(QString())};
        // Started but not awaited yet, so that the rebuild on the next line already finds the
        // controller loading.
        auto refresh = controller_->refresh([query] { return tempiReadBonusPanel(query); }, force);
        rebuild();
        const auto done = co_await refresh;
        // The panel may have been disposed during the read; its fields and context are not to be
        // touched then.
        if (!mounted()) co_return false;
        const bool accepted = done.status == TempiPanelCacheLoadStatus::accepted;
        if (accepted) applyData(done.data);
        // A failure is drawn too, because the error and the retry button come from the controller.
        // For the remaining statuses neither the fields nor the view are touched.
        if (accepted || done.status == TempiPanelCacheLoadStatus::failed) rebuild();
        co_return accepted;
    }

    Future<> save() {
        const auto shown = data();
        // The conditions are checked again here, since the figures or the rights may have changed
        // after the button was drawn.
        if (!shown || !canEdit() || !write_.maySend()) co_return;
        // If the three texts cannot be read as rates, nothing is sent and the message states the
        // ranges. The fields keep what was typed.
        const auto rates = tempiReadBonusRates(base_->value(), reduction_->value(), performance_->value());
        if (!rates)
            co_return showMessage(
                context(),
                {.text = u"Saisissez une enveloppe et une prime performance de 0 à 10 %, une réduction de 0 à 100 %."_s,
                 .tone = Tone::danger,
                 .duration = 4s});
        const auto api = inputs().service->api();
        // A fixed copy of what goes out. Both callbacks below capture it with the api, so the
        // check compares with the rates really sent, whatever is typed or selected meanwhile.
        const TempiBonusRepository::Rates sent{.workspaceId =
                                                   inputs().workspaceId.value_or(shown->settings.workspaceId),
                                               .bonusBasePercent = rates->basePercent,
                                               .bonusReductionPercent = rates->reductionPercent,
                                               .performanceBonusPercent = rates->performancePercent};
        // Sets the rates: sent again, it applies nothing new; a lost answer is checked against what is stored.
        const bool applied = co_await write_.send(
            *this, {.write = [api, sent] { return TempiBonusRepository::upsertBonusSettings(api, sent); },
                    .landed = [api, sent] { return bonusRatesStored(api, sent); },
                    .words = kRatesWords});
        // Without a confirmed write nothing is reported to the shell and nothing is read again.
        if (applied && mounted()) co_await afterSave();
    }

    // Called from the notice's button to settle an earlier write. Once that write is confirmed,
    // the steps are the same as after a plain save.
    Future<> check() {
        if (co_await write_.check(*this) && mounted()) co_await afterSave();
    }

    Future<> afterSave() {
        // The shell drops what depends on the rates before this page reads its own figures again.
        if (inputs().onMutated) inputs().onMutated();
        // If no fresh figures were accepted, the shared entry still dates from before the save.
        // Invalidating it keeps the old rates from being served at the next visit.
        if (!co_await load(true)) inputs().pageCache->invalidateKey(effectiveKey());
    }

    // The refresh button and the three sums are there in every state; the rates card and the month
    // depend on the figures.
    View header(const std::optional<TempiBonusPanel>& shown) {
        const auto refresh = [this] { load(true); };
        Views children{TempiBonusHeader{.busy = controller_->isLoading() || write_.busy(), .onRefresh = refresh}};
        for (View& metric : tempiBonusSummaryMetrics(context(), shown ? std::optional(shown->statTeam) : std::nullopt))
            children.append(std::move(metric));
        // The card gets the panel's own controllers, which is how save() can read what was typed
        // in it.
        if (canEdit())
            children.append(TempiBonusSettingsCard{.editable = write_.maySend(),
                                                   .saving = write_.busy(),
                                                   .base = base_,
                                                   .reduction = reduction_,
                                                   .performance = performance_,
                                                   .onSave = [this] { save(); }});
        // The month is taken from the figures themselves, not from the period asked for.
        if (shown) children.append(Text{.name = u"tempi-bonus-month"_s, .text = monthOf(shown->statTeam.start)});
        return Wrap{.name = u"tempi-bonus-header"_s, .gap = 16, .lineGap = 8, .children = children};
    }

    // Reads data() once and passes it on, so the header, the status and the table agree on whether
    // there are figures.
    View build(Context) override {
        const auto shown = data();
        const bool loading = controller_->isLoading();
        const auto& error = controller_->error();
        const auto retry = [this] { load(true); };
        Views children{header(shown)};
        // The notice of a pending write and the one about published rates exclude each other, as
        // both depend on canEdit().
        if (canEdit()) children.append(write_.notice([this] { check(); }, u"tempi-bonus-write"_s));
        if (!canEdit()) children.append(TempiBonusPublishedNotice{});
        // An error with figures still on show goes to the status line, which says that they
        // remain. An error without any gets the retry button instead.
        if (!error || shown)
            children.append(TempiCachedPanelStatus{
                .isRefreshing = loading, .hasData = shown.has_value(), .error = error, .onRetry = retry});
        else
            children.append(Align{.align = Qt::AlignLeft,
                                  .child = Button{.name = u"tempi-bonus-retry"_s,
                                                  .label = u"Données de primes indisponibles. Réessayer"_s,
                                                  .icon = Icons::refresh,
                                                  .kind = ButtonKind::text,
                                                  .onTap = retry}});
        // The status line draws its bar only over existing data, so a first load needs this one.
        if (loading && !shown) children.append(ProgressBar{});
        // Without figures the page is loading or failed, and says so above: an empty table would say there are none.
        if (shown) children.append(TempiStatTeamTable{.result = shown->statTeam, .place = inputs().place});
        return Page{.name = u"tempi-bonus"_s, .children = children};
    }

    std::shared_ptr<Controller> controller_ = std::make_shared<Controller>(kHistoricalMaxAge);
    // The three fields belong to the panel rather than to the card, so that loads can fill them
    // and hiding the card's fields loses nothing.
    TextController base_ = makeTextController();
    TextController reduction_ = makeTextController();
    TextController performance_ = makeTextController();
    Subscription authChanges_;
    // The user last seen by the auth listener, against which it tells a real change of account
    // from a repeated event.
    OptionalText actor_;
    TempiFormWrite write_;
    // False until the page is first found active, which makes that moment count as a change and
    // start the first read.
    bool visible_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiBonusSettingsPanel::createState() {
    return std::make_shared<BonusPanelState>();
}

std::shared_ptr<ViewState> TempiBonusSettingsCard::createState() {
    return std::make_shared<BonusSettingsState>();
}

// The button has no tap while a read or a write is running, so a refresh cannot cut across a save.
View TempiBonusHeader::build(Context) const {
    return IconButton{.name = u"tempi-bonus-refresh"_s,
                      .icon = Icons::refresh,
                      .tooltip = u"Actualiser les primes"_s,
                      .onTap = tapIf(!busy, onRefresh)};
}

View TempiBonusPublishedNotice::build(Context) const {
    return Card{.name = u"tempi-bonus-published"_s,
                .child = Text{.text = u"Les pourcentages de prime sont fixés par le propriétaire principal et "
                                      u"s’appliquent à tous les espaces. Les primes de vente viennent des factures "
                                      u"Invoza de cet espace."_s}};
}

// Sales bonus, performance bonus and net, in the order that tempiBonusSummaryMetrics relies on by
// index. Each is summed apart: if one agent lacks a performance bonus, that sum alone is
// unavailable and the sales sum still shows.
std::array<QString, 3> tempiBonusSummaryValues(const QList<TempiStatTeamRow>& rows) {
    return {sumOf(rows, &TempiStatTeamRow::salesBonusFcfa), sumOf(rows, &TempiStatTeamRow::performanceBonusFcfa),
            sumOf(rows, &TempiStatTeamRow::netFcfa)};
}

Views tempiBonusSummaryMetrics(Context context, const std::optional<TempiStatTeamResult>& result) {
    // The rows are narrowed by the agent display scope before they are summed, so the totals cover
    // the agents that this scope leaves visible.
    const auto values = tempiBonusSummaryValues(tempiPayrollVisibleRows(result, TempiAgentDisplayScope::of(context)));
    return {TempiInlineMetric{.icon = Icons::point_of_sale, .label = u"Prime vente"_s, .value = values[0]},
            TempiInlineMetric{.icon = Icons::speed, .label = u"Prime performance"_s, .value = values[1]},
            TempiInlineMetric{.icon = Icons::payments, .label = u"Total net estimé"_s, .value = values[2]}};
}

} // namespace tempi
