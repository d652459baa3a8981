// The round picture of a person: their photo, else their initial; an anonymous icon while masking is on.
#pragma once

#include "domain/people/tempi_agent_profile.h"
#include "ui/kit/icon.h"
#include "ui/kit/image_cache.h"

namespace tempi {

struct TempiMemberAvatar {
    QString displayName;
    std::optional<QString> photoUrl;
    int radius = 16;
    Icons fallbackIcon = Icons::none;

    View build(Context context) const;
};

/// One source for every size of avatar, so that a warmed photo is found again.
ImageSource tempiMemberAvatarImage(const QString& address);

/// Starts loading the first photos of a list.
void tempiWarmMemberAvatars(const QList<TempiAgentProfile>& agents);

} // namespace tempi
