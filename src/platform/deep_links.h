// The link for which the system started the program, if it did.
#pragma once

#include <optional>

#include "core/uri.h"
#include "platform/service.h"

namespace tempi {

class DeepLinks : public Service<DeepLinks> {
public:
    virtual std::optional<Uri> initialLink() const = 0;
};

} // namespace tempi
