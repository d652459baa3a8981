/*
 * Changes the one figure of a spreadsheet rule from a modal dialog and sends the whole rule back
 * with it. tempiEditExcelSanctionRule opens the dialog with a shared flag; the dialog's state
 * raises that flag just before it sends, and closes with the new value once the write, or a later
 * check of it, succeeds. When the dialog is gone, the opener looks at the returned value and at
 * the flag to decide whether onChanged runs.
 */
#include "features/sanctions/tempi_sanction_excel_rule_dialog.h"

#include "features/sanctions/tempi_sanction_rules_form_controller.h"

#include "core/numbers.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {
namespace {

// Chooses by the same tempiSanctionRuleFigure as figureText, so that the unit in the label belongs
// to the number in the field.
QString figureLabel(const TempiSanctionRule& rule) {
    switch (tempiSanctionRuleFigure(rule)) {
    case TempiSanctionRuleFigure::percent: return u"Pourcentage du salaire"_s;
    case TempiSanctionRuleFigure::perHour: return u"FCFA par heure"_s;
    case TempiSanctionRuleFigure::fixed: break;
    }
    return u"Montant fixe en FCFA"_s;
}

// The dereferences rely on tempiSanctionRuleFigure naming percent or perHour for a rule that holds
// that figure. A fixed rule without an amount is shown as 0.
QString figureText(const TempiSanctionRule& rule) {
    switch (tempiSanctionRuleFigure(rule)) {
    case TempiSanctionRuleFigure::percent: return shortest(*rule.percentSalary);
    case TempiSanctionRuleFigure::perHour: return shortest(*rule.amountPerHourFcfa);
    case TempiSanctionRuleFigure::fixed: break;
    }
    return shortest(rule.amountFcfa.value_or(0));
}

/// The rule with its one figure changed, as it is sent.
TempiSanctionsApi::LateRule lateRuleOf(const TempiSanctionRule& rule, const QString& workspaceId) {
    // The rule's id and limits go along unchanged, so the write addresses this rule and differs
    // from it in the figure alone.
    return {.workspaceId = workspaceId,
            .ruleId = rule.id,
            .sanctionType = rule.type,
            .minMinutes = rule.minMinutes,
            .maxMinutes = rule.maxMinutes,
            .amountFcfa = rule.amountFcfa,
            .percentSalary = rule.percentSalary,
            .amountPerHourFcfa = rule.amountPerHourFcfa,
            .label = rule.label};
}

/// After a lost answer: whether the rule, read again, has the figure sent.
Future<bool> excelRuleLanded(std::shared_ptr<TempiService> service, QString workspaceId, TempiSanctionRule changed) {
    const QList<TempiSanctionRule> rules = co_await tempiStoredSanctionRules(service->api(), workspaceId);
    // A rule missing from the list is thrown rather than answered with false, which would say that
    // the stored figure differs.
    const auto stored = std::ranges::find(rules, changed.id, &TempiSanctionRule::id);
    if (stored == rules.end()) throw StateError(u"sanction_rule_not_listed"_s);
    // Both sides go through the same formatter, so the comparison is as fine as the text shown in
    // the rule's row.
    co_return tempiSanctionRuleAmountText(*stored) == tempiSanctionRuleAmountText(changed);
}

/// Sends the rule's new figure from inside the dialog, which stays open and busy until it is applied.
struct ExcelRuleAmountDialog {
    TempiSanctionRule rule;
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    /// Set once a write is sent, so that a dismissal after a lost answer reads the rules again.
    std::shared_ptr<bool> sent;
    // Called with the figure after a save and without one by "Annuler"; the opener tells the two
    // apart by that.
    Close<double> close;

    static std::shared_ptr<ViewState> createState();
};

class ExcelRuleAmountDialogState : public StateOf<ExcelRuleAmountDialog> {
    void started() override { figure_->set(figureText(inputs().rule)); }

