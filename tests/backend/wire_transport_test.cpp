// What goes wrong on a connection reaches the client alike through the sandbox in the process and over the loopback,
// so that the sweep's mishaps mean the same on both.
#include "support/backend/memory_auth_store.h"
#include "support/backend/test_backend.h"
#include "support/backend/wire_transport.h"

namespace tempi {
namespace {

using Spoil = void (*)(sandbox::Faults&);

/// What signing in comes to: "signed in", or the kind of its failure.
QString signingIn(bool overTheWire, Spoil spoil) {
    resetWorld();
    const auto sandbox = std::make_shared<sandbox::Sandbox>();
    if (overTheWire)
        connectOverTheWire(sandbox);
    else
        connectToSandbox(sandbox);
    const auto client = std::make_shared<BackendClient>(configOf(*sandbox), memoryAuthStores());
    spoil(sandbox->faults());
    const QString email = sandbox->company().user(Account::owner).email;
    const auto signedIn = wait(settle(client->auth().signInWithPassword(email, sandbox::kDemoPassword)));
    return signedIn.ok() ? u"signed in"_s : signedIn.failure().kind();
}

TEST(WireTransport, AMishapOfTheConnectionEndsAsInTheProcess) {
    const std::vector<std::pair<const char*, Spoil>> mishaps{
        {"none", [](sandbox::Faults&) {}},
        {"a body cut short", [](sandbox::Faults& faults) { faults.cutShort("auth/token"); }},
        {"a connection closed", [](sandbox::Faults& faults) { faults.loseAnswer("auth/token"); }},
        {"a redirect", [](sandbox::Faults& faults) { faults.redirect("auth/token"); }},
        {"an oversized body", [](sandbox::Faults& faults) { faults.oversize("auth/token"); }},
    };
    for (const auto& [mishap, spoil] : mishaps) {
        SCOPED_TRACE(mishap);
        const QString inTheProcess = signingIn(false, spoil);
        EXPECT_EQ(signingIn(true, spoil), inTheProcess);
        EXPECT_EQ(inTheProcess == u"signed in", std::string_view(mishap) == "none") << inTheProcess.toStdString();
    }
}

} // namespace
} // namespace tempi
