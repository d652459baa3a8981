/*
 * Shows a month's salary policy as one wide strip of fields and, where editing is allowed, sends
 * the changed values through the caller's save callback. The state copies the incoming policy into
 * its own drafts, the fields edit only those drafts, and saving parses and checks them before
 * anything is sent. A write in progress locks the fields and holds back refreshes from the inputs.
 * The two overtime dropdowns keep no state: they draw the value given to them and report a choice
 * to the card, which redraws.
 */
#include "features/performance/tempi_salary_policy_card.h"

#include "core/numbers.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_inline_metric.h"
#include "ui/kit/tempi_stationary_tooltip.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

// These three fill the fields when there is no policy. They are for display: without a policy the
// card isn't editable and draws no save button.
constexpr double kDefaultCeiling = 100000;
constexpr double kDefaultThreshold = 18;
constexpr double kDefaultOvertimePercent = 20;
// Minimum widths must cover the parts built below plus the 12 between neighbours. The fixed parts
// add up to 885 and their seven gaps to 84, so 969 fits in 1020. The save button adds its 130 and
// one gap, exactly 142. Widen these when a part grows or is added.
constexpr int kStripWidth = 1020;
constexpr int kSaveWidth = 142;
constexpr int kToolbarWidth = 206;

const QString kHelp =
    QStringList{u"Note mensuelle = (notes normales + crédit du travail au repos) / jours de base."_s,
                u"Les jours de repos n’ont pas de note propre."_s,
                u"Les jours de base excluent les dimanches."_s,
                u"Salaire note = salaire mensuel × note /20 avant le seuil."_s,
                u"Heures supplémentaires = productif au-delà du temps attendu, plafonné par espace."_s,
                u"Salaire mensuel complet dès que le seuil est atteint."_s}
        .join(u'\n');

// Accepts a decimal comma, so " 17,5 " gives 17.5. Infinite and NaN results become none, which
// lets callers treat them like unreadable text.
std::optional<double> parsed(QString text) {
    const auto value = parseDecimal(text.trimmed().replace(u',', u'.'));
    return value && std::isfinite(*value) ? value : std::nullopt;
}

/// A value that cannot be changed, with what a screen reader says of it.
View readOnly(const QString& label, const QString& value, const QString& help) {
    return TempiStationaryTooltip{
        .message = help,
        .child = Interactive{
            .label = label + u" : " + value + u", lecture seule",
            .role = QAccessible::StaticText,
            .child = Column{
                .gap = 2, .children = {Muted{.text = label, .maxLines = 1}, Text{.text = value, .style = {14, 600}}}}}};
}

class PolicyCardState : public StateOf<TempiSalaryPolicyCard> {
    void started() override { sync(); }

    // Comparing policies keeps typed text when the parent merely redraws with an equal one; a
    // different policy replaces the drafts.
    void inputsChanged(const TempiSalaryPolicyCard& old) override {
        // What is being sent stays in sight until the backend has told what became of it.
        if (old.policy != inputs().policy && !write_.busy()) sync();
    }

    // Makes new controllers, so unsaved typing is dropped along with the last error. It has to run
    // before the first build, which reads the threshold's controller.
    void sync() {
        const auto& policy = inputs().policy;
        ceiling_ = makeTextController(tempiMonthlyNumber(policy ? policy->traineeSalaryCeilingFcfa : kDefaultCeiling));
        threshold_ = makeTextController(tempiMonthlyNumber(policy ? policy->normalThresholdNote : kDefaultThreshold));
        overtimePercent_ = policy ? policy->overtimeMaxPercent : kDefaultOvertimePercent;
        salesCapEnabled_ = policy ? policy->overtimeSalesCapEnabled : true;
        error_.clear();
    }

    bool editable() const { return inputs().editable && inputs().policy && inputs().policy->canEdit; }

