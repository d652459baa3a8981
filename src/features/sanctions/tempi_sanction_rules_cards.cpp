#include "features/sanctions/tempi_sanction_rules_cards.h"

#include "features/sanctions/tempi_sanction_rule_writes.h"
#include "features/sanctions/tempi_sanction_rules_form_controller.h"

#include "backend/write_outcome.h"
#include "core/generation.h"
#include "core/numbers.h"
#include "data/api/tempi_crewpod_sanctions_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "data/tempi_limited_team_read_guard.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "domain/sanctions/tempi_sanction_ledger.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

/// "Enregistrer" below a team-inbox card's fields, which says so while it saves.
View saveButton(const QString& name, bool saving, Callback<> onTap) {
    return Row{.children = {Button{.name = name,
                                   .label = saving ? u"Enregistrement…"_s : u"Enregistrer"_s,
                                   .icon = Icons::save,
                                   .kind = ButtonKind::filled,
                                   .onTap = onTap}}};
}

/// A whole number typed in a field, or none.
std::optional<int> integerOf(const TextController& field) {
    return parseInt(field->value().trimmed());
}

/// A card whose read failed otherwise than by a refusal: what could not be read, and "Réessayer".
View unreadableNotice(const QString& what, const QString& name, Callback<> onRetry) {
    return ErrorBox{.name = name,
                    .text = u"%1 : le serveur n’a pas répondu comme prévu. Réessayez dans un instant."_s.arg(what),
                    .onRetry = std::move(onRetry)};
}

View smallText(const QString& text, QColor color = {}) {
    return Text{.text = text, .style = TempiTextStyles::label(color)};
}

// ----- The attendance scale -----

enum class ScaleSection { lateness, earlyDeparture, absence };

class RulesCardState : public StateOf<TempiSanctionRulesSettingsCard> {
    void started() override {
        for (const auto& field : fields_.amounts()) subscriptions_.push_back(field->listen([this] { rebuild(); }));
        load();
    }

public:
    Future<> load() {
        const auto service = inputs().service;
        const auto read = co_await settle(
            TempiSanctionsApi::readAttendanceSanctions(service->api(), {.workspaceId = inputs().workspaceId}));
        if (!mounted()) co_return;
        // A refusal, or a read that is not for this user, is no answer; any other failure may pass on a new try, as
        // may an answer that does not name the workspace it was asked for.
        const auto result = read.ok() ? read.value() : std::nullopt;
        unreadable_ = read.ok() ? result && !cleaned(result->workspaceId)
                                : !isRefusal(read.failure()) && !read.failure().is<TempiLimitedReadScopeUnavailable>();
        if (result) tempiApplySanctionRulesToControllers(fields_, result->rules);
        rules_ = result ? result->rules : QList<TempiSanctionRule>{};
        workspaceId_ = result ? cleaned(result->workspaceId) : std::nullopt;
        canEdit_ = result && result->canEdit;
        loading_ = false;
        rebuild();
    }

private:
    void retry() {
        set(loading_, true);
        load();
    }

    Future<> save() {
        if (!workspaceId_ || !write_.maySend()) co_return;
        const auto current = fields_.fields();
        if (const auto problem = tempiValidateSanctionScale(current)) co_return set(error_, *problem);
        set(error_, QString());
        report_ = std::make_shared<TempiScaleSaveReport>();
        const bool applied = co_await write_.send(
            *this, tempiSaveSanctionRulesFromControllers(inputs().service, *workspaceId_, current, report_));
        if (mounted()) finish(applied);
    }

    Future<> check() {
        const bool applied = co_await write_.check(*this);
        if (mounted()) finish(applied);
    }

    /// Saved, the scale is read again: the rules it added are then those that a later save updates.
    void finish(bool applied) {
        error_ = applied || !report_ ? QString() : tempiScaleSavePartText(*report_);
        if (applied) {
            showMessage(context(), u"Barèmes enregistrés."_s, Tone::success);
            load();
        } else if (write_.failed() && !write_.unconfirmed()) {
            showMessage(context(), write_.message(), Tone::danger);
        }
        rebuild();
    }

