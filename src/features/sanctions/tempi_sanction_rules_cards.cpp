/*
 * Shows the attendance scale of a workspace and lets it be changed, in one of two layouts. The
 * card's state reads the rules, fills the text controllers from them, and build() then picks a
 * progress bar, a retry box, a text about reserved access, the editor, or the spreadsheet card
 * whose rows open a dialog for one rule. A save validates the fields, sends them through
 * TempiFormWrite and shares a report with the writer, from which finish() words a partial result.
 * A successful save and a change made in the spreadsheet card both lead back to load().
 */
#include "features/sanctions/tempi_sanction_rules_cards.h"

#include "features/sanctions/tempi_sanction_excel_rule_dialog.h"
#include "features/sanctions/tempi_sanction_rules_form_controller.h"

#include "backend/write_outcome.h"
#include "core/text.h"
#include "data/api/tempi_sanctions_api.h"
#include "data/tempi_limited_team_read_guard.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {
namespace {

View smallText(const QString& text, QColor color = {}) {
    return Text{.text = text, .style = TempiTextStyles::label(color)};
}

// ----- The attendance scale -----

enum class ScaleSection { lateness, earlyDeparture, absence };

class RulesCardState : public StateOf<TempiSanctionRulesSettingsCard> {
    void started() override {
        // The euro line under each amount is computed from the field's text during a build, so
        // typing has to trigger one. The absence percentage has no such line and no listener.
        for (const auto& field : fields_.amounts()) subscriptions_.push_back(field->listen([this] { rebuild(); }));
        load();
    }

public:
    // Runs at the start, on a retry, after a save and after a change in the spreadsheet card. It
    // does not raise loading_ itself, so a reload leaves the present content on screen until the
    // answer is there.
    Future<> load() {
        const auto service = inputs().service;
        // settle() hands a failure back as a value, so that the code below can tell a refusal from
        // a failure worth another try.
        const auto read = co_await settle(
            TempiSanctionsApi::readAttendanceSanctions(service->api(), {.workspaceId = inputs().workspaceId}));
        // The card may have been removed during the wait; nothing of its state is touched then.
        if (!mounted()) co_return;
        // A refusal, or a read that is not for this user, is no answer; any other failure may pass on a new try, as
        // may an answer that does not name the workspace it was asked for.
        const auto result = read.ok() ? read.value() : std::nullopt;
        // Three cases: a read that succeeds with no result gives false and leads to the
        // reserved-access text; a result with a blank workspace gives true and offers a retry; a
        // failure gives true unless it is a refusal or a read outside the user's scope.
        unreadable_ = read.ok() ? result && !cleaned(result->workspaceId)
                                : !isRefusal(read.failure()) && !read.failure().is<TempiLimitedReadScopeUnavailable>();
        // Without a result the fields keep their text, but workspaceId_ is emptied below, so the
        // editor that shows them is not built.
        if (result) tempiApplySanctionRulesToControllers(fields_, result->rules);
        rules_ = result ? result->rules : QList<TempiSanctionRule>{};
        workspaceId_ = result ? cleaned(result->workspaceId) : std::nullopt;
        canEdit_ = result && result->canEdit;
        // No wait separates these assignments, so a build cannot combine the new rules with the
        // former rights or workspace.
        loading_ = false;
        rebuild();
    }

private:
    void retry() {
        set(loading_, true);
        // loading_ is raised first, so the progress bar replaces the retry box while the read
        // runs.
        load();
    }

    Future<> save() {
        // workspaceId_ is empty until a read has named the workspace, and it is dereferenced
        // below.
        if (!workspaceId_ || !write_.maySend()) co_return;
        // Taken once, so that the texts validated are the texts sent, even if a controller changes
        // meanwhile.
        const auto current = fields_.fields();
        // The first problem is shown above the editor, and the save stops before anything is sent.
        if (const auto problem = tempiValidateSanctionScale(current)) co_return set(error_, *problem);
        set(error_, QString());
        // A new report for each save, so that the outcome of an earlier one cannot show through.
        // The writer fills it through the shared pointer, and a later check() refills the same
        // one.
        report_ = std::make_shared<TempiScaleSaveReport>();
        const bool applied = co_await write_.send(
            *this, tempiSaveSanctionRulesFromControllers(inputs().service, *workspaceId_, current, report_));
        // finish() uses the context and rebuilds, so it must not run once the card is gone.
        if (mounted()) finish(applied);
    }

    // Ends in finish() like a save does: the read behind the check has by then rewritten report_
    // with the bands it found.
    Future<> check() {
        const bool applied = co_await write_.check(*this);
        if (mounted()) finish(applied);
    }

