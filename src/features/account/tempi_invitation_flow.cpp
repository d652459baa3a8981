/*
 * Takes an invitation reference and a name, has the reference checked, shows the invitation and
 * then accepts it. The presence of a verified invitation decides the screen: the form without one,
 * the review with one. Checking must come first, since it stores both the invitation and the
 * verdict that acceptance relies on. Answers are validated by functions that throw, and the two
 * requests turn such errors into a message on the current screen. A confirmed acceptance is
 * reported to the owner through a callback.
 */
#include "features/account/tempi_invitation_flow.h"

#include "access/identity/tempi_identity_protocol.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "core/log.h"
#include "features/account/tempi_workspace_forms.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

using TempiIdentityProtocol::require;

const QString kUnavailable =
    u"Invitation indisponible. Vérifiez sa référence et utilisez l’adresse destinataire confirmée."_s;
const QString kNotConfirmed =
    u"L’acceptation n’a pas pu être confirmée. Actualisez vos espaces ou vérifiez de nouveau l’invitation."_s;

// No value means that the text is valid. Spaces around a pasted reference are tolerated here
// because check() trims them as well.
std::optional<QString> referenceProblem(const QString& typed) {
    if (isUuid(typed.trimmed())) return std::nullopt;
    return u"Indiquez une référence d’invitation valide."_s;
}

View permissionRows(const QStringList& permissions) {
    return Column{.gap = 6, .children = each(permissions, [](const QString& label) -> View {
                                return Row{.gap = 8, .children = {Icon{Icons::verified_user, 16}, Text{.text = label}}};
                            })};
}

// One busy flag covers both requests, so a check and an acceptance cannot overlap.
class InvitationFlowState : public StateOf<TempiInvitationFlow> {
    void started() override {
        // The inputs only prefill the two fields; from here on the controllers hold what is sent.
        reference_->set(inputs().invitationId.value_or(QString()));
        name_->set(inputs().displayName.value_or(QString()));
    }

    Future<void> check() {
        // Validation covers the name too. The review has no field for it, so the name that passes
        // here is the one accept() sends later.
        if (busy_ || !form_.validate()) co_return;
        message_.clear();
        set(busy_, true);
        // The trimmed text serves both for the request and for the comparison with the id in the
        // answer, which is exact.
        const QString reference = reference_->value().trimmed();
        const auto outcome = co_await settle(inputs().api->invitation(reference));
        if (!mounted()) co_return;
        // Reading the outcome, parsing it and judging it share one try: whichever step fails, the
        // user gets the same message and the form stays, with no invitation stored.
        try {
            invitation_ = TempiVerifiedInvitation::fromResponse(outcome.value(), reference);
            // The verdict is taken at this moment and kept. Both the review's button and accept()
            // go by this stored flag.
            canAccept_ = invitation_->canBeAcceptedBy(inputs().api->currentUserEmail(), now());
        } catch (...) {
            logFailure(u"[IDENTITY] invitation"_s, Failure::current());
            message_ = kUnavailable;
        }
        set(busy_, false);
    }

    // Repeats the conditions of the button, so a call that comes in another way does nothing
    // unless a checked, acceptable invitation is there.
    Future<void> accept() {
        if (busy_ || !invitation_ || !canAccept_) co_return;
        message_.clear();
        set(busy_, true);
        // A copy, so the workspace expected after the wait is the one that was sent, whatever has
        // become of invitation_.
        const TempiVerifiedInvitation invitation = *invitation_;
        const auto outcome = co_await settle(inputs().api->acceptInvitation(
            {.displayName = name_->value().trimmed(), .idempotencyKey = key_, .invitationId = invitation.id}));
        if (!mounted()) co_return;
        set(busy_, false);
        try {
            // A request that succeeded is not enough: its content must also confirm the membership
            // in the workspace that was reviewed.
            tempiRequireAcceptance(outcome.value(), invitation.workspaceId);
        } catch (...) {
            logFailure(u"[IDENTITY] invitation acceptance"_s, Failure::current());
            message_ = kNotConfirmed;
            // The invitation is kept, so the review stays open with the message and the user can
            // try again.
            co_return;
        }
        // Comes last because the owner may replace this view in response; nothing of the state is
        // used after it.
        inputs().onAccepted();
    }

    View referenceForm() {
        // Shared by both fields and the button, so submitting from either field runs the same
        // check.
        const auto onSubmit = [this] { check(); };
        return Provide{
            form_,
            Column{.gap = 16,
                   .children = {Text{.text = u"Accepter une invitation"_s, .style = TempiTextStyles::title()},
                                TextField{.key = u"invitation-reference"_s,
                                          .name = u"invitation-reference"_s,
                                          .controller = reference_,
                                          .label = u"Référence de l’invitation"_s,
                                          .enabled = !busy_,
                                          .validator = referenceProblem,
                                          .onSubmitted = onSubmit},
                                TextField{.key = u"invitation-display-name"_s,
                                          .name = u"invitation-display-name"_s,
                                          .controller = name_,
                                          .label = u"Votre nom"_s,
                                          .maxLength = kTempiWorkspaceNameLength,
                                          .enabled = !busy_,
                                          .validator = tempiOwnerNameProblem,
                                          .onSubmitted = onSubmit},
                                LiveNotice{message_, Tone::danger},
                                Box{.align = Qt::AlignLeft,
                                    .child = Button{.label = busy_ ? u"Vérification…"_s : u"Vérifier l’invitation"_s,
                                                    .kind = ButtonKind::filled,
                                                    .busy = busy_,
                                                    .onTap = onSubmit}}}}};
    }