    Future<> submit() {
        const auto value = tempiSanctionScaleAmount(figure_->value());
        // A parsed 0 passes; text that gives no amount, a negative amount or a blank field ends
        // here with nothing sent. Asking maySend() here covers the Enter key as well as the
        // button.
        if (!value || *value < 0 || figure_->value().trimmed().isEmpty() || !write_.maySend()) co_return;
        // Copied before the wait, because the check after a lost answer and the closing below run
        // later and need the inputs of this send.
        const ExcelRuleAmountDialog in = inputs();
        const TempiSanctionRule changed = tempiWithSanctionRuleFigure(in.rule, *value);
        *in.sent = true;
        // Kept for check(), which closes with the figure that was sent, whatever the field holds
        // by then.
        sent_ = value;
        const bool applied = co_await write_.send(
            *this, {.write =
                        [api = in.service->api(), rule = lateRuleOf(changed, in.workspaceId)] {
                            return TempiSanctionsApi::applyLateSanctionRule(api, rule);
                        },
                    .landed = [in, changed] { return excelRuleLanded(in.service, in.workspaceId, changed); },
                    .words = {.subject = u"l’enregistrement du barème"_s, .feminine = false}});
        // The view may have gone during the wait, so mounted() is asked after it. A write that was
        // not applied leaves the dialog open with its notice.
        if (applied && mounted()) in.close(*value);
    }

    Future<> check() {
        // The order matters: the wait comes first, then the test that the view is still there,
        // then the test that allows sent_ to be dereferenced.
        if (co_await write_.check(*this) && mounted() && sent_) inputs().close(*sent_);
    }

    View build(Context) override {
        // Read once per build, so that the field and the hold on Escape follow the same state.
        const bool busy = write_.busy();
        const View body = DialogBody{
            .name = u"tempi-excel-rule"_s,
            .title = inputs().rule.label.value_or(u"Règle de sanction"_s),
            .content = Column{.gap = 12,
                              .children = {TextField{.name = u"tempi-excel-rule-figure"_s,
                                                     .controller = figure_,
                                                     .label = figureLabel(inputs().rule),
                                                     .enabled = !busy,
                                                     .autofocus = true,
                                                     .onSubmitted = [this] { submit(); }},
                                           write_.notice([this] { check(); })}},
            .actions = write_.actions(Button{.label = u"Annuler"_s, .onTap = [close = inputs().close] { close(); }},
                                      Button{.name = u"tempi-excel-rule-save"_s,
                                             .label = u"Enregistrer"_s,
                                             .icon = Icons::save,
                                             .kind = ButtonKind::filled,
                                             .onTap = [this] { submit(); }})};
        return tempiHoldingEscape(busy, body);
    }

    TextController figure_ = makeTextController();
    TempiFormWrite write_;
    // Empty until a first submit passes its tests.
    std::optional<double> sent_;
};

std::shared_ptr<ViewState> ExcelRuleAmountDialog::createState() {
    return std::make_shared<ExcelRuleAmountDialogState>();
}

} // namespace

Future<> tempiEditExcelSanctionRule(Context context, TempiSanctionRule rule, std::shared_ptr<TempiService> service,
                                    QString workspaceId, Callback<> onChanged) {
    // Shared with the dialog, so that it can still be read here after the dialog and its state are
    // gone.
    const auto sent = std::make_shared<bool>(false);
    const auto value = co_await tempiShowDialog<double>(
        context, {.maxWidth = 420}, [rule, service, workspaceId, sent](Context, Close<double> close) {
            return ExcelRuleAmountDialog{rule, service, workspaceId, sent, close};
        });
    // If the calling view disappeared while the dialog was open, neither the message nor onChanged
    // follows.
    if (!context.mounted()) co_return;
    if (value) showMessage(context, u"Barème enregistré."_s, Tone::success);
    // Also after a dismissal that followed a lost answer: the card must show what the backend holds.
    if ((value || *sent) && onChanged) onChanged();
}

} // namespace tempi
