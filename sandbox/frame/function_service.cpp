// The edge functions, and the one that tells a starting console where its backend is.
#include "sandbox/frame/registry.h"
#include "sandbox/frame/services.h"

namespace tempi::sandbox {
namespace {

Json runtimeConfiguration(Call& call) {
    return JsonObject{{"SUPABASE_URL", call.sandbox().origin()}, {"SUPABASE_ANON_KEY", kPublicKey}};
}

// Defining the constant is enough to register it, for its constructor enters it under this name.
// It is open to anyone, so the lookup of the backend's address needs no token.
const Function kRuntimeConfiguration{"corvana-runtime-config", runtimeConfiguration, Callers::anyone};

} // namespace

Reply serveFunction(Sandbox& sandbox, const Request& request) {
    const Function* function = registry().functions.value(request.route().join(u'/'));
    if (!function) refuse("NOT_FOUND", "Requested function was not found", 404);
    // callerOf runs before the check of callers, so a forged or expired token is refused even by a
    // function open to anyone.
    Call call(sandbox, callerOf(sandbox, request), request.json());
    if (function->callers == Callers::signedIn) call.user();
    return Reply::json(function->run(call));
}

Reply functionRefusal(const Refusal& refusal) {
    // An explicit status wins, as with the 404 of an unknown function. Without one, 42501 gives
    // 403 and a code such as 57014 gives 400.
    const int usual = refusal.code == u"42501" ? 403 : 400;
    return Reply::json(JsonObject{{"error", refusal.code}, {"message", refusal.message()}},
                       refusal.status != 0 ? refusal.status : usual);
}

} // namespace tempi::sandbox
