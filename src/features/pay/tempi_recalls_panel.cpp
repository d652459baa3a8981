/*
 * Shows the recall bonus of each agent for one month and lets an editor change the month's rate
 * and divisor. Loading first fetches the agent profiles, keeps those that the viewer may see, and
 * then asks for the bonus of that list. Each load takes a new generation number, and an answer
 * that comes back under an older number is dropped. The dialog validates and sends the two values
 * through callbacks to the page, which notes a successful save and reloads once the dialog has
 * closed.
 */
#include "features/pay/tempi_recalls_panel.h"

#include "core/numbers.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "domain/pay/tempi_pay_visibility.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "features/pay/tempi_payroll_table.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"
#include "ui/kit/page_heading.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_privacy_views.h"

namespace tempi {
namespace {

using performance::tempiFormatFcfa;

const QString kTitle = u"Reliquats & relances"_s;
const QString kUnavailable = u"Le rapport de relance est indisponible. Actualisez pour réessayer."_s;
const QString kNoAgent = u"Aucun agent dans cette sélection."_s;

// Pads the month to two digits: March 2025 gives "03/2025".
QString monthText(QDate month) {
    return u"%1/%2"_s.arg(month.month(), 2, 10, QChar(u'0')).arg(month.year());
}

// A status that is not listed falls back to the unavailable wording, so a new one needs its own
// case here.
QString stateOf(const QString& status) {
    if (status == u"complete") return u"Calculée"_s;
    if (status == u"partial_attribution") return u"Attribution à compléter"_s;
    return u"Indisponible"_s;
}

/// What the numeric columns write, in their order, so that the table aligns them as figures; none for a "—".
QList<std::optional<double>> figuresOf(const TempiRecallsBonusRow& row, const TempiRecallsBonus& bonus, bool totals) {
    const bool ready = bonus.sourceReady;
    QList<std::optional<double>> figures{ready ? std::optional<double>(row.receiptCount) : std::nullopt};
    if (totals) figures.append(ready ? std::optional(row.eligibleTotalFcfa) : std::nullopt);
    // The same choice as in tempiRecallsCells: the final amount if there is one, else the partial
    // amount when the source is ready, else nothing. A final amount of 0 counts as present.
    figures.append(row.amountFcfa ? row.amountFcfa : ready ? std::optional(row.knownBonusFcfa) : std::nullopt);
    return figures;
}

// ----- The dialog -----

const TempiWriteWords kPolicyWords{.subject = u"l’enregistrement de la prime de relance"_s,
                                   .feminine = false,
                                   .refusalCause = [](const Failure& failure) -> QString {
                                       // Matches the text thrown by RecallsState::save() and
                                       // stored(), so the wording must change in all these places
                                       // together. An empty answer gives no particular cause.
                                       if (failure.text().contains(u"Mirvale scope changed."))
                                           return u"l’espace ou le compte a changé, actualisez la page"_s;
                                       return {};
                                   }};

// The dialog knows nothing of the page: onSave sends the two values, landed tells after a lost
// answer whether they were stored, and close(true) reports that the policy was applied.
struct PolicyDialog {
    TempiRecallsBonus bonus;
    std::function<Future<>(double, double)> onSave;
    std::function<Future<bool>(double, double)> landed;
    Close<bool> close;

    static std::shared_ptr<ViewState> createState();
};

class PolicyDialogState : public StateOf<PolicyDialog> {
    void started() override {
        rate_->set(tempiRecallsPlainNumber(inputs().bonus.ratePercent));
        divisor_->set(tempiRecallsPlainNumber(inputs().bonus.divisor));
    }

