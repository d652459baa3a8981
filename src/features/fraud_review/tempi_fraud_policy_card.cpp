#include "features/fraud_review/tempi_fraud_policy_card.h"

#include "domain/fraud/tempi_fraud_review_texts.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

class PolicyState : public StateOf<TempiFraudPolicyCard> {
    void started() override {
        const Json& policy = inputs().policy;
        enabled_ = policy["enabled"].isTrue();
        for (const TempiFraudThreshold& threshold : tempiFraudThresholds())
            controllers_.append(makeTextController(tempiFraudThresholdText(threshold, policy)));
    }

    Future<> save() {
        if (saving_ || !form_.validate()) co_return;
        set(saving_, true);
        const Context context = this->context();
        QStringList texts;
        for (const TextController& controller : controllers_) texts.append(controller->value());
        const auto revision = tempiFraudWholeNumber(inputs().policy["revision"]);
        const auto saved =
            co_await settle(revision ? inputs().api->savePolicy(tempiFraudPolicyToSave(enabled_, texts), *revision)
                                     : Future<>::failed(StateError(u"fraud_review_reload_required"_s)));
        if (saved.ok() && mounted()) inputs().onSaved();
        if (!saved.ok())
            showMessage(context, u"Enregistrement impossible. Actualisez les paramètres puis réessayez."_s);
        if (mounted()) set(saving_, false);
    }

    View field(qsizetype index) {
        const TempiFraudThreshold& threshold = tempiFraudThresholds()[index];
        return Box{.width = 300,
                   .child = TextField{.name = u"tempi-fraud-policy-" + QString::fromLatin1(threshold.key),
                                      .controller = controllers_[index],
                                      .label = threshold.label,
                                      .enabled = !saving_,
                                      .validator = [threshold](const QString& text) {
                                          return tempiFraudThresholdError(threshold, text);
                                      }}};
    }

    View build(Context) override {
        Views fields;
        for (qsizetype index = 0; index < controllers_.size(); ++index) fields.append(field(index));
        const View body = Column{
            .gap = 12,
            .children = {
                Text{.text =
                         u"Ces paramètres s’appliquent à tous les espaces. Les seuils restent privés. Chaque retenue "
                         "exige une validation humaine motivée."_s},
                Muted{.text = u"La fenêtre de contrôle à l’arrivée est fixe : 50 minutes. Le contrôle exige ensemble "
                              "l’activité soutenue, le volume attendu et la régularité des clics. Les trois seuils se "
                              "règlent séparément, ainsi que la sélection des meilleurs services."_s},
                Switch{.name = u"tempi-fraud-policy-enabled"_s,
                       .label = u"Détection des signaux"_s,
                       .value = enabled_,
                       .onChanged = saving_ ? Callback<bool>()
                                            : Callback<bool>([this](bool enabled) { set(enabled_, enabled); })},
                Provide{form_, Wrap{.gap = 12, .lineGap = 12, .children = fields}},
                Row{.children = {Button{.name = u"tempi-fraud-policy-save"_s,
                                        .label = u"Enregistrer les tolérances"_s,
                                        .icon = Icons::save,
                                        .kind = ButtonKind::filled,
                                        .busy = saving_,
                                        .onTap = tapIf(!saving_, [this] { save().ignoreFailure(); })}}}}};
        return Card{.name = u"tempi-fraud-policy"_s,
                    .title = u"Tolérances — propriétaire Corvana"_s,
                    .icon = Icons::tune,
                    .child = body};
    }

    Form form_;
    QList<TextController> controllers_;
    bool enabled_ = false;
    bool saving_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiFraudPolicyCard::createState() {
    return std::make_shared<PolicyState>();
}

} // namespace tempi
