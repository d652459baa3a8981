/*
 * Spoils the sandbox's answers while a walk runs. arrange() puts strike() in the way of every
 * request; strike() then serves it as it is, throws a Refusal, or returns a Reply that is dropped,
 * late, cut or of another shape. An outage is looked at before the drawn share and never serves
 * the request. The draws come from one dice, which beginStep() sets anew, so they follow the order
 * in which the requests arrive.
 */
#include "walk/walk_mishaps.h"

#include <array>

#include "backend/http.h"

namespace tempi {
namespace {

using sandbox::Refusal;
using sandbox::Reply;

/// Shorter than every limit of the clients, so that late answers arrive out of order rather than never.
constexpr int kLongestLateSeconds = 40;

// Stays valid JSON, but of the wrong type. A list keeps its first row, so that a reader who looks
// at that one alone goes on to a string and a null: [a, b] becomes [a, "unexpected", null].
Json ofAnotherShape(const Json& body) {
    if (body.isObject()) return JsonArray{"unexpected", 7};
    if (body.isArray() && !body.asArray().empty()) return JsonArray{body.asArray().front(), "unexpected", Json()};
    return JsonObject{{"unexpected", 7}};
}

Reply htmlPage(int status) {
    return {.status = status,
            .headers = {{"content-type", "text/html"}},
            .body = "<html><body><h1>502 Bad Gateway</h1></body></html>"};
}

enum class Kind {
    serverError,
    unavailable,
    tooMany,
    expiredToken,
    refused,
    unknownProcedure,
    cancelled,
    html,
    broken,
    lostAnswer,
    silence,
    late,
    cut,
    reshaped,
};

/// How often each kind is drawn, in the order of Kind. A silence costs a minute of waiting, so it is rare.
constexpr std::array kWeights{12, 6, 4, 4, 6, 2, 5, 4, 6, 6, 1, 10, 4, 6};

} // namespace

void WalkMishaps::arrange(const std::shared_ptr<WalkMishaps>& mishaps, sandbox::Faults& faults) {
    faults
        .apply(sandbox::kAnyRequest, [mishaps](const std::function<Reply()>& serve) { return mishaps->strike(serve); })
        .always();
}

Reply WalkMishaps::strike(const std::function<Reply()>& serve) {
    if (outageLeft_ > 0) {
        ++spoilt_;
        if (dice_.chance(0.5)) throw Refusal(u"XX000"_s, u"injected outage"_s, 500);
        return htmlPage(503);
    }
    if (!dice_.chance(share_)) return serve();
    ++spoilt_;
    switch (Kind(dice_.weighted(kWeights))) {
    case Kind::serverError: throw Refusal(u"XX000"_s, u"injected failure"_s, 500);
    case Kind::unavailable: throw Refusal(u"PGRST001"_s, u"Could not connect to the database"_s, 503);
    case Kind::tooMany: throw Refusal(u"PGRST000"_s, u"Too many requests"_s, 429);
    case Kind::expiredToken: throw Refusal(u"PGRST301"_s, u"JWT expired"_s, 401);
    case Kind::refused: throw Refusal(u"42501"_s, u"permission denied"_s);
    case Kind::unknownProcedure: throw Refusal(u"PGRST202"_s, u"Could not find the function"_s);
    case Kind::cancelled: throw Refusal(u"57014"_s, u"canceling statement due to statement timeout"_s);
    case Kind::html: return htmlPage(502);
    case Kind::broken: return {.dropped = true};
    // Served before it is dropped: what the request changed stays changed, though the client gets
    // no answer.
    case Kind::lostAnswer: {
        Reply reply = serve();
        reply.dropped = true;
        return reply;
    }
    case Kind::silence: return {.delay = kDefaultHttpLimit + 1s, .dropped = true};
    case Kind::late: {
        Reply reply = serve();
        reply.delay += std::chrono::seconds(dice_.between(1, kLongestLateSeconds));
        return reply;
    }
    case Kind::cut: {
        Reply reply = serve();
        // The added bracket opens an array or falls within an open string, so the body is never
        // readable JSON: even an empty one becomes "[".
        reply.body = reply.body.first(reply.body.size() / 2) + '[';
        return reply;
    }
    case Kind::reshaped: {
        Reply reply = serve();
        // A body that is not JSON passes unchanged, though it is counted in spoilt_.
        if (const auto body = Json::tryParse(reply.body)) reply.body = ofAnotherShape(*body).toUtf8();
        return reply;
    }
    }
    return serve();
}

} // namespace tempi
