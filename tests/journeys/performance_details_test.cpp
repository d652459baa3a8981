/*
 * Drives the performance section through the app and checks the detailed table, the monthly
 * export, the image capture and the team ranking, largely against figures worked out from the
 * sandbox company. PerformanceDetails signs in as the owner at once, while TeamRanking leaves the
 * sign-in to each test because the roles differ there. A test calls open, which applies empty
 * filters and waits for the table, before it taps anything. Saved files land in the fake
 * platform's list, and the tests read the last one back. Requests are counted by procedure name,
 * which tells a new read from a mere redraw.
 */
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_performance_columns.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "sandbox/company/calendar.h"
#include "sandbox/company/figures.h"
#include "sandbox/procedures/fraud_cases.h"
#include "sandbox/procedures/month_display.h"
#include "support/app/driver.h"
#include "ui/kit/tempi_matrix_grid.h"

#include <QImage>

namespace tempi {
namespace {

constexpr QStringView kTable = u"tempi-performance-table";
constexpr QStringView kDetails = u"tempi-performance-details";
constexpr const char* kMonth = "rpc_performance_month_display_cached_v1";

/// As a spreadsheet reads the file: quoted fields, doubled quotes, lines ended by CR LF.
QList<QStringList> parseCsv(const QString& text) {
    // Starts with one empty line, so that last() is valid from the first character on.
    QList<QStringList> lines{{}};
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (quoted) {
            // The doubled quote has to be tested before the single one, which would end the field.
            // In "a""b" the first quote opens the field, the pair in the middle adds one quote and
            // is skipped as a whole, and the last quote closes it, leaving a"b.
            if (c == u'"' && at + 1 < text.size() && text[at + 1] == u'"') {
                field += u'"';
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // The opening quote is not part of the field. From here commas and line ends are plain
            // text until the closing quote, since the quoted branch is tried first.
            quoted = true;
        } else if (c == u',') {
            // exchange hands the finished field over and leaves an empty one for the next.
            lines.last().append(std::exchange(field, {}));
        } else if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
            // A line end closes both the field and the line. A CR or LF standing alone does not
            // get here and is kept as text.
            lines.last().append(std::exchange(field, {}));
            lines.append(QStringList());
            ++at;
        } else {
            field += c;
        }
    }
    // Nothing follows the last field to close it. A text that ended with CR LF would therefore
    // gain one more line holding a single empty field.
    lines.last().append(field);
    return lines;
}

/// "1h 05" or "45min", in minutes.
int minutesOf(QStringView text) {
    // "45min" loses its last three characters and gives 45.
    if (text.endsWith(u"min")) return text.chopped(3).toInt();
    // "1h 05" splits into 1 and 05, which makes 60 + 5 = 65. value() gives an empty text for a
    // missing part, which counts as 0.
    const auto parts = text.split(u"h ");
    return parts.value(0).toInt() * 60 + parts.value(1).toInt();
}

struct PerformanceDetails : testing::Test {
    PerformanceDetails() { app.signInAs(Account::owner); }

    // Returns nothing because the ASSERT macros leave the function with a bare return.
    void open() {
        app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
        wait(app.viewModel()->applyFilters({}, {}));
        app.openSection(TempiUnifiedSection::performance);
        app.tap(u"Tableau détaillé");
        ASSERT_TRUE(app.waitFor(kTable));
        // The table alone is not enough: the summary row carries the number of agents, so this
        // waits until the whole workspace is counted. With twelve members there it reads "Ensemble
        // · 12 agents".
        ASSERT_TRUE(app.waitFor(u"Ensemble · %1 agents"_s.arg(members().size())));
    }

    /// No fraud signal waits for a decision, so that every calculation is certified.
    void withoutPendingFraud() { app.sandbox().state<sandbox::FraudReview>().policy.set("enabled", false); }

    // Keeps to the current workspace but does not leave out archived or inactive members. The
    // expected row counts of the table, the export and the capture rest on this list.
    QList<const sandbox::Member*> members() const {
        QList<const sandbox::Member*> found;
        for (const sandbox::Member& member : app.company().members)
            if (member.workspaceId == app.workspaceId()) found.append(&member);
        return found;
    }

    // The first day of the month, on whichever day of it the active range starts.
    QDate monthStart() const { return startOfMonth(app.viewModel()->activeRange().start); }

    // Adds up the member's activity from the sandbox itself, so the expected figure does not come
    // from the page under test. The span covers the whole month in the first workspace's time
    // zone, which decides where the month begins and ends.
    qint64 productiveSeconds(const sandbox::Member& member) const {
        const QString zone = app.company().workspaces.front().timezone;
        const auto span = sandbox::spanOf(monthStart(), endOfMonth(monthStart()), zone);
        return sandbox::totalsOf(app.company().activity(member, span)).productive;
    }

