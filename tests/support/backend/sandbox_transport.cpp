#include "support/backend/sandbox_transport.h"

#include "core/process_wide.h"

namespace tempi {
namespace {

class SandboxTransport : public HttpTransport {
public:
    explicit SandboxTransport(std::shared_ptr<sandbox::Sandbox> sandbox) : sandbox_(std::move(sandbox)) {}

    Future<HttpResponse> send(HttpRequest request) override {
        const sandbox::Reply reply = sandbox_->handle({request.method, request.url, request.headers, request.body});
        if (reply.delay > 0s) co_await delay(reply.delay);
        if (reply.dropped) throw NetworkError(u"The connection was dropped."_s);
        // What the network transport makes of a body that announces another length, over the wire.
        if (reply.announcedLength > kMostHttpAnswerBytes) throw HttpAnswerTooLarge();
        if (reply.announcedLength > reply.body.size()) throw NetworkError(u"The connection closed midway."_s);
        HttpResponse response{reply.status, reply.headers, reply.body};
        if (reply.status / 100 == 3) {
            // As the network transport does: a bare download follows, a call with credentials sees the status, and
            // a request with a body is not sent again.
            if (request.method != "GET") throw NetworkError(u"A redirect of a request with a body."_s);
            if (!request.headers.contains("authorization") && !request.headers.contains("apikey"))
                co_return co_await send(std::move(request));
            if (!response.headers.contains("location"))
                response.headers.insert("location", request.url.toString().toUtf8());
        }
        co_return response;
    }

private:
    std::shared_ptr<sandbox::Sandbox> sandbox_;
};

} // namespace

void connectToSandbox(std::shared_ptr<sandbox::Sandbox> sandbox) {
    installProcessWide<HttpTransport>(std::make_shared<SandboxTransport>(std::move(sandbox)));
}

BackendConfig configOf(const sandbox::Sandbox& sandbox) {
    return {Uri::parse(sandbox.origin()), sandbox::kPublicKey};
}

} // namespace tempi
