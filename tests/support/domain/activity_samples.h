// Buckets and days for tests, around the day on which the test clock starts.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

inline const QString kSampleZone = u"Africa/Douala"_s;
inline const QDate kSampleToday(2026, 3, 18);
inline const QDate kSampleYesterday(2026, 3, 17);

/// A bucket that is productive for so many seconds, as the backend would send it; `changes` replace its keys.
inline TempiFiveMinuteBucket sampleBucket(const char* userUid, QDate day, int index, int productiveSeconds = 0,
                                          const JsonObject& changes = {}) {
    JsonObject row{{"user_uid", userUid},
                   {"local_day", day},
                   {"timezone", kSampleZone},
                   {"bucket_index", index},
                   {"algorithm_version", kTempiFraudNetAlgorithmVersion}};
    for (const char* key : {"tracked_seconds", "present_seconds", "active_seconds", "productive_seconds"})
        row.set(key, productiveSeconds);
    return TempiFiveMinuteBucket::fromMap(row.setAll(changes));
}

} // namespace tempi
