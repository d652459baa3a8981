/*
 * Journey tests for the overview page: a driver signs in, picks a team, a member or a period, and
 * reads what the page shows. The expected figures are computed again from the sandbox company's
 * own records, for the members and the range that the view model holds at that moment. Faults put
 * on named requests delay, break or alter answers, and stay in force across later steps when set
 * with always(), until they are cleared. Time moves when a test advances it, so the order of
 * fault, choice, wait and check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/zones/tempi_timezones.h"
#include "sandbox/company/figures.h"
#include "support/app/driver.h"
#include "support/core/held_workers.h"
#include "support/ui/pictures.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

// These names select the requests to break and to count. They have to match what the app sends:
// with a stale name, a fault touches nothing and a test that expects zero requests passes without
// proving anything.
constexpr const char* kCompact = "rpc_bucket_summary_range_v1";
constexpr const char* kBucketRange = "rpc_member_5min_range_snapshot_v1";
constexpr const char* kBucketDay = "rpc_member_5min_buckets_r17p";
constexpr const char* kPlatformDay = "rpc_member_platform_5min_buckets_r21c";
constexpr const char* kSummaries = "rpc_daily_user_summary_range_15r";
constexpr const char* kBatch = "rpc_add_timeline_adjustment_batch_r29a";
constexpr const char* kSave = "rpc_save_timeline_adjustment_r30b";
constexpr const char* kPerformance = "rpc_refresh_performance_after_timeline_r33o";
constexpr QStringView kBar = u"tempi-timeline-loaded-histogram";
constexpr QStringView kDenied = u"Accès aux statistiques refusé.";
constexpr QStringView kUnreadable = u"Données momentanément indisponibles.";
// Days are cut and clock times are written in this zone, so the expected figures depend on it as
// much as on the dates below.
const QString kZone = u"Africa/Douala"_s;
const QDate kToday{2026, 3, 18};
// The day of the calendar card at index 0. Other cards are found by their distance from it: 16
// March is 21 days later, so its card has index 21.
const QDate kFirstCard{2026, 2, 23};
const QDate kMonday{2026, 3, 16};

// Takes two amounts in the same unit: percent(1800, 7200) hands 25.0 to the formatter. The
// division is done in floating point, so a whole of zero reaches the formatter as infinity or NaN
// instead of stopping the test.
QString percent(qint64 part, qint64 whole) {
    return tempiFormatPercent(100.0 * double(part) / double(whole));
}

// An empty time throws at value(), which fails the test. A scope and period given to
// companyFigures therefore need at least one arrival and one departure.
QString clockAt(std::optional<sandbox::Epoch> time) {
    return tempiFormatTime(tempiNowForTimezone(kZone, sandbox::instantOf(time.value())));
}

/// The owner, who starts on their own day.
struct Overview : testing::Test {
    // GoogleTest builds a new fixture for each test, so a test starts from its own driver and
    // sign-in, with a second for the page to load.
    Overview() {
        app.signInAs(Account::owner);
        advance(1s);
    }

    // Either id may be left empty, and the period in force is kept. The two seconds let ordinary
    // answers arrive, so a test that wants to see the loading state calls applyFilters itself.
    void choose(const QString& teamId, const QString& memberUid) {
        app.viewModel()->applyFilters(teamId, memberUid);
        advance(2s);
    }

    // Both ends belong to the period: {kToday, kToday} is one day and {kMonday, kToday} is three.
    void choose(DateRange period) {
        app.viewModel()->setCustomRange(period);
        advance(2s);
    }

    // The figure is the second text of the tile. value(1) gives an empty string when there is
    // none, so a tile that is missing fails the comparison without an index error.
    QString tile(const QString& label) const { return app.texts(QString(u"tempi-metric-" + label)).value(1); }

    // Who is in view comes from the view model, while their records come from the company. The
    // expected figures thus follow the filter without being told about it.
    QList<const sandbox::Member*> members() const {
        QList<const sandbox::Member*> shown;
        for (const QString& uid : tempiOverviewTargetUserUids(*app.viewModel()))
            shown.append(app.company().findMember(uid));
        return shown;
    }

    // Adds up the activity of the members in view, over whole days of kZone. Without a platform,
    // all their devices count.
    sandbox::Totals totals(DateRange days, std::optional<sandbox::Platform> platform = {}) const {
        sandbox::Totals sum;
        for (const sandbox::Member* member : members())
            sum += totalsOf(app.company().activity(*member, sandbox::spanOf(days.start, days.end, kZone), platform));
        return sum;
    }

    /// What the company itself knows of the members and the period in view.
    QMap<QString, QString> companyFigures() const {
        const DateRange period = app.viewModel()->activeRange();
        const sandbox::Totals sum = totals(period);
        qint64 planned = 0;
        qint64 online = 0;
        int late = 0;
        std::optional<sandbox::Epoch> arrival;
        std::optional<sandbox::Epoch> departure;
        for (const sandbox::Member* member : members()) {
            // People: a member on two devices is one more online.
            online += std::ranges::any_of(member->devices, [&](const auto& device) {
                // A device with no sighting falls back on a default Sighting, so a missing record
                // needs no case of its own.
                return sightingOf(app.company(), *member, device.platform).value_or(sandbox::Sighting()).online;
            });
            for (const QDate day : period.days()) {
                const auto attendance = attendanceOf(app.company(), *member, day);
                // A day without a shift adds no planned time, but its productive time still counts
                // in the efficiency.
                planned += attendance.shift ? attendance.shift->expectedSeconds() : 0;
                // Counts late days, not minutes: 5 minutes on one day and 40 on another make 2.
                late += attendance.lateMinutes > 0;
                // An empty optional compares as less than any time, so the test on
                // attendance.arrival is needed: without it, a day of absence would replace the
                // earliest arrival found so far with nothing.
                if (!arrival || (attendance.arrival && attendance.arrival < arrival)) arrival = attendance.arrival;
                // Here the same ordering helps: an empty departure loses to any real one. Both
                // values are instants, so over several days this is the last day's departure, not
                // the latest hour of any day.
                departure = std::max(departure, attendance.departure);
            }
        }
        // Productivity and activity are shares of tracked time, efficiency a share of planned
        // time. With 4 hours productive, 5 tracked and 8 planned, productivity is 80% and
        // efficiency 50%.
        return {{u"En ligne"_s, QString::number(online)},
                {u"Suivi"_s, tempiFormatDuration(sum.tracked())},
                {u"Actif"_s, tempiFormatDuration(sum.active())},
                {u"Productif"_s, tempiFormatDuration(sum.productive)},
                {u"Productivité %"_s, percent(sum.productive, sum.tracked())},
                {u"Efficacité"_s, percent(sum.productive, planned)},
                {u"Activité"_s, percent(sum.active(), sum.tracked())},
                {u"Retards"_s, QString::number(late)},
                {u"Arrivée"_s, clockAt(arrival)},
                {u"Départ"_s, clockAt(departure)},
                {u"Clics"_s, frenchInteger(sum.mouseClicks)},
                {u"Clavier"_s, frenchInteger(sum.keyboardEvents)},
                {u"Souris"_s, frenchInteger(sum.mouseMoves)}};
    }

    // Must be called once loading has settled, as it reads the tiles at once. The checks don't
    // stop at the first difference, so one run names all the tiles that are wrong.
    void expectCompanyFigures(const char* when) const {
        const auto figures = companyFigures();
        for (const auto& [label, value] : figures.asKeyValueRange())
            EXPECT_EQ(tile(label), value) << when << ": " << qPrintable(label);
        // The fraud amount isn't among the figures computed above, so this looks at the currency
        // alone. The exact sum has its own test further down.
        EXPECT_TRUE(tile(u"Fraude"_s).contains(u"FCFA")) << when;
    }

    // The card's label also holds the tracked time, hence a search inside it rather than an
    // equality.
    void expectProductiveTimeOf(QDate day) const {
        const QString productive = tempiFormatDuration(totals({day, day}).productive);
        const QString card = app.find(u"tempi-history-summary-row", int(kFirstCard.daysTo(day))).label;
        EXPECT_TRUE(card.contains(productive)) << qPrintable(card);
    }

    // Spreads 24 hours over the width of the bar: if it is 960 pixels wide, hour 10 lies 400
    // pixels from its left edge. The bounds are read at each call, so the point stays right after
    // a scroll or a resize.
    QPoint pointAt(double hour) const {
        const QRect bar = app.bounds(kBar);
        return {bar.left() + int(bar.width() * hour / 24), bar.center().y()};
    }

    // A hundredth of an hour is 36 seconds, so the drag starts just after 02:00 and ends just
    // after 04:00. The interval kept is 02:00–04:00, as the test that deletes it shows.
    void startAddingTwoHours() { app.drag(pointAt(2.01), pointAt(4.01)); }

    // The five seconds leave time for the request and for the reads that follow it.
    void confirm(QStringView button) {
        app.tap(button);
        advance(5s);
    }

    // The three requests are broken together because a day's buckets may come from any of them,
    // and one left working could still fill the page. The fault lasts until faults().clear().
    void breakBuckets(const char* code) {
        for (const char* request : {kBucketRange, kBucketDay, kPlatformDay}) app.faults().fail(request, code).always();
    }

    Driver app;
};

TEST_F(Overview, PicturesOfADayATeamAndAMonth) {
    // The summary and the bar must both fit in the window at its default size, before any
    // scrolling.
    const QRect window({}, Driver::kDefaultSize);
    EXPECT_TRUE(window.contains(app.bounds(u"tempi-summary-ready")) && window.contains(app.bounds(kBar)));
    takePictures(app, u"overview-member"_s);
    choose(app.company().teams[0].id, {});
    takePictures(app, u"overview-team"_s);
    choose(DateRange::monthOf(kToday));
    app.resize({1440, 1400});
    takePictures(app, u"overview-month"_s);
    // Changing the member leaves the period alone, so the month chosen above still applies to this
    // picture.
    choose({}, app.company().members[0].userUid);
    app.wheel(app.bounds(u"tempi-summary-ready").center(), 6);
    takePictures(app, u"overview-member-month"_s);
}

TEST_F(Overview, PicturesOfATeamsWeekOnWideScreens) {
    choose(app.company().teams[0].id, {});
    choose({kMonday, kToday});
    for (const int width : {1600, 2560}) {
        app.resize({width, 1400});
        advance(1s);
        takePictures(app, u"overview-%1"_s.arg(width));
    }
}

TEST_F(Overview, TheTilesAreTheCompanysOwnFiguresWhateverTheirSource) {
    expectCompanyFigures("a member's day");
    choose(app.company().teams[0].id, {});
    // The expected figures use the view model's own list of members, so a list that is too short
    // would shrink both sides alike. The fixed count catches that.
    EXPECT_EQ(members().size(), 3);
    expectCompanyFigures("a team's day");
    choose(DateRange::monthOf(kToday));
    expectCompanyFigures("a month, by its summary");
    const QString fraud = tile(u"Fraude"_s);

    // Leaves the month first, so that the next choice is a real change of period.
    choose({kToday, kToday});
    // PostgREST answers with this code when it can't find a function. The app then has to build
    // the month from its buckets.
    app.faults().fail(kCompact, "PGRST202").always();
    // One day shorter than the month shown before. The day left out is still to come, so the fraud
    // amount must be the same by either route.
    choose({{2026, 3, 1}, {2026, 3, 30}});
    expectCompanyFigures("a month, by its buckets");
    EXPECT_EQ(tile(u"Fraude"_s), fraud);
}

TEST_F(Overview, ThePlatformFilterNarrowsTheFigures) {
    app.tap(u"tempi-platform-filter-android");
    advance(1s);
    const qint64 onThePhone = totals({kToday, kToday}, sandbox::Platform::android).tracked();
    // Without some time on the phone, the next check would merely compare two zeros.
    EXPECT_GT(onThePhone, 0);
    EXPECT_EQ(tile(u"Suivi"_s), tempiFormatDuration(onThePhone));

    // The daily figures are still waiting for the summary of the platform that is left.
    app.faults().delay(kCompact, 5s);
    choose({kMonday, kToday});
    // choose() has used two of the five seconds, so the summary is still on its way when the
    // filter changes.
    app.tap(u"tempi-platform-filter-all");
    advance(10s);
    EXPECT_FALSE(app.showsPart(u"Réessayer"));
    expectCompanyFigures("all devices again");
}

TEST_F(Overview, TheProductiveSessionStopsAndStarts) {
    app.tap(u"Arrêter la session");
    EXPECT_FALSE(app.shows(u"Session active"));
    app.tap(u"Activer maintenant");
    EXPECT_TRUE(app.shows(u"Session active"));
}

TEST_F(Overview, AFuturePeriodSaysSoAndACardOpensItsDay) {
    choose({kToday.addDays(2), kToday.addDays(2)});
    EXPECT_TRUE(app.shows(u"Période à venir : statistiques non exigibles."));
    // A dash, not zero: nothing is known yet of a day to come.
    EXPECT_EQ(tile(u"Suivi"_s), u"—"_s);
    app.tap(u"tempi-history-data-2026-3-16");
    advance(1s);
    EXPECT_TRUE(app.shows(u"Barre Tempiro 24h - 16/03/2026"));
    expectCompanyFigures("the day of the card");
}

// The card has two ways to show no figure: a dash while it loads and "Indisponible" after a failed
// read. This test brings about both and tells them apart.
TEST_F(Overview, ACalendarDayStillLoadingIsNotUnavailablePicture) {
    const auto dayCard = [&] { return app.find(u"tempi-history-summary-row", int(kFirstCard.daysTo(kMonday))).label; };
    app.resize({1280, 1700});
    for (const char* request : {kBucketRange, kBucketDay, kPlatformDay, kCompact, kSummaries})
        app.faults().delay(request, 3s).always();
    app.viewModel()->applyFilters({}, app.company().members[3].userUid);
    advance(500ms);
    EXPECT_EQ(dayCard(), u"Suivi —, Productif —"_s);
    EXPECT_TRUE(app.shows(u"tempi-platform-history-refreshing"));
    takePictures(app, u"overview-calendar-loading"_s);
    // Enough for two delayed requests one after the other, at three seconds each.
    advance(8s);
    expectProductiveTimeOf(kMonday);

    // The delays were set to last, so they are lifted before the failures take their place.
    app.faults().clear();
    breakBuckets("XX000");
    choose({}, app.company().members[4].userUid);
    ASSERT_TRUE(app.waitFor(u"Réessayer le filtre appareil"));
    EXPECT_EQ(dayCard(), u"Suivi —, Productif Indisponible"_s) << "a failed read";
}

TEST_F(Overview, ALiveRefreshNeitherBlanksNorMovesAnything) {
    for (const char* request : {kBucketRange, kBucketDay, kPlatformDay, kCompact})
        app.faults().delay(request, 3s).always();
    app.wheel(app.bounds(u"tempi-summary-ready").center(), 2);
    const QRect bar = app.bounds(kBar);
    const QString tracked = tile(u"Suivi"_s);
    // Long enough for a live refresh to happen. Each second the listeners are also notified by
    // hand, so the page is rebuilt even when no data has changed.
    for (int second = 0; second < 130; ++second) {
        advance(1s);
        app.viewModel()->notifyListeners();
        pump();
        ASSERT_EQ(app.bounds(kBar), bar) << second;
        ASSERT_TRUE(app.shows(u"tempi-timeline-loaded-selection-track")) << second;
        ASSERT_TRUE(tile(u"Productif"_s).endsWith(u"min")) << second;
    }
    // Proves that a refresh did arrive. Without it, a page that had stopped updating would pass
    // the loop above.
    EXPECT_NE(tile(u"Suivi"_s), tracked);
}

TEST_F(Overview, HiddenItLoadsNothingAndComesBackWhereItWas) {
    app.wheel(app.bounds(u"tempi-summary-ready").center(), 2);
    const QRect bar = app.bounds(kBar);
    app.openSection(TempiUnifiedSection::downloads);
    // Forgets what was sent before the page was hidden, so the loop below judges the hidden time
    // alone.
    app.sandbox().forgetRequests();
    advance(130s);
    for (const auto& request : app.sandbox().requests()) {
        // Matches parts of names, so it also covers requests that have no constant at the top.
        EXPECT_FALSE(containsAny(request.name, {u"5min", u"bucket", u"expected_work", u"shift", u"sanction", u"fraud"}))
            << qPrintable(request.name);
    }
    app.openSection(TempiUnifiedSection::overview);
    // Checked before time moves on, so the place must be right at once and not after a reload.
    EXPECT_EQ(app.bounds(kBar), bar);
    advance(1s);
    EXPECT_GT(app.requestCount(kBucketRange) + app.requestCount(kBucketDay) + app.requestCount(kPlatformDay), 0)
        << "today is read again on the return";
}

TEST_F(Overview, WhatIsChosenWhileItIsHiddenIsLoadedOnTheReturn) {
    app.openSection(TempiUnifiedSection::presence);
    app.sandbox().forgetRequests();
    choose({}, app.company().members[4].userUid);
    advance(5s);
    // The choice is known to the view model by now, but its figures wait until the page is opened.
    EXPECT_EQ(app.requestCount(kBucketRange) + app.requestCount(kBucketDay) + app.requestCount(kCompact), 0);
    app.openSection(TempiUnifiedSection::overview);
    advance(2s);
    expectCompanyFigures("a member chosen elsewhere");
}

TEST_F(Overview, ARefreshEndsForADayAndForAPeriod) {
    for (const DateRange period : {DateRange{kToday, kToday}, DateRange{kMonday, kToday}}) {
        choose(period);
        app.tap(u"tempi-platform-refresh");
        advance(25s);
        EXPECT_FALSE(app.showsPart(u"échou"));
        EXPECT_FALSE(app.showsPart(u"Le suivi compte automatiquement"));
    }
}

TEST_F(Overview, ARefreshThatFailsKeepsTheDayOnShowUntilItsRetry) {
    // Buckets last five minutes, so number 120 starts 600 minutes after midnight, at 10:00.
    constexpr QStringView kTenOClock = u"tempi-5min-bucket-120";
    ASSERT_TRUE(app.shows(kTenOClock));
    breakBuckets("XX000");
    app.tap(u"tempi-platform-refresh");
    ASSERT_TRUE(app.waitFor(u"Réessayer le filtre appareil"));
    // The old buckets must outlast the failure itself, not just the moment when the retry button
    // appears.
    advance(5s);
    EXPECT_TRUE(app.shows(kTenOClock));
    app.faults().clear();
    confirm(u"Réessayer le filtre appareil");
    EXPECT_FALSE(app.shows(u"Réessayer le filtre appareil"));
    EXPECT_TRUE(app.shows(kTenOClock));
    expectCompanyFigures("after the retry");
}

TEST_F(Overview, EachRetryButtonRecovers) {
    breakBuckets("XX000");
    // With the summary broken as well as the buckets, the figures have no other source to fall
    // back on.
    app.faults().fail(kCompact, "XX000").always();
    choose({}, app.company().members[0].userUid);
    ASSERT_TRUE(app.waitFor(u"Réessayer le filtre appareil"));
    advance(5s);
    EXPECT_EQ(tile(u"Productif"_s), u"À réessayer"_s);
    EXPECT_TRUE(app.shows(kUnreadable));
    EXPECT_FALSE(app.showsPart(u"Aucune activité"));
    EXPECT_FALSE(app.shows(u"tempi-timeline-canonical-retry")) << "the page offers the one retry";
    app.faults().clear();
    confirm(u"Réessayer le filtre appareil");
    expectCompanyFigures("after the buckets' retry");

    // A different failure from the one above: the buckets answer and the details don't, which
    // brings up another retry button.
    app.faults().fail(kSummaries, "XX000").always();
    choose({kMonday, kMonday});
    ASSERT_TRUE(app.waitFor(u"Détails complémentaires indisponibles. Réessayer"));
    app.faults().clear();
    confirm(u"Détails complémentaires indisponibles. Réessayer");
    // Leaving out the first letter finds the word with a capital or a small one.
    EXPECT_FALSE(app.showsPart(u"éessayer"));
    expectCompanyFigures("after the details' retry");
}

TEST_F(Overview, TheDeviceChipsCountOnlyWhatIsKnownOfWhoIsOnlinePicture) {
    constexpr QStringView kAll = u"tempi-platform-filter-all";
    constexpr const char* kOnline = "rpc_online_members_15r";
    app.faults().fail(kOnline, "XX000").always();
    choose(app.company().teams[0].id, {});
    ASSERT_TRUE(app.waitFor(u"Détails complémentaires indisponibles. Réessayer"));
    // The label has no number while the online list can't be read. A zero here would claim that
    // everyone is offline.
    EXPECT_EQ(app.find(kAll).label, u"Tous les appareils"_s);
    EXPECT_EQ(app.texts(kAll), QStringList());
    EXPECT_FALSE(app.showsPart(u"déconnecté"));
    takePictures(app, u"overview-online-unknown"_s);
    app.faults().clear();
    confirm(u"Détails complémentaires indisponibles. Réessayer");
    const QString counted = app.find(kAll).label;
    const QString online = tile(u"En ligne"_s);
    EXPECT_EQ(counted, u"Tous les appareils, "_s + online) << "one device each";

    // An answer of another shape is no news that nobody is online.
    app.faults().answer(kOnline, JsonObject{{"unexpected", 7}}).always();
    confirm(u"tempi-platform-refresh");
    EXPECT_EQ(app.find(kAll).label, counted);
    EXPECT_EQ(tile(u"En ligne"_s), online);
}

TEST_F(Overview, APeriodWhosePreparationTimedOutIsRetriedPicture) {
    constexpr QStringView kRetry = u"Calcul de la période indisponible. Réessayer";
    breakBuckets("XX000");
    // PostgreSQL's code for a cancelled query, such as one that ran past its time limit.
    app.faults().fail(kCompact, "57014").always();
    choose({{2026, 2, 9}, {2026, 2, 11}});
    ASSERT_TRUE(app.waitFor(kRetry));
    advance(5s);
    EXPECT_TRUE(app.shows(kUnreadable));
    EXPECT_FALSE(app.showsPart(u"Total:"));
    EXPECT_FALSE(app.shows(u"tempi-period-canonical-failed-retry")) << "the page offers the one retry";
    takePictures(app, u"overview-failed"_s);
    app.faults().clear();
    confirm(kRetry);
    EXPECT_FALSE(app.showsPart(u"éessayer"));
    expectCompanyFigures("after the period's retry");
}

TEST_F(Overview, ATeamThatCouldNotBeReadIsRetried) {
    app.faults().fail(sandbox::kAnyRequest, "XX000").always();
    // Drops the members already read. Otherwise the team could be worked out from them and the
    // failure wouldn't matter.
    app.viewModel()->memberDirectoryLoader->invalidate();
    app.sandbox().forgetRequests();
    choose(app.company().teams[0].id, {});
    ASSERT_TRUE(app.waitFor(u"Réessayer le filtre appareil"));
    ASSERT_FALSE(app.viewModel()->hasCurrentOverviewTargets());
    // Without known members there is nobody to ask buckets for, so the request must not be sent at
    // all.
    EXPECT_EQ(app.requestCount(kBucketRange), 0);
    app.faults().clear();
    confirm(u"Réessayer le filtre appareil");
    EXPECT_FALSE(app.shows(u"Réessayer le filtre appareil"));
    EXPECT_EQ(members().size(), 3);
    EXPECT_EQ(tile(u"Suivi"_s), tempiFormatDuration(totals({kToday, kToday}).tracked()));
}

/// The calendar and the cards keep their widgets whoever is chosen; what they show starts again, as loading.
TEST_F(Overview, AChangeOfScopeKeepsTheCalendarAndTheCardsAndShowsNothingOfTheScopeBefore) {
    // A weak pointer identifies the widget without keeping it alive. If the widget were replaced,
    // the old pointer would lock to null and differ from the new one.
    const auto element = [&](QStringView name) { return app.find(name).element->weak_from_this(); };
    const auto monday = [&] { return app.find(u"tempi-history-summary-row", int(kFirstCard.daysTo(kMonday))).label; };
    // Cuts the heading from "Salaire" up to the next comma, which leaves text such as "Salaire
    // journalier : — FCFA".
    const auto pay = [&] {
        const QString heading = app.find(u"tempi-history-heading", int(kFirstCard.daysTo(kMonday))).label;
        return heading.mid(heading.indexOf(u"Salaire")).section(u',', 0, 0);
    };
    // A day gone, whose figures no longer move.
    choose({kMonday, kMonday});
    const QString ownPay = pay();
    // The pay must be a real amount, or the later check that it has gone would prove nothing.
    ASSERT_TRUE(ownPay.endsWith(u"FCFA") && !ownPay.contains(u"—")) << qPrintable(ownPay);
    const std::weak_ptr<Shared> calendar = element(u"tempi-history-calendar");
    const std::weak_ptr<Shared> cards = element(u"tempi-summary-ready");
    // The calendar's days are built again in the pool, which the test holds until the new scope's frame is shown.
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    // Advances second by second and runs the held work each time, since an answer may queue work
    // in the pool. A plain advance() would leave that work waiting.
    const auto settle = [&](Duration time) {
        for (Duration spent{}; spent < time; spent += 1s) {
            advance(1s);
            workers->drain();
        }
    };
    struct Change {
        QString teamId;
        /// Held back until the new scope is on show: every request, so that the team's members are not known yet,
        /// or only the figures.
        QList<const char*> delayed;
    };
    const QList<Change> changes{
        {app.company().teams[0].id, {sandbox::kAnyRequest}},
        {app.company().teams[1].id, {kBucketRange, kBucketDay, kPlatformDay, kCompact, kSummaries}}};
    for (const auto& [teamId, delayed] : changes) {
        const QString day = monday();
        const QString tracked = tile(u"Suivi"_s);
        for (const char* request : delayed) app.faults().delay(request, 20s).always();
        // Not choose(), which would let two seconds pass before the first frame could be looked
        // at.
        app.viewModel()->applyFilters(teamId, {});
        pump();
        EXPECT_NE(monday(), day) << "not even for a frame, while the calendar's days are built again in the pool";
        settle(2s);
        EXPECT_NE(tile(u"Suivi"_s), tracked) << qPrintable(teamId);
        EXPECT_TRUE(isOneOf(tile(u"Suivi"_s), {u"Calcul…", u"—"})) << qPrintable(tile(u"Suivi"_s));
        EXPECT_NE(monday(), day);
        EXPECT_EQ(monday(), u"Suivi —, Productif —"_s) << "loading, not unavailable";
        EXPECT_NE(pay(), ownPay);
        EXPECT_EQ(element(u"tempi-history-calendar").lock(), calendar.lock());
        EXPECT_EQ(element(u"tempi-summary-ready").lock(), cards.lock());

        app.faults().clear();
        // Outlasts the 20 seconds of delay that requests already sent may still have to serve.
        settle(30s);
        expectCompanyFigures(qPrintable(teamId));
        expectProductiveTimeOf(kMonday);
        EXPECT_EQ(pay(), u"Salaire journalier : — FCFA"_s) << "only a member's card tells their pay";
    }
}

TEST_F(Overview, AnEmptyTeamShowsNobodysFigures) {
    const QString teamId = app.company().teams[0].id;
    for (sandbox::Member& member : app.company().members)
        if (member.teamId == teamId) member.setPrimaryTeam(app.company().teams[1].id);
    // The app starts again after the members have moved, so it reads the team as empty.
    app.restart();
    advance(1s);
    app.sandbox().forgetRequests();
    choose(teamId, {});
    EXPECT_TRUE(app.shows(u"Aucun membre dans cette sélection."));
    EXPECT_EQ(tile(u"Suivi"_s), u"—"_s);
    EXPECT_EQ(app.requestCount(kBucketRange) + app.requestCount(kCompact), 0);
    EXPECT_EQ(app.find(u"tempi-history-sanction-row", int(kFirstCard.daysTo(kMonday))).label, u"SA —, SD —"_s);
    app.tap(u"tempi-platform-refresh");
    advance(25s);
    EXPECT_FALSE(app.showsPart(u"échou"));
}

TEST_F(Overview, TheFraudTileAddsUpTheReviewsOfThePeriodAlone) {
    JsonArray reviews;
    // Hands the answer on unchanged and keeps a copy of its items. It has to be in place before
    // the choices below, whose reads fill the list.
    app.faults()
        .tamper("rpc_fraud_review_summary_v1",
                [&](const Json& answer) {
                    reviews = answer["items"].asArray();
                    return answer;
                })
        .always();
    choose({}, {});
    const DateRange march{{2026, 3, 1}, kToday};
    for (const DateRange period : {march, DateRange{kMonday, kToday}}) {
        choose(period);
        double estimate = 0;
        // The answer may hold reviews of days outside the period, so they are filtered here by
        // their own day.
        for (const Json& review : std::as_const(reviews))
            if (period.contains(*review["day"].optDate())) estimate += *review["provisional_fraud_fcfa"].ifNumber();
        // March must have something to add up, or the comparison would be empty. The shorter
        // period is allowed to have none.
        EXPECT_TRUE(estimate > 0 || period != march);
        // The estimate is shown as a loss: a sum of 1500 is formatted as minus 1500.
        EXPECT_EQ(tile(u"Fraude"_s), tempiFormatInteger(-estimate) + u" FCFA · provisoire");
    }
}

TEST_F(Overview, ARefusalHoldsOnlyForTheScopeThatWasRefused) {
    // The page reads this code as a refusal, where XX000 makes it say that the data can't be read
    // for now.
    breakBuckets("PGRST302");
    choose({}, app.company().members[0].userUid);
    EXPECT_TRUE(app.shows(kDenied));
    app.faults().clear();
    choose({}, app.company().members[4].userUid);
    EXPECT_FALSE(app.shows(kDenied));
    EXPECT_EQ(tile(u"Suivi"_s), tempiFormatDuration(totals({kToday, kToday}).tracked()));
}

// The product's own owners open on their own day too, which is empty, since they are not tracked: it is not refused.
TEST(OverviewOfAnInternalOwner, OpensOnHisOwnEmptyDayRatherThanARefusal) {
    // Built without the fixture, whose constructor would have signed the owner in first.
    Driver app;
    for (const Account account : {Account::platformOwner, Account::internalOwner}) {
        app.signInAs(account);
        advance(2s);
        EXPECT_EQ(app.viewModel()->effectiveUserFilter(), app.company().user(account).uid);
        EXPECT_TRUE(app.waitFor(u"Aucune activité enregistrée pour cette journée."));
        EXPECT_FALSE(app.shows(kDenied));
        // Zero and not a dash: the day was read and found empty.
        EXPECT_EQ(app.texts(u"tempi-metric-Suivi").value(1), u"0 min");
        // A member of the workspace is his to see as before.
        app.viewModel()->applyFilters({}, app.company().members[0].userUid);
        advance(2s);
        EXPECT_FALSE(app.shows(kDenied));
        app.logOut();
    }
}

TEST_F(Overview, TimeIsAddedThenDeletedAndEveryViewFollows) {
    choose({kMonday, kMonday});
    const qint64 before = totals({kMonday, kMonday}).productive;
    // The first save reaches the company but its answer is lost, so the app sends it again. Two
    // requests must still leave a single adjustment.
    app.faults().loseAnswer(kBatch);
    startAddingTwoHours();
    confirm(u"Enregistrer");
    ASSERT_EQ(app.requestCount(kBatch), 2);
    EXPECT_EQ(app.company().adjustments.size(), 1);
    // Two hours are 7200 seconds, added once even though the batch was sent twice.
    EXPECT_EQ(tile(u"Productif"_s), tempiFormatDuration(before + 7200));
    expectProductiveTimeOf(kMonday);
    // 3.04 hours is 03:02:24, inside the bucket from 03:00 to 03:05. The added time fills it,
    // hence 300 seconds out of 300.
    app.moveTo(pointAt(3.04));
    advance(1s);
    EXPECT_TRUE(app.showsPart(u"03:00 - 03:05\nPrésence : 300s / 300s"));

    app.clickAt(pointAt(3));
    app.tap(u"Supprimer l’ajout 02:00–04:00");
    app.tap(u"Supprimer");
    EXPECT_TRUE(app.waitFor(u"Ajustement enregistré.", 3s));
    EXPECT_EQ(app.requestCount(kSave), 1);
    EXPECT_EQ(tile(u"Productif"_s), tempiFormatDuration(before));
    expectProductiveTimeOf(kMonday);
}

TEST_F(Overview, ATrackedSegmentIsEditedAndARefusedWriteChangesNothing) {
    choose({kMonday, kMonday});
    const QString before = tile(u"Suivi"_s);
    const auto stretch = [&] {
        app.clickAt(pointAt(10));
        app.tap(u"Modifier le segment suivi");
        app.fill(u"Début", u"6h"_s);
        app.tap(u"Enregistrer");
    };
    // PostgreSQL's code for a missing privilege. The fault holds for one request, so the second
    // attempt goes through.
    app.faults().fail(kSave, "42501");
    stretch();
    EXPECT_TRUE(app.shows(u"Ajustement impossible."));
    // A refused write has changed nothing, so there is no performance to refresh.
    EXPECT_EQ(app.requestCount(kPerformance), 0);

    stretch();
    advance(5s);
    EXPECT_EQ(app.requestCount(kSave), 2);
    EXPECT_NE(tile(u"Suivi"_s), before);
    EXPECT_EQ(tile(u"Suivi"_s), tempiFormatDuration(totals({kMonday, kMonday}).tracked()));
}

TEST_F(Overview, TheIntervalMenuOpensAtTheClickWithItsOwnWidthAndLines) {
    choose({kMonday, kMonday});
    const QPoint click = pointAt(10);
    app.clickAt(click);
    ASSERT_TRUE(app.shows(u"Modifier le segment suivi"));
    const QRect menu = app.bounds(u"tempi-timeline-interval-menu-surface");
    EXPECT_EQ(menu.width(), 320);
    EXPECT_EQ(app.bounds(u"Ajouter un intervalle").height(), 48);
    // Two lines of 48 and 8 more make 104.
    EXPECT_EQ(menu.height(), 2 * 48 + 8);
    EXPECT_EQ(menu.topLeft(), click);
}

TEST_F(Overview, ThePolicyIsKeptThroughAFailedReadAndReadAgainWhenItIsMissing) {
    const QString tracked = tile(u"Suivi"_s);
    app.faults().fail("rpc_get_runtime_policy", "XX000").always();
    wait(app.viewModel()->refreshControlCenterData());
    pump();
    EXPECT_EQ(tile(u"Suivi"_s), tracked);

    // The fault is still in force, so the app starts without a policy. It is cleared once that
    // start is over.
    app.restart();
    advance(1s);
    app.faults().clear();
    confirm(u"Détails complémentaires indisponibles. Réessayer");
    EXPECT_EQ(tile(u"Suivi"_s), tracked);
}

TEST_F(Overview, ASaveAnsweredAfterALogoutTellsTheNextAccountNothing) {
    // The save is still waiting when the owner logs out, and is answered while the next account is
    // signed in.
    app.faults().delay(kBatch, 10s);
    startAddingTwoHours();
    app.tap(u"Enregistrer");
    app.logOut();
    app.signInAs(Account::employee);
    app.sandbox().forgetRequests();

    // The twelve seconds go past the delayed answer, so its message would have had time to appear.
    EXPECT_FALSE(advanceUntil([&] { return app.showsPart(u" enregistré."); }, 12s));
    // The owner's save itself still counts. What must not follow is a message, a performance
    // refresh or a request carrying the owner's uid.
    EXPECT_EQ(app.company().adjustments.size(), 1);
    for (const auto& request : app.sandbox().requests()) {
        EXPECT_FALSE(request.name == QLatin1StringView(kPerformance) ||
                     request.parameters.dump().contains(app.company().user(Account::owner).uid))
            << qPrintable(request.name);
    }
}

TEST_F(Overview, ASaveWhoseAnswerIsLostAfterALogoutIsNotSentAgainAsTheNextAccount) {
    app.faults().delay(kBatch, 10s);
    // With the delay, the loss comes to light after the change of account. A lost answer is
    // normally sent again, as an earlier test shows, but here that would write under another
    // person's session.
    app.faults().drop(kBatch);
    startAddingTwoHours();
    app.tap(u"Enregistrer");
    app.logOut();
    app.signInAs(Account::internalOwner);
    advance(12s);
    EXPECT_EQ(app.requestCount(kBatch), 1);
}

TEST_F(Overview, TimeIsAddedOnSeveralDaysAndAFailedRefreshOffersItsRetry) {
    const QDate first{2026, 3, 9};
    choose({first, first});
    // The refresh after the save fails, and so does the first retry. The second retry succeeds,
    // which is why the loop below sees the message twice.
    app.faults().fail(kPerformance, "XX000").times(2);
    startAddingTwoHours();
    app.tap(u"tempi-adjustment-date-picker");
    app.tap(u"tempi-day-2026-03-09");
    // The two taps mark the ends of a range, 9 to 11 March. That makes three adjustments, sent in
    // one batch.
    app.tap(u"tempi-day-2026-03-11");
    app.tap(u"Appliquer");
    confirm(u"Enregistrer");
    EXPECT_EQ(app.requestCount(kBatch), 1);
    EXPECT_EQ(app.company().adjustments.size(), 3);
    for (const QDate day : DateRange{first, first.addDays(2)}.days()) expectProductiveTimeOf(day);

    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(app.waitFor(u"Temps enregistré. Une actualisation reste à faire.", 10s));
        app.tap(u"Réessayer");
    }
    EXPECT_TRUE(app.waitFor(u"Les données sont maintenant actualisées.", 10s));
    // The retries repeat the refresh and not the save, so the time isn't added again.
    EXPECT_EQ(app.requestCount(kBatch), 1);
}

} // namespace
} // namespace tempi
