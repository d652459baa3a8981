#include "features/session/tempi_session_scope.h"

namespace tempi {

TempiAccessScope tempiAccessScope(const Context& context) {
    return TempiAccessScope::of(context);
}

std::shared_ptr<TempiRouter> tempiRouter(const Context& context) {
    const auto provided = context.peek<std::shared_ptr<TempiRouter>>();
    return provided ? *provided : std::make_shared<TempiRouter>();
}

} // namespace tempi