    Future<> save() {
        // Also guards a call that arrives while an earlier write does not allow another to be
        // sent.
        if (!write_.maySend()) co_return;
        // A refused entry stops here with its message under the fields, and nothing is sent. A
        // valid one clears the message of the previous try.
        const auto read = tempiReadRecallsPolicy(rate_->value(), divisor_->value());
        if (!read.policy) co_return set(error_, read.error);
        set(error_, QString());
        // Both callbacks are copied out, and the lambdas capture the copies, so the pending write
        // does not depend on the dialog's inputs staying as they are.
        const auto onSave = inputs().onSave;
        const auto landed = inputs().landed;
        const double rate = read.policy->ratePercent;
        const double divisor = read.policy->divisor;
        const bool applied = co_await write_.send(
            *this,
            {.write = [onSave, rate, divisor] { return onSave(rate, divisor); },
             .landed = landed ? Task<bool>([landed, rate, divisor] { return landed(rate, divisor); }) : Task<bool>(),
             .words = kPolicyWords});
        // The dialog closes only on a confirmed write. Otherwise it stays open with the typed
        // values and the notice from write_.
        if (applied && mounted()) inputs().close(true);
    }

    Future<> check() {
        // Asks again about a write whose outcome is not known, and closes the dialog as a normal
        // save would if it turns out to have been applied.
        if (co_await write_.check(*this) && mounted()) inputs().close(true);
    }

    View build(Context) override {
        const bool saving = write_.busy();
        const auto field = [saving](QString name, QString label, TextController controller) {
            return TextField{.name = std::move(name),
                             .controller = std::move(controller),
                             .label = std::move(label),
                             .enabled = !saving};
        };
        return DialogBody{
            .name = u"tempi-recalls-policy-dialog"_s,
            .title = u"Prime de relance"_s,
            .content = Box{.width = 360,
                           .child = Column{.gap = 12,
                                           .children = {Text{.text = u"Période : "_s + monthText(inputs().bonus.month)},
                                                        field(u"tempi-recalls-rate"_s, u"Taux (%)"_s, rate_),
                                                        field(u"tempi-recalls-divisor"_s, u"Diviseur"_s, divisor_),
                                                        Muted{.text = u"Arrondi au millier après le total mensuel. Les "
                                                                      u"autres mois conservent leurs paramètres."_s},
                                                        LiveNotice{.text = error_, .tone = Tone::danger},
                                                        write_.notice([this] { check(); })}}},
            .actions = {Button{.label = u"Annuler"_s, .onTap = tapIf(!saving, [this] { inputs().close(false); })},
                        Button{.name = u"tempi-recalls-save"_s,
                               .label = saving ? u"Enregistrement…"_s : u"Enregistrer"_s,
                               .kind = ButtonKind::filled,
                               .onTap = tapIf(write_.maySend(), [this] { save(); })}}};
    }

    TextController rate_ = makeTextController();
    TextController divisor_ = makeTextController();
    TempiFormWrite write_;
    QString error_;
};

std::shared_ptr<ViewState> PolicyDialog::createState() {
    return std::make_shared<PolicyDialogState>();
}

// ----- The page -----

class RecallsState : public StateOf<TempiRecallsBonusPanel> {
    void started() override { load(); }

    void inputsChanged(const TempiRecallsBonusPanel& old) override {
        if (old.workspaceId != inputs().workspaceId || old.cacheKey != inputs().cacheKey) load();
    }

    // Moves the number on, so that an answer still on its way no longer matches its turn.
    void disposed() override { ++generation_; }

    OptionalText actor() const { return inputs().service->api()->client->userId(); }

    // Takes the inputs and the user by value, so that both requests and the filter between them
    // use one scope even if the panel's inputs change during the wait.
    Future<TempiRecallsBonus> read(TempiRecallsBonusPanel in, OptionalText user) {
        // The signed-in user and the workspace must both be those of the cache key; otherwise the
        // figures of one scope could be shown under another.
        if (!in.workspaceId || !user || *user != in.cacheKey.actorUid || *in.workspaceId != in.cacheKey.workspaceId)
            throw FormatError(u"Mirvale scope missing."_s);
        const auto api = in.service->api();
        const auto profiles = co_await TempiAgentProfilesApi::fetchAgentProfiles(api, {.workspaceId = in.workspaceId});
        if (!profiles || profiles->workspaceId != *in.workspaceId) throw FormatError(u"Mirvale agents missing."_s);
        // The prefix "member:" has seven characters, so "member:ab12" narrows the list to the user
        // ab12. Any other scope leaves member empty and does not narrow it.
        const OptionalText member = in.cacheKey.subjectScope.startsWith(u"member:")
                                        ? OptionalText(in.cacheKey.subjectScope.mid(7))
                                        : std::nullopt;
        const TempiPayViewer viewer{user, in.seesEveryonesPay};
        QStringList agents;
        // Inactive and archived profiles are left out, and viewer decides for each remaining one
        // whether its pay may be seen. The request below carries only the agents kept here.
        for (const auto& profile : profiles->agents)
            if (profile.isActive && !profile.isArchived && (!member || profile.userUid == member) &&
                viewer.maySeePayOf(profile.userUid))
                agents.append(profile.agentProfileId);
        co_return co_await TempiRecallsBonusApi::fetchRecallsBonus(
            api, {*in.workspaceId, startOfMonth(in.cacheKey.range.start), agents});
    }

