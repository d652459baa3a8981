/*
 * Stacks a thin progress bar, shown when data are being refreshed, above an error box whose
 * wording depends on whether there are data.
 */
#include "features/panels/tempi_cached_panel_status.h"

#include "ui/kit/kit.h"

namespace tempi {

View TempiCachedPanelStatus::build(Context) const {
    const View progress = Box{.width = 48, .child = ProgressBar{.height = 2}};
    // Without data there is nothing left on show to speak of.
    const View failure =
        ErrorBox{.text = hasData ? u"Actualisation impossible. Les dernières données disponibles restent affichées."_s
                                 : u"Chargement impossible."_s,
                 .onRetry = onRetry};
    // The box keeps its height of 2 without the bar, so the panel below does not move when a
    // refresh starts or ends.
    return Column{
        .gap = 8,
        .children = {Box{.height = 2, .align = Qt::AlignRight, .child = when(isRefreshing && hasData, progress)},
                     when(error.has_value(), failure)}};
}

} // namespace tempi
