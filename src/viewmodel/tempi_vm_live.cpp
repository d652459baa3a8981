// What the dashboard shows as it happens: the screenshots, and who is online.
#include "core/literals.h"
#include "core/log.h"
#include "data/api/tempi_dashboard_rollups_api.h"
#include "data/api/tempi_screenshots_api.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

/// How far back a member's last screenshot is looked for.
constexpr Duration kRecentScreenshots = 48h;

// A timeout gets its own sentence; every other failure shares the general one.
QString screenshotsErrorText(const Failure& failure) {
    return failure.is<TimeoutError>() ? u"Le chargement des captures prend trop de temps. Réessayez."_s
                                      : u"Les captures n'ont pas pu être chargées. Réessayez."_s;
}

QList<TempiOnlineUser> withLastScreenshots(QList<TempiOnlineUser> presences, const QList<TempiScreenshot>& recent) {
    QHash<QString, std::optional<Instant>> latest;
    for (const auto& screenshot : recent) {
        // A first lookup creates an empty optional, which compares below any time, so the first
        // capture is taken. With captures at 10:00 and then 09:00 the value stays 10:00, so the
        // order of the list does not matter.
        auto& time = latest[screenshot.userUid];
        time = std::max(time, screenshot.capturedAt);
    }
    for (auto& presence : presences) presence = presence.copyWith(latest.value(presence.userUid));
    return presences;
}

} // namespace

void AdminTempiroVm::enableScreenshots() {
    const bool wasEnabled = std::exchange(screenshotsEnabled, true);
    // The first call loads. A later one loads only if the list is empty and no load is running, so
    // showing the page again costs nothing once there are captures.
    if (!wasEnabled || (screenshots.isEmpty() && !isLoadingScreenshots)) refreshScreenshots();
}

Future<> AdminTempiroVm::refreshScreenshots() {
    if (!screenshotsEnabled) {
        screenshots = {};
        isLoadingScreenshots = false;
        notifyListeners();
        co_return;
    }
    // Captured by the callbacks, which compare it with the scope of the moment they run and so
    // notice a filter changed meanwhile.
    const QString key = vmScreenshotsScopeKey();
    const auto onStart = [this] {
        isLoadingScreenshots = true;
        screenshotsError.reset();
        notifyListeners();
    };
    const auto onError = [this, key](const Failure& failure) {
        // After a failure, captures of the same scope stay visible under the message, while those
        // of another scope are removed. The exchange records the new key in both cases.
        if (std::exchange(screenshotsScopeKey, key) != key) screenshots = {};
        screenshotsError = screenshotsErrorText(failure);
        debugLog(u"[TEMPI][VM] refreshScreenshots error: " + failure.kind());
    };
    const auto onFinished = [this, key] {
        isLoadingScreenshots = false;
        notifyListeners();
        // The scope moved during the load, so its answer does not serve the present one. The new
        // call takes a fresh key, and the repetition ends once the scope holds still.
        if (screenshotsEnabled && key != vmScreenshotsScopeKey()) refreshScreenshots();
    };
    co_await screenshotLoadController->load(
        {.scopeKey = key,
         .fetch = [this](const TempiCurrentTest& isCurrent) { return fetchGallery(isCurrent); },
         .ownerCurrent = [this, key] { return screenshotsEnabled && key == vmScreenshotsScopeKey(); },
         .onStart = onStart,
         .onResult =
             [this, key](const QList<TempiScreenshot>& loaded) {
                 screenshots = loaded;
                 screenshotsScopeKey = key;
             },
         .onError = onError,
         .onFinished = onFinished});
}

Future<QList<TempiScreenshot>> AdminTempiroVm::fetchGallery(TempiCurrentTest isCurrent) {
    TempiUserFilter userUids;
    // Only a team needs a list of uids; a single member goes through `userUid`, and a whole
    // workspace through its id.
    if (effectiveGroupFilter()) userUids = co_await vmResolveScopedUserUids();
    // Resolving the team may have waited. The query below reads the filters anew, so without this
    // check it could mix the old members with a new period.
    if (!isCurrent()) throw StateError(u"stale_screenshot_request"_s);
    const TempiScreenshotsApi::GalleryQuery query{.start = activeStart(),
                                                  .endExclusive = activeEndExclusive(),
                                                  .includeHidden = includeHiddenScreenshots,
                                                  .devicePlatform = screenshotPlatform,
                                                  .userUid = effectiveUserFilter(),
                                                  .userUids = userUids,
                                                  .workspaceId = effectiveWorkspaceId()};
    co_return co_await TempiScreenshotsRepository::fetchAllScreenshotsR20a(api(), query, isCurrent);
}

