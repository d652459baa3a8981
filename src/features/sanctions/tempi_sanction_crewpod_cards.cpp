/*
 * Builds two settings cards for the team inbox: one edits the reply-delay sanction, the other
 * lists a period's absences and edits their limits. Each card reads its settings when it starts
 * and again when its workspace changes, fills its text fields from them, then parses, validates
 * and sends what was typed. A shared base runs the write and, once it is applied or found applied,
 * shows the value left in a slot that the write was given. Reads are numbered, so an answer
 * overtaken by a newer read is dropped.
 */
#include "features/sanctions/tempi_sanction_crewpod_cards.h"

#include "features/sanctions/tempi_sanction_rule_writes.h"
#include "features/sanctions/tempi_sanction_rules_cards.h"

#include "backend/write_outcome.h"
#include "core/generation.h"
#include "core/numbers.h"
#include "data/api/tempi_crewpod_sanctions_api.h"
#include "domain/people/tempi_privacy.h"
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
    // Blanks at both ends are ignored. An empty field comes out as none rather than as a default,
    // and the validation called by each save() decides what a missing number means.
    return parseInt(field->value().trimmed());
}

/// A team-inbox card whose form saves one setting. Once the write is applied, or found applied after a lost answer, the
/// card shows the setting as the backend stored it and says that it was saved.
template <typename Card, typename Setting>
class SettingCardState : public StateOf<Card> {
protected:
    /// Where the write about to be sent leaves the setting that the backend gives back.
    TempiStoredSetting<Setting> freshStored() { return stored_ = std::make_shared<std::optional<Setting>>(); }

    // The card may have gone while the write was under way, so its state is touched only if it is
    // still mounted after the wait.
    Future<> send(TempiWriteAttempt attempt) {
        if (co_await write_.send(*this, std::move(attempt)) && this->mounted()) saved();
    }

    /// Reads again after a lost answer.
    Future<> check() {
        // No new slot is made here: stored_ is still the one of the last send, so saved() shows
        // whatever that write left in it.
        if (co_await write_.check(*this) && this->mounted()) saved();
    }

    // Called only with a value present, and before the saved message is set, so an override may
    // refill the fields freely.
    virtual void showStored(const Setting& setting) = 0;
    virtual QString savedText() const = 0;

    // One write state serves the sending, the check, the notice and the tests that disable the
    // form, so they agree on whether a write is pending.
    TempiFormWrite write_;
    // Holds a load failure, a validation problem or the saved text; build() shows no notice while
    // it is empty.
    QString message_;

private:
    void saved() {
        // Two tests are needed: the pointer is null before the first send, and the optional is
        // empty when the write left nothing. In either case the fields keep what was typed and the
        // saved message still appears.
        if (stored_ && *stored_) showStored(**stored_);
        this->set(message_, savedText());
    }

    // Shared with the write, so the slot outlives whichever side goes first. Each send replaces it
    // with an empty one, which keeps the value of an earlier write from being shown for a later
    // one.
    TempiStoredSetting<Setting> stored_;
};
// ----- The team-inbox reply delay -----

class ReplyCardState : public SettingCardState<TempiCrewpodReplySanctionCard, TempiCrewpodReplySanctionSettings> {
    void started() override { load(); }

    // Only a new workspace triggers a read. Other input changes leave the fields alone, since a
    // read would overwrite what is being typed.
    void inputsChanged(const TempiCrewpodReplySanctionCard& old) override {
        if (old.workspaceId != inputs().workspaceId) load();
    }

    Future<> load() {
        // The turn is taken before the first wait, so a later load() makes this one outdated even
        // if its answer arrives last.
        const auto turn = loads_.next();
        loading_ = true;
        message_.clear();
        rebuild();
        const QString workspaceId = inputs().workspaceId;
        std::optional<TempiCrewpodReplySanctionSettings> read;
        // Without a workspace nothing is requested; read stays none and the card ends with the
        // same message as after a failed read.
        if (!workspaceId.isEmpty()) {
            // settle() hands a failure back as a value, so the lines that end the loading state
            // run in both cases.
            const auto settled = co_await settle(
                TempiCrewpodReplySanctionApi::fetchCrewpodReplySanctionSettings(inputs().service->api(), workspaceId));
            read = settled.ok() ? settled.value() : std::nullopt;
        }
        // An outdated read leaves without clearing loading_, which by then belongs to the newer
        // read.
        if (!mounted() || !turn.isLatest()) co_return;
        loading_ = false;
        apply(read);
        if (!read) message_ = u"Le réglage Crewpod n’a pas pu être chargé."_s;
        rebuild();
    }

