/*
 * Shows the review of one member's service day in a dialog tied to the account that opened it. The
 * opener's user id is read before the dialog appears and handed to the body, which compares it
 * with the client's current id at each build. A listener on authentication changes asks for those
 * builds, so a sign-out or a switch of account replaces the review with a notice.
 */
#include "features/fraud_review/tempi_fraud_service_dialog.h"

#include "features/fraud_review/tempi_fraud_review_panel.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kDialogWidth = 1050;
// Share of the window's height that the dialog takes: a window 900 high gives 900 * 85 / 100 =
// 765.
constexpr int kHeightPercent = 85;

/// The page while the account that opened it is still the one signed in.
struct ServiceReviewBody {
    std::shared_ptr<TempiFraudServiceReviewApi> api;
    OptionalText actor;
    Callback<> onClose;

    static std::shared_ptr<ViewState> createState();
};

class ServiceReviewState : public StateOf<ServiceReviewBody> {
    void started() override {
        // The listener captures this state, so disposed() has to cancel the subscription.
        authChanges_ = inputs().api->client->auth().onAuthStateChange().listen([this](const AuthState&) { rebuild(); });
    }

    void disposed() override { authChanges_.cancel(); }

    View body() const {
        const auto& api = *inputs().api;
        const OptionalText actor = inputs().actor;
        // The null test matters: without it, an absent opener would equal an absent current user
        // and the review would show with nobody signed in.
        if (!actor || actor != api.client->userId())
            return Align{.align = Qt::AlignCenter,
                         .child = Text{.name = u"tempi-fraud-service-session"_s,
                                       .text = u"La session a changé. Fermez ce dossier."_s}};
        // Account, workspace, member and day all enter the key, so a change in one of them gives
        // the panel another key.
        const QString key = QStringList{*actor, api.workspaceId, api.userUid, dateKey(api.serviceDate)}.join(u'|');
        return TempiFraudReviewPanel{
            .key = key, .api = inputs().api, .serviceDay = api.serviceDate, .memberUid = api.userUid};
    }

    View build(Context context) override {
        const View close = IconButton{.name = u"tempi-fraud-service-close"_s,
                                      .icon = Icons::close,
                                      .tooltip = u"Fermer"_s,
                                      .onTap = inputs().onClose};
        return Box{.name = u"tempi-fraud-service"_s,
                   .height = context.windowSize().height() * kHeightPercent / 100,
                   .child =
                       Column{.children = {Align{.align = Qt::AlignRight, .child = close}, Expanded{.child = body()}}}};
    }

    Subscription authChanges_;
};

std::shared_ptr<ViewState> ServiceReviewBody::createState() {
    return std::make_shared<ServiceReviewState>();
}

} // namespace

Future<> showTempiFraudServiceDialog(Context context, std::shared_ptr<BackendClient> client, QDate day,
                                     QString memberUid, QString workspaceId) {
    // Read once at opening; reading it inside the builder would follow a new account and the
    // comparison in body() would always succeed.
    const OptionalText actor = client->userId();
    const auto api = std::make_shared<TempiFraudServiceReviewApi>(client, workspaceId, memberUid, day);
    co_await tempiShowDialog(context, {.maxWidth = kDialogWidth},
                             [api, actor](Context, Close<std::monostate> close) -> View {
                                 return ServiceReviewBody{api, actor, [close] { close(); }};
                             });
}

} // namespace tempi
