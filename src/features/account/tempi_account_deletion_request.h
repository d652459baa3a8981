// The foot of the account page: the way to the web page where the deletion of the account is requested.
#pragma once

#include "core/text.h"
#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAccountDeletionRequest {
    /// On the application web host of the deployment; none while it has none.
    static std::optional<Uri> requestUri();

    static std::shared_ptr<ViewState> createState();
};

/// The channel through which this build of the program is distributed.
struct TempiDistributionScope {
    static QString label();
};

/// "Version 1.7.0 (3)" from the program's version, written "1.7.0+3" or "1.7.0.3"; none when either part is blank.
OptionalText tempiInstalledVersionLine(const QString& programVersion);

/// What the account area says of the product: its channel and the installed version.
struct TempiNativeAboutSection {
    View build(Context context) const;
};

} // namespace tempi
