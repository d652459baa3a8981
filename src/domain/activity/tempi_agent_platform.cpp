#include "domain/activity/tempi_agent_platform.h"

namespace tempi {

QString tempiAgentPlatformName(TempiAgentPlatformFilter platform) {
    return std::array{u"all"_s, u"windows"_s, u"android"_s, u"other"_s}[std::size_t(platform)];
}

std::optional<TempiAgentPlatformFilter> tempiAgentPlatformNamed(QStringView name) {
    for (const TempiAgentPlatformFilter platform : kTempiAgentPlatformFilters)
        if (tempiAgentPlatformName(platform) == name) return platform;
    return std::nullopt;
}

QString tempiAgentPlatformLabel(TempiAgentPlatformFilter platform) {
    return std::array{u"Tous les appareils"_s, u"Windows"_s, u"Android"_s,
                      u"Autres appareils"_s}[std::size_t(platform)];
}

TempiAgentPlatformFilter tempiAgentPlatformFromValue(const OptionalText& value) {
    const QString text = normalized(value);
    if (text.contains(u"windows") || text == u"win32") return TempiAgentPlatformFilter::windows;
    return text.contains(u"android") ? TempiAgentPlatformFilter::android : TempiAgentPlatformFilter::other;
}

} // namespace tempi
