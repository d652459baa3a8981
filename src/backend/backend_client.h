// The client of the hosted backend: procedures, tables, storage and functions, in the name of the signed-in user.
//
//     const Json rows = co_await client->schema(u"api"_s).rpc(u"rpc_teams"_s, {{"p_workspace_id", id}});
//
// Every call can fail with a NetworkError, with a TimeoutError, or with a FormatError for an answer that is not JSON.
#pragma once

#include "backend/auth_client.h"
#include "backend/database.h"
#include "backend/storage_bucket.h"

#include <map>

namespace tempi {

struct FunctionResponse {
    int status = 0;
    Json data;
};

class BackendClient : public Shared {
public:
    BackendClient(BackendConfig config, AuthStores stores);

    const BackendConfig& config() const { return config_; }
    AuthClient& auth() const { return *auth_; }
    /// The signed-in user's id, which can change during any wait.
    std::optional<QString> userId() const { return auth_->currentUserId(); }

    DatabaseSchema schema(QString name);
    /// A procedure of the default schema.
    Future<Json> rpc(QString procedure, JsonObject parameters = {}, Duration limit = kDefaultHttpLimit);
    /// A table of the default schema.
    TableQuery from(QString table);

    StorageBucket storage(QString bucket);

    /// Calls an edge function. A status other than 2xx is a FunctionError.
    Future<FunctionResponse> invokeFunction(QString name, Json body);

    /// Sends the request with the public key and the user's token. The limit covers a wait for a fresh token too.
    /// A token that the backend refuses before its time is renewed, and the request sent again with the new one.
    Future<HttpResponse> send(HttpRequest request);

    /// What a higher layer keeps per client: one `T`, made on first use. It must not own the client.
    template <class T>
    T& sideState() {
        static constexpr char kTag = 0;
        auto& slot = sideStates_[&kTag];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    Future<HttpResponse> sendWith(HttpRequest request, std::optional<QString> token, Duration deadline);

    BackendConfig config_;
    std::shared_ptr<AuthClient> auth_;
    std::map<const void*, std::shared_ptr<void>> sideStates_;
};

} // namespace tempi
