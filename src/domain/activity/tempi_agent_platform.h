// The kinds of device that the agent runs on, as a filter.
#pragma once

#include "core/text.h"

#include <array>

namespace tempi {

enum class TempiAgentPlatformFilter { all, windows, android, other };

inline constexpr std::array kTempiAgentPlatformFilters = {
    TempiAgentPlatformFilter::all, TempiAgentPlatformFilter::windows, TempiAgentPlatformFilter::android,
    TempiAgentPlatformFilter::other};

/// "all", "windows", "android" or "other": what is stored, and sent to the backend.
QString tempiAgentPlatformName(TempiAgentPlatformFilter platform);
std::optional<TempiAgentPlatformFilter> tempiAgentPlatformNamed(QStringView name);
QString tempiAgentPlatformLabel(TempiAgentPlatformFilter platform);

/// The kind of a device from its own description, such as "Windows 11". Never `all`.
TempiAgentPlatformFilter tempiAgentPlatformFromValue(const OptionalText& value);

} // namespace tempi
