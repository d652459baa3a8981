// The published versions of one platform's agent, and the way to their installers.
#pragma once

#include "core/future.h"
#include "domain/policy/tempi_agent_app_version.h"
#include "ui/kit/icon.h"

namespace tempi {

struct TempiAgentDownloadCard {
    QString name;
    QString title;
    QString downloadLabel;
    TempiAgentAppVersion fallbackVersion;
    /// Already known to the caller; without it the card reads its own.
    std::optional<TempiAgentAppVersion> version;
    QString note;
    Icons icon = Icons::download;
    Task<std::optional<TempiAgentAppVersion>> loadVersion;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
