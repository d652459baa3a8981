/*
 * Covers the sanction list from filtering to totals and grouping, then the forms that edit the
 * rules behind it. The ledger tests build rows with one helper and compare ids or sums, so order
 * matters as much as content. The scale tests go both ways between stored rules and text fields:
 * rules fill the fields, and fields become bands to save. The last tests check the sentences and
 * limits drawn from the Crewpod settings.
 */
#include "domain/sanctions/tempi_sanction_ledger.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

// The agent id doubles as the display label, so searches and group labels in these tests show ids.
// The default status is draft, which the filter treats as pending.
TempiAttendanceSanction row(QString id, QString agent, QString type, double amount, QString status = u"draft"_s) {
    return {
        .id = id, .agentProfileId = agent, .displayLabel = agent, .type = type, .amountFcfa = amount, .status = status};
}

// The order is kept, so comparing ids also checks the order of the rows.
QStringList idsOf(const QList<TempiAttendanceSanction>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids.append(r.id);
    return ids;
}

TEST(SanctionLedger, FiltersByStatusTypeAndSearch) {
    // The status says refused but the flag set next says applied. The flag wins, which is why this
    // row appears under validated.
    auto applied = row(u"a"_s, u"p1"_s, u"lateness"_s, 1000, u"Refused"_s);
    applied.isApplied = true;
    auto pending = row(u"b"_s, u"p1"_s, u"early_departure"_s, 500, u"pending"_s);
    // The blanks and the capital are there to show that the status filter trims and ignores case.
    auto contested = row(u"c"_s, u"p2"_s, u"lateness"_s, 700, u" Contested "_s);
    auto site = row(u"d"_s, u"p2"_s, u"website_usage"_s, 200, u"validated"_s);
    site.websiteDomain = u"Video.example"_s;
    auto coded = row(u"e"_s, u"p3"_s, u"lateness"_s, 300);
    coded.agentCode = u"ab-12"_s;
    const QList items{applied, pending, contested, site, coded};

    // An empty query and the word all switch their filter off, and the remaining conditions must
    // hold together. Draft and pending fall under one status. The search looks at the agent's
    // label and code and at the website domain, after trimming and without regard to case.
    const struct {
        QString query, status, type;
        QStringList ids;
    } cases[] = {
        {{}, u"all"_s, u"all"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}},
        {{}, u"validated"_s, u"all"_s, {u"a"_s, u"d"_s}},
        {{}, u"pending"_s, u"all"_s, {u"b"_s, u"e"_s}},
        {{}, u"contested"_s, u"all"_s, {u"c"_s}},
        {{}, u"all"_s, u"lateness"_s, {u"a"_s, u"c"_s, u"e"_s}},
        {u"  AB "_s, u"all"_s, u"all"_s, {u"e"_s}},
        {u"video"_s, u"all"_s, u"all"_s, {u"d"_s}},
        {u"p2"_s, u"validated"_s, u"website_usage"_s, {u"d"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(tempiFilterSanctions(items, c.query, c.status, c.type)), c.ids) << c.status.toStdString();

    // The lateness section keeps attendance only; the scope keeps its agents; an empty scope keeps nobody.
    EXPECT_EQ(idsOf(tempiVisibleSanctions(items, {}, true)), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"e"_s}));
    EXPECT_EQ(idsOf(tempiVisibleSanctions(items, QSet{u"p2"_s}, false)), (QStringList{u"c"_s, u"d"_s}));
    EXPECT_TRUE(tempiVisibleSanctions(items, QSet<QString>{}, false).isEmpty());
}

TEST(SanctionLedger, CancelledRowsAddNothingButAreListed) {
    // This row is cancelled by both status and flag, the next one by the flag alone. Neither may
    // add to an amount.
    auto cancelled = row(u"x"_s, u"p1"_s, u"lateness"_s, 900, u"cancelled"_s);
    cancelled.isCancelled = true;
    auto site = row(u"w"_s, u"p1"_s, u"website_usage"_s, 100);
    site.isCancelled = true;
    auto fraud = row(u"f"_s, u"p2"_s, u"fraud"_s, 5000, u"applied"_s);
    fraud.isApplied = true;
    const QList rows{cancelled, site, row(u"l"_s, u"p1"_s, u"lateness"_s, 1000), fraud};

    const TempiSanctionTotals totals(rows);
    EXPECT_EQ(totals.count(u"lateness"_s), 1);
    EXPECT_EQ(totals.amount(u"lateness"_s), 1000);
    // 1000 for the live lateness plus 5000 for the fraud; the cancelled 900 and 100 are left out.
    EXPECT_EQ(totals.total(), 6000);
    EXPECT_EQ(TempiSanctionMetrics::of(rows), (TempiSanctionMetrics{1, 0, 0, 0, 6000}));

    const auto groups = tempiGroupSanctionsByAgent(rows);
    ASSERT_EQ(groups.size(), 2);
    // The agent with 5000 comes before the one with 1000, although the latter's rows come first in
    // the list.
    EXPECT_EQ(groups[0].agentLabel, u"p2"_s);
    EXPECT_EQ(groups[0].fraudCount(), 1);
    EXPECT_EQ(groups[1].rows.size(), 3);
    // The cancelled website row is included in this count, while the late count below leaves the
    // cancelled lateness out.
    EXPECT_EQ(groups[1].websiteCount(), 1);
    EXPECT_EQ(groups[1].lateCount(), 1);
    // A missing agent code is replaced by a dash for display.
    EXPECT_EQ(groups[1].agentCode, u"-"_s);
}