    Future<> load() {
        // Suppose the period changes while load 1 waits: load 2 raises the number to 2, and the
        // answer to load 1 finds 1 != 2 and leaves without touching the data or the loading flag,
        // which now belong to load 2.
        const int turn = ++generation_;
        const OptionalText user = actor();
        loading_ = true;
        editing_ = false;
        error_.clear();
        // The old figures go before the read starts, so they are never shown under a new period or
        // workspace.
        data_.reset();
        rebuild();
        const auto answer = co_await settle(read(inputs(), user));
        if (!mounted() || turn != generation_) co_return;
        loading_ = false;
        // An answer is kept only if the account is still the one that asked. If it has changed,
        // the figures are dropped without an error message.
        if (answer.ok() && actor() == user)
            data_ = answer.value();
        else if (!answer.ok())
            error_ = kUnavailable;
        rebuild();
    }

    Future<> save(double rate, double divisor) {
        const int turn = generation_;
        if (!mounted() || turn != generation_ || !data_ || inputs().workspaceId != data_->workspaceId)
            throw BackendError(u"42501"_s, u"Mirvale scope changed."_s);
        co_await TempiRecallsBonusApi::saveRecallsBonusPolicy(inputs().service->api(), *data_,
                                                              {.ratePercent = rate, .divisor = divisor});
        // Reached only if the API call did not throw. edit() looks at this flag after the dialog
        // closes, and the cache is told of the change at once.
        saved_ = true;
        inputs().pageCache->invalidateMutation(inputs().cacheKey, TempiCacheMutation::primes);
    }

    /// After a lost answer: the policy read again holds the values sent, at a later revision than the one shown.
    Future<bool> stored(double rate, double divisor) {
        if (!mounted() || !data_) throw BackendError(u"42501"_s, u"Mirvale scope changed."_s);
        // Read before the wait, because data_ may be replaced during it. If revision 4 was on
        // show, revision 5 with the same rate and divisor counts as stored; revision 4 does not,
        // even if the values are equal, since they could have been there before the save.
        const int revision = data_->revision;
        const TempiRecallsBonus now = co_await read(inputs(), actor());
        const bool held = now.revision > revision && now.ratePercent == rate && now.divisor == divisor;
        // Does the follow-up that save() could not reach when its answer was lost.
        if (held && mounted()) {
            saved_ = true;
            inputs().pageCache->invalidateMutation(inputs().cacheKey, TempiCacheMutation::primes);
        }
        co_return held;
    }

    Future<> edit() {
        if (!data_ || !data_->canEdit || editing_ || loading_) co_return;
        const int turn = generation_;
        // Cleared for each opening, so that an earlier save does not cause a reload after a plain
        // cancel.
        saved_ = false;
        set(editing_, true);
        co_await tempiEditRecallsPolicy(
            context(), *data_, [this](double rate, double divisor) { return save(rate, divisor); },
            [this](double rate, double divisor) { return stored(rate, divisor); });
        // If a load began while the dialog was open, it has already cleared editing_ and taken
        // charge of the figures, so nothing is left to do here.
        if (!mounted() || turn != generation_) co_return;
        set(editing_, false);
        // Also after a dismissal: a save that went through must not leave the old figures on show.
        if (saved_) load();
    }

