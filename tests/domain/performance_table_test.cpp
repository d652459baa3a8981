/*
 * Checks how performance rows become a table: cell texts and tooltips, the columns shown, the
 * summary line, placeholders for agents without a calculation, and the reasons given for failures.
 * Helpers put a row in different states: calculated, provisional, made by a legacy algorithm, or a
 * placeholder with no month. That state decides whether a figure is shown, marked with an asterisk
 * or replaced by a reason, and whether the row enters the totals.
 */
#include "core/errors.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/performance/tempi_monthly_scope.h"
#include "domain/performance/tempi_performance_columns.h"
#include "domain/performance/tempi_performance_error_reason.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

using Key = TempiPerformanceColumnKey;

// Fills what a row needs to count as calculated: the known algorithm version, a clear review, a
// fresh cache and a month. Rank and paid ratio are fixed at 1 and do not follow from the note
// given.
TempiPerformanceRow calculated(const QString& id, double note, double salary = 200'000) {
    TempiPerformanceRow row;
    row.agentProfileId = id;
    row.displayLabel = u"Agent " + id;
    row.rank = 1;
    row.productiveSeconds = 3900;
    row.monthlySalaryFcfa = salary;
    row.productivityAlgorithmVersion = kTempiFraudNetAlgorithmVersion;
    row.reviewState = u"clear"_s;
    row.cacheState = u"fresh"_s;
    row.monthlyPerformance = TempiMonthlyPerformance{.baseDays = 24, .note = note, .thresholdNote = 18, .paidRatio = 1};
    return row;
}

/// Calculated with a note of 15, from a calculation that is not fresh: provisional.
TempiPerformanceRow provisional(const QString& id) {
    TempiPerformanceRow row = calculated(id, 15);
    row.cacheState = u"stale"_s;
    return row;
}

/// Calculated with a note of 15 by an algorithm that is no longer known.
TempiPerformanceRow ofALegacyAlgorithm(const QString& id) {
    TempiPerformanceRow row = calculated(id, 15);
    row.productivityAlgorithmVersion = u"legacy"_s;
    return row;
}

// Carries no month, algorithm version or rank, so its figure cells have nothing to show but the
// state or the reason. Without a reason they fall back to a general wording.
TempiPerformanceRow placeholder(const QString& id, const QString& state, OptionalText reason = {}) {
    TempiPerformanceRow row;
    row.agentProfileId = id;
    row.displayLabel = u"Agent " + id;
    row.cacheState = state;
    row.unavailableReason = reason;
    return row;
}

TempiAgentProfile profile(const QString& id, OptionalText uid, std::optional<double> salary, QString role = {}) {
    return {.agentProfileId = id,
            .userUid = uid,
            .displayLabel = u"Agent " + id,
            .roleCode = role,
            .salaryFcfa = salary,
            .isActive = true};
}

