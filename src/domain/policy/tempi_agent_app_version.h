// The published version of a monitoring agent, and where to download it and the ones just before.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiAgentDownloadOption {
    QString versionLabel;
    QString url;
    bool isLatest = false;

    bool operator==(const TempiAgentDownloadOption&) const = default;
};

struct TempiAgentAppVersion {
    QString platform;
    QString latestVersion;
    QString minVersion;
    QString urlLink;
    QString downloadUrl;

    static TempiAgentAppVersion fromMap(const Json& row);
    QString preferredDownloadUrl() const;
    // Newest first. Earlier patches are offered only when their address can be derived from the latest one's.
    QList<TempiAgentDownloadOption> recentDownloadOptions() const;
    bool operator==(const TempiAgentAppVersion&) const = default;
};

} // namespace tempi
