// The foot of the account page: the way to the web page where the deletion of the account is requested.
#pragma once

#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAccountDeletionRequest {
    /// On the application web host of the deployment; none while it has none.
    static std::optional<Uri> requestUri();

    static std::shared_ptr<ViewState> createState();
};

/// What the account area says of the product.
struct TempiNativeAboutSection {
    View build(Context context) const;
};

} // namespace tempi