    View amountField(const QString& name, const QString& label, const TextController& controller) const {
        const double amount = tempiSanctionScaleAmount(controller->value()).value_or(0);
        return Column{.gap = 2,
                      .children = {TextField{.name = name,
                                             .controller = controller,
                                             .label = label,
                                             .enabled = !write_.busy(),
                                             .trailing = Muted{.text = u"FCFA"_s}},
                                   Muted{.text = performance::tempiFormatEuro(amount / kTempiFcfaPerEuro)}}};
    }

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
        children.append(
            Segmented{.name = u"tempi-scale-section"_s,
                      .choices = {{.label = u"Retard"_s}, {.label = u"Départ anticipé"_s}, {.label = u"Absence"_s}},
                      .selected = int(section_),
                      .onChanged = [this](int index) { set(section_, ScaleSection(index)); }});
        children.append(section());
        children.append(write_.notice([this] { check(); }, u"tempi-scale-write"_s));
        children.append(Row{.children = {Button{.name = u"tempi-scale-save"_s,
                                                .label = u"Enregistrer les barèmes"_s,
                                                .icon = Icons::save,
                                                .kind = ButtonKind::filled,
                                                .busy = write_.busy(),
                                                .onTap = tapIf(write_.maySend(), [this] { save(); })}}});
        return Column{.gap = 12, .children = children};
    }

    View build(Context context) override {
        if (!loading_ && workspaceId_ && tempiHasSpreadsheetScale(rules_))
            return TempiExcelSanctionRulesCard{rules_, inputs().service, *workspaceId_, canEdit_, [this] { load(); }};
        Views children{Muted{.text =
                                 u"Barèmes workspace owner/admin. Les employés voient les sanctions appliquées, pas "
                                 u"ces réglages."_s}};
        if (loading_)
            children.append(ProgressBar{});
        else if (unreadable_)
            children.append(unreadableNotice(u"Les barèmes n’ont pas pu être chargés"_s, u"tempi-scale-unreadable"_s,
                                             [this] { retry(); }));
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
    bool loading_ = true;
    bool unreadable_ = false;
    TempiFormWrite write_;
    std::shared_ptr<TempiScaleSaveReport> report_;
    bool canEdit_ = false;
    OptionalText workspaceId_;
    QString error_;
    QList<TempiSanctionRule> rules_;
};

// ----- The spreadsheet scale -----

QString figureLabel(const TempiSanctionRule& rule) {
    switch (tempiSanctionRuleFigure(rule)) {
    case TempiSanctionRuleFigure::percent: return u"Pourcentage du salaire"_s;
    case TempiSanctionRuleFigure::perHour: return u"FCFA par heure"_s;
    case TempiSanctionRuleFigure::fixed: break;
    }
    return u"Montant fixe en FCFA"_s;
}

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
    const auto read =
        co_await TempiSanctionsApi::fetchAttendanceSanctions(service->api(), {.workspaceId = workspaceId});
    if (!read) throw BackendError(u"503"_s, u"sanction_rules_unreadable"_s);
    const auto stored = std::ranges::find(read->rules, changed.id, &TempiSanctionRule::id);
    if (stored == read->rules.end()) throw StateError(u"sanction_rule_not_listed"_s);
    co_return tempiSanctionRuleAmountText(*stored) == tempiSanctionRuleAmountText(changed);
}

/// Sends the rule's new figure from inside the dialog, which stays open and busy until it is applied.
struct ExcelRuleAmountDialog {
    TempiSanctionRule rule;
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    /// Set once a write is sent, so that a dismissal after a lost answer reads the rules again.
    std::shared_ptr<bool> sent;
    Close<double> close;

    static std::shared_ptr<ViewState> createState();
};

class ExcelRuleAmountDialogState : public StateOf<ExcelRuleAmountDialog> {
    void started() override { figure_->set(figureText(inputs().rule)); }

    Future<> submit() {
        const auto value = tempiSanctionScaleAmount(figure_->value());
        if (!value || *value < 0 || figure_->value().trimmed().isEmpty() || !write_.maySend()) co_return;
        const ExcelRuleAmountDialog in = inputs();
        const TempiSanctionRule changed = tempiWithSanctionRuleFigure(in.rule, *value);
        *in.sent = true;
        sent_ = value;
        const bool applied = co_await write_.send(
            *this, {.write =
                        [api = in.service->api(), rule = lateRuleOf(changed, in.workspaceId)] {
                            return TempiSanctionsApi::applyLateSanctionRule(api, rule);
                        },
                    .landed = [in, changed] { return excelRuleLanded(in.service, in.workspaceId, changed); },
                    .words = {.subject = u"l’enregistrement du barème"_s, .feminine = false}});
        if (applied && mounted()) in.close(*value);
    }

