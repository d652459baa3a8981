// Mishaps that a test arranges for requests still to come.
//
//     sandbox.faults().fail("rpc_teams", "57014");         // the next call
//     sandbox.faults().drop("auth/token").always();
//     sandbox.faults().garble(kAnyRequest).nth(3).times(2); // the third and the fourth from now
#pragma once

#include "sandbox/frame/message.h"

#include <deque>
#include <functional>
#include <limits>

namespace tempi::sandbox {

/// In place of a request's name, which is that of RecordedRequest.
inline constexpr const char* kAnyRequest = "";

class Fault {
public:
    /// Gives the reply, with or without having the request served.
    using Effect = std::function<Reply(const std::function<Reply()>& serve)>;

    Fault(const char* name, Effect effect) : name_(QString::fromUtf8(name)), effect_(std::move(effect)) {}

    Fault& nth(int position);
    Fault& times(int count);
    Fault& always() { return times(std::numeric_limits<int>::max()); }

private:
    friend class Faults;
    bool strikes(const QString& name);

    QString name_;
    Effect effect_;
    int spared_ = 0;
    int left_ = 1;
};

class Faults {
public:
    Fault& fail(const char* name, const char* code, const char* message = "injected failure", int status = 0);
    /// The request is served at once, and its answer arrives late.
    Fault& delay(const char* name, Duration time);
    /// The request never arrives.
    Fault& drop(const char* name);
    /// The request is served, and its answer never arrives.
    Fault& loseAnswer(const char* name);
    /// The answer is cut short.
    Fault& garble(const char* name);
    /// The answer announces its whole length, and the connection closes halfway through its body.
    Fault& cutShort(const char* name);
    /// The answer announces a body larger than any the program reads.
    Fault& oversize(const char* name);
    /// Nothing is served, and the answer sends the client to the request's own address, as a proxy might.
    Fault& redirect(const char* name);
    /// This answer is given, and nothing is served.
    Fault& answer(const char* name, Json body);
    /// This reply is given as it stands, such as a proxy's error page, and nothing is served.
    Fault& reply(const char* name, Reply reply);
    /// The true answer is changed on its way.
    Fault& tamper(const char* name, std::function<Json(const Json&)> change);
    /// Any other mishap: `effect` decides, request by request, whether to serve it and what to reply.
    Fault& apply(const char* name, Fault::Effect effect);
    void clear() { faults_.clear(); }

    /// `serve` with every fault that strikes this request around it, the earliest arranged outermost.
    std::function<Reply()> around(const QString& name, std::function<Reply()> serve);

private:
    std::deque<Fault> faults_;
};

} // namespace tempi::sandbox
