/*
 * Serves pictures that are drawn on request instead of stored, and lists the application icons.
 * Each served bucket pairs a test of whether the caller may have a path with a function that draws
 * it. Both find the owner by computing the path of each member or resource and comparing, so a
 * path builder is the single definition of where a picture lives.
 */
#include "sandbox/procedures/media.h"

#include "core/text.h"
#include "sandbox/company/pictures.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

StoredObject png(QByteArray bytes) {
    return {std::move(bytes), "image/png"};
}

// `pathOf` is used as a projection, so it may be a data member such as `&Member::avatarPath` or a
// function such as `checkinPhotoPathOf`. The first member with that path wins.
template <class PathOf>
const Member* memberAt(const Company& company, const QString& path, PathOf pathOf) {
    const auto found = std::ranges::find(company.members, path, pathOf);
    return found == company.members.end() ? nullptr : &*found;
}

template <class PathOf>
GeneratedObjects portraits(const char* bucket, PathOf pathOf) {
    return {bucket,
            [pathOf](Call& call, const QString& path) {
                const Member* member = memberAt(call.company(), path, pathOf);
                return member && call.company().maySee(call.user(), *member);
            },
            [pathOf](Company& company, const QString& path) {
                // The drawing step receives no `Call`, so visibility can be judged only in the
                // test above it.
                const Member* member = memberAt(company, path, pathOf);
                return member ? std::optional(png(drawPortrait(*member))) : std::nullopt;
            }};
}

QString iconPathOf(const Resource& resource) {
    return u"icons/%1.png"_s.arg(resource.domain.isEmpty() ? resource.processName : resource.domain);
}

const Resource* iconAt(const QString& path) {
    const auto found = std::ranges::find(resources(), path, iconPathOf);
    return found == resources().end() ? nullptr : &*found;
}

/// The browser has no icon of its own, and shows the console's fallback.
Json iconCatalog(Call&) {
    JsonArray rows;
    for (const Resource& resource : resources()) {
        // Resources that share a path share one icon, and `iconAt` finds the first of them. Later
        // ones are skipped, so two entries with the same domain give one row.
        if (iconAt(iconPathOf(resource)) != &resource) continue;
        const bool isSite = !resource.domain.isEmpty();
        rows.append(JsonObject{
            {"app_key", isSite ? QString(u"domain-"_s + resource.domain) : QString(u"app-"_s + resource.processName)},
            {"kind", isSite ? "domain" : "app"},
            {"display_name", isSite ? resource.domain : resource.appName},
            {"source_kind", "agent"},
            {"process_name", isSite ? Json() : Json(resource.processName)},
            {"domain", nonEmpty(resource.domain)},
            {"storage_path", iconPathOf(resource)}});
    }
    return rows;
}

const Procedure kIconCatalog{"rpc_app_icons_catalog", "", iconCatalog};
const GeneratedObjects kIcons{"tempi", [](Call&, const QString& path) { return iconAt(path) != nullptr; },
                              [](Company&, const QString& path) {
                                  const Resource* resource = iconAt(path);
                                  return resource ? std::optional(png(drawIcon(*resource))) : std::nullopt;
                              }};
const GeneratedObjects kAvatars = portraits("avatars", &Member::avatarPath);
// These share the bucket "tempi" with the icons; the prefixes "checkins/" and "icons/" keep their
// paths apart.
const GeneratedObjects kCheckinPhotos = portraits("tempi", checkinPhotoPathOf);

} // namespace

Json avatarUrlOf(const Sandbox& sandbox, const Member& member) {
    if (member.avatarPath.isEmpty()) return {};
    return QString(sandbox.origin() + u"/storage/v1/object/public/avatars/"_s + member.avatarPath);
}

QString checkinPhotoPathOf(const Member& member) {
    return u"checkins/%1.png"_s.arg(member.userUid);
}

} // namespace tempi::sandbox
