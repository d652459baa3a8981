/*
 * Runs the dialog in which a fraud case is confirmed, dismissed or restored. A confirmation starts
 * from the quote stored in the case, asks for a new one shortly after the minutes change, and can
 * be sent only while a quote with a hash is held. The other actions need just a reason. Sending
 * goes through TempiFormWrite, and the dialog closes with the decision once it is applied.
 */
#include "features/fraud_review/tempi_fraud_decision_dialog.h"

#include "core/numbers.h"
#include "domain/fraud/tempi_fraud_review_texts.h"
#include "features/fraud_review/tempi_fraud_case_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_privacy_views.h"

namespace tempi {
namespace {

constexpr int kDialogWidth = 520;
// Share of the window height that the dialog may take: a window 800 high allows 800 * 88 / 100 =
// 704.
constexpr int kHeightPercent = 88;
constexpr int kReasonLength = 2000;
// Each change restarts this wait, so typing 1, 2, 0 quickly asks for one quote, for 120, and not
// for 1 and 12 as well.
constexpr auto kQuoteDelay = 250ms;

QString labelOf(const QString& action) {
    if (action == u"restore") return u"Annuler après justification"_s;
    if (action == u"dismiss") return u"Écarter le signal"_s;
    return u"Confirmer la sanction"_s;
}

// Keeps the quote in step with the typed minutes: preview drops it on a change and requote brings
// the next one.
class DecisionState : public StateOf<TempiFraudDecisionDialog> {
    void started() override {
        const Json& quote = inputs().fraudCase["quote"];
        minutes_->set(tempiFraudAsReceived(quote["minutes"]));
        amount_->set(tempiFraudAmountText(quote["amount_fcfa"]));
        // Without a quote object quote_ stays empty, and mayConfirm then blocks a confirmation;
        // dismissing and restoring are not affected.
        if (quote.isObject()) quote_ = quote;
        // With no whole number for the maximum the bound is 0, so 0 is the only value that
        // minutesIn accepts.
        maximum_ = tempiFraudWholeNumber(quote["maximum_minutes"]).value_or(0);
    }

    // The pending callback holds a bare this pointer, so it must not fire once the state is gone.
    void disposed() override { timer_.stop(); }

    bool confirming() const { return inputs().action == u"confirm"; }

    // Shared by preview and the field's validator, so no quote is requested for minutes that the
    // form would reject. With a maximum of 45, both 0 and 45 pass, while -1 and 46 give nothing.
    std::optional<int> minutesIn(const QString& text) const {
        const auto minutes = parseInt(text);
        if (!minutes || *minutes < 0 || *minutes > maximum_) return std::nullopt;
        return minutes;
    }

    void preview(const QString& text) {
        timer_.stop();
        // Counts up even when the text is invalid. Stopping the timer cannot recall a request
        // already sent, but its answer will carry an older number and be dropped.
        const int turn = ++previews_;
        const auto minutes = minutesIn(text);
        // Cleared before the rebuild, so that the amount field and the confirm button lock at
        // once. Otherwise the old amount could be confirmed with the new minutes during the delay.
        quote_.reset();
        quoteError_.clear();
        quoting_ = minutes.has_value();
        rebuild();
        if (quoting_) timer_.start(kQuoteDelay, [this, turn, minutes] { requote(turn, *minutes); });
    }

    Future<> requote(int turn, int minutes) {
        // settle turns a failure into a value that can be tested, so a failed quote ends in a
        // message and quoting_ is still reset.
        const auto answer = co_await settle(inputs().api->quote(inputs().fraudCase, minutes));
        // If turn 3 answers after turn 4 has begun, it must change neither the amount nor
        // quoting_, which by then belong to turn 4.
        if (!mounted() || turn != previews_) co_return;
        if (answer.ok()) {
            quote_ = answer.value();
            // Replaces an amount typed by hand too, since that one was entered for other minutes.
            amount_->set(tempiFraudAmountText(answer.value()["amount_fcfa"]));
        } else {
            quoteError_ = u"Montant indisponible. Fermez puis actualisez le dossier."_s;
        }
        set(quoting_, false);
    }

    // The cap comes from the current quote, so no amount passes without one. With a cap of 5000,
    // both 0 and 5000 are accepted and 5001 is refused.
    std::optional<QString> amountError(const QString& text) const {
        const auto amount = tempiFraudTypedAmount(text);
        const auto cap = quote_ ? (*quote_)["maximum_amount_fcfa"].ifNumber() : std::nullopt;
        if (amount && cap && *amount >= 0 && double(*amount) <= *cap) return std::nullopt;
        return u"Vérifiez le montant et le plafond personnel."_s;
    }

    // The hash goes out with the decision, so a quote that lacks one cannot be confirmed. This
    // test also covers the dereference of quote_ in submit, which is called only from the button
    // enabled by it.
    bool mayConfirm() const { return !quoting_ && quote_ && (*quote_)["quote_hash"].isString(); }

    /// Sends the decision, and closes once it is applied; until then the dialog keeps what was typed.
    Future<> submit() {
        if (!write_.maySend() || !form_.validate()) co_return;
        TempiFraudDecision decision{.reason = reason_->value().trimmed()};
        if (confirming()) {
            decision.minutes = parseInt(minutes_->value());
            decision.amountFcfa = tempiFraudTypedAmount(amount_->value());
            decision.quoteHash = (*quote_)["quote_hash"].ifString();
        }
        // Copied before the wait, so that the write and the later question whether it landed
        // concern the same case and action, even if the inputs change meanwhile.
        const auto api = inputs().api;
        const Json fraudCase = inputs().fraudCase;
        const QString action = inputs().action;
        const bool applied =
            co_await write_.send(*this, {.write = [=] { return api->decide(fraudCase, action, decision); },
                                         .landed = [=] { return api->decided(fraudCase, action); },
                                         .words = {.subject = u"la décision"_s}});
        // The state may be gone after the wait, so mounted is tested before the inputs are used.
        // The value given to close is what the caller of showTempiFraudDecision receives.
        if (applied && mounted()) inputs().close(decision);
    }

