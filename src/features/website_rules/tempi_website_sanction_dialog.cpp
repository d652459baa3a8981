/*
 * Edits the rule that puts a price on time spent on a website, in a dialog that either returns the
 * form or also saves it. The domain and match mode given at opening select an existing rule to
 * load, or defaults for a new one. `submit` validates the fields, then closes with the result or
 * sends it first. A write can be checked afterwards, by reading the stored rules again and looking
 * for one that matches what was sent.
 */
#include "features/website_rules/tempi_website_sanction_dialog.h"

#include "core/numbers.h"
#include "domain/policy/tempi_website.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

using Mode = TempiWebsiteMatchMode;
using Result = TempiWebsiteSanctionFormResult;

constexpr int kDialogWidth = 560;
// Both limits are also written out in the refusal text in `submit`, which has to change with them.
constexpr int kShortestThreshold = 5;
constexpr int kLongestThreshold = 86'400;
constexpr int kDefaultThreshold = 10;
constexpr double kDefaultAmount = 10'000;

QString helpFor(Mode mode) {
    if (mode == Mode::exactRoot)
        return u"Domaine absolu : exemple.com, www.exemple.com et m.exemple.com sont le même site, mais une page, une "
               "photo ou une vidéo de ce site ne correspond pas."_s;
    return u"Contient ce domaine : le domaine, ses sous-domaines et leurs pages correspondent. "
           "Un domaine ressemblant, comme fauxexemple.com, est toujours exclu."_s;
}

// Removes spacing such as the one in "10 000", which then reads as 10000. Text that is not a
// number gives no value, and `submit` refuses it.
std::optional<double> parseAmount(QString text) {
    text.removeIf([](QChar character) { return character.isSpace(); });
    return parseDecimal(text);
}

class SanctionDialogState : public StateOf<TempiWebsiteSanctionDialog> {
    void started() override {
        // A domain that cannot be normalized is still shown, so the user can correct it. The field
        // must be filled before the next call, which reads it.
        domainController_->set(tempiNormalizeWebsiteDomain(inputs().domain).value_or(normalized(inputs().domain)));
        applyExistingRule(inputs().matchMode);
    }

    OptionalText typedDomain() const { return tempiNormalizeWebsiteDomain(domainController_->value()); }

    /// Not run while the domain is typed, so that retyping a stored rule's domain changes that rule.
    void applyExistingRule(Mode mode) {
        const auto& rules = inputs().existingRules;
        // A rule is found by domain and mode together, so one domain can have a rule for each
        // mode. Stored patterns are normalized before comparing, and an unreadable domain matches
        // nothing.
        const auto stored = std::ranges::find_if(rules, [&, domain = typedDomain()](const auto& rule) {
            return domain && rule.matchMode == mode && tempiNormalizeWebsiteDomain(rule.domainPattern) == domain;
        });
        const TempiWebsiteSanctionRule fresh{
            .thresholdSeconds = kDefaultThreshold, .amountFcfa = kDefaultAmount, .isActive = inputs().activeByDefault};
        // Refers either to the stored rule or to the defaults, which is why `fresh` is a named
        // local that outlives this line.
        const TempiWebsiteSanctionRule& rule = stored == rules.end() ? fresh : *stored;
        mode_ = mode;
        // Decides what saving means: with an id the stored rule is changed, without one a new rule
        // is made.
        ruleId_ = nonEmpty(rule.id);
        active_ = rule.isActive;
        secondsController_->set(QString::number(rule.thresholdSeconds));
        amountController_->set(tempiFormatRuleAmount(rule.amountFcfa));
        labelController_->set(rule.label.value_or(QString()));
    }

    // Switching mode replaces the seconds, amount, label and active state with those of the other
    // mode's rule, or with the defaults. Choosing the current mode again returns early, which
    // keeps what was typed.
    void chooseMode(Mode mode) {
        if (mode == mode_) return;
        applyExistingRule(mode);
        rebuild();
    }