    // Serves both a finished read and a finished write. None clears settings_, which hides the
    // form and blocks save(), so the old text left in the fields is neither seen nor sent.
    void apply(const std::optional<TempiCrewpodReplySanctionSettings>& settings) {
        settings_ = settings;
        if (!settings) return;
        enabled_ = settings->enabled;
        delay_->set(QString::number(settings->delayMinutes));
        percent_->set(tempiCrewpodPercentText(settings->amountPercent));
        warnings_->set(QString::number(settings->warningsBeforeSanction));
        unassign_->set(QString::number(settings->unassignAfterMinutes));
        // Credits absent from the setting are shown as 120 minutes and 5 per shift. These are then
        // ordinary field contents, so a save sends them even if nobody touched them.
        creditEvery_->set(QString::number(settings->creditEveryMinutes.value_or(120)));
        creditMax_->set(QString::number(settings->creditMaxPerShift.value_or(5)));
    }

    Future<> save() {
        // The button is already disabled in these cases; testing again here also covers a tap that
        // arrives after the state has changed. It also makes the later uses of settings_ valid.
        if (!settings_ || !settings_->canEdit || !write_.maySend()) co_return;
        QString percentText = percent_->value();
        // Blanks inside the text are removed too, whereas integerOf() only trims the ends: "12 .5"
        // becomes "12.5" before it is parsed.
        percentText.removeIf([](QChar character) { return character.isSpace(); });
        const TempiCrewpodReplySanctionDraft draft{.delayMinutes = integerOf(delay_),
                                                   .amountPercent = parseDecimal(percentText),
                                                   .warningsBeforeSanction = integerOf(warnings_),
                                                   .unassignAfterMinutes = integerOf(unassign_),
                                                   .creditEveryMinutes = integerOf(creditEvery_),
                                                   .creditMaxPerShift = integerOf(creditMax_)};
        // The first problem found is shown and nothing is sent, so the typed values stay in place
        // to be corrected.
        if (const auto problem = TempiCrewpodReplySanctionSettings::validate(draft)) co_return set(message_, *problem);
        set(message_, QString());
        // The workspace is the one named by the settings on display, not the one of the inputs, so
        // edited values go back to where they belong. The switch position travels with the draft,
        // as it is not part of it.
        co_await send(
            tempiReplyRuleWrite(inputs().service->api(), {settings_->workspaceId, enabled_, draft}, freshStored()));
    }

    // Goes through apply() so that settings_ changes with the fields; the rule texts in build()
    // are worded from settings_.
    void showStored(const TempiCrewpodReplySanctionSettings& stored) override { apply(stored); }
    QString savedText() const override { return u"Réglage enregistré pour Crewpod et Tempiro."_s; }

