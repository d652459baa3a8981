// A transport that answers what the test tells it to, in order, and keeps the requests.
#pragma once

#include "backend/http.h"

namespace tempi {

class ScriptedTransport : public HttpTransport {
public:
    /// Makes one and has it carry every request.
    static std::shared_ptr<ScriptedTransport> install();

    void reply(const Json& body, int status = 200) { replyWith({.status = status, .body = body.toUtf8()}); }
    void replyWith(HttpResponse response) { hold().complete(std::move(response)); }
    void drop();
    /// The answer waits until the test completes it.
    Completer<HttpResponse> hold() { return script_.emplace_back(); }

    /// A request beyond the script fails the test.
    Future<HttpResponse> send(HttpRequest request) override;

    QList<HttpRequest> requests;

private:
    QList<Completer<HttpResponse>> script_;
};

} // namespace tempi