TEST(PerformanceTable, CellsSayWhatIsKnownOfEachAgent) {
    const TempiPerformanceRow stale = provisional(u"b"_s);
    const TempiPerformanceRow legacy = ofALegacyAlgorithm(u"c"_s);
    // The rank is still 1, yet without a note and with a zero salary both the rank and the salary
    // cell show a dash.
    TempiPerformanceRow unranked = calculated(u"d"_s, 15, 0);
    unranked.monthlyPerformance->note.reset();
    // 3900 seconds read 1h 05, and a note of 15 out of 20 reads 75 %. The asterisk marks the
    // calculated figures of a provisional row, so the threshold goes without it. A legacy row
    // hides its note but keeps the salary, which does not come from the algorithm.
    const struct Case {
        TempiPerformanceRow row;
        Key key;
        const char* text;
    } cases[] = {
        {calculated(u"a"_s, 15), Key::note, "15/20"},
        {calculated(u"a"_s, 15), Key::efficiency, "75 %"},
        {calculated(u"a"_s, 15), Key::rank, "#1"},
        {calculated(u"a"_s, 15), Key::productivity, "1h 05"},
        {stale, Key::note, "15/20 *"},
        {stale, Key::efficiency, "75 % *"},
        {stale, Key::threshold, "18/20"},
        {legacy, Key::note, "Indisponible"},
        {legacy, Key::monthlySalary, "200 000 FCFA"},
        {unranked, Key::rank, "—"},
        {unranked, Key::monthlySalary, "—"},
        {placeholder(u"e"_s, u"pending"_s), Key::salaryNote, "En attente"},
        {placeholder(u"e"_s, u"pending"_s), Key::agent, "Agent e"},
        {placeholder(u"f"_s, u"unavailable"_s, u"Salaire manquant"_s), Key::note, "Salaire manquant"},
        {placeholder(u"g"_s, u"unavailable"_s), Key::note, "Indisponible"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(tempiPerformanceColumnName(each.key).toStdString() + " " + each.row.agentProfileId.toStdString());
        EXPECT_EQ(tempiPerformanceCellText(each.key, each.row, {}), QString::fromUtf8(each.text));
    }
    EXPECT_EQ(tempiPerformanceCellTooltip(Key::note, stale, {}),
              u"15/20 * · Provisoire : signal de fraude en attente de décision.");
    EXPECT_EQ(tempiPerformanceCellTooltip(Key::agent, placeholder(u"e"_s, u"pending"_s), {}),
              u"Calcul non encore confirmé pour ce membre.");
    EXPECT_EQ(
        tempiPerformanceCellTooltip(Key::salaryNote, placeholder(u"f"_s, u"unavailable"_s, u"Salaire manquant"_s), {}),
        u"Aucun salaire n’est renseigné dans son profil : ajoutez-le pour calculer sa paie.");
}

// tempiPerformanceCells builds a whole row at once, the two other functions one cell at a time.
// Both paths must agree for each column and row state tried here, so they have to change together.
TEST(PerformanceTable, ARowsCellsSayWhatEachCellSaysAlone) {
    const TempiPerformanceRow stale = provisional(u"b"_s);
    const TempiPerformanceRow legacy = ofALegacyAlgorithm(u"c"_s);
    const TempiPerformanceFigureRules rules{.salesCap = false, .overtimePercent = 35};
    const TempiPerformanceColumnKeys columns =
        tempiVisiblePerformanceColumns(tempiDefaultPerformanceColumnKeys(), true);
    for (const TempiPerformanceRow& row :
         {calculated(u"a"_s, 15), stale, legacy, placeholder(u"e"_s, u"pending"_s),
          placeholder(u"f"_s, u"unavailable"_s, u"Compte non relié"_s), placeholder(u"g"_s, u"unknown"_s)}) {
        const QList<TempiPerformanceCellFace> cells = tempiPerformanceCells(columns, row, rules);
        // The loop indexes the cells by column, so a size mismatch has to stop the test here.
        ASSERT_EQ(cells.size(), columns.size());
        for (qsizetype index = 0; index < columns.size(); ++index) {
            SCOPED_TRACE(tempiPerformanceColumnName(columns[index]).toStdString() + " " +
                         row.agentProfileId.toStdString());
            EXPECT_EQ(cells[index].text, tempiPerformanceCellText(columns[index], row, rules));
            EXPECT_EQ(cells[index].tooltip, tempiPerformanceCellTooltip(columns[index], row, rules));
        }
    }
}

TEST(PerformanceTable, ColumnsAreChosenInDisplayOrderWithThoseThatAlwaysShow) {
    EXPECT_EQ(tempiDefaultPerformanceColumnKeys().size(), 14);
    EXPECT_FALSE(tempiDefaultPerformanceColumnKeys().contains(Key::salesBonus));
    // Agent, note and overtime pay are added back whatever the choice. The result follows the
    // display order, so rank comes first although it was given last, and the turnover key is
    // dropped.
    EXPECT_EQ(tempiSanitizePerformanceVisibleKeys({Key::salesTurnover, Key::rank}),
              (TempiPerformanceColumnKeys{Key::rank, Key::agent, Key::note, Key::overtimePay}));
    EXPECT_EQ(tempiPerformancePresetKeys(TempiPerformanceColumnPreset::none),
              (TempiPerformanceColumnKeys{Key::agent, Key::note, Key::overtimePay}));
    // Unlike the sanitizing above, this step reorders the keys without adding those that always
    // show.
    EXPECT_EQ(tempiVisiblePerformanceColumns({Key::note, Key::rank}, false),
              (TempiPerformanceColumnKeys{Key::rank, Key::note}));
    const auto withSales = tempiVisiblePerformanceColumns(tempiDefaultPerformanceColumnKeys(), true);
    EXPECT_EQ(withSales.indexOf(Key::salesBonus), withSales.indexOf(Key::expectedProductivity) + 1);
    EXPECT_EQ(tempiPerformanceColumns().size(), 15);
}

TEST(PerformanceTable, TheSummaryCountsOnlyIncludedAndCalculatedAgents) {
    const QList<TempiPerformanceRow> rows{calculated(u"a"_s, 16), calculated(u"b"_s, 12),
                                          placeholder(u"c"_s, u"unavailable"_s, u"Compte non relié"_s)};
    // The set names the agents to leave out. Without b there remain a, calculated with 16, and c,
    // a placeholder, hence one of two calculated and an average of 16 rather than 8.
    const auto included = tempiIncludedPerformanceRows(rows, {u"b"_s});
    ASSERT_EQ(included.size(), 2);
    const TempiMonthlyPerformanceSummary partial(included);
    EXPECT_EQ(tempiPerformanceSummaryScope(partial), u"Partiel · 1/2 calculés");
    EXPECT_EQ(tempiPerformanceSummaryValue(Key::note, partial, {}), u"16/20");
    EXPECT_EQ(tempiPerformanceSummaryValue(Key::rank, partial, {}), QString());
    const TempiMonthlyPerformanceSummary whole(rows.mid(0, 2));
    EXPECT_EQ(tempiPerformanceSummaryScope(whole), u"Ensemble · 2 agents");
    // (16 + 12) / 2 = 14, and twice 3900 seconds is 7800, or 2h 10.
    EXPECT_EQ(tempiPerformanceSummaryValue(Key::note, whole, {}), u"14/20");
    EXPECT_EQ(tempiPerformanceSummaryValue(Key::productivity, whole, {}), u"2h 10");
    EXPECT_TRUE(tempiPerformanceSummaryTooltip(Key::note, whole, false).startsWith(u"Moyenne des notes disponibles. "));
    EXPECT_TRUE(tempiPerformanceSummaryTooltip(Key::note, whole, true).startsWith(u"Sommes et moyennes"));
    const TempiMonthlyPerformanceSummary none(QList<TempiPerformanceRow>{placeholder(u"c"_s, u"pending"_s)});
    EXPECT_EQ(tempiPerformanceSummaryValue(Key::overtimePay, none, {}), u"—");

    // True takes at least one owner who is not excluded, so an empty set of owners gives false.
    EXPECT_TRUE(tempiPerformanceOwnersIncluded({u"a"_s}, {u"b"_s}));
    EXPECT_FALSE(tempiPerformanceOwnersIncluded({u"a"_s}, {u"a"_s}));
    EXPECT_FALSE(tempiPerformanceOwnersIncluded({}, {}));
    // The pending row is not counted, as it is not unavailable. The three others are grouped by
    // reason.
    EXPECT_EQ(tempiUnavailableSummary({placeholder(u"a"_s, u"unavailable"_s, u"Salaire manquant"_s),
                                       placeholder(u"b"_s, u"unavailable"_s, u"Compte non relié"_s),
                                       placeholder(u"c"_s, u"unavailable"_s, u"Salaire manquant"_s),
                                       placeholder(u"d"_s, u"pending"_s)}),
              u"3 calcul(s) indisponible(s) : Salaire manquant (2), Compte non relié (1).");
}

TEST(PerformanceTable, MembersWithoutACalculationGetAPlaceholderAndAReason) {
    // The account is checked before the salary: d has neither a usable uid nor a salary and gets
    // the account reason. A uid of spaces counts as none, and a salary of zero as missing.
    const auto reasons = tempiMonthlyUnavailableReasons({profile(u"a"_s, {}, 100), profile(u"b"_s, u"u"_s, 0),
                                                         profile(u"c"_s, u"u"_s, 100), profile(u"d"_s, u" "_s, {})});
    EXPECT_EQ(reasons.value(u"a"_s), u"Compte non relié");
    EXPECT_EQ(reasons.value(u"b"_s), u"Salaire manquant");
    EXPECT_EQ(reasons.value(u"c"_s), u"Calcul à relancer");
    EXPECT_EQ(reasons.value(u"d"_s), u"Compte non relié");

    // Of the three ids asked for, b has a calculated row and comes first; z has one too but was
    // not asked for and is dropped. x has no row and stays pending, with an empty label because
    // the names hold a alone. a is in the last set, so it becomes unavailable with its reason from
    // the map above.
    const auto rows =
        tempiMonthlyRepairProgressRows({u"x"_s, u"a"_s, u"b"_s}, {{u"a"_s, u"Awa"_s}},
                                       {calculated(u"b"_s, 10), calculated(u"z"_s, 10)}, reasons, {u"a"_s});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].agentProfileId, u"b");
    EXPECT_EQ(rows[1].agentProfileId, u"x");
    EXPECT_EQ(rows[1].cacheState, u"pending");
    EXPECT_EQ(rows[1].displayLabel, QString());
    EXPECT_EQ(rows[2].cacheState, u"unavailable");
    EXPECT_EQ(rows[2].displayLabel, u"Awa");
    EXPECT_EQ(rows[2].unavailableReason, u"Compte non relié"_s);
}