Future<> AdminTempiroVm::toggleScreenshotHidden(TempiScreenshot screenshot) {
    const bool hidden = !screenshot.isHidden;
    // A refused write ends here, with the list untouched.
    if (!co_await TempiScreenshotsRepository::updateScreenshotHidden(api(), screenshot.id, hidden)) co_return;
    // The mark changes on screen at once, ahead of the new read that confirms or corrects it.
    for (auto& listed : screenshots)
        if (listed.id == screenshot.id) listed.isHidden = hidden;
    notifyListeners();
    // The write answers true even when it changed no row: only a new read tells.
    screenshotLoadController->stopSharing();
    co_await refreshScreenshots();
}

Future<> AdminTempiroVm::toggleIncludeHidden(bool include) {
    includeHiddenScreenshots = include;
    // Emptied before the read, because the old list was made under the other rule and would show
    // the wrong captures meanwhile.
    screenshots = {};
    notifyListeners();
    return refreshScreenshots();
}

Future<> AdminTempiroVm::setScreenshotDevicePlatform(OptionalText platform) {
    const QString name = normalized(platform);
    // Anything but the three names counts as no filter. With none set, an unknown name therefore
    // changes nothing and loads nothing.
    platform = isOneOf(name, {u"android", u"windows", u"other"}) ? OptionalText(name) : std::nullopt;
    if (platform == screenshotPlatform) return Future<>::ready();
    screenshotPlatform = platform;
    screenshots = {};
    notifyListeners();
    return refreshScreenshots();
}

Future<OptionalText> AdminTempiroVm::getSignedUrl(const QString& path) {
    return signedUrlCache->load(path, [api = api()](const QString& storagePath) {
        return TempiScreenshotsRepository::createSignedUrl(api, storagePath);
    });
}

Future<> AdminTempiroVm::refreshOnlineUsers() {
    // The generation tells runs apart, and the key tells whether the scope still holds. Results
    // need both; the loading flag needs only the generation.
    const TempiVmRequest request{++onlineUsersGeneration, vmOnlineUsersScopeKey()};
    isLoadingOnlineUsers = true;
    notifyListeners();
    const auto outcome = co_await settle(loadOnlineUsers(request));
    if (!outcome.ok() && vmIsCurrentOnlineUsersRequest(request))
        logFailure(u"[TEMPI][VM] refreshOnlineUsers"_s, outcome.failure());
    // Whatever its key: the live refresh does not run while the flag is set.
    if (request.generation != onlineUsersGeneration) co_return;
    // Only the newest run gets here, even if it failed or its scope moved. If run 4 starts during
    // run 3, run 3 leaves the flag raised and run 4 lowers it.
    endedOnlineUsersGeneration_ = request.generation;
    isLoadingOnlineUsers = false;
    notifyListeners();
}

Future<> AdminTempiroVm::loadOnlineUsers(TempiVmRequest request) {
    TempiUserFilter userUids = co_await vmResolveScopedUserUids();
    if (!vmIsCurrentOnlineUsersRequest(request)) co_return;
    // With no cut resolved, the members of the last committed figures are used, so the presences
    // match the figures on screen. An empty list there means no cut, not nobody.
    if (!userUids && !scopedUserUids.isEmpty()) userUids = scopedUserUids;
    // The members come from the directory: while it is unread, none of them is known to be online, which is no news
    // that nobody is.
    if (userUids && userUids->isEmpty() && !hasReadMemberDirectory()) co_return;
    const auto presences = co_await TempiDashboardRepository::fetchOnlineUsers(
        api(), {.userUids = userUids, .workspaceId = effectiveWorkspaceId()});

    QList<TempiScreenshot> recent;
    // The second read only adds the last captures, so it is skipped when screenshots are off or
    // the run is already outdated.
    if (screenshotsEnabled && vmIsCurrentOnlineUsersRequest(request)) {
        recent = co_await TempiScreenshotsRepository::fetchScreenshots(
            api(), {now() - kRecentScreenshots, now(), effectiveUserFilter(), userUids}, effectiveWorkspaceId());
    }
    // Tested again after the last wait. An outdated run leaves the previous presences and
    // `onlineUsersLoaded` as they were.
    if (!vmIsCurrentOnlineUsersRequest(request)) co_return;
    onlineUsers = withLastScreenshots(presences, recent);
    onlineUsersLoaded = true;
}

} // namespace tempi