    QString csvFileName() const {
        return u"tempiro-performance-%1_%2.csv"_s.arg(monthStart().toString(Qt::ISODate),
                                                      endOfMonth(monthStart()).toString(Qt::ISODate));
    }

    /// The last file saved, read back.
    QList<QStringList> savedCsv() const {
        // There must be a saved file already, so the tests wait for the message of success before
        // they read it.
        const QByteArray bytes = fakePlatform().fileDialogs.saved.last().bytes;
        // The file opens with the three-byte UTF-8 mark. It is cut off before parsing, or it would
        // stick to the first heading and "debut_mois" would not match.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return parseCsv(QString::fromUtf8(bytes.mid(3)));
    }

    Driver app{{.members = 12}};
};

TEST_F(PerformanceDetails, AMembersDaysAddUpToTheirRow) {
    open();
    const sandbox::Member& member = *members()[2];
    app.tap(member.displayName());
    ASSERT_TRUE(app.waitFor(u"Note mensuelle · " + member.displayName()));
    EXPECT_TRUE(app.shows(u"Détail des jours"));

    int days = 0;
    int minutes = 0;
    for (const QString& text : app.texts(kDetails))
        if (text.startsWith(u"Productif ")) {
            // Days are counted along with their minutes, because the count is also the rounding
            // allowance below. "Productif " is ten characters long, so "Productif 1h 05" leaves
            // "1h 05", or 65 minutes.
            ++days;
            minutes += minutesOf(QStringView(text).mid(10));
        }
    // Every day of the month has its line.
    EXPECT_EQ(days, monthStart().daysInMonth());
    // Each day drops its seconds, so the days can fall short of the month by less than a minute each.
    const qint64 total = productiveSeconds(member) / 60;
    // Two days of 90 seconds make 3 minutes together but show 1 minute each. Their sum of 2 is at
    // most 3 and above 3 - 2 = 1, so both bounds hold.
    EXPECT_LE(minutes, total);
    EXPECT_GT(minutes, total - days);

    app.tap(u"Fermer");
    EXPECT_FALSE(app.shows(kDetails));
    // So does the detail column.
    app.tap(u"Voir le détail mensuel");
    EXPECT_TRUE(app.waitFor(kDetails));
    EXPECT_TRUE(app.showsPart(u"Note mensuelle · "));
}

TEST_F(PerformanceDetails, TheMonthsCsvReadsBackAsTheTable) {
    // Comes before open, so that the table is loaded with the fraud policy already off.
    withoutPendingFraud();
    open();
    app.tap(u"tempi-performance-csv");
    ASSERT_TRUE(app.waitFor(u"Export mensuel CSV enregistré."));
    const SaveFileRequest& saved = fakePlatform().fileDialogs.saved.last();
    EXPECT_EQ(saved.title, u"Enregistrer le CSV mensuel");
    EXPECT_EQ(saved.fileName, csvFileName());
    EXPECT_EQ(saved.extension, u"csv");
    // No line end after the last row, so the number of parsed lines is exactly the members plus
    // the heading.
    EXPECT_FALSE(saved.bytes.endsWith("\r\n"));

    const QList<QStringList> lines = savedCsv();
    ASSERT_EQ(lines.size(), members().size() + 1);
    const QStringList& header = lines.first();
    ASSERT_EQ(header.size(), 28);
    EXPECT_EQ(header.first(), u"debut_mois");
    // Looks columns up by heading, so the checks below do not depend on their order.
    const auto column = [&](const char* name) { return header.indexOf(QString::fromLatin1(name)); };
    // Keyed by name, since the order of the rows is not under test. Two members with the same name
    // would share one entry.
    QHash<QString, QStringList> byName;
    for (const QStringList& line : lines.mid(1)) {
        ASSERT_EQ(line.size(), 28);
        byName.insert(line[column("agent")], line);
    }
    for (const sandbox::Member* member : members()) {
        SCOPED_TRACE(member->displayName().toStdString());
        ASSERT_TRUE(byName.contains(member->displayName()));
        const QStringList& line = byName[member->displayName()];
        EXPECT_EQ(line[column("debut_mois")], monthStart().toString(Qt::ISODate));
        EXPECT_EQ(line[column("productif_secondes")].toLongLong(), productiveSeconds(*member));
        // The efficiency is the mark out of twenty as a percentage: 14 out of 20 gives 70.
        EXPECT_DOUBLE_EQ(line[column("efficacite_pourcentage")].toDouble(),
                         line[column("note_mensuelle_sur_20")].toDouble() * 5);
        // The same seconds must also stand in the table in its own format, which ties the file to
        // the page.
        EXPECT_TRUE(app.shows(performance::tempiFormatDuration(productiveSeconds(*member))));
    }

    // A closed dialog says nothing.
    fakePlatform().fileDialogs.cancelsSave = true;
    // A cancelled dialog must leave the list of saved files as long as it was.
    const int before = int(fakePlatform().fileDialogs.saved.size());
    app.tap(u"tempi-performance-csv");
    advance(1s);
    EXPECT_EQ(fakePlatform().fileDialogs.saved.size(), before);
}

TEST_F(PerformanceDetails, AFailedSaveSaysSoAndTheRefreshReloads) {
    open();
    withoutPendingFraud();
    fakePlatform().fileDialogs.failing = true;
    app.tap(u"tempi-performance-csv");
    EXPECT_TRUE(app.waitFor(u"Export mensuel CSV impossible. Veuillez réessayer."));
    EXPECT_TRUE(fakePlatform().fileDialogs.saved.isEmpty());

    // Counted after the table has loaded, so that only the refresh can raise the number.
    const int reads = app.requestCount(kMonth);
    app.tap(u"tempi-performance-refresh");
    advance(1s);
    EXPECT_GT(app.requestCount(kMonth), reads);
}

TEST_F(PerformanceDetails, TheCaptureIsTheWholeTableAtTwiceItsSize) {
    open();
    app.tap(u"Télécharger la capture");
    ASSERT_TRUE(app.waitFor(u"Capture PNG enregistrée."));
    const SaveFileRequest& saved = fakePlatform().fileDialogs.saved.last();
    EXPECT_EQ(saved.title, u"Enregistrer la capture PNG");
    EXPECT_EQ(saved.fileName, csvFileName().replace(u".csv"_s, u".png"_s));
    const QImage image = QImage::fromData(saved.bytes, "PNG");
    ASSERT_FALSE(image.isNull());
    // Every column and every row, the summary and the headings included, however little the window shows.
    // Each column at its own width, or its heading's where that needs more: "Rang" opens at 72.
    double width = 0;
    for (const TempiPerformanceColumnKey key : tempiDefaultPerformanceColumnKeys())
        width += key == TempiPerformanceColumnKey::rank ? 72 : tempiDefaultPerformanceColumnWidth(key);
    // The expected width is added up in the table's own units and the image has two pixels for
    // each: columns of 1000 in all give 2000.
    EXPECT_EQ(image.width(), 2 * width);
    // The two extra rows are the summary and the headings. Twelve members make 14 rows, or 28
    // times the row pitch at double size.
    EXPECT_EQ(image.height(), 2 * (members().size() + 2) * kMatrixRowPitch);

    app.tap(u"Copier la capture");
    ASSERT_TRUE(app.waitFor(u"Capture PNG copiée."));
    EXPECT_EQ(fakePlatform().clipboard.image.size(), image.size());
}

TEST_F(PerformanceDetails, NamesAreHiddenUnderMasking) {
    withoutPendingFraud();
    // Switched on before open, so the names are masked from the first time the table is drawn.
    tempiSetPrivacyMaskingEnabled(true);
    open();
    for (const sandbox::Member* member : members()) EXPECT_FALSE(app.showsPart(member->displayName()));
    app.tap(u"Voir le détail mensuel");
    // The heading keeps its wording and only the name gives way to "Membre".
    ASSERT_TRUE(app.waitFor(u"Note mensuelle · Membre"));
    app.tap(u"Fermer");

    app.tap(u"tempi-performance-csv");
    ASSERT_TRUE(app.waitFor(u"Export mensuel CSV enregistré."));
    const QList<QStringList> lines = savedCsv();
    // Skips the headings. The file must mask the name and the identity next to it just as the page
    // does.
    for (const QStringList& line : lines.mid(1)) {
        EXPECT_EQ(line[2], u"Membre");
        EXPECT_EQ(line[3], u"Identité masquée");
    }
}

TEST_F(PerformanceDetails, DetailsAndCapturePicture) {
    open();
    app.tap(members()[1]->displayName());
    ASSERT_TRUE(app.waitFor(kDetails));
    takePictures(app, u"performance-details"_s);
    app.tap(u"Fermer");
    app.tap(u"Télécharger la capture");
    ASSERT_TRUE(app.waitFor(u"Capture PNG enregistrée."));
    const QString folder = qEnvironmentVariable("TEMPIRO_PICTURES");
    // The capture is written to disk only when the variable names a folder, so an ordinary run
    // leaves no file behind.
    if (!folder.isEmpty()) {
        QImage::fromData(fakePlatform().fileDialogs.saved.last().bytes, "PNG")
            .save(folder + u"/performance-capture.png");
    }
    takePictures(app, u"performance-toolbar"_s);
}

} // namespace
} // namespace tempi

