#include "features/performance/tempi_salary_policy_card.h"

#include "core/numbers.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "ui/kit/kit.h"
#include "ui/view/views.h"

namespace tempi {

std::optional<QString> tempiSalaryPolicyInputError(std::optional<double> ceiling, std::optional<double> threshold,
                                                   std::optional<double> percent) {
    if (!ceiling || *ceiling <= 0) return u"Le plafond stagiaire doit être supérieur à 0 FCFA."_s;
    if (!threshold || *threshold <= 1 || *threshold > kTempiFullNote)
        return u"Le seuil normal doit être compris entre 1 (exclu) et 20."_s;
    if (!percent || *percent < 0 || *percent > 100) return u"Le plafond des heures sup. doit être entre 0 et 100 %."_s;
    return std::nullopt;
}

namespace {

QString number(double value) {
    return tempiMonthlyNumber(value);
}

class PolicyCardState : public StateOf<TempiSalaryPolicyCard> {
    void started() override { fill(); }

    void inputsChanged(const TempiSalaryPolicyCard& old) override {
        if (old.policy != inputs().policy) fill();
    }

    void fill() {
        const TempiSalaryPolicy policy = inputs().policy.value_or(TempiSalaryPolicy{});
        ceiling_ = makeTextController(number(policy.traineeSalaryCeilingFcfa));
        threshold_ = makeTextController(number(policy.normalThresholdNote));
        percent_ = makeTextController(number(policy.overtimeMaxPercent));
        salesCap_ = policy.overtimeSalesCapEnabled;
        error_.clear();
    }

    Future<> save() {
        const auto ceiling = parseDecimal(ceiling_->value());
        const auto threshold = parseDecimal(threshold_->value());
        const auto percent = parseDecimal(percent_->value());
        if (const auto error = tempiSalaryPolicyInputError(ceiling, threshold, percent)) {
            set(error_, *error);
            co_return;
        }
        set(error_, QString());
        set(saving_, true);
        const auto onSave = inputs().onSave;
        co_await settle(onSave({*ceiling, *threshold, *percent, salesCap_}));
        set(saving_, false);
    }

    View facts(const TempiSalaryPolicy& policy) const {
        return Wrap{
            .gap = 16,
            .lineGap = 4,
            .children = {Fact{u"Seuil normal : "_s, tempiMonthlyNote(policy.normalThresholdNote)},
                         Fact{u"Plafond stagiaire : "_s, performance::tempiFormatFcfa(policy.traineeSalaryCeilingFcfa)},
                         Fact{u"Heures sup. max. : "_s, number(policy.overtimeMaxPercent) + u" %"},
                         Fact{u"Plafond ventes : "_s, policy.overtimeSalesCapEnabled ? u"Actif"_s : u"Inactif"_s},
                         Fact{u"Base du mois : "_s, QString::number(inputs().baseDays) + u" jours"}}};
    }

    View form() {
        const auto field = [](const QString& name, const QString& label, const TextController& controller) {
            return Box{.width = 190, .child = TextField{.name = name, .controller = controller, .label = label}};
        };
        return Column{
            .gap = 8,
            .children = {Wrap{.gap = 12,
                              .lineGap = 8,
                              .children = {field(u"tempi-policy-threshold"_s, u"Seuil normal /20"_s, threshold_),
                                           field(u"tempi-policy-ceiling"_s, u"Plafond stagiaire (FCFA)"_s, ceiling_),
                                           field(u"tempi-policy-overtime"_s, u"Heures sup. max. (%)"_s, percent_)}},
                         Switch{.name = u"tempi-policy-sales-cap"_s,
                                .label = u"Plafonner les heures sup. par la prime de vente"_s,
                                .value = salesCap_,
                                .onChanged = [this](bool on) { set(salesCap_, on); }},
                         when(!error_.isEmpty(), Notice{.text = error_, .tone = Tone::danger}),
                         Wrap{.gap = 8,
                              .lineGap = 8,
                              .children = {Button{.name = u"tempi-policy-save"_s,
                                                  .label = u"Enregistrer les seuils"_s,
                                                  .icon = Icons::save,
                                                  .kind = ButtonKind::tonal,
                                                  .busy = saving_,
                                                  .onTap = [this] { save(); }},
                                           Muted{.text = u"Base du mois : " + QString::number(inputs().baseDays) +
                                                         u" jours hors dimanches"}}}}};
    }

    View build(Context) override {
        const TempiSalaryPolicyCard& in = inputs();
        const View body = in.editable ? form() : facts(in.policy.value_or(TempiSalaryPolicy{}));
        return Card{.name = u"tempi-salary-policy"_s,
                    .title = u"Seuils de performance"_s,
                    .icon = Icons::rule,
                    .child = Column{.gap = 12, .children = {body, in.toolbar}}};
    }

    TextController ceiling_;
    TextController threshold_;
    TextController percent_;
    bool salesCap_ = true;
    bool saving_ = false;
    QString error_;
};

} // namespace

std::shared_ptr<ViewState> TempiSalaryPolicyCard::createState() {
    return std::make_shared<PolicyCardState>();
}

} // namespace tempi