TEST(SanctionLedger, DaysComeNewestFirstAndUndatedLast) {
    auto first = row(u"1"_s, u"p"_s, u"lateness"_s, 100);
    first.date = QDate(2026, 3, 2);
    auto second = row(u"2"_s, u"p"_s, u"lateness"_s, 100);
    second.date = QDate(2026, 3, 5);
    const auto undated = row(u"3"_s, u"p"_s, u"lateness"_s, 100);
    const auto days = tempiGroupSanctionsByDay({first, undated, second});
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].day, QDate(2026, 3, 5));
    EXPECT_EQ(days[2].day, kTempiUndatedSanctionDay);
    // A day holds positions in the input list, not copies of the rows: the newest sanction was
    // passed third, hence 2. The positions are valid only as long as that list is not reordered.
    EXPECT_EQ(days[0].rows, QList<qsizetype>{2});
    EXPECT_EQ(days[1].total, 100);
    // The fixed parity is 655.957 FCFA to the euro, so 10000 gives 15.24. The sign of the input
    // plays no part, and zero has no minus.
    EXPECT_EQ(tempiSanctionEuroDeduction(10000), u"-15,24 EUR"_s);
    EXPECT_EQ(tempiSanctionEuroDeduction(-10000), u"-15,24 EUR"_s);
    EXPECT_EQ(tempiSanctionEuroDeduction(0), u"0,00 EUR"_s);
}

TEST(SanctionLedger, SummaryListsActiveAgentsInScopeAndEveryoneWithARow) {
    const QList<TempiAgentProfile> agents{
        {.agentProfileId = u"p1"_s, .displayLabel = u"zoé"_s, .agentCode = u"Z1"_s, .isActive = true},
        {.agentProfileId = u"p2"_s, .displayLabel = u"Bob"_s, .isActive = true, .isArchived = true},
        {.agentProfileId = u"p3"_s, .displayLabel = u"Ana"_s, .isActive = true},
        {.agentProfileId = u"p4"_s, .displayLabel = u"Éric"_s, .isActive = false},
    };
    const QList rows{row(u"r"_s, u"p4"_s, u"lateness"_s, 10)};
    const auto labels = [](const QList<TempiSanctionSummaryEntry>& entries) {
        QStringList out;
        for (const auto& e : entries) out.append(e.label);
        return out;
    };
    // The archived agent is left out. The inactive one is listed because of its row and takes its
    // label from that row, not from the profile.
    EXPECT_EQ(labels(tempiSanctionSummaryEntries(rows, agents, {}, {})), (QStringList{u"Ana"_s, u"p4"_s, u"zoé"_s}));
    // With a scope given and no rows, only the active agent inside it remains.
    EXPECT_EQ(labels(tempiSanctionSummaryEntries({}, agents, QSet{u"p3"_s}, {})), (QStringList{u"Ana"_s}));
    // The query spans the label and the agent code together, so one search text can combine both.
    EXPECT_EQ(labels(tempiSanctionSummaryEntries({}, agents, {}, u" zoé z1"_s)), (QStringList{u"zoé"_s}));
}

// An empty maximum means the band has no upper end.
TempiSanctionRule lateRule(int min, std::optional<int> max, std::optional<double> amount,
                           std::optional<double> perHour = {}) {
    return {.type = u"lateness"_s,
            .minMinutes = min,
            .maxMinutes = max,
            .amountFcfa = amount,
            .amountPerHourFcfa = perHour,
            .isActive = true};
}

