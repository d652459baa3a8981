/*
 * Answers are queued as completers, and each request sent takes the oldest one, whether already
 * completed or still pending.
 */
#include "support/backend/scripted_transport.h"

#include "core/process_wide.h"

#include <gtest/gtest.h>

namespace tempi {

std::shared_ptr<ScriptedTransport> ScriptedTransport::install() {
    auto transport = std::make_shared<ScriptedTransport>();
    installProcessWide<HttpTransport>(transport);
    return transport;
}

void ScriptedTransport::drop() {
    hold().fail(NetworkError(u"The connection was dropped."_s));
}

Future<HttpResponse> ScriptedTransport::send(HttpRequest request) {
    requests.append(request);
    if (script_.isEmpty()) {
        ADD_FAILURE() << "No answer was scripted for " << request.url.toString().toStdString();
        // The failed answer appended here keeps takeFirst below from running on an empty list.
        drop();
    }
    return script_.takeFirst().future();
}

} // namespace tempi
