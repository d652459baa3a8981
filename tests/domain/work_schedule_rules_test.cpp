#include "domain/policy/tempi_work_schedule_rules.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(WorkScheduleRules, TimesAreNormalisedOnlyWhenTheyReadAsATimeOfDay) {
    const QList<std::pair<QString, OptionalText>> cases{
        {u"  "_s, std::nullopt},  {u"7:30"_s, u"07:30"_s}, {u"07:30:00"_s, u"07:30"_s}, {u" 8:05 "_s, u"08:05"_s},
        {u"24:00"_s, u"24:00"_s}, {u"7h30"_s, u"7h30"_s},  {u"8:5"_s, u"8:5"_s},        {u"23:60"_s, u"23:60"_s}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(tempiScheduleCleanTime(typed), kept) << typed.toStdString();

    for (const auto& [typed, read] : QList<std::pair<QString, std::optional<int>>>{
             {u""_s, std::nullopt}, {u"abc"_s, std::nullopt}, {u" -5 "_s, -5}, {u"12"_s, 12}})
        EXPECT_EQ(tempiScheduleToInt(typed), read) << typed.toStdString();
}

TEST(WorkScheduleRules, LatenessBeginsAMinutePastTheGraceAroundTheClock) {
    EXPECT_EQ(tempiScheduleLateFrom(u"08:00"_s, 5), u"08:06"_s);
    EXPECT_EQ(tempiScheduleLateFrom(u"23:50"_s, 15), u"00:06"_s);
    // A negative grace moves back, across midnight too.
    EXPECT_EQ(tempiScheduleLateFrom(u"00:02"_s, -5), u"23:58"_s);
    EXPECT_EQ(tempiScheduleAddMinutes(u"x:y"_s, -1), u"23:59"_s);
    EXPECT_EQ(tempiScheduleLateFrom(u"08:00"_s, std::nullopt), u"--:--"_s);
    EXPECT_EQ(tempiSchedulePreviewText({.workStart = u"08:00"_s, .lateToleranceMinutes = 5}),
              u"Cet employé sera considéré en retard à partir de 08:06 · Fin attendue : --:-- · Début : 08:00"_s);
}

TEST(WorkScheduleRules, ThePolicyIsRefusedForItsFirstFaultOnly) {
    const TempiWorkspaceSchedulePolicy valid{.activeDays = {1}, .workStart = u"24:00"_s, .lateToleranceMinutes = 0};
    EXPECT_EQ(tempiValidateSchedulePolicy(valid), std::nullopt);
    auto policy = valid;
    policy.lunchBreakEnd = u"8:5"_s;
    policy.workEnd = u"7h"_s;
    EXPECT_EQ(tempiValidateSchedulePolicy(policy), u"Fin de journée doit être au format HH:MM."_s);
    policy = valid;
    policy.minimumProductiveMinutes = -1;
    policy.activeDays.clear();
    EXPECT_EQ(tempiValidateSchedulePolicy(policy), u"Les tolérances doivent être positives."_s);
    policy.minimumProductiveMinutes.reset();
    EXPECT_EQ(tempiValidateSchedulePolicy(policy), u"Sélectionnez au moins un jour actif."_s);
}

TEST(WorkScheduleRules, AnExceptionKeepsWhatReadsOfItsDaysAndDate) {
    EXPECT_EQ(tempiScheduleTypedDays(u"1, 3,9,x,3"_s), (QList<int>{1, 3}));
    EXPECT_EQ(tempiScheduleTypedDays(u"7,2"_s), (QList<int>{2, 7}));
    EXPECT_EQ(tempiScheduleTypedDays(u""_s), std::nullopt);
    EXPECT_EQ(tempiScheduleTypedDate(u" 2026-04-01 "_s), QDate(2026, 4, 1));
    EXPECT_EQ(tempiScheduleTypedDate(u"2026-04-01T10:00:00Z"_s), QDate(2026, 4, 1));
    EXPECT_EQ(tempiScheduleTypedDate(u"01/04/2026"_s), std::nullopt);
}

TEST(WorkScheduleRules, TheSearchFindsTheFirstSixByNameAddressIdOrTeam) {
    QList<TempiMemberProfile> members;
    for (int index = 0; index < 8; ++index)
        members.append({.userUid = u"uid-%1"_s.arg(index),
                        .displayName = u"Agent %1"_s.arg(index),
                        .groupName = index == 7 ? OptionalText(u"Équipe Nord"_s) : std::nullopt});
    EXPECT_EQ(tempiScheduleMembersFound(members, u" "_s, 6).size(), 6);
    EXPECT_EQ(tempiScheduleMembersFound(members, u"NORD"_s, 6).value(0).userUid, u"uid-7"_s);
    EXPECT_EQ(tempiScheduleMembersFound(members, u"uid-6"_s, 6).value(0).displayName, u"Agent 6"_s);
    EXPECT_TRUE(tempiScheduleMembersFound(members, u"personne"_s, 6).isEmpty());

    const TempiEmployeeScheduleOverride first{.employeeUserId = u"a"_s, .start = u"08:00"_s};
    const TempiEmployeeScheduleOverride other{.employeeUserId = u"b"_s};
    const TempiEmployeeScheduleOverride saved{.employeeUserId = u"a"_s, .start = u"09:00"_s};
    EXPECT_EQ(tempiScheduleOverridesWith({first, other}, saved), (QList{other, saved}));
}

} // namespace
} // namespace tempi
