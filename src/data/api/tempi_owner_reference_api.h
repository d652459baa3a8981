// The work time against which an owner's own day is measured. Every failure reaches the caller.
#pragma once

#include "data/tempi_api.h"

namespace tempi {

struct TempiOwnerReference {
    int revision = 0;
    std::optional<int> customMinutes;
    std::optional<int> defaultMinutes;
    QString defaultSource;

    /// None for a null answer; a FormatError for a malformed one.
    static std::optional<TempiOwnerReference> parse(const Json& answer);

    bool operator==(const TempiOwnerReference&) const = default;
};

struct TempiOwnerReferenceApi {
    std::shared_ptr<TempiApi> api;
    QString workspaceId;

    Future<std::optional<TempiOwnerReference>> load() const;
    /// No minutes go back to the default. `revision` is the one last read.
    Future<std::optional<TempiOwnerReference>> save(std::optional<int> customMinutes, int revision) const;

    bool operator==(const TempiOwnerReferenceApi&) const = default;
};

} // namespace tempi