    Future<> check() {
        if (co_await write_.check(*this) && mounted() && sent_) inputs().close(*sent_);
    }

    View build(Context) override {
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
            .actions = {Button{.label = u"Annuler"_s, .onTap = tapIf(!busy, [close = inputs().close] { close(); })},
                        Button{.name = u"tempi-excel-rule-save"_s,
                               .label = u"Enregistrer"_s,
                               .icon = Icons::save,
                               .kind = ButtonKind::filled,
                               .busy = busy,
                               .onTap = tapIf(write_.maySend(), [this] { submit(); })}}};
        return tempiHoldingEscape(busy, body);
    }

    TextController figure_ = makeTextController();
    TempiFormWrite write_;
    std::optional<double> sent_;
};

std::shared_ptr<ViewState> ExcelRuleAmountDialog::createState() {
    return std::make_shared<ExcelRuleAmountDialogState>();
}

Future<> editExcelRule(Context context, TempiSanctionRule rule, std::shared_ptr<TempiService> service,
                       QString workspaceId, Callback<> onChanged) {
    const auto sent = std::make_shared<bool>(false);
    const auto value = co_await tempiShowDialog<double>(
        context, {.maxWidth = 420}, [rule, service, workspaceId, sent](Context, Close<double> close) {
            return ExcelRuleAmountDialog{rule, service, workspaceId, sent, close};
        });
    if (!context.mounted()) co_return;
    if (value) showMessage(context, u"Barème enregistré."_s, Tone::success);
    // Also after a dismissal that followed a lost answer: the card must show what the backend holds.
    if ((value || *sent) && onChanged) onChanged();
}

// ----- The team-inbox reply delay -----

class ReplyCardState : public StateOf<TempiCrewpodReplySanctionCard> {
    void started() override { load(); }

    void inputsChanged(const TempiCrewpodReplySanctionCard& old) override {
        if (old.workspaceId != inputs().workspaceId) load();
    }

    Future<> load() {
        const auto turn = loads_.next();
        loading_ = true;
        message_.clear();
        rebuild();
        const QString workspaceId = inputs().workspaceId;
        std::optional<TempiCrewpodReplySanctionSettings> read;
        if (!workspaceId.isEmpty()) {
            const auto settled = co_await settle(
                TempiCrewpodReplySanctionApi::fetchCrewpodReplySanctionSettings(inputs().service->api(), workspaceId));
            read = settled.ok() ? settled.value() : std::nullopt;
        }
        if (!mounted() || !turn.isLatest()) co_return;
        loading_ = false;
        apply(read);
        if (!read) message_ = u"Le réglage Crewpod n’a pas pu être chargé."_s;
        rebuild();
    }

    void apply(const std::optional<TempiCrewpodReplySanctionSettings>& settings) {
        settings_ = settings;
        if (!settings) return;
        enabled_ = settings->enabled;
        delay_->set(QString::number(settings->delayMinutes));
        percent_->set(tempiCrewpodPercentText(settings->amountPercent));
        warnings_->set(QString::number(settings->warningsBeforeSanction));
        unassign_->set(QString::number(settings->unassignAfterMinutes));
        creditEvery_->set(QString::number(settings->creditEveryMinutes.value_or(120)));
        creditMax_->set(QString::number(settings->creditMaxPerShift.value_or(5)));
    }

    Future<> save() {
        if (!settings_ || !settings_->canEdit || !write_.maySend()) co_return;
        QString percentText = percent_->value();
        percentText.removeIf([](QChar character) { return character.isSpace(); });
        const TempiCrewpodReplySanctionDraft draft{.delayMinutes = integerOf(delay_),
                                                   .amountPercent = parseDecimal(percentText),
                                                   .warningsBeforeSanction = integerOf(warnings_),
                                                   .unassignAfterMinutes = integerOf(unassign_),
                                                   .creditEveryMinutes = integerOf(creditEvery_),
                                                   .creditMaxPerShift = integerOf(creditMax_)};
        if (const auto problem = TempiCrewpodReplySanctionSettings::validate(draft)) co_return set(message_, *problem);
        set(message_, QString());
        stored_ = std::make_shared<std::optional<TempiCrewpodReplySanctionSettings>>();
        const bool applied = co_await write_.send(
            *this, tempiReplyRuleWrite(inputs().service->api(), {settings_->workspaceId, enabled_, draft}, stored_));
        if (applied && mounted()) saved();
    }

