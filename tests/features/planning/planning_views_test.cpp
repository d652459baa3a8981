/*
 * Shows the small planning views together on one page, takes their pictures, and checks that the
 * synchronise button of the empty state calls the callback it was given and is absent when none is
 * given.
 */
#include "features/planning/tempi_planning_views.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

TEST(PlanningViews, Picture) {
    int syncs = 0;
    // The shift colours are looked up with a Context, so the dots are made inside a Builder.
    const View shifts = Builder{[](Context context) {
        return Row{.gap = 8,
                   .children = {TempiAccentBadge{u"Semaine active"_s}, Dot{tempiShiftColor(kTempiDayShift, context)},
                                Dot{tempiShiftColor(kTempiNightShift, context)},
                                Dot{tempiShiftColor(kTempiRestShift, context)}}};
    }};
    ViewDriver window(
        Page{.children = {TempiScheduleMessage{u"Le planning de la semaine a été enregistré."_s}, shifts,
                          TempiScheduleEmptyState{[&] { ++syncs; }}, TempiScheduleTotalsBar{{42, 12, 16, 54}}}});
    takePictures(window, u"planning-views"_s);
    window.tap(u"Synchroniser Crewpod");
    EXPECT_EQ(syncs, 1);

    window.show(TempiScheduleEmptyState{});
    EXPECT_FALSE(window.shows(u"Synchroniser Crewpod"));
}

} // namespace
} // namespace tempi
