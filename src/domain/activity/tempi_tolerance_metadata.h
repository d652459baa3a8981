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

    /// Reads the tolerance keys of a bucket row or of a summary row: a `Json`, or what reads its members as one does.
    template <class Row>
    static TempiToleranceMetadata fromMap(const Row& row);
    bool operator==(const TempiToleranceMetadata&) const = default;
};

template <class Row>
TempiToleranceMetadata TempiToleranceMetadata::fromMap(const Row& row) {
    const int applied = row.firstOf({"applied_tolerance_seconds", "tolerance_seconds"}).integer();
    return {
        .enabled = row["tolerance_enabled"].flag(),
        .appliedSeconds = applied,
        .configuredSeconds = row["configured_tolerance_seconds"].integer(applied),
        .applyToHistory = row["apply_to_history"].flag(),
        .settingSource = row["setting_source"].text(),
        .settingsRevision = row["settings_revision"].integer64(),
    };
}

} // namespace tempi
