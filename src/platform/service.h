// The base of a platform service: an interface that start-up installs, a test replaces and processWide() reaches.
#pragma once

#include <memory>

#include "core/errors.h"
#include "core/process_wide.h"

namespace tempi {

template <class Interface>
class Service {
public:
    static std::shared_ptr<Interface> createDefault() { throw StateError(u"platform_service_missing"_s); }
    virtual ~Service() = default;
};

} // namespace tempi
