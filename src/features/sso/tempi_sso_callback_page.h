// The page of "/auth/sso/callback": the account platform's one-time code becomes this product's session.
#pragma once

#include "access/corvana_sso_exchange_client.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiSsoCallbackPage {
    using ExchangeOperation = std::function<Future<CorvanaSsoSessionPayload>(CorvanaSsoExchangeClient::Exchange)>;
    using SessionOperation = std::function<Future<void>(QString refreshToken)>;

    Uri callbackUri;
    /// By default the process's exchange client, and the backend client's set-session.
    ExchangeOperation exchange;
    SessionOperation setSession;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
