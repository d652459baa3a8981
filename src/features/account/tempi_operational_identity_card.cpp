/*
 * Shows whether the user has agreed to activity tracking in one workspace, records or withdraws
 * that consent, and opens the workspace. The status is held as a future, and the view is derived
 * from it on each build: pending, unreadable or known. A consent change sends the revision it was
 * based on, and its answer becomes the new status. Changing the consent and opening the workspace
 * share a busy flag, and both drop their result if the card has moved to another workspace
 * meanwhile.
 */
#include "features/account/tempi_operational_identity_card.h"

#include "access/identity/tempi_identity_protocol.h"
#include "core/log.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

const QString kUnreadable = u"Le consentement n’a pas pu être vérifié."_s;
const QString kNeedsAgreement = u"Le suivi visible de votre activité dans cet espace demande votre accord explicite."_s;
const QString kChangeNotConfirmed =
    u"Le changement de votre consentement n’a pas été confirmé. Actualisez le consentement."_s;
const QString kOpeningNotConfirmed = u"L’accès à cet espace n’a pas été confirmé. Vérifiez vos autorisations."_s;
const QString kDashboardRoute = u"/tempiro/my"_s;

// The order matters: a recorded consent is reported even if the role no longer allows giving one.
QString statusText(const TempiConsentStatus& status) {
    if (status.consented) return u"Votre consentement au suivi est enregistré."_s;
    if (status.canConsent) return kNeedsAgreement;
    return u"Votre rôle actuel ne permet pas d’activer le suivi."_s;
}

// The same state can serve several workspaces in turn, so what is tied to one must be reset in
// inputsChanged() and checked again after each wait.
class ConsentCardState : public StateOf<TempiOperationalIdentityCard> {
    void started() override { load(); }

    void inputsChanged(const TempiOperationalIdentityCard& old) override {
        // Other inputs may change without losing the ticked box or the key of an unfinished
        // change.
        if (old.workspaceId == inputs().workspaceId) return;
        accepted_ = false;
        message_.clear();
        key_.reset();
        intent_.reset();
        load();
    }

    void load() {
        // The tick is cleared because the agreement has to be given for the status that is about
        // to be shown, not for the previous one.
        accepted_ = false;
        // Replaces the earlier future. If that one finishes later it merely causes a rebuild,
        // which reads the current status_, so its answer is not shown.
        status_ = inputs().api->consentStatus(inputs().workspaceId);
        // The failure is ignored only for this callback; shownStatus() still finds it in status_
        // and treats it as unreadable.
        status_->ignoreFailure().whenDone(whileAlive([this] { rebuild(); }));
        rebuild();
    }

    // Gives no value for a request that is absent, pending or failed, and for an answer that lacks
    // a field. The tests run in this order because result() is read only after success.
    std::optional<TempiConsentStatus> shownStatus() const {
        if (!status_ || !status_->isDone() || status_->failure()) return std::nullopt;
        return TempiConsentStatus::fromResponse(status_->result());
    }

    Future<void> consent(bool enabled, QString revision) {
        // Giving consent needs the ticked box, whereas withdrawing it does not.
        if (busy_ || (enabled && !accepted_)) co_return;
        const QString workspaceId = inputs().workspaceId;
        // Names the exact change: enabling "w1" at revision "r3" gives "w1|true|r3". Repeating it
        // after a failure finds the same text and keeps the key, while another direction or
        // revision gets a new key.
        const QString intent = u"%1|%2|%3"_s.arg(workspaceId, enabled ? u"true"_s : u"false"_s, revision);
        // An empty intent_ differs from any text, so the first change makes a key. The two are set
        // and reset together, which is why key_ can be read below without a test.
        if (intent != intent_) {
            intent_ = intent;
            key_ = tempiIdentityRequestKey();
        }
        message_.clear();
        set(busy_, true);
        const auto outcome = co_await settle(inputs().api->setConsent(
            {.enabled = enabled, .expectedRevision = revision, .idempotencyKey = *key_, .workspaceId = workspaceId}));
        if (!mounted()) co_return;
        set(busy_, false);
        // The flag is cleared before this test because the card goes on living for the other
        // workspace; only the answer is dropped.
        if (inputs().workspaceId != workspaceId) co_return;
        // An answer that cannot be read as a status counts as unconfirmed, even if the request
        // itself succeeded. The key is kept in both cases for another try.
        if (!outcome.ok() || !TempiConsentStatus::fromResponse(outcome.value())) {
            if (!outcome.ok()) logFailure(u"[IDENTITY] consent"_s, outcome.failure());
            message_ = kChangeNotConfirmed;
            co_return;
        }
        // The answer is itself a full status, so it is shown directly, without asking again.
        status_ = Future<Json>::ready(outcome.value());
        accepted_ = false;
        // The change is complete, so a later one must not reuse its key, even if it happened to
        // have the same intent.
        key_.reset();
        intent_.reset();
    }

