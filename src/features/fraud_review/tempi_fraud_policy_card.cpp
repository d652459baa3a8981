/*
 * Lets the owner edit the detection switch and the thresholds, and saves them together as one
 * policy. The state copies the policy into its own fields at the start, so typing does not touch
 * the input. A save validates the form, sends the values with the revision they were based on, and
 * calls onSaved once the write is known to be applied. Controllers, fields and saved texts all
 * follow the order of tempiFraudThresholds.
 */
#include "features/fraud_review/tempi_fraud_policy_card.h"

#include "backend/write_outcome.h"
#include "domain/fraud/tempi_fraud_review_texts.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {
namespace {

const TempiWriteWords kPolicyWords{.subject = u"l’enregistrement des tolérances"_s,
                                   .feminine = false,
                                   .refusalCause = [](const Failure& failure) -> QString {
                                       // On a conflict the revision held by this card is out of
                                       // date, so the user is told to refresh before trying again.
                                       // Other failures get no cause of their own here.
                                       if (isConflictRefusal(failure))
                                           return u"les paramètres ont changé entre-temps. Actualisez les paramètres "
                                                  u"puis réessayez"_s;
                                       return {};
                                   }};

class PolicyState : public StateOf<TempiFraudPolicyCard> {
    void started() override {
        // Read once per state. A policy with another revision reaches the fields because the page
        // then gives the card another key, and with it a new state.
        const Json& policy = inputs().policy;
        enabled_ = policy["enabled"].isTrue();
        // One controller per threshold, in list order. The field method pairs the two lists by
        // index and save sends the texts without keys, so a different order here would put values
        // under the wrong threshold.
        for (const TempiFraudThreshold& threshold : tempiFraudThresholds())
            controllers_.append(makeTextController(tempiFraudThresholdText(threshold, policy)));
    }

    Future<> save() {
        if (!write_.maySend() || !form_.validate()) co_return;
        // The revision names the policy that the edits started from; it goes out with them, and a
        // conflict refusal is how a change made in between shows up.
        const auto revision = tempiFraudWholeNumber(inputs().policy["revision"]);
        // Without its revision the policy cannot be sent: only a fresh read gives it.
        if (!revision) co_return set(error_, u"Enregistrement impossible. Actualisez les paramètres puis réessayez."_s);
        set(error_, QString());
        // Collected after validation, so these are texts that the fields' validators have
        // accepted.
        QStringList texts;
        for (const TextController& controller : controllers_) texts.append(controller->value());
        const JsonObject sent = tempiFraudPolicyToSave(enabled_, texts);
        const std::shared_ptr<TempiFraudReviewApi> api = inputs().api;
        // Captured along with the api before the wait, so that a check after a lost answer reads
        // the month that was on the page when the save began.
        const QDate month = inputs().month;
        // The policy is set, not added to: after a lost answer, the stored one tells whether it landed.
        const bool applied =
            co_await write_.send(*this, {.write = [api, sent, at = *revision] { return api->savePolicy(sent, at); },
                                         .landed = [api, sent, month] { return api->policyHolds(sent, month); },
                                         .words = kPolicyWords});
        // Reloading waits for an applied write. After a refusal the card stays as it is, with the
        // typed values.
        if (applied && mounted()) inputs().onSaved();
    }

    Future<> check() {
        // Finding the policy stored ends like a successful save. The order matters: mounted must
        // be evaluated after the wait, since the card can go away during it.
        if (co_await write_.check(*this) && mounted()) inputs().onSaved();
    }

    View field(qsizetype index) {
        // The validator below keeps its own copy of this threshold, so each field is judged by its
        // own rule whenever the form validates.
        const TempiFraudThreshold& threshold = tempiFraudThresholds()[index];
        return Box{.width = 300,
                   .child = TextField{.name = u"tempi-fraud-policy-" + QString::fromLatin1(threshold.key),
                                      .controller = controllers_[index],
                                      .label = threshold.label,
                                      .enabled = !write_.busy(),
                                      .validator = [threshold](const QString& text) {
                                          return tempiFraudThresholdError(threshold, text);
                                      }}};
    }

    View build(Context) override {
        Views fields;
        for (qsizetype index = 0; index < controllers_.size(); ++index) fields.append(field(index));
        // The switch and the fields lock during a write, so what is on screen stays what was sent.
        // Flipping the switch changes only enabled_; it reaches the backend with the next save.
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
                       .onChanged = write_.busy() ? Callback<bool>()
                                                  : Callback<bool>([this](bool enabled) { set(enabled_, enabled); })},
                Provide{form_, Wrap{.gap = 12, .lineGap = 12, .children = fields}},
                LiveNotice{.text = error_, .tone = Tone::danger},
                write_.notice([this] { check(); }, u"tempi-fraud-policy-write"_s),
                Row{.children = {Button{.name = u"tempi-fraud-policy-save"_s,
                                        .label = u"Enregistrer les tolérances"_s,
                                        .icon = Icons::save,
                                        .kind = ButtonKind::filled,
                                        .busy = write_.busy(),
                                        .onTap = tapIf(write_.maySend(), [this] { save().ignoreFailure(); })}}}}};
        return Card{.name = u"tempi-fraud-policy"_s,
                    .title = u"Tolérances — propriétaire Corvana"_s,
                    .icon = Icons::tune,
                    .child = body};
    }

    Form form_;
    QList<TextController> controllers_;
    bool enabled_ = false;
    // Set only when the policy has no usable revision; the outcome of a write is reported by
    // write_ through its own notice.
    QString error_;
    TempiFormWrite write_;
};

} // namespace

std::shared_ptr<ViewState> TempiFraudPolicyCard::createState() {
    return std::make_shared<PolicyState>();
}

} // namespace tempi