    /// Saved, the scale is read again: the rules it added are then those that a later save updates.
    void finish(bool applied) {
        // Some bands saved and others not give a text that names both groups; otherwise the error
        // line is cleared. report_ is null before a first save.
        error_ = applied || !report_ ? QString() : tempiScaleSavePartText(*report_);
        if (applied) {
            showMessage(context(), u"Barèmes enregistrés."_s, Tone::success);
            load();
        } else if (write_.failed() && !write_.unconfirmed()) {
            // An unconfirmed write is left to the notice in the editor, which offers the check;
            // announcing a failure here would claim more than is known.
            showMessage(context(), write_.message(), Tone::danger);
        }
        // Shows the new error line and write state at once, while a reload started above may still
        // be waiting for its answer.
        rebuild();
    }

    View amountField(const QString& name, const QString& label, const TextController& controller) const {
        // Text that gives no amount counts as 0, so the preview stays present while the user
        // types. An amount equal to kTempiFcfaPerEuro is previewed as one euro.
        const double amount = tempiSanctionScaleAmount(controller->value()).value_or(0);
        return Column{.gap = 2,
                      .children = {TextField{.name = name,
                                             .controller = controller,
                                             .label = label,
                                             .enabled = !write_.busy(),
                                             .trailing = Muted{.text = u"FCFA"_s}},
                                   Muted{.text = performance::tempiFormatEuro(amount / kTempiFcfaPerEuro)}}};
    }

    // Serves both lateness and early departure with the same controllers, so an amount typed under
    // one title appears under the other too. The band "20" gives the field name "tempi-scale-20"
    // and, under "Retard", the label "Retard de 20 minutes".
    View scaleFields(const QString& title) const {
        const QList<std::pair<QString, TextController>> bands{{u"20"_s, fields_.minutes20},
                                                              {u"30"_s, fields_.minutes30},
                                                              {u"40"_s, fields_.minutes40},
                                                              {u"50"_s, fields_.minutes50},
                                                              {u"60"_s, fields_.minutes60}};
        Views fields;
        for (const auto& [minutes, controller] : bands)
            fields.append(
                amountField(u"tempi-scale-"_s + minutes, u"%1 de %2 minutes"_s.arg(title, minutes), controller));
        fields.append(amountField(u"tempi-scale-hour"_s, u"Après 60 min : par heure"_s, fields_.perHour));
        fields.append(amountField(u"tempi-scale-minute"_s, u"Minute supplémentaire"_s, fields_.extraMinute));
        return Column{.gap = 10,
                      .children = {Text{.text = title, .style = TempiTextStyles::strong()},
                                   Grid{.minItemWidth = 220, .maxColumns = 3, .gap = 12, .children = fields}}};
    }

    View section() const {
        switch (section_) {
        case ScaleSection::lateness: return scaleFields(u"Retard"_s);
        case ScaleSection::earlyDeparture:
            return Column{
                .gap = 8,
                .children = {scaleFields(u"Départ anticipé"_s),
                             Muted{.text = u"Le départ anticipé est enregistré comme miroir exact du retard."_s}}};
        case ScaleSection::absence: break;
        }
        // This field is disabled whatever the state of the write; its text is the controller's
        // initial one or the one that the loaded rules give.
        return Column{.gap = 8,
                      .children = {Text{.text = u"Absence non autorisée"_s, .style = TempiTextStyles::strong()},
                                   Box{.maxWidth = 300,
                                       .child = TextField{.name = u"tempi-scale-absence"_s,
                                                          .controller = fields_.absencePercent,
                                                          .label = u"Pourcentage du salaire"_s,
                                                          .enabled = false}},
                                   Muted{.text = u"Le montant fixe est désactivé. Barème obligatoire : 13 %."_s}}};
    }

    View editor(Context context) {
        Views children;
        if (!error_.isEmpty()) children.append(smallText(error_, tempiColors(context).error()));
        // The choices must stay in the order of ScaleSection, because the index is cast both ways:
        // 0 is lateness, 1 early departure, 2 absence.
        children.append(
            Segmented{.name = u"tempi-scale-section"_s,
                      .choices = {{.label = u"Retard"_s}, {.label = u"Départ anticipé"_s}, {.label = u"Absence"_s}},
                      .selected = int(section_),
                      .onChanged = [this](int index) { set(section_, ScaleSection(index)); }});
        children.append(section());
        children.append(write_.notice([this] { check(); }, u"tempi-scale-write"_s));
        // The tap depends on maySend() and not just on busy, so the button follows the same
        // condition that save() tests again.
        children.append(Row{.children = {Button{.name = u"tempi-scale-save"_s,
                                                .label = u"Enregistrer les barèmes"_s,
                                                .icon = Icons::save,
                                                .kind = ButtonKind::filled,
                                                .busy = write_.busy(),
                                                .onTap = tapIf(write_.maySend(), [this] { save(); })}}});
        return Column{.gap = 12, .children = children};
    }

