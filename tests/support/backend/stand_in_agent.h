// Plays the monitoring agent: it listens on one of the agent's loopback ports, receives the ticket as a browser would
// bring it, owns the agent's own address scheme, and confirms receipt to the sandbox.
//
//     StandInAgent agent(backend.sandbox());
//     fakePlatform().urlLauncher.receiver = agent.receiver();
#pragma once

#include <functional>

#include <QTcpServer>

#include "core/uri.h"
#include "sandbox/frame/sandbox.h"

namespace tempi {

class StandInAgent {
public:
    struct Options {
        /// Whether a ticket that arrives is confirmed to the backend.
        bool confirms = true;
        /// Whether addresses of the agent's own scheme reach it; without, only the loopback one does.
        bool ownsScheme = true;
    };

    explicit StandInAgent(sandbox::Sandbox& sandbox, Options options);
    explicit StandInAgent(sandbox::Sandbox& sandbox) : StandInAgent(sandbox, Options()) {}

    /// "http://127.0.0.1:<port>/callback", on the first of the agent's ports that was free.
    QString callbackUrl() const;
    bool isListening() const { return server_.isListening(); }

    /// What a URL launcher does with an address: a loopback one is fetched, one of the agent's scheme handed over.
    std::function<void(const Uri&)> receiver();

    /// The addresses that reached the agent, in order.
    QStringList received;
    Options options;

private:
    void fetch(const Uri& address);
    void take(const Uri& address);

    sandbox::Sandbox& sandbox_;
    QTcpServer server_;
};

} // namespace tempi
