// What the sign-in and logout screens ask of the backend client.
#pragma once

#include "backend/backend_client.h"

namespace tempi {

class TempiSupabaseSessionController : public Shared {
public:
    /// Without a client it uses the process's, once that is ready.
    explicit TempiSupabaseSessionController(std::shared_ptr<BackendClient> client = {}) : client_(std::move(client)) {}

    /// Throws a StateError while there is none.
    std::shared_ptr<BackendClient> client() const;

    /// Fails with an AuthError when the service refuses, else as any request may.
    Future<void> signInWithPassword(QString email, QString password);
    /// Has an employee's sign-in code sent, creating their user where there is none.
    Future<void> requestEmailOtp(QString email, std::optional<QString> redirectTo);
    /// Whether the code signed the user in: false when the service refused it. Fails when the service did not answer
    /// as it should, which says nothing of the code.
    Future<bool> verifyEmailOtp(QString email, QString code);

    /// The session is gone from memory and from secure storage even when this fails because of the backend.
    Future<void> signOut();

private:
    std::shared_ptr<BackendClient> client_;
};

} // namespace tempi
