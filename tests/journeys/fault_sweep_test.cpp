#include "support/app/fault_sweep.h"

namespace tempi {
namespace {

/// Each icon costs a request of its own.
void keepOneIcon(Driver& app) {
    app.faults().tamper("rpc_app_icons_catalog", [](const Json& rows) { return rows.items().mid(0, 1); }).always();
}

void refresh(Driver& app) {
    app.tap(u"tempi-platform-refresh");
}

void signIn(Driver& app) {
    app.signInAs(Account::teamManager);
}

void signInOrRefresh(Driver& app) {
    if (app.shows(u"login-email")) signIn(app);
    // The session is opened unasked only once.
    if (app.shows(u"Activer maintenant")) app.tap(u"Activer maintenant");
    refresh(app);
}

void openAMembersDay(Driver& app) {
    keepOneIcon(app);
    app.signInAs(Account::owner);
    app.viewModel()->applyFilters({}, app.company().members[0].userUid);
    advance(5s);
}

void addTwoHours(Driver& app) {
    const QRect day = app.bounds(u"tempi-timeline-loaded-histogram");
    app.clickAt({day.left() + day.width() / 8, day.center().y()});
    // The day could not be read, or it already holds the addition and offers to edit it.
    if (!app.shows(u"tempi-timeline-dialog-surface")) return app.press(Qt::Key_Escape);
    app.fill(u"Début", u"2h"_s);
    app.fill(u"Fin", u"4h"_s);
    app.tap(u"Enregistrer");
}

void loadATeam(Driver& app) {
    keepOneIcon(app);
    signIn(app);
    app.viewModel()->applyFilters(app.company().teams[0].id, {});
    advance(5s);
}

int adjustmentCount(Driver& app) {
    return int(app.company().adjustments.size());
}

/// The overview's figures, less those a run makes of its own: the operation's messages, the agent's last contact
/// and the clock times of arrival and departure, which tell the time of day. Each day of the calendar
/// is a thing of its own, whether its card shows figures or says why it has none.
const FigureRegion kOverview{
    .view = u"tempi-overview"_s,
    .unchecked = {u"^tempi-dashboard-operation-message "_s, u"^tempi-agent-hub-metrics #/#/# #:#$"_s,
                  u"^tempi-metric-(Arrivée|Départ) "_s, u"^tempi-history-day-\\S* Arrivée #:#, Départ #:#$"_s},
    .things = {{u"^tempi-history-(data|empty)-"_s, u"tempi-history-day-"_s}}};

/// A team of four, so that a journey makes few requests to spoil.
SweptJourney small(SweptJourney journey) {
    journey.options.members = 4;
    journey.figures = kOverview;
    return journey;
}

SweptJourney signInToOverview() {
    SweptJourney journey = small({.prepare = keepOneIcon, .act = signIn, .recover = signInOrRefresh});
    // Signing in opens the productive session unasked, a write of its own: where a fault stops it, no session was
    // activated today, and the hub rightly counts none.
    journey.figures->unchecked.append(u"^tempi-agent-hub-metrics #$"_s);
    journey.overTheWire = true;
    // Some seventy requests.
    journey.parts = 4;
    return journey;
}

/// Some forty requests.
SweptJourney timeAdjustment() {
    SweptJourney journey = small({.prepare = openAMembersDay,
                                  .act = addTwoHours,
                                  .recover = refresh,
                                  .write = SweptWrite{u" enregistré."_s, adjustmentCount},
                                  .overTheWire = true});
    journey.parts = 3;
    return journey;
}

[[maybe_unused]] const bool kSwept =
    sweepJourney("SignInToOverview", signInToOverview()) && sweepJourney("TimeAdjustment", timeAdjustment()) &&
    sweepJourney("RefreshOfATeam", small({.prepare = loadATeam, .act = refresh, .recover = refresh}));

/// Every journey that a page adds, under every mishap.
struct Sweep : FaultSweep {};

TEST_P(Sweep, Holds) {
    sweep();
}

INSTANTIATE_TEST_SUITE_P(, Sweep, testing::ValuesIn(sweepCases()), nameOfCase);

} // namespace
} // namespace tempi