    Future<> submit() {
        // Keeps a second press from sending again when the write does not allow it.
        if (!write_.maySend()) co_return;
        const OptionalText domain = typedDomain();
        if (!domain) co_return set(error_, u"Saisissez un domaine valide."_s);
        const auto seconds = parseInt(secondsController_->value());
        if (!seconds || *seconds < kShortestThreshold || *seconds > kLongestThreshold)
            co_return set(error_, u"Le délai doit être compris entre 5 et 86 400 secondes."_s);
        const auto amount = parseAmount(amountController_->value());
        if (!amount || *amount < 0) co_return set(error_, u"Le montant doit être positif ou nul."_s);
        set(error_, QString());
        // Filled by position, so the order must follow the fields of the result type. The domain
        // is the normalized one, not the text as typed.
        const Result form{ruleId_, *domain, mode_, *seconds, *amount, active_, cleaned(labelController_->value())};
        // Without a save function the dialog only collects, and its opener receives the form.
        if (!inputs().save) co_return inputs().close(form);
        // Recorded before the write starts, so that `check` can still return exactly this form if
        // the outcome is learned later.
        sent_ = form;
        // `mounted` is tested after the wait, since the dialog may have gone by then. A write that
        // did not succeed leaves the form open.
        if (co_await write_.send(*this, inputs().save(form)) && mounted()) inputs().close(form);
    }

    // Closes with what was sent, not with the fields, which may have been edited since.
    Future<> check() {
        if (co_await write_.check(*this) && mounted() && sent_) inputs().close(*sent_);
    }

    View modeField() {
        const bool busy = write_.busy();
        // The choices are in the order of the enum's values, because the index is cast straight to
        // a mode. An empty callback while a write is under way stops the mode, and with it the
        // other fields, from changing.
        const View choice = Dropdown{.name = u"tempi-site-rule-mode"_s,
                                     .label = u"Correspondance"_s,
                                     .choices = {{tempiWebsiteMatchModeLabel(Mode::exactRoot)},
                                                 {tempiWebsiteMatchModeLabel(Mode::containsDomain)}},
                                     .selected = int(mode_),
                                     .onChanged = busy ? Callback<int>()
                                                       : Callback<int>([this](int index) { chooseMode(Mode(index)); })};
        return Column{.gap = 6, .children = {choice, Muted{.text = helpFor(mode_)}}};
    }

    View priceFields() const {
        const View seconds = TextField{.name = u"tempi-site-rule-seconds"_s,
                                       .controller = secondsController_,
                                       .label = u"Délai (secondes)"_s,
                                       .icon = Icons::timer,
                                       .enabled = !write_.busy()};
        const View amount = TextField{.name = u"tempi-site-rule-amount"_s,
                                      .controller = amountController_,
                                      .label = u"Montant (FCFA)"_s,
                                      .icon = Icons::payments,
                                      .enabled = !write_.busy()};
        return Row{.gap = 12, .children = {Expanded{.child = seconds}, Expanded{.child = amount}}};
    }

    // Masking covers the domain and the label, the two fields that can reveal a site; the delay
    // and amount stay readable.
    View form(bool masked) {
        const bool busy = write_.busy();
        const View domain = TextField{.name = u"tempi-site-rule-domain"_s,
                                      .controller = domainController_,
                                      .label = u"Domaine"_s,
                                      .hint = u"exemple.com"_s,
                                      .icon = Icons::language,
                                      .masked = masked,
                                      .enabled = !busy,
                                      .autofocus = true};
        const View label = TextField{.name = u"tempi-site-rule-label"_s,
                                     .controller = labelController_,
                                     .label = u"Libellé facultatif"_s,
                                     .hint = u"Fil d’actualité d’exemple.com"_s,
                                     .masked = masked,
                                     .enabled = !busy};
        const View active = Switch{
            .label = u"Règle active"_s,
            .description = u"Une sanction en attente est créée au maximum une fois par membre, règle et journée."_s,
            .value = active_,
            .onChanged = busy ? Callback<bool>() : Callback<bool>([this](bool active) { set(active_, active); })};
        const View reassurance =
            Text{.text = u"La sanction reste en attente pour validation. Aucun montant n’est retiré automatiquement."_s,
                 .style = TempiTextStyles::strong()};
        // Refused input and the state of the write have separate notices: `error_` concerns the
        // fields, while the write's own notice offers the check.
        return Column{.gap = 12,
                      .children = {domain, modeField(), priceFields(), label, active,
                                   LiveNotice{.text = error_, .tone = Tone::danger},
                                   write_.notice([this] { check(); }, u"tempi-site-rule-write"_s), reassurance}};
    }

