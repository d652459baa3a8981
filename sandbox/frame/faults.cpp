/*
 * Makes chosen calls go wrong on purpose. The Faults methods store a name with an effect and
 * return the Fault, so that nth() and times() can be chained to it. For a call, around() wraps the
 * serving function in the effects that strike. An effect either answers in place of the service or
 * lets it run and then spoils the reply.
 */
#include "sandbox/frame/faults.h"

#include <algorithm>

namespace tempi::sandbox {
namespace {

// The service really runs here, so its changes to the sandbox remain even when the reply is lost
// or damaged.
Fault::Effect afterServing(std::function<void(Reply&)> change) {
    return [change = std::move(change)](const auto& serve) {
        Reply reply = serve();
        change(reply);
        return reply;
    };
}

} // namespace

// With nth(3) the first two matching calls are spared; with times(2) added, the third and fourth
// are hit.
Fault& Fault::nth(int position) {
    spared_ = position - 1;
    return *this;
}

Fault& Fault::times(int count) {
    left_ = count;
    return *this;
}

// Asking uses up the counters, so it must happen once for a call. Calls with another name do not
// count, and an empty name matches them all.
bool Fault::strikes(const QString& name) {
    if (left_ == 0 || (!name_.isEmpty() && name_ != name)) return false;
    if (spared_ > 0) {
        --spared_;
        return false;
    }
    --left_;
    return true;
}

Fault& Faults::fail(const char* name, const char* code, const char* message, int status) {
    const Refusal refusal(QString::fromUtf8(code), QString::fromUtf8(message), status);
    return faults_.emplace_back(name, [refusal](const auto&) -> Reply { throw refusal; });
}

Fault& Faults::delay(const char* name, Duration time) {
    // Added and not assigned, so several delays on one call sum up.
    return faults_.emplace_back(name, afterServing([time](Reply& reply) { reply.delay += time; }));
}

// The service never runs, unlike in loseAnswer, where it does its work and only the reply
// vanishes.
Fault& Faults::drop(const char* name) {
    return faults_.emplace_back(name, [](const auto&) { return Reply{.dropped = true}; });
}

Fault& Faults::loseAnswer(const char* name) {
    return faults_.emplace_back(name, afterServing([](Reply& reply) { reply.dropped = true; }));
}

Fault& Faults::garble(const char* name) {
    // The bracket keeps even half of a bare number from being JSON.
    return faults_.emplace_back(
        name, afterServing([](Reply& reply) { reply.body = reply.body.first(reply.body.size() / 2) + '['; }));
}

Fault& Faults::cutShort(const char* name) {
    return faults_.emplace_back(name, afterServing([](Reply& reply) {
                                    // Read before the body is halved. A body of 10 bytes is
                                    // announced as 10 and sent as 5; the minimum of 2 keeps an
                                    // empty or one-byte body short as well.
                                    reply.announcedLength = std::max<qint64>(reply.body.size(), 2);
                                    reply.body.truncate(reply.body.size() / 2);
                                }));
}

Fault& Faults::oversize(const char* name) {
    static constexpr qint64 kFarTooLong = 400'000'000'000;
    return faults_.emplace_back(name, afterServing([](Reply& reply) { reply.announcedLength = kFarTooLong; }));
}

Fault& Faults::redirect(const char* name) {
    // Without a location of its own, the transport names the request's.
    return faults_.emplace_back(name, [](const auto&) { return Reply{.status = 307}; });
}

Fault& Faults::answer(const char* name, Json body) {
    return faults_.emplace_back(name, [body = std::move(body)](const auto&) { return Reply::json(body); });
}

Fault& Faults::reply(const char* name, Reply reply) {
    return faults_.emplace_back(name, [reply = std::move(reply)](const auto&) { return reply; });
}

// A body that is not JSON passes unchanged.
Fault& Faults::tamper(const char* name, std::function<Json(const Json&)> change) {
    return faults_.emplace_back(name, afterServing([change = std::move(change)](Reply& reply) {
                                    if (const auto body = Json::tryParse(reply.body))
                                        reply.body = change(*body).toUtf8();
                                }));
}

Fault& Faults::apply(const char* name, Fault::Effect effect) {
    return faults_.emplace_back(name, std::move(effect));
}

std::function<Reply()> Faults::around(const QString& name, std::function<Reply()> serve) {
    // Going backwards makes the fault added first the outermost, so its change to the reply comes
    // last. If it answers without serving, the inner ones never run, yet their counters have gone
    // down.
    for (auto fault = faults_.rbegin(); fault != faults_.rend(); ++fault) {
        // The current function is copied into the new one; captured by reference, it would end up
        // calling itself.
        if (fault->strikes(name)) serve = [effect = fault->effect_, inner = serve] { return effect(inner); };
    }
    return serve;
}

} // namespace tempi::sandbox
