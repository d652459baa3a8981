#include "features/sign_in/tempi_home_button.h"

#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"

namespace tempi {

View TempiHomeButton::build(Context context) const {
    return Button{.label = u"Ouvrir mon espace Tempiro"_s,
                  .kind = ButtonKind::filled,
                  .autofocus = true,
                  .onTap = [context] { tempiRouter(context)->navigate(TempiRouteMap::kHomePath); }};
}

} // namespace tempi
