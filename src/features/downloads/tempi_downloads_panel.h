// The downloads section: the installers of the Windows and the Android agent.
#pragma once

#include "features/downloads/tempi_agent_download_card.h"

namespace tempi {

struct TempiDownloadsPanel {
    std::optional<TempiAgentAppVersion> windowsVersion;
    Task<TempiAgentAppVersion> loadWindowsVersion;
    Task<std::optional<TempiAgentAppVersion>> loadAndroidVersion;

    View build(Context) const;
};

} // namespace tempi