    // The checks run in order: may a write start, are the drafts valid, did the caller supply an
    // attempt. An invalid draft stops here with its message, and a valid one clears the message
    // left by an earlier try.
    Future<> save() {
        if (!write_.maySend() || !inputs().save) co_return;
        const auto ceiling = parsed(ceiling_->value());
        const auto threshold = parsed(threshold_->value());
        if (const auto error = tempiSalaryPolicyInputError(ceiling, threshold, overtimePercent_)) {
            set(error_, *error);
            co_return;
        }
        set(error_, QString());
        // Both values can be dereferenced only because the check above refuses a missing ceiling
        // or threshold.
        const auto attempt = inputs().save({*ceiling, *threshold, overtimePercent_, salesCapEnabled_});
        if (!attempt) co_return;
        // The card may have been removed during the wait, so its inputs are used only while it is
        // still mounted.
        if (co_await write_.send(*this, *attempt) && mounted()) inputs().onSaved();
    }

    // Run from the write's notice. It ends as a save does, but builds no new attempt and doesn't
    // read the drafts.
    Future<> check() {
        if (co_await write_.check(*this) && mounted()) inputs().onSaved();
    }

    // The text lives in the controller. Each keystroke still rebuilds, because the trainee
    // threshold beside the fields is worked out from the typed text.
    View field(const QString& name, const QString& label, const TextController& controller, bool enabled) {
        return TextField{.name = name,
                         .controller = controller,
                         .label = label,
                         .enabled = enabled,
                         .onChanged = [this](const QString&) { rebuild(); }};
    }

    View saveButton() {
        if (write_.busy())
            return Row{.gap = 6,
                       .children = {Spinner{.size = 16}, Muted{.text = u"Enregistrement en cours"_s, .maxLines = 2}}};
        return Button{.name = u"tempi-policy-save"_s,
                      .label = u"Enregistrer"_s,
                      .icon = Icons::save,
                      .kind = ButtonKind::tonal,
                      .onTap = tapIf(write_.maySend(), [this] { save(); })};
    }

    View build(Context) override {
        const TempiSalaryPolicyCard& in = inputs();
        const bool canEdit = editable();
        const bool enabled = canEdit && !write_.busy();
        const auto part = [](int width, View child) { return Box{.width = width, .child = child}; };
        // The title is written whole beside its icon.
        Views row{part(155,
                       TempiStationaryTooltip{
                           .key = u"monthly-policy-help"_s,
                           .message = kHelp,
                           .child = Row{.gap = 4,
                                        .children = {Flexible{.child = Text{.text = u"Politique mensuelle"_s,
                                                                            .style = {14, 700},
                                                                            .maxLines = 1}},
                                                     Icon{Icons::info_outline, 16}}}}),
                  part(80, readOnly(u"Jours de base"_s, QString::number(in.baseDays),
                                    u"Nombre réel de jours du mois, hors dimanches. Non modifiable."_s)),
                  part(135, field(u"tempi-policy-ceiling"_s, u"Plafond stagiaire (FCFA)"_s, ceiling_, enabled)),
                  part(95, field(u"tempi-policy-threshold"_s, u"Seuil normal /20"_s, threshold_, enabled)),
                  part(90, TempiOvertimePercentField{overtimePercent_, enabled,
                                                     [this](double value) { set(overtimePercent_, value); }}),
                  part(105, TempiOvertimeSalesCapField{salesCapEnabled_, enabled,
                                                       [this](bool value) { set(salesCapEnabled_, value); }}),
                  part(105, readOnly(u"Seuil stagiaire /20"_s, tempiTraineeThresholdText(threshold_->value()),
                                     u"Seuil normal moins un point. Calcul automatique."_s))};
        // Wide enough for its label beside the icon.
        if (canEdit) row.append(part(130, saveButton()));
        row.append(part(120, Button{.name = u"tempi-policy-expand"_s,
                                    .label = u"Agrandir"_s,
                                    .icon = Icons::open_in_full,
                                    .onTap = tapIf(in.canExpand, in.onExpand)}));
        if (in.toolbar) row.append(part(210, in.toolbar));
        // Grows with the same conditions that append the optional parts above; keep the two in
        // step.
        const int minWidth = kStripWidth + (canEdit ? kSaveWidth : 0) + (in.toolbar ? kToolbarWidth : 0);
        // The fields lie level with one another under labels of one line or two.
        return Card{
            .name = u"tempi-salary-policy"_s,
            .child = Column{
                .gap = 8,
                .children = {TempiCompactPerformanceStrip{
                                 .minWidth = minWidth, .child = Row{.gap = 12, .align = Cross::end, .children = row}},
                             when(!error_.isEmpty(), Notice{.text = error_, .tone = Tone::danger}),
                             when(canEdit, write_.notice([this] { check(); }, u"tempi-policy-write"_s))}}};
    }

