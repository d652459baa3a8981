/*
 * Draws one month's team ranking a page at a time and keeps it in step with the server while it
 * can be seen. A refresh drops the shown page, takes a new turn from the generation counter and
 * ignores its own answer once a later turn has begun. A periodic probe compares the server's scope
 * revision with that of the shown page and reloads from the first page when they differ. Hiding
 * the panel, minimising the window or opening the detailed table also takes a new turn, so late
 * answers are dropped. Rows become text cells, which a painted grid then draws.
 */
#include "features/performance/tempi_team_performance_panel.h"

#include "core/numbers.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_matrix_grid.h"
#include "ui/view/app_lifecycle.h"

#include <QGuiApplication>
#include <QWindow>

namespace tempi {
namespace {

// Sent as the limit of each ranking read and used as the pager's step back, so the two stay equal.
// The step forward comes from the page's own next offset.
constexpr int kPageSize = 100;
constexpr auto kProbeInterval = 30s;
constexpr int kNarrowWidth = 600;
const QString kAgent = u"agent"_s;
// The member's position in `kColumns`. The narrow layout takes that column out by position, so
// moving the member in the list means changing this too.
constexpr int kAgentColumn = 1;

struct RankColumn {
    QString key;
    QString heading;
    QString tooltip;
};

// A key does three jobs: it finds the figure in a row's metrics, and its name or suffix chooses
// both the text format and the width. A key that no format test recognises is written as money.
const QList<RankColumn> kColumns{
    {u"rank"_s, u"Rang"_s, u"Classement dans l’équipe, à note égale les rangs sont identiques."_s},
    {kAgent, u"Membre"_s, u"Membre actif de l’équipe sélectionnée."_s},
    {u"note"_s, u"Note /20"_s, u"Note mensuelle calculée à partir des journées planifiées et du crédit de repos."_s},
    {u"efficiency_percent"_s, u"Efficacité"_s, u"Note mensuelle divisée par 20 et exprimée en pourcentage."_s},
    {u"productive_seconds"_s, u"Temps productif"_s, u"Durée productive retenue pour le mois sélectionné."_s},
    {u"expected_seconds"_s, u"Temps attendu"_s, u"Durée de travail planifiée à la date du calcul."_s},
    {u"salary_reference_fcfa"_s, u"Salaire de référence"_s, u"Salaire mensuel renseigné sur la fiche du membre."_s},
    {u"salary_by_note_fcfa"_s, u"Salaire selon la note"_s,
     u"Salaire estimé selon la note et le seuil de salaire complet."_s},
    {u"salary_saved_fcfa"_s, u"Salaire économisé"_s,
     u"Différence entre le salaire mensuel de base et le salaire selon la note."_s},
    {u"sales_bonus_fcfa"_s, u"Prime de vente"_s,
     u"Prime calculée sur le chiffre d’affaires attribué des factures Invoza éligibles."_s},
    {u"performance_bonus_fcfa"_s, u"Prime de performance"_s,
     u"Prime calculée selon le rang et le barème applicable, plafonnée à la prime de vente."_s},
    {u"recalls_bonus_fcfa"_s, u"Prime de relance"_s,
     u"Prime de relance du mois déjà prise en compte dans les primes de paie."_s},
    {u"sanctions_fcfa"_s, u"Sanctions"_s, u"Montant des sanctions retenues pour cette estimation."_s},
    {u"net_fcfa"_s, u"Somme globale"_s,
     u"Salaire selon la note + primes de vente, de performance et de relance − sanctions, avec un minimum de 0 "
     u"FCFA."_s},
};

// Looked up with the month number less one. An invalid date has month 0, and `value(-1)` then
// gives an empty name instead of reading outside the list.
const QStringList kMonths{u"janvier"_s, u"février"_s, u"mars"_s,      u"avril"_s,   u"mai"_s,      u"juin"_s,
                          u"juillet"_s, u"août"_s,    u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s};

bool isAmount(const QString& key) {
    return key.endsWith(u"_fcfa");
}

/// Room for the whole heading beside the room that the painted grid keeps for a grip: an amount's is the longest.
int widthOf(const QString& key) {
    if (key == u"rank") return 84;
    if (key == kAgent) return 180;
    if (isAmount(key)) return 204;
    if (key.endsWith(u"_seconds")) return 156;
    return 124;
}

// 42501 is PostgreSQL's code for insufficient privilege. Any other failure, including one that is
// not a backend error, gets the general message.
QString failureText(const Failure& failure) {
    const auto* backend = failure.as<BackendError>();
    return backend && backend->code == u"42501" ? u"Votre accès à cette équipe ou à ce membre n’est pas autorisé."_s
                                                : u"Le classement n’a pas pu être chargé."_s;
}

/// Minimised, as opposed to merely behind another window: the ranking then stops.
bool windowShown() {
    const auto windows = QGuiApplication::topLevelWindows();
    // With no top-level window at all the answer is yes, so the ranking still loads then.
    // Otherwise one visible window that is not minimised is enough.
    return windows.isEmpty() || std::ranges::any_of(windows, [](const QWindow* window) {
               return window->isVisible() && !(window->windowStates() & Qt::WindowMinimized);
           });
}

/// The cells of every column, figures aligned to the right as in the pay pages.
TempiMatrixRows rankingCells(const QList<TempiTeamPerformanceRow>& rows, bool masked) {
    auto cells = std::make_shared<QList<TempiMatrixRow>>();
    cells->reserve(rows.size());
    for (const TempiTeamPerformanceRow& row : rows) {
        TempiMatrixRow line;
        line.reserve(kColumns.size());
        for (const RankColumn& column : kColumns) {
            TempiMatrixCell cell{.text = tempiTeamPerformanceCellText(column.key, row, masked)};
            // A missing figure gets the value 0 here although its text reads "Indisponible", so
            // the number alone cannot tell a missing figure from a real zero.
            if (column.key != kAgent) cell.value = row.metrics.value(column.key).value_or(0);
            line.append(cell);
        }
        cells->append(line);
    }
    return cells;
}

/// The ranking drawn by the pay pages' painted grid, so that a hundred members stay two widgets: `columns` are
/// positions in `kColumns`, each as wide as `widths` says.
View rankingGrid(const TempiMatrixRows& cells, const QList<int>& columns, const QList<int>& widths,
                 const TempiThemeColors& colors) {
    auto chosen = std::make_shared<QList<TempiMatrixRow>>();
    chosen->reserve(cells->size());
    for (const TempiMatrixRow& line : *cells) {
        TempiMatrixRow picked;
        for (const int column : columns) picked.append(line.value(column));
        chosen->append(picked);
    }
    TempiMatrixTable table{.rows = chosen};
    for (const int column : columns) {
        table.titles.append(kColumns[column].heading);
        table.titleTooltips.append(kColumns[column].tooltip);
    }
    auto grid = std::make_shared<TempiMatrixGrid>(table, false);
    grid->setWidths(widths);
    // Headings and body are built from the same grid object, so one set of widths lays out both,
    // and they share one horizontal scroll so that titles stay above their figures.
    const TempiMatrixGridRef shown = grid;
    return Scroll{.axis = Qt::Horizontal,
                  .child = Box{.width = shown->totalWidth(),
                               .child = Column{
                                   .children = {tempiMatrixHeadings(shown, colors), tempiMatrixBody(shown, colors)}}}};
}

/// Each column's width, the last one taking what `available` leaves over.
QList<int> widthsOf(const QList<int>& columns, int available) {
    QList<int> widths;
    for (const int column : columns) widths.append(widthOf(kColumns[column].key));
    // The listed columns add up to 2456 in all, so 2500 available leaves 44 and the last column
    // grows from 204 to 248. With nothing to spare the widths stand and the grid scrolls.
    // `columns` must not be empty, since `last()` needs an element.
    if (const int spare = available - sumOf(widths, std::identity()); spare > 0) widths.last() += spare;
    return widths;
}

QList<int> allColumns() {
    QList<int> columns;
    for (int column = 0; column < kColumns.size(); ++column) columns.append(column);
    return columns;
}

/// Below 600 of width the member stays in place while the figures scroll.
View rankingTable(const TempiMatrixRows& cells) {
    return Box{.name = u"tempi-team-performance-table"_s,
               .child = ByWidth{[cells](Context context, int width) -> View {
                   const auto& colors = tempiColors(context);
                   QList<int> figures = allColumns();
                   if (width >= kNarrowWidth) return rankingGrid(cells, figures, widthsOf(figures, width), colors);
                   // `takeAt` both returns the member's position and removes it, so `figures`
                   // keeps the other columns in order with the rank first. They are then given 0
                   // as available width, which keeps their plain widths.
                   const int agent = int(figures.takeAt(kAgentColumn));
                   // About a third of the width within bounds: 400 gives 132, 240 gives 79 and is
                   // raised to 84, and 599 gives 198 and is lowered to 145.
                   const int agentWidth = clamp(roundToInt(0.33 * width), 84, 145);
                   return Row{.align = Cross::start,
                              .children = {
                                  Box{.width = agentWidth, .child = rankingGrid(cells, {agent}, {agentWidth}, colors)},
                                  Expanded{.child = rankingGrid(cells, figures, widthsOf(figures, 0), colors)}}};
               }}};
}

class TeamPanelState : public StateOf<TempiTeamPerformancePanel> {
    // Nothing is read here. `visible_` starts false, so the first read comes from `scopesChanged`
    // once the view is active, by which time the team filter has been copied.
    void started() override {
        selectedTeam_ = inputs().teamFilter;
        front_ = processWide<AppLifecycle>().inFront.listen([this] { followWindow(); });
        probes_.startPeriodic(kProbeInterval, [this] { checkScope(); });
    }

