/*
 * Takes a request from the gateway to one of four services and turns what they throw into replies.
 * The path picks the service, the key is checked where the service asks for one, and the request
 * is recorded before the faults arranged for its name are wrapped around the serving. Tests read
 * the recorded requests and mails back from the same object.
 */
#include "sandbox/frame/sandbox.h"

#include "sandbox/frame/registry.h"
#include "sandbox/frame/services.h"

#include <array>

namespace tempi::sandbox {
namespace {

// Pairs a service with its own wording of refusals, so that the same Refusal can look different
// from one service to the next.
struct Service {
    QStringView name;
    Reply (*serve)(Sandbox&, const Request&);
    Reply (*word)(const Refusal&);
    bool needsKey;
};

constexpr std::array kServices{
    Service{u"auth", serveAuth, authRefusal, true},
    Service{u"rest", serveDatabase, databaseRefusal, true},
    Service{u"storage", serveStorage, storageRefusal, false},
    Service{u"functions", serveFunction, functionRefusal, false},
};

const Service* serviceOf(const Request& request) {
    const QStringList path = request.url.pathSegments();
    // Three segments are required so that route() has at least one, which requestName relies on
    // when it takes the first or the last.
    if (path.size() < 3 || path[1] != u"v1") return nullptr;
    for (const Service& service : kServices) {
        if (service.name == path[0]) return &service;
    }
    return nullptr;
}

// These names are what faults and recorded requests are matched by: "/auth/v1/token" gives
// "auth/token", "/rest/v1/rpc/rpc_teams" gives "rpc_teams".
QString requestName(const Service& service, const Request& request) {
    const QStringList route = request.route();
    if (service.name == u"auth") return u"auth/"_s + route.first();
    if (service.name == u"rest") return route.last();
    if (service.name == u"functions") return route.join(u'/');
    if (request.method == "GET") return u"storage/download"_s;
    return route.value(1) == u"sign" ? u"storage/sign"_s : u"storage/upload"_s;
}

// A refused token yields an empty uid here, so that recording does not end the request before its
// service can refuse it.
QString uidOf(Sandbox& sandbox, const Request& request) {
    try {
        const User* user = callerOf(sandbox, request);
        return user ? user->uid : QString();
    } catch (const Refusal&) {
        return {};
    }
}

Reply worded(const Service& service, const std::function<Reply()>& serve) {
    try {
        return serve();
    } catch (const Refusal& refusal) {
        return service.word(refusal);
    } catch (const FormatError& error) {
        return service.word(Refusal(u"22023"_s, error.message(), 400));
    }
}

} // namespace

// The company is built from options_, not from the moved parameter, which works because options_
// is declared first. Foundings run last, when the members they may reach exist.
Sandbox::Sandbox(SandboxOptions options) : options_(std::move(options)), company_(options_.company) {
    for (const Founding* founding : registry().foundings) founding->found(*this);
}

Reply Sandbox::handle(const Request& request) {
    const Service* service = serviceOf(request);
    if (!service) return Reply::json(JsonObject{{"message", "no route matched"}}, 404);
    if (service->needsKey && request.headers.value("apikey") != kPublicKey.toUtf8())
        return Reply::json(JsonObject{{"message", "Invalid API key"}}, 401);

    const QString name = requestName(*service, request);
    // Recorded ahead of the faults, so a request that a fault drops is still counted.
    if (options_.recordsRequests)
        requests_.append({name, request.method, request.url, request.json(), uidOf(*this, request)});
    const auto serve = [&] { return worded(*service, [&] { return service->serve(*this, request); }); };
    // Worded twice: the inner call hands a fault's effect a finished reply even for a refusal, the
    // outer one catches what the effect itself throws.
    return worded(*service, faults_.around(name, serve));
}

QList<RecordedRequest> Sandbox::requests(const char* name) const {
    QList<RecordedRequest> found = requests_;
    found.removeIf([&](const RecordedRequest& request) { return request.name != QLatin1StringView(name); });
    return found;
}

Json Sandbox::lastParameters(const char* name) const {
    const auto found = requests(name);
    return found.isEmpty() ? Json() : found.last().parameters;
}

void Sandbox::send(Mail mail) {
    // Stored before it is published, so a listener already finds it in mails().
    mails_.append(mail);
    mailed_.publish(mail);
}

} // namespace tempi::sandbox
