/*
 * Draws a round avatar and asks for photos before they scroll into view. An avatar is an anonymous
 * icon while masking is on, the fallback when there is no address, and otherwise the photo with
 * the fallback as its placeholder. Warming keeps one queue for the whole process, and a new list
 * replaces what was still waiting. Both paths build their image source with the same function, so
 * they ask for the same picture.
 */
#include "ui/kit/tempi_member_avatar.h"

#include <QTextBoundaryFinder>

#include "backend/app_asset_storage.h"
#include "core/clock.h"
#include "core/process_wide.h"
#include "ui/kit/network_image.h"
#include "ui/kit/tempi_privacy_views.h"
#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr QSize kPhotoBound{192, 192};
constexpr int kWarmedPhotos = 64;
constexpr int kWarmedPerTurn = 16;

// Takes the first grapheme, not the first code unit, so that a letter with a combining accent or a
// wide symbol is not cut in two. " élodie " gives "É", and a blank name gives "CV".
QString initials(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return u"CV"_s;
    return trimmed.left(QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, trimmed).toNextBoundary()).toUpper();
}

QString photoAddress(const std::optional<QString>& stored) {
    return AppAssetStorage::normalizeSupabaseStorageUrl(stored.value_or(QString()));
}

/// The photos that scrolling may bring next, asked for a screen of cards a turn. The first are asked for at once, in
/// the turn of the roster's answer, so that the cards of the first frame, which follows, find theirs under way; the
/// bookkeeping of all sixty in that turn would lengthen it by a quarter.
struct AvatarWarming {
    QStringList waiting;
    Timer turns;

    void askForSome() {
        // Read again in each turn, because masking may be switched on while addresses wait. The
        // emptied queue then starts no further turn.
        if (tempiPrivacyMaskingEnabled().value()) waiting.clear();
        for (const QString& address : waiting.mid(0, kWarmedPerTurn))
            processWide<ImageCache>().load(tempiMemberAvatarImage(address));
        waiting.remove(0, std::min<qsizetype>(kWarmedPerTurn, waiting.size()));
        // A timer of zero lets the event loop run between batches: 40 addresses go out as 16, 16
        // and 8.
        if (!waiting.isEmpty()) turns.start(0s, [this] { askForSome(); });
    }
};

struct FallbackAvatar {
    QString displayName;
    int radius;
    Icons icon;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        // Both contents scale with the radius: at 16 the icon is 20 and the letter 12, while at 12
        // the letter would round to 9, which is also its least size.
        const View content = icon != Icons::none
                                 ? View(Icon{icon, radius * 5 / 4, colors.accent})
                                 : Text{.text = initials(displayName),
                                        .style = {std::max(9, qRound(0.72 * radius)), 700, colors.accent},
                                        .maxLines = 1};
        return Surface{.fill = colors.tint(colors.accent),
                       .radius = double(radius),
                       .child =
                           Box{.width = 2 * radius, .height = 2 * radius, .align = Qt::AlignCenter, .child = content}};
    }
};

} // namespace

View TempiMemberAvatar::build(Context context) const {
    // Decided before the address is worked out, so a masked avatar asks for no photo, and the
    // fallback gets an empty name.
    if (tempiWatchPrivacy(context))
        return Interactive{.label = u"Avatar anonyme"_s,
                           .role = QAccessible::Graphic,
                           .child = FallbackAvatar{{}, radius, Icons::person_outline}};

    const View fallback = FallbackAvatar{displayName, radius, fallbackIcon};
    const QString address = photoAddress(photoUrl);
    if (address.isEmpty()) return fallback;
    return Box{.width = 2 * radius,
               .height = 2 * radius,
               .child = CvNetworkImageTransition{.source = tempiMemberAvatarImage(address),
                                                 .radius = double(radius),
                                                 .fade = 0ms,
                                                 .gapless = true,
                                                 .placeholder = fallback}};
}

ImageSource tempiMemberAvatarImage(const QString& address) {
    return {address, kPhotoBound};
}

void tempiWarmMemberAvatars(const QList<TempiAgentProfile>& agents) {
    auto& warming = processWide<AvatarWarming>();
    warming.waiting.clear();
    if (tempiPrivacyMaskingEnabled().value()) return;
    // The limit counts agents, not photos: one without a photo still uses up a place.
    for (const TempiAgentProfile& agent : agents.mid(0, kWarmedPhotos))
        if (const QString address = photoAddress(agent.avatarUrl); !address.isEmpty()) warming.waiting.append(address);
    // A turn already pending will take up the new queue by itself; asking here as well would send
    // two batches close together.
    if (!warming.turns.isActive()) warming.askForSome();
}

} // namespace tempi