    // Reads invitation_ without testing it, so it may be called only while there is one, as
    // build() makes sure. An invitation that cannot be accepted is still shown, with a different
    // verdict.
    View review() {
        const QString verdict =
            canAccept_ ? u"Acceptez pour rattacher votre compte à cet espace."_s
                       : u"Cette invitation ne peut pas être acceptée avec ce compte ou n’est plus disponible."_s;
        return Column{.gap = 12,
                      .children = {LiveNotice{message_, Tone::danger},
                                   TempiInvitationReview{.workspaceName = invitation_->workspaceName,
                                                         .permissions = invitation_->permissions,
                                                         .message = verdict,
                                                         .canAccept = canAccept_,
                                                         .busy = busy_,
                                                         .onAccept = [this] { accept(); },
                                                         .onBack =
                                                             [this] {
                                                                 // Dropping the invitation brings the form back, with
                                                                 // its text intact because the controllers outlive
                                                                 // the screen change. The verdict goes with it, as it
                                                                 // applied to that invitation alone.
                                                                 invitation_.reset();
                                                                 set(canAccept_, false);
                                                             }}}};
    }

    View build(Context) override { return invitation_ ? review() : referenceForm(); }

    const Form form_;
    const TextController reference_ = makeTextController();
    const TextController name_ = makeTextController();
    std::optional<TempiVerifiedInvitation> invitation_;
    QString message_;
    bool busy_ = false;
    bool canAccept_ = false;
    // Made once with the state, so another attempt after an unconfirmed acceptance carries the
    // same key.
    const QString key_ = tempiIdentityRequestKey();
};

} // namespace

// Draws from its fields alone and keeps no state. Accepting needs both an idle view and a positive
// verdict, while going back needs only the first.
View TempiInvitationReview::build(Context context) const {
    const QColor muted = tempiColors(context).muted;
    return Column{
        .gap = 12,
        .children = {
            Text{.text = u"Rejoindre un espace de travail"_s, .style = TempiTextStyles::title()},
            Text{.name = u"invitation-workspace"_s, .text = workspaceName, .style = TempiTextStyles::heading()},
            Text{.text = u"Autorisations prévues pour votre compte :"_s, .style = TempiTextStyles::strong()},
            permissionRows(permissions), LiveNotice{message, canAccept ? Tone::info : Tone::warning},
            Text{.text = u"Le suivi Tempiro demande ensuite votre activation visible et votre consentement."_s,
                 .style = TempiTextStyles::body(muted)},
            Wrap{.gap = 8,
                 .lineGap = 8,
                 .children = {Button{.label = busy ? u"Veuillez patienter…"_s : u"Accepter l’invitation"_s,
                                     .kind = ButtonKind::filled,
                                     .busy = busy,
                                     .onTap = tapIf(!busy && canAccept, onAccept)},
                              Button{.label = u"Retour à mon compte"_s,
                                     .icon = Icons::arrow_back,
                                     .kind = ButtonKind::text,
                                     .tone = Tone::neutral,
                                     .onTap = tapIf(!busy, onBack)}}}}};
}

// Each field is checked while it is read, so a caller gets either a complete invitation or an
// exception.
TempiVerifiedInvitation TempiVerifiedInvitation::fromResponse(const Json& answer, const QString& reference) {
    const Json invitation = identityObject(answer["invitation"]);
    // Checked before the other fields, so that nothing is taken from an answer about another
    // invitation.
    require(invitation["id"] == reference, "Invitation reference mismatch");
    const auto expiresAt = parseInstant(identityText(invitation["expires_at"]));
    require(expiresAt.has_value(), "Invalid invitation expiry");
    // Any status other than "pending" is not an error here: the invitation can still be displayed,
    // but canBeAcceptedBy() will refuse it.
    return {.id = reference,
            .workspaceId = TempiIdentityProtocol::uuid(invitation["workspace_id"]),
            .workspaceName = identityText(invitation["workspace_name"]),
            .permissions = identityApplications(invitation["applications"]),
            .email = identityText(invitation["email"]),
            .expiresAt = *expiresAt,
            .pending = invitation["status"] == "pending"};
}

bool TempiVerifiedInvitation::canBeAcceptedBy(const OptionalText& userEmail, Instant moment) const {
    // The comparison is strict: an invitation that expires at 12:00:00 is refused at exactly
    // 12:00:00. A user without an e-mail address is refused before the address is read. Spaces are
    // trimmed from the user's address only.
    return pending && expiresAt > moment && userEmail && email.toLower() == userEmail->trimmed().toLower();
}

void tempiRequireAcceptance(const Json& answer, const QString& workspaceId) {
    // All the conditions must hold, and the statuses must match to the letter. The type test on
    // membership_id stands before asString(), so that only a string is read as one.
    require(answer["workspace_id"] == workspaceId && answer["status"] == "active" &&
                answer["product_adapter_status"] == "awaiting_product_adapter" && answer["membership_id"].isString() &&
                isUuid(answer["membership_id"].asString()),
            "Invalid invitation result");
}

std::shared_ptr<ViewState> TempiInvitationFlow::createState() {
    return std::make_shared<InvitationFlowState>();
}

} // namespace tempi