    View field(const QString& name, const QString& label, const TextController& controller, bool editable,
               bool digits = true) const {
        // The percentage is the one field that passes digits as false, because it accepts a
        // decimal separator.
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
            // Fields are locked during a write, so what is on screen remains what was sent.
            const bool editable = canEdit && !write_.busy();
            // Flipping the switch changes only enabled_; nothing reaches the backend until save().
            // Without edit rights, or during a write, it gets an empty callback.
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
            // A reader without edit rights sees the four fields above, disabled, but neither the
            // credit fields nor the save button.
            if (canEdit) {
                fields.append(field(u"tempi-crewpod-credit-every"_s, u"Crédit d’annulation toutes les (minutes)"_s,
                                    creditEvery_, editable));
                fields.append(field(u"tempi-crewpod-credit-max"_s, u"Crédits au plus par poste (0 = aucun)"_s,
                                    creditMax_, editable));
            }
            children.append(Grid{.minItemWidth = 240, .maxColumns = 3, .gap = 12, .children = fields});
            if (canEdit) {
                // Worded from the last stored settings, so it does not follow the credit fields
                // while they are being typed in.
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
    // The last setting read or stored; none before the first read and after a failed one.
    std::optional<TempiCrewpodReplySanctionSettings> settings_;
    // The switch as shown, which can differ from settings_->enabled until it is saved.
    bool enabled_ = false;
    // Starts true so that a build before the first answer shows progress rather than an empty
    // card.
    bool loading_ = true;
    Generation loads_;
};

// ----- The team-inbox absences -----

struct TempiCrewpodAbsenceTable {
    QList<TempiCrewpodAbsenceDay> rows;

    // An empty list means that the period was read and holds no absence; a failed read never gets
    // here, since the card then has no rows to pass.
    View build(Context context) const {
        if (rows.isEmpty()) return Text{.text = u"Aucune absence déclarée sur la période."_s};
        const bool masked = tempiWatchPrivacy(context);
        const auto& colors = tempiColors(context);
        QList<QStringList> cells;
        Views lines;
        // Every line is a separate row, so fixed widths and a single text line are what keep the
        // columns aligned.
        const auto cell = [](const QString& text, int width, Qt::Alignment align, QColor color = {}) {
            return Box{.width = width,
                       .child = Text{.text = text, .style = {.color = color}, .align = align, .maxLines = 1}};
        };
        const auto line = [&](QList<std::pair<QString, QColor>> texts, int height, bool heading) {
            Views items;
            // One width per column, indexed by the texts of a line, so a new column needs a width
            // here too. They add up to 780, and six gaps of 8 make 828, hence the horizontal
            // scroll. The first two columns are left-aligned, the figures right-aligned.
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
            // The year is left out, and a row without a day shows a dash.
            const QString day = row.day ? u"%1/%2"_s.arg(padded(row.day->day()), padded(row.day->month())) : u"—"_s;
            // Names pass through the privacy mask read once for the whole table. A single
            // unjustified absence is enough to colour its count as an error.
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

// The backend sends no edit flag here: the right to edit is deduced from whether the absence
// summary could be read.
class AbsenceCardState : public SettingCardState<TempiCrewpodAbsenceCard, TempiCrewpodAbsenceLimits> {
    void started() override { load(); }

    void inputsChanged(const TempiCrewpodAbsenceCard& old) override {
        // The period counts as well, because the summary is read for it. The limits are read again
        // at the same time and refill their fields.
        if (old.workspaceId != inputs().workspaceId || old.period != inputs().period) load();
    }

    Future<> load() {
        const auto turn = loads_.next();
        set(loading_, true);
        const QString workspaceId = inputs().workspaceId;
        // The turn is already taken at this point, so a read still under way for the former
        // workspace is outdated and cannot fill the card.
        if (workspaceId.isEmpty()) co_return set(loading_, false);
        const auto api = inputs().service->api();
        // The two reads run one after the other and settle separately, so a failure of one does
        // not discard the other. The workspace was copied beforehand, so both concern the same one
        // even if the inputs change meanwhile.
        const auto summary =
            co_await settle(TempiCrewpodAbsenceApi::readCrewpodAbsenceSummary(api, workspaceId, inputs().period));
        const auto limits = co_await settle(TempiCrewpodAbsenceApi::fetchCrewpodAbsenceLimits(api, workspaceId));
        if (!mounted() || !turn.isLatest()) co_return;
        loading_ = false;
        rows_ = summary.ok() ? std::optional(summary.value()) : std::nullopt;
        manager_ = rows_.has_value();
        // Only the backend's refusal tells that the account is no manager; any other failure may pass on a new try.
        unreadable_ = !summary.ok() && !isRefusal(summary.failure());
        // Limits that could not be read leave the fields as they were, and the validation in
        // save() judges what they hold.
        if (limits.ok() && limits.value()) apply(*limits.value());
        // Three outcomes: a summary clears the message, a refusal says that the card is for
        // managers, and any other failure stays silent here because build() shows a panel with its
        // own retry.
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
        // The dereferences in the write below rely on this check reporting a problem whenever one
        // of the four numbers is missing.
        if (const auto problem = tempiValidateCrewpodAbsenceLimits(after, pause, toilet, client))
            co_return set(message_, *problem);
        set(message_, QString());
        // The four values are positional: inactivity, breaks, toilets, clients, in the same order
        // as in the validation.
        co_await send(tempiAbsenceLimitsWrite(inputs().service->api(), workspaceId, {*after, *pause, *toilet, *client},
                                              freshStored()));
    }

    // Only the limit fields are refilled; the absence rows are not read again after a save.
    void showStored(const TempiCrewpodAbsenceLimits& stored) override { apply(stored); }
    QString savedText() const override { return u"Limites enregistrées pour Crewpod."_s; }

    View build(Context) override {
        Views children{Muted{.text = u"Après une inactivité Tempiro, Crewpod demande à l’agent où il était : en pause, "
                                     u"aux toilettes ou à la réception d’un client en présentiel. Absent à l’échéance "
                                     u"d’une conversation, il ne reçoit ni avertissement ni sanction ; au-delà des "
                                     u"limites par poste, l’absence est notée non justifiée."_s}};
        // After a refusal none of these branches applies, and the card shows only its introduction
        // and the message.
        if (loading_)
            children.append(ProgressBar{});
        else if (rows_)
            children.append(TempiCrewpodAbsenceTable{*rows_});
        else if (unreadable_)
            children.append(tempiSanctionRulesUnreadable(u"Les absences de l’équipe n’ont pas pu être chargées"_s,
                                                         u"tempi-absence-unreadable"_s, [this] { load(); }));
        // Hidden while loading, since the answer would overwrite anything typed meanwhile.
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
    // None when no summary could be read, as opposed to an empty list for a period without
    // absences.
    std::optional<QList<TempiCrewpodAbsenceDay>> rows_;
    bool loading_ = true;
    bool manager_ = false;
    // Set for failures other than a refusal, where trying again may help; it is what brings up the
    // retry panel.
    bool unreadable_ = false;
    Generation loads_;
};

} // namespace

std::shared_ptr<ViewState> TempiCrewpodReplySanctionCard::createState() {
    return std::make_shared<ReplyCardState>();
}

std::shared_ptr<ViewState> TempiCrewpodAbsenceCard::createState() {
    return std::make_shared<AbsenceCardState>();
}

} // namespace tempi