    Future<> check() {
        if (co_await write_.check(*this) && mounted()) saved();
    }

    void saved() {
        if (stored_ && *stored_) apply(**stored_);
        set(message_, u"Réglage enregistré pour Crewpod et Tempiro."_s);
    }

    View field(const QString& name, const QString& label, const TextController& controller, bool editable,
               bool digits = true) const {
        return TextField{
            .name = name, .controller = controller, .label = label, .digitsOnly = digits, .enabled = editable};
    }

    View build(Context) override {
        Views children{Text{.name = u"tempi-crewpod-rule"_s, .text = tempiCrewpodReplySanctionRule(settings_)}};
        const bool canEdit = settings_ && settings_->canEdit;
        if (canEdit) children.append(Muted{.text = tempiCrewpodPauseRule(*settings_)});
        if (loading_)
            children.append(ProgressBar{});
        else if (settings_) {
            const bool editable = canEdit && !write_.busy();
            children.append(Switch{.name = u"tempi-crewpod-enabled"_s,
                                   .label = u"Sanction automatique active"_s,
                                   .description = enabled_ ? u"Les messages reçus à partir de l’activation comptent."_s
                                                           : u"Aucun avertissement ni sanction n’est émis."_s,
                                   .value = enabled_,
                                   .onChanged = editable ? Callback<bool>([this](bool on) { set(enabled_, on); })
                                                         : Callback<bool>()});
            Views fields{field(u"tempi-crewpod-delay"_s, u"Délai de réponse (minutes)"_s, delay_, editable),
                         field(u"tempi-crewpod-percent"_s, u"Part du salaire mensuel (%)"_s, percent_, editable, false),
                         field(u"tempi-crewpod-warnings"_s, u"Avertissements avant sanction"_s, warnings_, editable),
                         field(u"tempi-crewpod-unassign"_s, u"Retrait de la conversation après (minutes, 0 = jamais)"_s,
                               unassign_, editable)};
            if (canEdit) {
                fields.append(field(u"tempi-crewpod-credit-every"_s, u"Crédit d’annulation toutes les (minutes)"_s,
                                    creditEvery_, editable));
                fields.append(field(u"tempi-crewpod-credit-max"_s, u"Crédits au plus par poste (0 = aucun)"_s,
                                    creditMax_, editable));
            }
            children.append(Grid{.minItemWidth = 240, .maxColumns = 3, .gap = 12, .children = fields});
            if (canEdit) {
                children.append(Muted{.text = tempiCrewpodCreditRule(*settings_)});
                children.append(write_.notice([this] { check(); }, u"tempi-crewpod-write"_s));
                children.append(saveButton(u"tempi-crewpod-save"_s, write_.busy(),
                                           tapIf(editable && write_.maySend(), [this] { save(); })));
            } else {
                children.append(Muted{.text = u"Réglage réservé au propriétaire de l’espace."_s});
            }
        }
        if (!message_.isEmpty()) children.append(LiveNotice{.text = message_});
        return Card{.name = u"tempi-crewpod-reply"_s,
                    .title = u"Sanction Crewpod"_s,
                    .child = Column{.gap = 10, .children = children}};
    }

    TextController delay_ = makeTextController();
    TextController percent_ = makeTextController();
    TextController warnings_ = makeTextController();
    TextController unassign_ = makeTextController();
    TextController creditEvery_ = makeTextController();
    TextController creditMax_ = makeTextController();
    std::optional<TempiCrewpodReplySanctionSettings> settings_;
    bool enabled_ = false;
    bool loading_ = true;
    TempiFormWrite write_;
    TempiStoredSetting<TempiCrewpodReplySanctionSettings> stored_;
    QString message_;
    Generation loads_;
};

// ----- The team-inbox absences -----