    Views confirmationFields() {
        // Stays editable while a quote is running, because a further change simply replaces that
        // request. Only a write locks it.
        const View minutes = TextField{.name = u"tempi-fraud-decision-minutes"_s,
                                       .controller = minutes_,
                                       .label = u"Minutes retenues"_s,
                                       .digitsOnly = true,
                                       .enabled = !write_.busy(),
                                       .validator = [this](const QString& text) -> std::optional<QString> {
                                           if (minutesIn(text)) return std::nullopt;
                                           return u"Indiquez de 0 à %1 minutes."_s.arg(maximum_);
                                       },
                                       .onChanged = [this](const QString& text) { preview(text); }};
        // Locked until a quote is held: before that the validator has no cap, and the arriving
        // quote would overwrite what was typed.
        const View amount = TextField{.name = u"tempi-fraud-decision-amount"_s,
                                      .controller = amount_,
                                      .label = u"Montant à confirmer"_s,
                                      .enabled = !quoting_ && quote_.has_value() && !write_.busy(),
                                      .validator = [this](const QString& text) { return amountError(text); },
                                      .trailing = Muted{.text = u"FCFA"_s}};
        return {Text{.text = u"Vérifiez les justificatifs avant de confirmer. Cette décision peut modifier la retenue "
                             "et l’arrivée retenue."_s},
                minutes,
                amount,
                when(quoting_, ProgressBar{}),
                when(!quoteError_.isEmpty(), ErrorBox{.text = quoteError_}),
                Muted{.text = u"Le montant affiché sera confirmé. Si les données changent, un nouvel examen sera "
                              "nécessaire."_s}};
    }

    View build(Context context) override {
        const Json& fraudCase = inputs().fraudCase;
        // Takes the focus when it is the only field; in a confirmation the minutes and the amount
        // come before it.
        const View reason = TextField{.name = u"tempi-fraud-decision-reason"_s,
                                      .controller = reason_,
                                      .label = u"Motif et justificatif de la décision"_s,
                                      .lines = 3,
                                      .maxLength = kReasonLength,
                                      .enabled = !write_.busy(),
                                      .autofocus = !confirming(),
                                      .validator = [](const QString& text) -> std::optional<QString> {
                                          // Spaces alone are no reason, in line with submit, which
                                          // trims the text it sends.
                                          if (!text.trimmed().isEmpty()) return std::nullopt;
                                          return u"Le motif est obligatoire."_s;
                                      }};
        Views content{Text{.text = tempiFraudCaseTitle(fraudCase, tempiWatchPrivacy(context)),
                           .style = TempiTextStyles::strong()},
                      Muted{.text = tempiFraudKindLabel(fraudCase["kind"])}};
        if (confirming()) content += confirmationFields();
        content.append(reason);
        content.append(write_.notice([this] { write_.check(*this); }, u"tempi-fraud-decision-write"_s));

        const QString label = labelOf(inputs().action);
        // Only a confirmation depends on a quote, so the other actions can be submitted at once.
        const bool allowed = !confirming() || mayConfirm();
        const View dialog =
            DialogBody{.name = u"tempi-fraud-decision"_s,
                       .title = label,
                       .content = Provide{form_, Column{.gap = 12, .children = content}},
                       .actions = write_.actions(Button{.name = u"tempi-fraud-decision-close"_s,
                                                        .label = u"Fermer"_s,
                                                        .kind = ButtonKind::text,
                                                        .onTap = [close = inputs().close] { close(); }},
                                                 Button{.name = u"tempi-fraud-decision-submit"_s,
                                                        .label = label,
                                                        .kind = ButtonKind::filled,
                                                        .onTap = tapIf(allowed, [this] { submit(); })})};
        // Escape is held back during a write, so that the dialog is still there to show the
        // outcome.
        return tempiHoldingEscape(
            write_.busy(), Box{.maxHeight = context.windowSize().height() * kHeightPercent / 100, .child = dialog});
    }

    Form form_;
    TempiFormWrite write_;
    TextController reason_ = makeTextController();
    TextController minutes_ = makeTextController();
    TextController amount_ = makeTextController();
    // Empty from a change of the minutes until its quote arrives, and also after a failed quote.
    std::optional<Json> quote_;
    int maximum_ = 0;
    Timer timer_;
    int previews_ = 0;
    bool quoting_ = false;
    QString quoteError_;
};

} // namespace

std::shared_ptr<ViewState> TempiFraudDecisionDialog::createState() {
    return std::make_shared<DecisionState>();
}

Future<std::optional<TempiFraudDecision>> showTempiFraudDecision(Context context, Json fraudCase, QString action,
                                                                 std::shared_ptr<TempiFraudReviewApi> api) {
    // The builder captures copies of the case, the action and the api, because it can run after
    // this function has returned.
    return tempiShowDialog<TempiFraudDecision>(context, {.maxWidth = kDialogWidth},
                                               [=](Context, Close<TempiFraudDecision> close) -> View {
                                                   return TempiFraudDecisionDialog{fraudCase, action, api, close};
                                               });
}

} // namespace tempi