    void scopesChanged() override {
        const bool visible = context().isActive();
        if (visible == visible_) return;
        visible_ = visible;
        if (visible_)
            refresh();
        else
            forget();
    }

    void disposed() override {
        // Makes the turn of any read still waiting stale, so its answer changes nothing in a panel
        // that has gone.
        generation_.next();
        probes_.stop();
        front_.cancel();
    }

    void followWindow() {
        // The signal only prompts a new look at the windows. Going behind another application
        // leaves the answer unchanged, so the page is neither dropped nor read again.
        const bool active = windowShown();
        if (active == active_) return;
        active_ = active;
        if (active_)
            refresh();
        else
            forget();
    }

    bool mayWork() const { return !details_ && visible_ && active_ && mounted(); }

    OptionalText userUid() const { return myRank_ ? OptionalText(inputs().signedInUserUid) : inputs().userFilter; }

    // `pageRevision` is the revision of the page that the pager was leaving. Other callers leave
    // it out and accept whatever revision comes back. When the panel may not work, the call
    // returns before touching any state.
    Future<> refresh(std::optional<QString> pageRevision = std::nullopt) {
        if (!mayWork()) co_return;
        const auto turn = generation_.next();
        loading_ = true;
        // A probe overtaken by this turn returns before clearing its own flag. Without this reset,
        // `probing_` would stay true and block later probes.
        probing_ = false;
        error_.reset();
        page_.reset();
        rebuild();
        const auto read = co_await settle(
            inputs().readPage({.teamId = selectedTeam_, .userUid = userUid(), .offset = offset_, .limit = kPageSize}));
        if (!mounted() || !turn.isLatest()) co_return;
        if (!read.ok()) {
            fail(read.failure());
            co_return;
        }
        const TempiTeamPerformancePage& page = read.value();
        if (pageRevision && *pageRevision != page.scopeRevision) {
            // The membership changed between two pages: start again from the first.
            offset_ = 0;
            // No revision is passed this time, so another change during the second read cannot
            // start the loop again.
            co_return co_await refresh();
        }
        page_ = page;
        // Takes the team that the answer names, so that probes and later pages ask for that one
        // even if the first request named none.
        selectedTeam_ = page.selectedTeamId;
        loading_ = false;
        rebuild();
    }

