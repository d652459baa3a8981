#include "features/screenshots/tempi_screenshot_gallery.h"

#include "features/screenshots/tempi_screenshot_card.h"
#include "features/screenshots/tempi_screenshot_viewer.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_platform_filter_bar.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

using Platform = TempiAgentPlatformFilter;

constexpr double kCellRatio = 16.0 / 9;
constexpr int kViewerWidth = 1200;

int columnsAt(int width) {
    return 1 + (width > 560) + (width > 900) + (width > 1260);
}

QList<TempiScreenshot> takenOn(Platform platform, QList<TempiScreenshot> screenshots) {
    if (platform == Platform::all) return screenshots;
    screenshots.removeIf(
        [=](const TempiScreenshot& each) { return tempiAgentPlatformFromValue(each.devicePlatform) != platform; });
    return screenshots;
}

TempiPlatformCounts countsOf(const QList<TempiScreenshot>& screenshots) {
    TempiPlatformCounts counts{.all = int(screenshots.size())};
    for (const TempiScreenshot& screenshot : screenshots) {
        const Platform platform = tempiAgentPlatformFromValue(screenshot.devicePlatform);
        counts.windows += platform == Platform::windows;
        counts.android += platform == Platform::android;
        counts.other += platform == Platform::other;
    }
    return counts;
}

View toolbar(const TempiScreenshotGallery& gallery, Platform selected) {
    // A list still to be read, or that could not be read, counts nobody.
    const bool counted = (!gallery.loading && !gallery.errorText) || !gallery.screenshots.isEmpty();
    const auto choose = [changed = gallery.onPlatformChanged](Platform platform) {
        changed(platform == Platform::all ? OptionalText() : tempiAgentPlatformName(platform));
    };
    const View archived = Box{.width = 250,
                              .child = Switch{.label = u"Inclure les captures archivées"_s,
                                              .value = gallery.includeArchived,
                                              .onChanged = gallery.onIncludeArchived}};
    return Wrap{.gap = 8,
                .justify = Justify::spaceBetween,
                .children = {TempiAgentsPlatformFilterBar{
                                 .selected = selected,
                                 .counts = counted ? std::optional(countsOf(gallery.screenshots)) : std::nullopt,
                                 .onChanged = choose},
                             when(gallery.canManageArchived, archived)}};
}

struct CaptureGrid {
    QList<TempiScreenshot> screenshots;
    TempiSignedUrlLoader signedUrl;
    TempiMemberLabel memberLabel;
    OptionalText timezone;
    Callback<TempiScreenshot> onToggleHidden;

    void openViewer(const Context& context, int index) const {
        const View viewer = TempiScreenshotViewer{.screenshots = screenshots,
                                                  .initialIndex = index,
                                                  .signedUrl = signedUrl,
                                                  .memberLabel = memberLabel,
                                                  .timezone = timezone};
        tempiShowDialog(context, {.maxWidth = kViewerWidth}, [viewer](Context, Close<>) { return viewer; });
    }

    View cell(const Context& context, int index) const {
        const TempiScreenshot& screenshot = screenshots[index];
        const View card = TempiScreenshotCard{
            .screenshot = screenshot,
            .imagePath = screenshot.thumbPath.value_or(screenshot.storagePath.value_or(QString())),
            .signedUrl = signedUrl,
            .memberLabel = memberLabel,
            .timezone = timezone,
            .onTap = [grid = *this, context, index] { grid.openViewer(context, index); },
            .onToggleHidden = tapIf(bool(onToggleHidden), std::bind_front(onToggleHidden, screenshot))};
        return Tagged{.key = screenshot.id, .child = AspectRatio{kCellRatio, card}};
    }

    View build(Context context) const {
        return ByWidth{[grid = *this, context](Context, int width) {
            const int columns = columnsAt(width);
            const int cellWidth = (width - 2 * kPagePadding - (columns - 1) * kPageGap) / columns;
            return Scroll{.padding = {kPagePadding, 0, kPagePadding, kPagePadding},
                          .child =
                              LazyGrid{.count = int(grid.screenshots.size()),
                                       .maxColumns = columns,
                                       .rowHeight = std::max(1, qRound(cellWidth / kCellRatio)),
                                       .gap = kPageGap,
                                       .builder = [grid, context](int index) { return grid.cell(context, index); }}};
        }};
    }
};

/// Lies over the grid, where there is one.
View status(const TempiScreenshotGallery& gallery, bool isEmpty) {
    if (gallery.loading) {
        return Align{.child = Card{.child = LoadingLine{u"Chargement des captures en cours…"_s}}};
    }
    const View refresh = IconButton{.name = u"tempi-captures-refresh"_s,
                                    .icon = Icons::refresh,
                                    .tooltip = u"Actualiser les captures"_s,
                                    .kind = ButtonKind::tonal,
                                    .onTap = gallery.onRefresh};
    if (gallery.errorText) return Align{.child = Card{.padding = 6, .child = refresh}};
    return when(isEmpty, EmptyState{.text = u"Aucune capture disponible pour cette période."_s,
                                    .icon = Icons::photo_library,
                                    .action = refresh});
}

} // namespace

TempiScreenshotGallery TempiScreenshotGallery::of(const std::shared_ptr<AdminTempiroVm>& vm) {
    // Another scope's captures are never shown as this one's: until it has been read, the gallery is loading.
    const bool current = vm->screenshotsAreCurrent();
    return {.screenshots = current ? vm->screenshots : QList<TempiScreenshot>(),
            .loading = vm->isLoadingScreenshots || !current,
            .errorText = current ? vm->screenshotsError : std::nullopt,
            .includeArchived = vm->includeHiddenScreenshots,
            .canManageArchived = true,
            .platform = vm->screenshotPlatform,
            .signedUrl = std::bind_front(&AdminTempiroVm::getSignedUrl, vm),
            .memberLabel = std::bind_front(&AdminTempiroVm::displayNameForUser, vm),
            .timezone = vm->effectiveTimezone(),
            .onToggleHidden = std::bind_front(&AdminTempiroVm::toggleScreenshotHidden, vm),
            .onIncludeArchived = std::bind_front(&AdminTempiroVm::toggleIncludeHidden, vm),
            .onPlatformChanged = std::bind_front(&AdminTempiroVm::setScreenshotDevicePlatform, vm),
            .onRefresh = std::bind_front(&AdminTempiroVm::refreshScreenshots, vm)};
}

View TempiScreenshotGallery::build(Context) const {
    const Platform selected = isBlank(platform) ? Platform::all : tempiAgentPlatformFromValue(platform);
    const QList<TempiScreenshot> visible = takenOn(selected, screenshots);
    const View error =
        errorText ? View(ErrorBox{.name = u"tempi-captures-complete-load-error"_s, .text = *errorText}) : View();
    const View grid =
        CaptureGrid{visible, signedUrl, memberLabel, timezone, canManageArchived ? onToggleHidden : nullptr};
    const View body =
        Stack{.children = {when(!visible.isEmpty(), Positioned::fill(grid)), status(*this, visible.isEmpty())}};
    return Column{.children = {Pad{{kPagePadding, kPageGap},
                                   Column{.gap = kPageGap, .children = {toolbar(*this, selected), error}}},
                               Expanded{.child = body}}};
}

} // namespace tempi
