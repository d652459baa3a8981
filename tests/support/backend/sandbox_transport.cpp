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
        co_return HttpResponse{reply.status, reply.headers, reply.body};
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