    // Drops the page as well as showing the error. Since `checkScope` needs a page, probing pauses
    // until a refresh succeeds.
    void fail(const Failure& failure) {
        page_.reset();
        loading_ = false;
        error_ = failureText(failure);
        rebuild();
    }

    Future<> checkScope() {
        if (!mayWork() || loading_ || probing_ || !page_) co_return;
        // Uses the current turn instead of taking a new one: the probe cancels nothing, but a
        // refresh started while it waits makes its answer stale.
        const auto turn = generation_.current();
        probing_ = true;
        const auto read = co_await settle(
            inputs().readPage({.teamId = selectedTeam_, .userUid = userUid(), .offset = 0, .limit = 0}));
        if (!mounted() || !turn.isLatest()) co_return;
        probing_ = false;
        // A failed probe is treated like a failed load: the ranking on screen gives way to the
        // error.
        if (!read.ok()) {
            fail(read.failure());
            co_return;
        }
        if (page_ && read.value().scopeRevision != page_->scopeRevision) {
            offset_ = 0;
            refresh();
        }
    }

    // Keeps the chosen team, the offset and "Mon rang", so coming back reads the same page afresh
    // instead of showing old figures.
    void forget() {
        if (!mounted()) return;
        generation_.next();
        page_.reset();
        loading_ = false;
        probing_ = false;
        rebuild();
    }

