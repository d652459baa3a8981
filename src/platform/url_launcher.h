// Opens an address outside the program: in the browser, or in the application that owns its scheme.
#pragma once

#include "core/future.h"
#include "core/uri.h"
#include "platform/service.h"

namespace tempi {

class UrlLauncher : public Service<UrlLauncher> {
public:
    /// Whether it opened. A file or a relative address never does; any other allow-list is the caller's.
    virtual Future<bool> launch(const Uri& address) = 0;
};

} // namespace tempi