    // Raw text as typed, possibly invalid; it is turned into numbers for saving and for the
    // trainee threshold.
    TextController ceiling_;
    TextController threshold_;
    double overtimePercent_ = kDefaultOvertimePercent;
    bool salesCapEnabled_ = true;
    QString error_;
    // Outlives each rebuild and decides whether the fields are enabled, whether a save may start
    // and whether a new policy may replace the drafts.
    TempiFormWrite write_;
};

} // namespace

// The threshold must exceed 1 so that the trainee threshold, one point lower, stays above zero. A
// ceiling of 0 is refused, while 0 and 100 percent are both accepted. Only the first failure is
// reported, ceiling and threshold before percent.
std::optional<QString> tempiSalaryPolicyInputError(std::optional<double> ceiling, std::optional<double> threshold,
                                                   std::optional<double> percent) {
    if (!ceiling || *ceiling <= 0 || !threshold || *threshold <= 1 || *threshold > kTempiFullNote)
        return u"Plafond positif requis et seuil normal supérieur à 1, au plus 20."_s;
    if (!percent || *percent < 0 || *percent > 100) return u"Le plafond des heures sup. doit être entre 0 et 100 %."_s;
    return std::nullopt;
}

// Follows the bounds of the save check: "15,5" gives 14.5, while 1 or unreadable text gives a
// dash.
QString tempiTraineeThresholdText(const QString& typedThreshold) {
    const auto threshold = parsed(typedThreshold);
    if (!threshold || *threshold <= 1 || *threshold > kTempiFullNote) return u"—"_s;
    return tempiMonthlyNumber(*threshold - 1);
}

View TempiOvertimePercentField::build(Context) const {
    QList<Choice> choices;
    for (int percent = 0; percent <= 100; percent += 5) choices.append({.label = u"%1 %"_s.arg(percent)});
    // Choices are 5 apart, so index times 5 is the percentage. A stored 12 selects index 2, shown
    // as 10 %, and the clamp keeps out-of-range values on the list. Drawing doesn't alter the
    // stored value; only a choice does.
    const int selected = std::clamp(int(std::lround(value / 5)), 0, 20);
    // The handler captures a copy of the callback, so it doesn't depend on this view still
    // existing.
    const auto changed = onChanged;
    // A negative index, meaning no choice, reports 20, the same as the card's default.
    return Dropdown{.name = u"tempi-overtime-cap"_s,
                    .label = u"Plafond HS"_s,
                    .choices = choices,
                    .selected = selected,
                    .onChanged = enabled
                                     ? Callback<int>([changed](int index) { changed(index < 0 ? 20.0 : index * 5.0); })
                                     : Callback<int>()};
}

// Index 0 is on and 1 is off. Any index other than 1 reports on, so a missing choice leaves the
// cap enabled.
View TempiOvertimeSalesCapField::build(Context) const {
    const auto changed = onChanged;
    return Tooltip{.text = u"Limite les heures supplémentaires à la prime de vente de l’agent. Sans prime de vente, "
                           u"aucune heure supplémentaire n’est payée."_s,
                   .child = Dropdown{.name = u"tempi-overtime-sales-cap"_s,
                                     .label = u"Plafond ventes"_s,
                                     .choices = {{.label = u"Activé"_s}, {.label = u"Désactivé"_s}},
                                     .selected = value ? 0 : 1,
                                     .onChanged = enabled ? Callback<int>([changed](int index) { changed(index != 1); })
                                                          : Callback<int>()}};
}

std::shared_ptr<ViewState> TempiSalaryPolicyCard::createState() {
    return std::make_shared<PolicyCardState>();
}

} // namespace tempi