    void selectTeam(OptionalText teamId) {
        selectedTeam_ = teamId;
        offset_ = 0;
        refresh();
    }

    // `details_` is set before the refresh because `mayWork` refuses while the detailed table is
    // open. The new turn drops a ranking read still under way when that table opens.
    void showDetails(bool show) {
        if (show == details_) return;
        details_ = show;
        page_.reset();
        generation_.next();
        loading_ = false;
        rebuild();
        if (!show) refresh();
    }

    View heading() {
        const QDate month = inputs().monthStart;
        const QString title =
            u"Classement · " + kMonths.value(month.month() - 1) + u' ' + QString::number(month.year());
        Views line{Expanded{.child = Text{.text = title, .style = TempiTextStyles::heading()}}};
        if (!inputs().userFilter)
            line.append(Chip{.name = u"tempi-team-performance-my-rank"_s,
                             .label = u"Mon rang"_s,
                             .selected = myRank_,
                             .onTap = [this] {
                                 myRank_ = !myRank_;
                                 offset_ = 0;
                                 refresh();
                             }});
        line.append(IconButton{.name = u"tempi-team-performance-refresh"_s,
                               .icon = Icons::refresh,
                               .tooltip = u"Actualiser le classement"_s,
                               .onTap = [this] { refresh(); }});
        return Row{.gap = 8, .children = line};
    }

    View teamChips(const TempiTeamPerformancePage& page) {
        // A chip without a callback only shows the team. That is the case when the shell has fixed
        // the team or there is a single one.
        const bool choosable = !inputs().teamFilter && page.teams.size() > 1;
        Views chips;
        for (const auto& team : page.teams)
            chips.append(
                Chip{.name = u"tempi-team-chip-" + team.id,
                     .label = masked_ ? u"Équipe"_s : team.name,
                     .selected = page.selectedTeamId == team.id,
                     .onTap = choosable ? Callback<>([this, id = team.id] { selectTeam(id); }) : Callback<>()});
        return Wrap{.gap = 8, .lineGap = 4, .children = chips};
    }

    /// The cells are made once for each page and masking, not at every build: probes and the pager rebuild often.
    const TempiMatrixRows& cellsOf(const QList<TempiTeamPerformanceRow>& rows) {
        // Masking is part of the test because it changes the member names in the cells. Comparing
        // the rows themselves lets an identical page, read again, reuse its cells.
        if (!cells_ || cellsMasked_ != masked_ || !(cellsRows_ == rows)) {
            cells_ = rankingCells(rows, masked_);
            cellsRows_ = rows;
            cellsMasked_ = masked_;
        }
        return cells_;
    }

    View ranking() {
        Views children{heading()};
        if (page_ && !page_->teams.isEmpty()) children.append(teamChips(*page_));
        if (loading_ && !page_) children.append(ProgressBar{});
        if (error_)
            children.append(ErrorBox{.name = u"tempi-team-performance-error"_s, .text = *error_, .onRetry = [this] {
                                         // Retrying returns to the shell's team, or to none, and
                                         // to the first page; a team picked by chip is forgotten.
                                         selectTeam(inputs().teamFilter);
                                     }});
        if (page_ && page_->rows.isEmpty()) children.append(Muted{.text = u"Aucun membre pour cette sélection."_s});
        if (page_ && !page_->rows.isEmpty()) {
            children.append(Muted{
                .text = u"Les ex æquo partagent le même rang. Le salaire de référence vient de la fiche du membre. Le "
                        u"salaire selon la note est le montant calculé à partir de cette référence. Somme globale = "
                        u"salaire selon la note + primes de vente, de performance et de relance − sanctions, avec un "
                        u"minimum de 0 FCFA. « Indisponible » indique un calcul incomplet. Un montant calculé à zéro "
                        u"apparaît comme 0 FCFA."_s});
            children.append(rankingTable(cellsOf(page_->rows)));
        }
        if (page_ && (offset_ > 0 || page_->nextOffset))
            children.append(TempiTeamPerformancePager{
                .offset = offset_, .page = *page_, .onOffset = [this, revision = page_->scopeRevision](int offset) {
                    // The revision captured with the shown page goes along with the new offset,
                    // which lets `refresh` notice that two pages would come from different
                    // memberships.
                    offset_ = offset;
                    refresh(revision);
                }});
        return Scroll{.child = Pad{kPagePadding, Column{.gap = 12, .children = children}}};
    }

