// The tolerance settings under which a bucket or a day was calculated.
#pragma once

#include "core/json.h"

namespace tempi {

struct TempiToleranceMetadata {
    bool enabled = false;
    int appliedSeconds = 0;
    int configuredSeconds = 0;
    bool applyToHistory = false;
    QString settingSource;
    qint64 settingsRevision = 0;

    /// Reads the tolerance keys of a bucket row or of a summary row.
    static TempiToleranceMetadata fromMap(const Json& row);
    bool operator==(const TempiToleranceMetadata&) const = default;
};

} // namespace tempi