    View build(Context context) override {
        const bool busy = write_.busy();
        const View body =
            DialogBody{.name = u"tempi-site-rule-dialog"_s,
                       .title = inputs().domain.isEmpty() ? u"Ajouter un site"_s : u"Sanctionner un site"_s,
                       .icon = Icons::gavel,
                       .content = form(tempiWatchPrivacy(context)),
                       .actions = write_.actions(Button{.label = u"Annuler"_s, .onTap = inputs().close},
                                                 Button{.name = u"tempi-site-rule-save"_s,
                                                        .label = u"Enregistrer la règle"_s,
                                                        .icon = Icons::gavel,
                                                        .kind = ButtonKind::filled,
                                                        .onTap = [this] { submit(); }})};
        return tempiHoldingEscape(busy, body);
    }

    TextController domainController_ = makeTextController();
    TextController secondsController_ = makeTextController();
    TextController amountController_ = makeTextController();
    TextController labelController_ = makeTextController();
    // Set by `applyExistingRule` together with the id and the fields, so that they describe the
    // same rule.
    Mode mode_ = Mode::exactRoot;
    bool active_ = false;
    OptionalText ruleId_;
    QString error_;
    TempiFormWrite write_;
    // Empty until a first write, and `check` then has nothing to close with.
    std::optional<Result> sent_;
};

/// The rule as the backend holds it, beside what was sent.
bool holds(const TempiWebsiteSanctionRule& rule, const Result& sent) {
    // Every value must be equal, the amount included, and the stored pattern is compared as it
    // stands. The stored label is cleaned first because the sent one was cleaned in `submit`.
    return rule.domainPattern == sent.domainPattern && rule.matchMode == sent.matchMode &&
           rule.thresholdSeconds == sent.thresholdSeconds && rule.amountFcfa == sent.amountFcfa &&
           rule.isActive == sent.active && cleaned(rule.label) == sent.label;
}

Future<bool> ruleStored(std::shared_ptr<TempiApi> api, QString workspaceId, Result sent, QSet<QString> known) {
    const auto stored = co_await TempiSanctionsRepository::readWebsiteSanctionRules(api, workspaceId);
    // Rules of another workspace say nothing about this write, so the check fails instead of
    // answering that the rule is absent.
    if (stored.workspaceId != workspaceId) throw FormatError(u"website_rules_scope_changed"_s);
    co_return std::ranges::any_of(stored.rules, [&](const TempiWebsiteSanctionRule& rule) {
        // A change is looked for under its own id. For a new rule, ids known beforehand are passed
        // over: if A and B were known, a matching A does not count, but a matching C does.
        const bool same = sent.ruleId ? rule.id == *sent.ruleId : !known.contains(rule.id);
        return same && holds(rule, sent);
    });
}

} // namespace

// The order here differs from the form's own: the label comes before the active state.
TempiSanctionsApi::WebsiteRule TempiWebsiteSanctionFormResult::in(const QString& workspaceId) const {
    return {workspaceId, ruleId, domainPattern, matchMode, thresholdSeconds, amountFcfa, label, active};
}

// The builder keeps a copy, since this object may be gone when it runs, and gives each dialog it
// makes the `close` of the one opened.
Future<std::optional<Result>> TempiWebsiteSanctionDialog::show(const Context& opener) const {
    return tempiShowDialog<Result>(opener, {.maxWidth = kDialogWidth}, [given = *this](Context, Close<Result> close) {
        TempiWebsiteSanctionDialog dialog = given;
        dialog.close = close;
        return dialog;
    });
}

std::shared_ptr<ViewState> TempiWebsiteSanctionDialog::createState() {
    return std::make_shared<SanctionDialogState>();
}

// Pairs the write with the test of whether it took effect. `known` must hold the ids that existed
// before the write, otherwise a newly created rule would be passed over. Everything is captured by
// copy because both functions can run later.
TempiWriteAttempt tempiWebsiteSanctionRuleSave(std::shared_ptr<TempiApi> api, QString workspaceId, Result form,
                                               QSet<QString> known) {
    return {.write = [=] { return TempiSanctionsRepository::applyWebsiteSanctionRule(api, form.in(workspaceId)); },
            .landed = [=] { return ruleStored(api, workspaceId, form, known); },
            .words = {.subject = u"l’enregistrement du site"_s, .feminine = false}};
}

QString tempiFormatRuleAmount(double amountFcfa) {
    return fixed(amountFcfa, isWhole(amountFcfa) ? 0 : 2).replace(u'.', u',');
}

} // namespace tempi