    View actions() {
        Views children{Button{.name = u"tempi-recalls-refresh"_s,
                              .label = u"Actualiser"_s,
                              .icon = Icons::refresh,
                              .onTap = tapIf(!loading_ && !editing_, [this] { load(); })}};
        // The reveal button only changes what is drawn and reads nothing anew.
        if (data_ && data_->canViewTurnover)
            children.append(IconButton{.name = u"tempi-recalls-totals-reveal"_s,
                                       .icon = totalsRevealed_ ? Icons::visibility_off : Icons::visibility,
                                       .tooltip = totalsRevealed_ ? u"Masquer le total attribué"_s
                                                                  : u"Afficher le total attribué"_s,
                                       .onTap = [this] { set(totalsRevealed_, !totalsRevealed_); }});
        if (data_ && data_->canEdit)
            children.append(Button{.name = u"tempi-recalls-settings"_s,
                                   .label = u"Paramètres du mois"_s,
                                   .icon = Icons::tune,
                                   .onTap = tapIf(!loading_ && !editing_, [this] { edit(); })});
        return Wrap{.gap = 12, .lineGap = 8, .children = children};
    }

    View failure() {
        return StatusPanel{.name = u"tempi-recalls-error"_s,
                           .icon = Icons::cloud_off,
                           .tone = Tone::danger,
                           .message = error_,
                           .actions = {Button{.name = u"tempi-recalls-retry"_s,
                                              .label = u"Actualiser"_s,
                                              .icon = Icons::refresh,
                                              .onTap = tapIf(!loading_ && !editing_, [this] { load(); })}}};
    }

    View table(const TempiRecallsBonus& bonus, const QList<TempiRecallsBonusRow>& rows, bool masked) const {
        // The reveal choice outlives a reload, so the permission is tested again with each set of
        // data: a month that does not allow the totals hides them even if they were revealed
        // before.
        const bool totals = totalsRevealed_ && bonus.canViewTurnover;
        auto lines = std::make_shared<QList<TempiMatrixRow>>();
        for (const auto& row : rows) {
            TempiMatrixRow cells;
            for (const QString& text : tempiRecallsCells(row, bonus, totals, masked)) cells.append({.text = text});
            const auto figures = figuresOf(row, bonus, totals);
            // Shifted by one because the first cell is the agent, which has no figure. A missing
            // figure leaves the cell with its text alone.
            for (qsizetype i = 0; i < figures.size(); ++i) cells[i + 1].value = figures[i];
            lines->append(cells);
        }
        return TempiMatrixTable{.key = u"tempi-recalls-table"_s,
                                .name = u"tempi-recalls-table"_s,
                                .titles = tempiRecallsTitles(totals),
                                .rows = lines,
                                .emptyText = kNoAgent,
                                .place = inputs().place};
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        Views children{PageHeading{.title = kTitle, .trailing = actions()}};
        if (loading_) children.append(ProgressBar{});
        if (!error_.isEmpty()) children.append(failure());
        // The account is compared again at each build, so figures loaded for one user are not
        // drawn once another is signed in.
        if (data_ && actor() == inputs().cacheKey.actorUid) {
            const TempiRecallsBonus& bonus = *data_;
            // The display scope narrows only the rows on show; the loaded data keeps them all.
            const auto rows = tempiRowsInDisplayScope(bonus.rows, TempiAgentDisplayScope::of(context));
            children.append(Text{.text = u"Période : %1 · Africa/Douala"_s.arg(monthText(bonus.month))});
            children.append(
                Text{.text = u"Prime Mirvale = total attribué × %1 % ÷ %2. Arrondi au millier sur le mois."_s.arg(
                         frenchDecimal(bonus.ratePercent, 6), frenchDecimal(bonus.divisor, 6))});
            children.append(Muted{.text = u"L’agent de relance et son historique proviennent de Invoza. Les statuts "
                                          u"ON/OFF ne filtrent pas cette prime."_s});
            if (!bonus.sourceReady)
                children.append(
                    Text{.text = u"Source Invoza indisponible. La prime et le net restent indisponibles."_s});
            if (bonus.unassignedCount >= 1)
                children.append(Text{.text = u"Attribution historique incomplète. Les primes partielles sont "
                                             u"indiquées ; le net ne les inclut pas tant que le rapprochement est "
                                             u"incomplet."_s});
            children.append(rows.isEmpty() ? View(Text{.text = kNoAgent}) : table(bonus, rows, masked));
        }
        return Page{.name = u"tempi-recalls"_s, .children = children};
    }