    Future<void> open() {
        if (busy_) co_return;
        const QString workspaceId = inputs().workspaceId;
        message_.clear();
        set(busy_, true);
        const auto outcome = co_await settle(inputs().api->selectWorkspace(workspaceId));
        if (!mounted()) co_return;
        set(busy_, false);
        if (inputs().workspaceId != workspaceId) co_return;
        if (!outcome.ok()) {
            logFailure(u"[IDENTITY] workspace selection"_s, outcome.failure());
            message_ = kOpeningNotConfirmed;
            co_return;
        }
        // Reached only after the selection was confirmed for the workspace still shown; otherwise
        // the dashboard would open without it.
        tempiRouter(context())->navigate(kDashboardRoute);
    }

    View statusView() {
        if (status_ && !status_->isDone()) return ProgressBar{};
        const auto status = shownStatus();
        // Once nothing is pending, a missing status means a failed request or an unreadable
        // answer.
        if (!status) return Text{.text = kUnreadable};
        if (!status->consentRequired)
            return Text{.text = u"Votre suivi conserve ses contrôles et son activation habituels."_s};
        Views parts{Text{.name = u"consent-status"_s, .text = statusText(*status)}};
        // Tested separately from the stored consent below, so both parts can appear: one that is
        // stored but not in force, with a role that may consent, offers the box and the
        // withdrawal.
        if (!status->consented && status->canConsent) {
            parts.append(Checkbox{
                .name = u"consent-agreement"_s,
                .label = u"J’accepte le suivi visible de mon activité professionnelle dans cet espace."_s,
                .description = u"Je peux retirer cet accord. L’application de suivi conserve ses commandes visibles et "
                               "les règles de planning."_s,
                .value = accepted_,
                .onChanged =
                    busy_ ? Callback<bool>() : Callback<bool>([this](bool ticked) { set(accepted_, ticked); })});
            parts.append(Box{.align = Qt::AlignLeft,
                             .child = Button{.label = u"Enregistrer mon consentement"_s,
                                             .icon = Icons::verified_user,
                                             .kind = ButtonKind::tonal,
                                             .onTap = tapIf(accepted_ && !busy_, [this, revision = status->revision] {
                                                 consent(true, revision);
                                             })}});
        }
        if (status->consentStored)
            parts.append(Box{.align = Qt::AlignLeft,
                             .child = Button{.label = u"Retirer mon consentement"_s,
                                             .icon = Icons::pause,
                                             .kind = ButtonKind::text,
                                             .tone = Tone::neutral,
                                             .onTap = tapIf(!busy_, [this, revision = status->revision] {
                                                 consent(false, revision);
                                             })}});
        return Column{.gap = 10, .children = parts};
    }

    View build(Context) override {
        return Card{.name = u"tempi-consent-card"_s,
                    .title = u"Mon accès Tempiro"_s,
                    .icon = Icons::verified_user,
                    .child =
                        Column{.gap = 12,
                               .children = {statusView(), LiveNotice{message_, Tone::danger},
                                            Wrap{.gap = 8,
                                                 .lineGap = 8,
                                                 .children = {Button{.label = u"Ouvrir cet espace Tempiro"_s,
                                                                     .icon = Icons::open_in_new,
                                                                     .kind = ButtonKind::filled,
                                                                     .busy = busy_,
                                                                     .onTap = tapIf(!busy_, [this] { open(); })},
                                                              Button{.label = u"Actualiser le consentement"_s,
                                                                     .icon = Icons::refresh,
                                                                     .kind = ButtonKind::text,
                                                                     .tone = Tone::neutral,
                                                                     .onTap = tapIf(!busy_, [this] { load(); })}}}}}};
    }

    // Empty only before the first load; afterwards it holds the latest request or the answer to
    // the latest confirmed change.
    std::optional<Future<Json>> status_;
    bool accepted_ = false;
    bool busy_ = false;
    QString message_;
    OptionalText key_;
    OptionalText intent_;
};

} // namespace

std::optional<TempiConsentStatus> TempiConsentStatus::fromResponse(const Json& answer) {
    const auto revision = answer["revision"].ifString();
    const auto required = answer["consent_required"].ifBool();
    const auto consented = answer["consented"].ifBool();
    const auto canConsent = answer["can_consent"].ifBool();
    const auto stored = answer["consent_stored"].ifBool();
    // A single missing field rejects the whole answer, so no consent is assumed from a partial
    // one. A field that is present and false is accepted.
    if (!revision || !required || !consented || !canConsent || !stored) return std::nullopt;
    // The values are given by position and four of them are booleans, so a swapped pair would
    // compile unnoticed; the order must follow the struct.
    return TempiConsentStatus{*revision, *required, *consented, *canConsent, *stored};
}

std::shared_ptr<ViewState> TempiOperationalIdentityCard::createState() {
    return std::make_shared<ConsentCardState>();
}

} // namespace tempi
