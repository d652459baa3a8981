#include "domain/activity/tempi_tolerance_metadata.h"

namespace tempi {

TempiToleranceMetadata TempiToleranceMetadata::fromMap(const Json& row) {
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
