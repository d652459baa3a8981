#include "features/selectors/tempi_top_controls.h"

#include "features/selectors/tempi_filter_controls.h"
#include "features/selectors/tempi_mobile_filters_panel.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kGap = 8;
constexpr int kWorkspaceWidth = 190;
constexpr int kScopeWidth = 360;
constexpr int kCaptureWidth = 250;
constexpr int kDayWidth = 300;
constexpr int kPeriodWidth = 400;
constexpr int kTimezoneWidth = 190;
constexpr int kPurgeWidth = 48;
constexpr int kPerformanceWidth = 96;
/// How much of the spare width a selector may take.
constexpr int kMostGrowth = 60;
constexpr int kMostTimezoneGrowth = 20;
/// Taken from the line's slack, so that "Toutes les équipes" is never cut.
constexpr int kLeastScopeGrowth = 12;

const QString kPurgeTitle = u"Vider le cache local Tempiro"_s;

Future<void> confirmCachePurge(Context opener, Callback<> purge) {
    const bool confirmed = co_await confirm(
        opener,
        {.title = kPurgeTitle,
         .message = u"Vider les caches locaux et recharger cette vue ? Les données serveur ne seront pas modifiées."_s,
         .confirmLabel = u"Vider et recharger"_s,
         .confirmIcon = Icons::cleaning_services});
    if (confirmed) purge();
}

struct Header {
    TempiTopControls top;
    Callback<> askPurge;

    TempiFilterControls controls() const { return {.vm = top.vm, .compact = true}; }
    bool supportMode() const { return top.isInternalOwner || top.vm->hasAppOwnerSupportAccess(); }
    bool offersCaptureScope() const { return top.isOwner && top.showsScreenshots; }
    int periodWidth() const { return top.vm->activeRange().dayCount() == 1 ? kDayWidth : kPeriodWidth; }

    int neededWidth() const {
        const int ownerControls = top.isOwner ? kWorkspaceWidth + kScopeWidth + 2 * kGap : 0;
        const int capture = offersCaptureScope() ? kCaptureWidth + kGap : 0;
        const int actions = kPurgeWidth + (top.performanceActions ? kPerformanceWidth : 0);
        return ownerControls + capture + periodWidth() + kTimezoneWidth + actions + 3 * kGap;
    }

    View purgeButton() const {
        return IconButton{.name = u"tempi-cache-purge"_s,
                          .icon = Icons::cleaning_services,
                          .tooltip = kPurgeTitle,
                          .kind = ButtonKind::tonal,
                          .onTap = askPurge};
    }

    View wide(int spare) const {
        const int share = spare / 4;
        const int growth = std::min(share, kMostGrowth);
        const Views line{
            when(top.isOwner, Box{.width = kWorkspaceWidth + growth, .child = controls().workspace(supportMode())}),
            when(top.isOwner,
                 Box{.width = kScopeWidth + std::max(growth, kLeastScopeGrowth), .child = controls().scope()}),
            when(offersCaptureScope(), Box{.maxWidth = kCaptureWidth, .child = controls().captureScope()}),
            Box{.width = periodWidth(), .child = controls().period()},
            controls().timezone(kTimezoneWidth + std::min(share, kMostTimezoneGrowth)),
            purgeButton(),
            top.performanceActions};
        return Align{.child = Row{.name = u"tempi-universal-header-row"_s, .gap = kGap, .children = line}};
    }

    View narrow() const {
        const View summary = TempiMobileFiltersPanel{top.vm, top.isOwner, supportMode(), askPurge};
        return Column{.gap = kGap,
                      .children = {Row{.gap = kGap,
                                       .children = {Expanded{.child = summary}, purgeButton(), top.performanceActions}},
                                   when(offersCaptureScope(), Row{.children = {controls().captureScope()}})}};
    }
};

} // namespace

View TempiTopControls::build(Context context) const {
    context.watch(*vm);
    const Header header{*this, [context, purge = onPurge] { confirmCachePurge(context, purge); }};
    return Pad{{8, 4}, ByWidth{[header](Context, int width) {
                   const int spare = width - header.neededWidth();
                   return spare >= 0 ? header.wide(spare) : header.narrow();
               }}};
}

} // namespace tempi