struct TempiCrewpodAbsenceTable {
    QList<TempiCrewpodAbsenceDay> rows;

    View build(Context context) const {
        if (rows.isEmpty()) return Text{.text = u"Aucune absence déclarée sur la période."_s};
        const bool masked = tempiWatchPrivacy(context);
        const auto& colors = tempiColors(context);
        QList<QStringList> cells;
        Views lines;
        const auto cell = [](const QString& text, int width, Qt::Alignment align, QColor color = {}) {
            return Box{.width = width,
                       .child = Text{.text = text, .style = {.color = color}, .align = align, .maxLines = 1}};
        };
        const auto line = [&](QList<std::pair<QString, QColor>> texts, int height, bool heading) {
            Views items;
            const QList<int> widths{70, 200, 80, 90, 110, 120, 110};
            for (int i = 0; i < texts.size(); ++i)
                items.append(cell(texts[i].first, widths[i], i < 2 ? Qt::AlignLeft : Qt::AlignRight, texts[i].second));
            return Box{.height = height,
                       .child =
                           Row{.name = heading ? u"tempi-absence-heading"_s : QString(), .gap = 8, .children = items}};
        };
        lines.append(line({{u"Jour"_s, {}},
                           {u"Agent"_s, {}},
                           {u"Pauses"_s, {}},
                           {u"Toilettes"_s, {}},
                           {u"Clients reçus"_s, {}},
                           {u"Non justifiées"_s, {}},
                           {u"Durée totale"_s, {}}},
                          38, true));
        for (const auto& row : rows) {
            const QString day = row.day ? u"%1/%2"_s.arg(padded(row.day->day()), padded(row.day->month())) : u"—"_s;
            lines.append(line({{day, {}},
                               {tempiPrivatePerson(row.agentName, masked), {}},
                               {QString::number(row.pause), {}},
                               {QString::number(row.toilet), {}},
                               {QString::number(row.client), {}},
                               {QString::number(row.unjustified), row.unjustified >= 1 ? colors.error() : QColor()},
                               {tempiCrewpodAbsenceDuration(row.minutes), {}}},
                              36, false));
        }
        return Scroll{.name = u"tempi-absence-table"_s, .axis = Qt::Horizontal, .child = Column{.children = lines}};
    }
};

class AbsenceCardState : public StateOf<TempiCrewpodAbsenceCard> {
    void started() override { load(); }

    void inputsChanged(const TempiCrewpodAbsenceCard& old) override {
        if (old.workspaceId != inputs().workspaceId || old.period != inputs().period) load();
    }

    Future<> load() {
        const auto turn = loads_.next();
        set(loading_, true);
        const QString workspaceId = inputs().workspaceId;
        if (workspaceId.isEmpty()) co_return set(loading_, false);
        const auto api = inputs().service->api();
        const auto summary =
            co_await settle(TempiCrewpodAbsenceApi::readCrewpodAbsenceSummary(api, workspaceId, inputs().period));
        const auto limits = co_await settle(TempiCrewpodAbsenceApi::fetchCrewpodAbsenceLimits(api, workspaceId));
        if (!mounted() || !turn.isLatest()) co_return;
        loading_ = false;
        rows_ = summary.ok() ? std::optional(summary.value()) : std::nullopt;
        manager_ = rows_.has_value();
        // Only the backend's refusal tells that the account is no manager; any other failure may pass on a new try.
        unreadable_ = !summary.ok() && !isRefusal(summary.failure());
        if (limits.ok() && limits.value()) apply(*limits.value());
        message_ = manager_ || unreadable_ ? QString() : u"Réservé aux gestionnaires de l’espace."_s;
        rebuild();
    }

    void apply(const TempiCrewpodAbsenceLimits& limits) {
        after_->set(QString::number(limits.absenceAfterMinutes));
        pause_->set(QString::number(limits.pauseMaxPerShift));
        toilet_->set(QString::number(limits.toiletMaxPerShift));
        client_->set(QString::number(limits.clientMaxPerShift));
    }