TEST(SanctionScale, StoredRulesFillTheFields) {
    // The 30 to 49 rule covers two fields, so both 30 and 40 show its amount. A stored 0 becomes
    // an empty field, and decimals use a comma.
    const auto fields = tempiSanctionScaleFieldsOf(
        {lateRule(20, 29, 0), lateRule(30, 49, 1500), lateRule(50, 59, 12.5), lateRule(60, std::nullopt, 4000, 3300)});
    EXPECT_EQ(fields.minutes20, QString());
    EXPECT_EQ(fields.minutes30, u"1500"_s);
    EXPECT_EQ(fields.minutes40, u"1500"_s);
    EXPECT_EQ(fields.minutes50, u"12,5"_s);
    EXPECT_EQ(fields.minutes60, u"4000"_s);
    EXPECT_EQ(fields.perHour, u"3300"_s);
    // The hourly rate is divided by 60 and brought to a round ten: 3300 gives 55 and then 60,
    // while 3100 gives 51.7 and then 50.
    EXPECT_EQ(fields.extraMinute, u"60"_s);
    EXPECT_EQ(tempiSanctionScaleFieldsOf({lateRule(61, std::nullopt, {}, 3100)}).extraMinute, u"50"_s);
}

TEST(SanctionScale, AmountsAreReadWithoutBlanksAndRefusedWhenNoNumber) {
    // Empty text is a valid zero, unlike text that is no number. The words nan and inf need an
    // explicit refusal, since common number parsers accept them.
    const struct {
        QString text;
        std::optional<double> amount;
    } cases[] = {{u""_s, 0}, {u"1 500"_s, 1500}, {u"12,5"_s, 12.5}, {u"abc"_s, {}}, {u"nan"_s, {}}, {u"inf"_s, {}}};
    for (const auto& c : cases) EXPECT_EQ(tempiSanctionScaleAmount(c.text), c.amount) << c.text.toStdString();

    TempiSanctionScaleFields fields;
    // No message means the scale is valid, and a blank form is.
    EXPECT_FALSE(tempiValidateSanctionScale(fields));
    fields.minutes30 = u"1 500"_s;
    EXPECT_FALSE(tempiValidateSanctionScale(fields));
    // A negative amount and an unreadable one give the same message.
    for (const QString& bad : {u"-5"_s, u"1.5.0"_s}) {
        fields.minutes40 = bad;
        EXPECT_EQ(tempiValidateSanctionScale(fields), u"Les montants doivent être positifs."_s);
    }
}

TEST(SanctionScale, ASaveWritesThirteenBandsMirroringLateness) {
    TempiSanctionScaleFields fields;
    fields.minutes30 = u"1 500"_s;
    fields.extraMinute = u"50"_s;
    // The order is fixed: six lateness bands, one for absence, then six for early departure with
    // the same figures. The checks below rely on these positions.
    const auto bands = tempiSanctionScaleBands(fields);
    ASSERT_EQ(bands.size(), 13);
    EXPECT_EQ(bands[1], (TempiSanctionScaleBand{u"lateness"_s, 30, 39, 1500, 0, 0, u"Retard 30 minutes"_s}));
    EXPECT_EQ(bands[4].maxMinutes, 60);
    // The figure per extra minute is stored per hour: 50 times 60.
    EXPECT_EQ(bands[5].amountPerHourFcfa, 3000);
    EXPECT_EQ(bands[6],
              (TempiSanctionScaleBand{u"unauthorized_absence"_s, 0, {}, 0, 0, 13, u"Absence non autorisée"_s}));
    EXPECT_EQ(bands[8].label, u"Départ anticipé 30 minutes"_s);
    EXPECT_EQ(bands[12].label, u"Après 60 minutes de départ anticipé"_s);
    EXPECT_FALSE(bands[0].isWritten());
    // With blank fields only the absence band is written, because its figure of 13 does not come
    // from the form.
    EXPECT_EQ(std::ranges::count_if(tempiSanctionScaleBands({}), &TempiSanctionScaleBand::isWritten), 1);
}

TEST(SanctionScale, ASpreadsheetRuleChangesOnlyItsLabelledFigure) {
    TempiSanctionRule both{.id = u"r"_s, .amountFcfa = 5000, .percentSalary = 2, .label = u"Excel : retard"_s};
    EXPECT_TRUE(tempiIsSpreadsheetRule(both));
    // A percentage takes precedence over an amount in the text. A change therefore goes to the
    // percentage, and the 5000 stays as it was.
    EXPECT_EQ(tempiSanctionRuleAmountText(both), u"2 % du salaire"_s);
    const auto changed = tempiWithSanctionRuleFigure(both, 12.5);
    EXPECT_EQ(changed.percentSalary, 12.5);
    EXPECT_EQ(changed.amountFcfa, 5000);
    TempiSanctionRule hourly{.amountPerHourFcfa = 3000};
    EXPECT_EQ(tempiSanctionRuleAmountText(hourly), u"3 000 FCFA / heure, au prorata"_s);
    EXPECT_EQ(tempiSanctionRuleAmountText({}), u"0 FCFA"_s);
    // An inactive rule does not make the scale a spreadsheet one, even with the right label.
    EXPECT_FALSE(tempiHasSpreadsheetScale({TempiSanctionRule{.label = u"Excel : x"_s, .isActive = false}}));
}