TEST(PerformanceTable, OwnersAndUidsAreReadFromTheProfiles) {
    // Case, outer spaces and the separator between words make no difference, but the whole role
    // must match: co_owner contains owner and is refused.
    for (const char* role : {"owner", " Super-Owner ", "super  owner", "Propriétaire", "CEO", "fondateur"})
        EXPECT_TRUE(tempiIsPerformanceOwnerRole(QString::fromUtf8(role))) << role;
    for (const char* role : {"manager", "agent", "co_owner", ""})
        EXPECT_FALSE(tempiIsPerformanceOwnerRole(QString::fromUtf8(role)));
    const TempiAgentProfilesResult result{
        .workspaceId = u"w"_s,
        .agents = {profile(u" A "_s, u" U1 "_s, 1, u"owner"_s), profile(u"b"_s, {}, 1), profile(u"c"_s, u"u3"_s, 1)}};
    // Owner ids keep their spelling, spaces included, while the uid map trims and lowercases both
    // key and value. The two cannot be joined without normalizing the owner ids first. b has no
    // uid and gets no entry.
    EXPECT_EQ(tempiPerformanceOwnerAgentProfileIds(result), QSet<QString>{u" A "_s});
    EXPECT_EQ(tempiPerformanceUserUidByAgentProfileId(result),
              (QHash<QString, QString>{{u"a"_s, u"u1"_s}, {u"c"_s, u"u3"_s}}));
}