    Future<> save() {
        const QString workspaceId = inputs().workspaceId;
        if (workspaceId.isEmpty() || !write_.maySend()) co_return;
        const auto after = integerOf(after_), pause = integerOf(pause_), toilet = integerOf(toilet_),
                   client = integerOf(client_);
        if (const auto problem = tempiValidateCrewpodAbsenceLimits(after, pause, toilet, client))
            co_return set(message_, *problem);
        set(message_, QString());
        stored_ = std::make_shared<std::optional<TempiCrewpodAbsenceLimits>>();
        const bool applied =
            co_await write_.send(*this, tempiAbsenceLimitsWrite(inputs().service->api(), workspaceId,
                                                                {*after, *pause, *toilet, *client}, stored_));
        if (applied && mounted()) saved();
    }

    Future<> check() {
        if (co_await write_.check(*this) && mounted()) saved();
    }

    void saved() {
        if (stored_ && *stored_) apply(**stored_);
        set(message_, u"Limites enregistrées pour Crewpod."_s);
    }

    View build(Context) override {
        Views children{Muted{.text = u"Après une inactivité Tempiro, Crewpod demande à l’agent où il était : en pause, "
                                     u"aux toilettes ou à la réception d’un client en présentiel. Absent à l’échéance "
                                     u"d’une conversation, il ne reçoit ni avertissement ni sanction ; au-delà des "
                                     u"limites par poste, l’absence est notée non justifiée."_s}};
        if (loading_)
            children.append(ProgressBar{});
        else if (rows_)
            children.append(TempiCrewpodAbsenceTable{*rows_});
        else if (unreadable_)
            children.append(unreadableNotice(u"Les absences de l’équipe n’ont pas pu être chargées"_s,
                                             u"tempi-absence-unreadable"_s, [this] { load(); }));
        if (manager_ && !loading_) {
            const auto field = [this](const QString& name, const QString& label, const TextController& controller) {
                return TextField{.name = name,
                                 .controller = controller,
                                 .label = label,
                                 .digitsOnly = true,
                                 .enabled = !write_.busy()};
            };
            children.append(
                Grid{.minItemWidth = 200,
                     .maxColumns = 4,
                     .gap = 12,
                     .children = {field(u"tempi-absence-after"_s, u"Inactivité avant la question (minutes)"_s, after_),
                                  field(u"tempi-absence-pause"_s, u"Pauses par poste"_s, pause_),
                                  field(u"tempi-absence-toilet"_s, u"Toilettes par poste"_s, toilet_),
                                  field(u"tempi-absence-client"_s, u"Clients reçus par poste"_s, client_)}});
            children.append(write_.notice([this] { check(); }, u"tempi-absence-write"_s));
            children.append(
                saveButton(u"tempi-absence-save"_s, write_.busy(), tapIf(write_.maySend(), [this] { save(); })));
        }
        if (!message_.isEmpty()) children.append(LiveNotice{.text = message_});
        return Card{.name = u"tempi-crewpod-absences"_s,
                    .title = u"Absences de l’équipe"_s,
                    .child = Column{.gap = 10, .children = children}};
    }

    TextController after_ = makeTextController();
    TextController pause_ = makeTextController();
    TextController toilet_ = makeTextController();
    TextController client_ = makeTextController();
    std::optional<QList<TempiCrewpodAbsenceDay>> rows_;
    bool loading_ = true;
    TempiFormWrite write_;
    TempiStoredSetting<TempiCrewpodAbsenceLimits> stored_;
    bool manager_ = false;
    bool unreadable_ = false;
    QString message_;
    Generation loads_;
};

} // namespace

View TempiExcelSanctionRulesCard::build(Context context) const {
    Views children{Muted{.text = u"Chaque retard et départ est plafonné à 13,33 % du salaire. Les montants sont "
                                 u"calculés à la minute et arrondis au franc de FCFA."_s}};
    for (const auto& rule : rules) {
        if (!rule.isActive) continue;
        const bool editable = canEdit && tempiIsSpreadsheetRule(rule);
        const auto edit = [context, rule, service = service, workspaceId = workspaceId, onChanged = onChanged] {
            editExcelRule(context, rule, service, workspaceId, onChanged);
        };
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

std::shared_ptr<ViewState> TempiCrewpodReplySanctionCard::createState() {
    return std::make_shared<ReplyCardState>();
}

std::shared_ptr<ViewState> TempiCrewpodAbsenceCard::createState() {
    return std::make_shared<AbsenceCardState>();
}

} // namespace tempi
