/*
 * Checks the generated demo company: that it is reproducible, who may see whom, that its figures
 * add up, and that its attendance looks plausible. Activity comes as segments over a span, which
 * are summed into totals; several tests cut the same time in different ways and expect equal sums.
 * Later reads must also reflect adjustments and classifications changed in between.
 */
#include "sandbox/company/figures.h"
#include "support/core/test_world.h"

namespace tempi::sandbox {
namespace {

const QString kDouala = u"Africa/Douala"_s;
const QDate kTuesday(2026, 3, 17);

TEST(Company, IsTheSameForASeedWhateverItsSizeAndWhateverWasReadBefore) {
    const Company small;
    const Company large({.members = 250});
    // Reading ten days of activity first must not alter the figures compared next.
    large.activity(large.members[1], spanOf(kTuesday.addDays(-9), kTuesday, kDouala));

    EXPECT_EQ(totalsOf(small.workday(small.members[1], kTuesday)), totalsOf(large.workday(large.members[1], kTuesday)));
    QSet<QString> names;
    for (const Member& member : large.members) names.insert(member.displayName());
    // Four more than the size asked for; a repeated name would make the set smaller.
    EXPECT_EQ(names.size(), 254);
}

TEST(Company, ShowsEachAccountWhomItMaySee) {
    const Company company;
    // The numbers are the members visible in the first workspace and in the second.
    for (const auto [account, atHeadOffice, atBranch] : {std::tuple{Account::owner, 25, 4},
                                                         {Account::internalOwner, 25, 4},
                                                         {Account::platformOwner, 25, 0},
                                                         {Account::reviewer, 25, 0},
                                                         {Account::teamManager, 9, 0},
                                                         {Account::trackingOnly, 1, 0},
                                                         {Account::outsider, 0, 0}}) {
        const User& user = company.user(account);
        EXPECT_EQ(company.visibleMembers(user, company.workspaces[0]).size(), atHeadOffice) << user.email.toStdString();
        EXPECT_EQ(company.visibleMembers(user, company.workspaces[1]).size(), atBranch) << user.email.toStdString();
    }
}

TEST(Company, FindsEachDemoAccountWhateverBecomesOfIt) {
    Company company;
    // A copy of the id, not a reference to the user, since adding a user below may move the list's
    // elements.
    const QString uid = company.user(Account::outsider).uid;
    // Creating a workspace makes the outsider its owner, and signing up adds a user.
    for (User& user : company.users)
        if (user.uid == uid) user.account = Account::owner;
    company.users.push_back({.email = u"new@demo.test"_s});
    EXPECT_EQ(company.user(Account::outsider).uid, uid);
    // Two users now hold the owner role, and the lookup must still find the original one.
    EXPECT_EQ(company.user(Account::owner).email, u"owner@demo.test");
}

TEST(Company, BucketsDaysAndTopListsAddUpToTheWeek) {
    const Company company;
    const Span week = spanOf(kTuesday.addDays(-5), kTuesday.addDays(1), kDouala);
    for (const Member& member : company.members) {
        const QList<Segment> segments = company.activity(member, week);
        Totals ofBuckets;
        for (const Slice& bucket : slicesOf(segments, week, kBucketSeconds)) {
            const Totals totals = totalsOf(bucket.segments);
            // Holds only if segments are cut at bucket edges and do not overlap; otherwise one
            // bucket could contain more time than it lasts.
            ASSERT_LE(totals.tracked() + totals.disconnected, kBucketSeconds);
            ofBuckets += totals;
        }
        Totals ofDaysAndDevices;
        for (int day = -5; day <= 1; ++day) {
            for (const Platform platform : {Platform::windows, Platform::android}) {
                ofDaysAndDevices +=
                    totalsOf(company.activity(member, spanOf(kTuesday.addDays(day), kDouala), platform));
            }
        }
        Totals ofApplications;
        for (const Usage& usage : usageOf(segments, &Resource::appName)) ofApplications += usage.totals;

        const Totals whole = totalsOf(segments);
        EXPECT_EQ(ofBuckets, whole);
        EXPECT_EQ(ofDaysAndDevices, whole);
        // Only active time is compared, as this breakdown is by application.
        EXPECT_EQ(ofApplications.active(), whole.active());
        EXPECT_LE(whole.departure, presentMinute());
    }
}

TEST(Company, AMonthLooksLikeWork) {
    const Company company;
    // Counts are doubles so that the ratios below are not cut to whole numbers.
    double shifts = 0, nights = 0, late = 0, absent = 0;
    Totals totals;
    for (const Member& member : company.members) {
        for (QDate day(2026, 2, 1); day.month() == 2; day = day.addDays(1)) {
            const Attendance attendance = attendanceOf(company, member, day);
            shifts += attendance.shift.has_value();
            nights += attendance.shift && attendance.shift->kind == ShiftKind::night;
            late += attendance.lateMinutes > 0;
            absent += attendance.absent;
            totals += totalsOf(company.workday(member, day));
        }
    }
    // The bands leave room for chance: between 5 and 15 percent of shifts may be nights.
    EXPECT_NEAR(nights / shifts, 0.1, 0.05);
    EXPECT_NEAR(late / shifts, 0.12, 0.06);
    EXPECT_NEAR(absent / shifts, 0.025, 0.02);
    // Hours tracked per shift attended: 833 hours over 100 shifts with 2 absences give 833 / 98 =
    // 8.5.
    EXPECT_NEAR(double(totals.tracked()) / (shifts - absent) / kHour, 8.5, 0.5);
    EXPECT_NEAR(percentOf(totals.productive, totals.tracked()), 80, 8);
}

TEST(Company, AdjustmentsAndClassificationsChangeLaterReads) {
    Company company;
    const Member& member = company.members[0];
    const Span day = spanOf(kTuesday, kDouala);
    // From 06:00 to 11:00 local time, as Douala's clocks do not change.
    const Span morning{day.begin + 6 * kHour, day.begin + 11 * kHour};
    // Taken before anything is changed, as the baseline for the checks below.
    const Totals afternoon = totalsOf(company.activity(member, {morning.end, day.end}));

    company.adjustments.append({.userUid = member.userUid, .span = morning, .kind = TimeKind::idle});
    // The adjustment fills the whole morning, worked or not, so it adds exactly 5 hours of idle
    // time. The equality also needs the hours before 06:00 to hold no idle time.
    EXPECT_EQ(totalsOf(company.activity(member, day)).idle, 5 * kHour + afternoon.idle);
    EXPECT_EQ(totalsOf(company.activity(member, day)).productive, afternoon.productive);

    // Classifications are keyed by the application's name in lower case. With all of them neutral,
    // the active time left, which is the afternoon's, must be neutral too.
    for (const Resource& resource : resources()) {
        company.workspaces[0].classifications[resource.appName.toLower()] = Productivity::neutral;
    }
    EXPECT_EQ(totalsOf(company.activity(member, day)).neutral, afternoon.active());
}

} // namespace
} // namespace tempi::sandbox