namespace tempi {
namespace {

constexpr const char* kTeamRead = "rpc_team_performance_month_v1";

// Does not sign anyone in, so a test can rearrange the teams and choose the role before open makes
// the first read.
struct TeamRanking : testing::Test {
    // The default lets the test framework build the fixture without arguments, while a derived
    // fixture can ask for a larger company.
    explicit TeamRanking(int members = 12) : app({.members = members}) {}

    void open() {
        wait(app.viewModel()->applyFilters({}, {}));
        app.openSection(TempiUnifiedSection::performance);
        ASSERT_TRUE(app.waitFor(u"tempi-team-performance-table"));
    }

    /// Every member of the first workspace in the first member's team.
    void oneTeam() {
        // A copy, because the loop also sets the team of the very member it is taken from.
        const QString team = app.company().members[0].teamId;
        for (sandbox::Member& member : app.company().members)
            if (member.workspaceId == app.workspaceId()) member.setPrimaryTeam(team);
    }

    Driver app;
};

// With 110 members and pages of 100, the second page is only partly filled with the last ten.
struct LargeTeamRanking : TeamRanking {
    LargeTeamRanking() : TeamRanking(110) {}
};

TEST_F(LargeTeamRanking, PagesByAHundredAndFindsMyRank) {
    app.signInAs(Account::owner);
    oneTeam();
    open();
    ASSERT_TRUE(app.waitFor(u"1–100 sur 110"));
    EXPECT_EQ(app.lastParameters(kTeamRead)["p_limit"], 100);
    app.tap(u"Page suivante");
    ASSERT_TRUE(app.waitFor(u"101–110 sur 110"));
    // The offset counts the rows skipped: 100 of them, so the page begins at row 101.
    EXPECT_EQ(app.lastParameters(kTeamRead)["p_offset"], 100);

    app.tap(u"Mon rang");
    const QString me = app.company().members[1].displayName() + u" (moi)";
    ASSERT_TRUE(app.waitFor(me));
    // The offset goes from 100 back to 0, so the owner's rank was found among the first hundred
    // without paging by hand.
    EXPECT_EQ(app.lastParameters(kTeamRead)["p_offset"], 0);
    EXPECT_FALSE(app.shows(app.company().members[2].displayName()));
}

TEST_F(TeamRanking, TheProbeReloadsOnANewMembershipAndRestsWhileHidden) {
    app.signInAs(Account::owner);
    oneTeam();
    open();
    // A reference into the sandbox company, so archiving the member below changes what the next
    // read returns.
    sandbox::Member& leaving = app.company().members[4];
    ASSERT_TRUE(app.shows(leaving.displayName()));
    const int reads = app.requestCount(kTeamRead);
    leaving.archived = true;
    advance(30s);
    // The probe asks for the scope alone, finds another membership and reads the ranking again.
    EXPECT_GE(app.requestCount(kTeamRead), reads + 2);
    // The last request asks for a full page again, so it was the ranking that was read and not the
    // scope alone.
    EXPECT_EQ(app.lastParameters(kTeamRead)["p_limit"], 100);
    ASSERT_TRUE(app.waitFor(u"tempi-team-performance-table"));
    EXPECT_FALSE(app.shows(leaving.displayName()));

    app.openSection(TempiUnifiedSection::overview);
    // Taken after the section has changed. The two minutes that follow are four times the 30
    // seconds in which the probe had reloaded before, so an unchanged count means that it rests.
    const int hidden = app.requestCount(kTeamRead);
    advance(2min);
    EXPECT_EQ(app.requestCount(kTeamRead), hidden);
}

TEST_F(TeamRanking, AManagerSeesOnlyTheirOwnPayAndMaskingHidesNamesAndTeams) {
    app.signInAs(Account::teamManager);
    open();
    EXPECT_TRUE(app.shows(u"Privé"));
    EXPECT_TRUE(app.showsPart(u" (moi)"));

    // Switched on while the ranking is already open, so the page has to drop the names without
    // being opened again.
    tempiSetPrivacyMaskingEnabled(true);
    advance(1s);
    // Goes through the whole company, not just the workspace or the manager's team.
    for (const sandbox::Member& member : app.company().members) EXPECT_FALSE(app.showsPart(member.displayName()));
    EXPECT_TRUE(app.shows(u"Équipe"));
}

TEST_F(TeamRanking, RankingPicture) {
    app.signInAs(Account::owner);
    open();
    takePictures(app, u"performance-ranking"_s);
}

} // namespace
} // namespace tempi