    std::optional<TempiRecallsBonus> data_;
    bool loading_ = false;
    bool editing_ = false;
    bool totalsRevealed_ = false;
    bool saved_ = false;
    QString error_;
    int generation_ = 0;
};

} // namespace

std::shared_ptr<ViewState> TempiRecallsBonusPanel::createState() {
    return std::make_shared<RecallsState>();
}

View TempiReliquatsPanel::build(Context) const {
    // The values are given by position, so their order must follow the fields of
    // TempiRecallsBonusPanel.
    return TempiRecallsBonusPanel{service, workspaceId, pageCache, cacheKey, seesEveryonesPay, place};
}

// Four titles, or five with the totals. tempiRecallsCells must be given the same choice, or the
// columns no longer line up.
QStringList tempiRecallsTitles(bool totalsShown) {
    QStringList titles{u"Agent"_s, u"Reçus"_s};
    if (totalsShown) titles.append(u"Total attribué"_s);
    titles.append({u"Prime de relance"_s, u"État"_s});
    return titles;
}

QString tempiRecallsPlainNumber(double value) {
    return frenchTyped(value, 6);
}

// Returns either a policy and an empty error, or no policy and one message. The rate is checked
// first, so when both entries are wrong only its message appears.
TempiRecallsPolicyInput tempiReadRecallsPolicy(const QString& rate, const QString& divisor) {
    // Accepts a comma or a point as the decimal sign: " 2,5 " becomes 2.5.
    const auto number = [](QString text) { return parseDecimal(text.trimmed().replace(u',', u'.')); };
    const auto r = number(rate);
    // Both 0 and 100 are allowed. The test for a finite number is needed for NaN, which compares
    // false with both bounds and would pass them.
    if (!r || !std::isfinite(*r) || *r < 0 || *r > 100) return {{}, u"Saisir un taux entre 0 et 100."_s};
    const auto d = number(divisor);
    // Unlike the rate, 0 is refused, because the total is divided by this number; 1000 itself is
    // accepted.
    if (!d || !std::isfinite(*d) || *d <= 0 || *d > 1000)
        return {{}, u"Saisir un diviseur supérieur à 0 et au plus 1 000."_s};
    return {TempiRecallsBonusApi::RecallsPolicy{.ratePercent = *r, .divisor = *d}, {}};
}

QStringList tempiRecallsCells(const TempiRecallsBonusRow& row, const TempiRecallsBonus& bonus, bool totalsShown,
                              bool masked) {
    // Masking replaces the name and the code together, since either would identify the agent; the
    // figures stay.
    QStringList cells{masked ? u"Membre"_s : u"%1 (%2)"_s.arg(row.displayLabel, row.agentCode),
                      bonus.sourceReady ? QString::number(row.receiptCount) : u"—"_s};
    if (totalsShown) cells.append(bonus.sourceReady ? tempiFormatFcfa(row.eligibleTotalFcfa) : u"—"_s);
    // A known partial bonus is marked as such, so that it is not taken for the final amount:
    // without a final amount, 5000 known so far is written with "(partielle)" if the source is
    // ready, and a dash stands there if it is not.
    if (row.amountFcfa)
        cells.append(tempiFormatFcfa(*row.amountFcfa));
    else if (bonus.sourceReady)
        cells.append(tempiFormatFcfa(row.knownBonusFcfa) + u" (partielle)");
    else
        cells.append(u"—"_s);
    cells.append(stateOf(row.status));
    return cells;
}

Future<bool> tempiEditRecallsPolicy(Context context, TempiRecallsBonus bonus,
                                    std::function<Future<>(double rate, double divisor)> onSave,
                                    std::function<Future<bool>(double rate, double divisor)> landed) {
    const auto closed =
        co_await tempiShowDialog<bool>(context, {.maxWidth = 440}, [bonus, onSave, landed](Context, Close<bool> close) {
            return PolicyDialog{bonus, onSave, landed, close};
        });
    // A dialog dismissed without an answer counts as false. RecallsState::edit() does not use this
    // result and relies on its own saved_ flag.
    co_return closed.value_or(false);
}

} // namespace tempi