    View build(Context context) override {
        // Must come before `ranking()`, since the team chips and the cached cells read `masked_`.
        masked_ = tempiWatchPrivacy(context);
        const bool hasDetails = bool(inputs().detailedPanel);
        const View body = details_ && hasDetails ? inputs().detailedPanel : ranking();
        if (!hasDetails) return body;
        const View toggle =
            Segmented{.name = u"tempi-team-performance-mode"_s,
                      .choices = {{.label = u"Comparaison par équipe"_s}, {.label = u"Tableau détaillé"_s}},
                      .selected = details_ ? 1 : 0,
                      .onChanged = [this](int chosen) { showDetails(chosen == 1); }};
        return Column{
            .children = {Pad{{kPagePadding, 8, kPagePadding, 0}, Align{.align = Qt::AlignLeft, .child = toggle}},
                         Expanded{.child = body}}};
    }

    std::optional<TempiTeamPerformancePage> page_;
    OptionalText selectedTeam_;
    std::optional<QString> error_;
    int offset_ = 0;
    Generation generation_;
    bool myRank_ = false;
    bool loading_ = false;
    bool details_ = false;
    bool visible_ = false;
    bool active_ = true;
    bool probing_ = false;
    bool masked_ = false;
    Timer probes_;
    Subscription front_;
    TempiMatrixRows cells_;
    QList<TempiTeamPerformanceRow> cellsRows_;
    bool cellsMasked_ = false;
};

} // namespace

QString tempiTeamPerformanceCellText(const QString& key, const TempiTeamPerformanceRow& row, bool masked) {
    // The order of the tests matters. The member has no metric and would otherwise read
    // "Indisponible", and a hidden amount reads "Privé" whether or not a figure exists, so the
    // text does not reveal which.
    if (key == kAgent) return tempiPrivatePerson(row.displayLabel, masked) + (row.isSelf ? u" (moi)"_s : QString());
    if (isAmount(key) && !row.amountsVisible) return u"Privé"_s;
    const auto value = row.metrics.value(key);
    if (!value) return u"Indisponible"_s;
    if (key == u"rank") return u"#" + QString::number(truncateToInt64(*value));
    if (key == u"note") return tempiMonthlyNote(value);
    // The metric is already a percentage while the formatter is given a fraction: 85 is passed as
    // 0.85.
    if (key == u"efficiency_percent") return tempiMonthlyPercent(*value / 100);
    if (key == u"productive_seconds" || key == u"expected_seconds")
        return performance::tempiFormatDuration(truncateToInt64(*value));
    return tempiMonthlyMoney(value);
}

View TempiTeamPerformanceTable::build(Context context) const {
    return rankingTable(rankingCells(rows, tempiWatchPrivacy(context)));
}

// With offset 100, 37 rows and 137 in total the range reads "101–137 sur 137". An empty callback
// marks an end of the list, and the step back stops at 0.
View TempiTeamPerformancePager::build(Context) const {
    const int shown = int(page.rows.size());
    return Row{.gap = 8,
               .children = {
                   IconButton{.name = u"tempi-team-performance-previous"_s,
                              .icon = Icons::chevron_left,
                              .tooltip = u"Page précédente"_s,
                              .onTap = offset > 0 ? Callback<>([on = onOffset, to = std::max(0, offset - kPageSize)] {
                                  on(to);
                              })
                                                  : Callback<>()},
                   Text{.name = u"tempi-team-performance-range"_s,
                        .text = QString::number(offset + 1) + u"–" + QString::number(offset + shown) + u" sur " +
                                QString::number(page.totalRows)},
                   IconButton{.name = u"tempi-team-performance-next"_s,
                              .icon = Icons::chevron_right,
                              .tooltip = u"Page suivante"_s,
                              .onTap = page.nextOffset ? Callback<>([on = onOffset, to = *page.nextOffset] { on(to); })
                                                       : Callback<>()}}};
}

std::shared_ptr<ViewState> TempiTeamPerformancePanel::createState() {
    return std::make_shared<TeamPanelState>();
}

} // namespace tempi