TEST(CrewpodRules, SentencesFollowTheSettings) {
    TempiCrewpodReplySanctionSettings s;
    const QString usual = tempiCrewpodReplySanctionRule(s);
    EXPECT_TRUE(
        usual.contains(u"pendant son poste : 5 min tant qu’il a au plus 10 conversations non lues, puis 0,5 min "
                       u"de plus par conversation. "_s));
    EXPECT_TRUE(usual.contains(u"Chaque dépassement donne d’abord 2 avertissements, puis"_s));
    EXPECT_TRUE(usual.contains(u"Une conversation restée 30 min sans réponse"_s));

    s.warningsBeforeSanction = 1;
    // The ceiling equals the starting delay of 5 minutes, so the delay cannot grow and the part
    // about unread conversations is dropped. A zero for unassigning removes its sentence as well.
    s.delayMaxMinutes = 5;
    s.unassignAfterMinutes = 0;
    const QString capped = tempiCrewpodReplySanctionRule(s);
    EXPECT_TRUE(capped.contains(u"d’abord un avertissement,"_s));
    EXPECT_FALSE(capped.contains(u"tant qu’il a"_s));
    EXPECT_FALSE(capped.contains(u"retirée"_s));
    s.warningsBeforeSanction = 0;
    EXPECT_TRUE(tempiCrewpodReplySanctionRule(s).contains(u"Chaque dépassement est sanctionné."_s));

    s.delayMaxMinutes.reset();
    // With zero conversations the growth per conversation has no value, so a dash stands in its
    // place.
    s.delayConversations = 0;
    EXPECT_TRUE(tempiCrewpodReplySanctionRule(s).contains(u"puis — min de plus"_s));

    EXPECT_TRUE(tempiCrewpodCreditRule(s).contains(u"toutes les 2 h, au plus 5 par poste"_s));
    s.creditEveryMinutes = 90;
    // Whole hours are written in hours, as in the default of 2 h, but 90 minutes stays in minutes.
    EXPECT_TRUE(tempiCrewpodCreditRule(s).contains(u"toutes les 90 min,"_s));
    // A maximum of zero turns credits off whatever the interval is.
    s.creditMaxPerShift = 0;
    EXPECT_EQ(tempiCrewpodCreditRule(s), u"Crédits d’annulation : désactivés."_s);
    s.pauseDayMinutes = 90;
    s.pauseNightMinutes = 45;
    // Pauses show hours even below one hour, unlike tempiCrewpodAbsenceDuration, which writes 45
    // min.
    EXPECT_TRUE(tempiCrewpodPauseRule(s).contains(u"jusqu’à 1 h 30 par poste de jour et 0 h 45 par poste de nuit"_s));
    EXPECT_EQ(tempiCrewpodPercentText(0.625), u"0,625"_s);
    EXPECT_EQ(tempiCrewpodPercentText(2), u"2"_s);
}

TEST(CrewpodRules, AbsenceLimitsAndDurations) {
    // Both ends of each range are allowed: 3 to 240 minutes, 0 to 10 pauses and 0 to 20 for each
    // of the last two. A missing value is refused with the same message as one out of range.
    EXPECT_EQ(tempiValidateCrewpodAbsenceLimits(2, 1, 4, 3), u"L’inactivité doit durer entre 3 et 240 minutes."_s);
    EXPECT_EQ(tempiValidateCrewpodAbsenceLimits(241, 1, 4, 3), u"L’inactivité doit durer entre 3 et 240 minutes."_s);
    EXPECT_EQ(tempiValidateCrewpodAbsenceLimits(3, 11, 4, 3), u"Pauses : entre 0 et 10 par poste."_s);
    EXPECT_EQ(tempiValidateCrewpodAbsenceLimits(240, 1, {}, 3), u"Toilettes et clients : entre 0 et 20 par poste."_s);
    EXPECT_EQ(tempiValidateCrewpodAbsenceLimits(240, 1, 4, 21), u"Toilettes et clients : entre 0 et 20 par poste."_s);
    EXPECT_FALSE(tempiValidateCrewpodAbsenceLimits(3, 0, 20, 20));
    EXPECT_EQ(tempiCrewpodAbsenceDuration(45), u"45 min"_s);
    // Minutes take two digits once there is an hour, so a full hour ends in 00.
    EXPECT_EQ(tempiCrewpodAbsenceDuration(60), u"1 h 00"_s);
    EXPECT_EQ(tempiCrewpodAbsenceDuration(135), u"2 h 15"_s);
}

} // namespace
} // namespace tempi