    View build(Context context) override {
        // Tested before the right to edit, so a user without that right still sees the spreadsheet
        // rows, without their edit buttons. The loading test lets the progress bar show first.
        if (!loading_ && workspaceId_ && tempiHasSpreadsheetScale(rules_))
            return TempiExcelSanctionRulesCard{rules_, inputs().service, *workspaceId_, canEdit_, [this] { load(); }};
        Views children{Muted{.text =
                                 u"Barèmes workspace owner/admin. Les employés voient les sanctions appliquées, pas "
                                 u"ces réglages."_s}};
        // The order matters: an unreadable answer also leaves workspaceId_ empty, and would pass
        // for a refusal if that were tested first.
        if (loading_)
            children.append(ProgressBar{});
        else if (unreadable_)
            children.append(tempiSanctionRulesUnreadable(u"Les barèmes n’ont pas pu être chargés"_s,
                                                         u"tempi-scale-unreadable"_s, [this] { retry(); }));
        else if (!workspaceId_ || !canEdit_)
            children.append(Text{.text = u"Accès réservé au propriétaire de la workspace."_s});
        else
            children.append(editor(context));
        return Card{.name = u"tempi-sanction-rules"_s,
                    .title = u"Règles de sanctions"_s,
                    .child = Column{.gap = 12, .children = children}};
    }

    TempiSanctionScaleControllers fields_;
    std::vector<Subscription> subscriptions_;
    ScaleSection section_ = ScaleSection::lateness;
    // True from the start, so that a build before the first answer shows progress and not the
    // reserved-access text.
    bool loading_ = true;
    bool unreadable_ = false;
    TempiFormWrite write_;
    std::shared_ptr<TempiScaleSaveReport> report_;
    bool canEdit_ = false;
    // Empty as long as no read has named a workspace; the editor and save() both depend on it.
    OptionalText workspaceId_;
    QString error_;
    QList<TempiSanctionRule> rules_;
};

} // namespace

// The text in what opens the sentence and the fixed part follows after a colon, so it should come
// without a final full stop.
View tempiSanctionRulesUnreadable(const QString& what, const QString& name, Callback<> onRetry) {
    return ErrorBox{.name = name,
                    .text = u"%1 : le serveur n’a pas répondu comme prévu. Réessayez dans un instant."_s.arg(what),
                    .onRetry = std::move(onRetry)};
}

View TempiExcelSanctionRulesCard::build(Context context) const {
    Views children{Muted{.text = u"Chaque retard et départ est plafonné à 13,33 % du salaire. Les montants sont "
                                 u"calculés à la minute et arrondis au franc de FCFA."_s}};
    for (const auto& rule : rules) {
        // Inactive rules get no row; if none is active, the card shows just its note.
        if (!rule.isActive) continue;
        // The right to edit is not enough: a rule that is not a spreadsheet rule is listed, but
        // without the button.
        const bool editable = canEdit && tempiIsSpreadsheetRule(rule);
        // The members are copied into the function instead of capturing this, so a tap does not
        // depend on this card value still existing.
        const auto edit = [context, rule, service = service, workspaceId = workspaceId, onChanged = onChanged] {
            tempiEditExcelSanctionRule(context, rule, service, workspaceId, onChanged);
        };
        // Keyed by the rule's id, which a change of figure leaves as it is. A rule without a label
        // is titled by its type.
        children.append(ListRow{.key = rule.id,
                                .name = u"tempi-excel-rule-row"_s,
                                .title = rule.label.value_or(rule.type),
                                .subtitle = tempiSanctionRuleAmountText(rule),
                                .trailing = when(editable, IconButton{.name = u"tempi-excel-rule-edit"_s,
                                                                      .icon = Icons::edit,
                                                                      .tooltip = u"Modifier ce montant"_s,
                                                                      .onTap = edit})});
    }
    return Card{.name = u"tempi-excel-rules"_s,
                .title = u"Règles de sanctions · barème Excel"_s,
                .child = Column{.gap = 6, .children = children}};
}

std::shared_ptr<ViewState> TempiSanctionRulesSettingsCard::createState() {
    return std::make_shared<RulesCardState>();
}

} // namespace tempi