TEST(PerformanceTable, ARowCountsOnlyUnderThePolicyItWasCalculatedWith) {
    const TempiSalaryPolicy policy{.normalThresholdNote = 18, .traineeSalaryCeilingFcfa = 100'000};
    EXPECT_TRUE(tempiMonthlyRowIsReusable(policy, calculated(u"a"_s, 15)));
    // A salary of 90,000 is below the trainee ceiling of 100,000, so the policy expects a
    // threshold of 17 there, one below the normal 18.
    TempiPerformanceRow trainee = calculated(u"t"_s, 15, 90'000);
    EXPECT_FALSE(tempiMonthlyPolicyMatches(policy, trainee));
    trainee.monthlyPerformance->thresholdNote = 17;
    EXPECT_TRUE(tempiMonthlyPolicyMatches(policy, trainee));
    TempiPerformanceRow missing = calculated(u"m"_s, 15);
    missing.monthlyPerformance.reset();
    EXPECT_FALSE(tempiMonthlyPolicyMatches(policy, missing));
    // Matching the policy is not enough: this row has the right threshold, but its cache is stale.
    EXPECT_FALSE(tempiMonthlyRowIsReusable(policy, provisional(u"s"_s)));
}

TEST(PerformanceTable, EachFailureHasItsReason) {
    struct Case {
        Failure failure;
        const char* reason;
    };
    // Known backend codes get their own sentence, such as 57014 and 42501, PostgreSQL's codes for
    // a cancelled query and a missing privilege. Without one, as for PGRST302, the code and the
    // server's message go into the text.
    const Case cases[] = {
        {BackendError(u"57014"_s, u"timeout"_s), "Le serveur a mis plus de 8 secondes"},
        {BackendError(u"42501"_s, u"denied"_s), "Votre compte n’a pas le droit"},
        {BackendError(u"PGRST303"_s, u"jwt"_s), "Votre session a expiré."},
        {BackendError(u"PGRST302"_s, u"nope"_s), "Le serveur a refusé le calcul du mois (code PGRST302) : nope"},
        {TimeoutError(), "Le serveur n’a pas répondu à temps."},
        {TempiMonthlyUnavailableException(),
         "Les données reçues pour ce mois sont incohérentes : Some monthly calculations are unavailable."},
        {NetworkError(), "Connexion au serveur impossible."},
        {StateError(u"x"_s), "Erreur inattendue (StateError). Actualisez"},
    };
    for (const Case& each : cases)
        EXPECT_TRUE(tempiPerformanceErrorReason(each.failure).startsWith(QString::fromUtf8(each.reason)))
            << tempiPerformanceErrorReason(each.failure).toStdString();
}

} // namespace
} // namespace tempi
