/*
 * Turns the month's rows into the matrix table, with its toolbar, column chooser, inclusion menu
 * and expanded dialog. TableState builds the same agents in two forms: cells per agent with a
 * totals row, and headings for the layout where agents are columns. Both follow the order of the
 * input rows and add the totals under the same condition, so they have to change together. Cells
 * and headings are kept between builds, and the values they depend on are compared to tell when to
 * make them again. Exclusions belong to the caller and are changed through its callbacks; the
 * expanded dialog keeps a copy besides.
 */
#include "features/performance/tempi_performance_table.h"

#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_performance_table_prefs.h"
#include "features/performance/tempi_performance_export.h"
#include "ui/kit/kit.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

using Key = TempiPerformanceColumnKey;

// The icon and colours of one column; its words come from tempiPerformanceColumn.
struct ColumnLook {
    Key key;
    Icons icon;
    QRgb dark;
    /// None for those that take the theme's muted ink.
    std::optional<QRgb> light;
};

// The order is part of the meaning: lookOf uses the key's number as the position, so the entries
// must stand in the order of the enum.
const QList<ColumnLook> kLooks{
    {Key::rank, Icons::leaderboard, 0xFF4081, {}},
    {Key::agent, Icons::person_outline, 0xB3B3B3, {}},
    {Key::note, Icons::grade, 0xFFD740, 0x9A6A00},
    {Key::efficiency, Icons::speed, 0x18FFFF, 0x008C8C},
    {Key::minimumThreshold, Icons::flag, 0xFFAB40, 0xB45F00},
    {Key::monthlySalary, Icons::payments, 0xFF4081, 0xC2185B},
    {Key::salaryNote, Icons::savings, 0x69F0AE, 0x008A57},
    {Key::savedSalary, Icons::trending_down, 0x64FFDA, 0x00796B},
    {Key::threshold, Icons::rule, 0xFFD740, 0x9A6A00},
    {Key::paidPercent, Icons::percent, 0xB2FF59, 0x3F8F00},
    {Key::productivity, Icons::bolt, 0x18FFFF, 0x008C8C},
    {Key::expectedProductivity, Icons::event_available, 0x40C4FF, 0x0277BD},
    {Key::salesTurnover, Icons::point_of_sale, 0x69F0AE, 0x008A57},
    {Key::salesBonus, Icons::price_check, 0xB2FF59, 0x3F8F00},
    {Key::overtimePay, Icons::more_time, 0xB39DFF, 0x7B61FF},
    {Key::actions, Icons::read_more, 0xB3B3B3, {}},
};

// The key inside the entry is not checked. A new column needs its entry at the position of its
// number, or the columns after it take their neighbour's icon and colour.
const ColumnLook& lookOf(Key key) {
    return kLooks[int(key)];
}

/// The agent first, as the matrix names each row by its first cell.
TempiPerformanceColumnKeys shownColumns(const TempiPerformanceColumnKeys& chosen, bool salesDetails) {
    TempiPerformanceColumnKeys shown = tempiVisiblePerformanceColumns(chosen, salesDetails);
    // Removed before it is put first, so that the agent stands there exactly once, whether or not
    // it was among the chosen columns. Rank, agent, note becomes agent, rank, note.
    shown.removeAll(Key::agent);
    shown.prepend(Key::agent);
    return shown;
}

/// With the agents as columns, each agent is headed by its code, and the heading opens its month: the figures beneath
/// do nothing, and say whose they are.
constexpr double kAgentColumnWidth = 116;
constexpr double kAgentColumnMinWidth = 84;

} // namespace

// Masking wins over the code as well as the name. Otherwise " ab1 " is headed "AB1", and an agent
// whose code is blank gets the display label.
QString tempiPerformanceAgentHeading(const TempiPerformanceRow& row) {
    if (tempiPrivacyMaskingEnabled().value()) return u"Membre"_s;
    const QString code = trimmed(row.agentCode).toUpper();
    return code.isEmpty() ? row.displayLabel : code;
}

TempiPerformanceColumnDef tempiPerformanceColumnDef(TempiPerformanceColumnKey key, bool dark) {
    const TempiPerformanceColumnText& text = tempiPerformanceColumn(key);
    return {key, text.label, text.description, lookOf(key).icon, tempiPerformanceColumnColor(key, dark)};
}

// The ground is the column's own colour made nearly transparent, a little stronger on a dark
// theme.
TempiMatrixColumn tempiPerformanceMatrixColumn(const TempiPerformanceColumnDef& def, bool dark) {
    return {.width = tempiDefaultPerformanceColumnWidth(def.key),
            .minWidth = kPerformanceColumnMinWidth,
            .maxWidth = kPerformanceColumnMaxWidth,
            .color = def.color,
            .ground = withAlpha(def.color, dark ? 0.10 : 0.08)};
}

// Goes through the matrix column, so that the colour given here is the one the table lies on.
QColor tempiPerformanceColumnBackgroundColor(TempiPerformanceColumnKey key, bool dark) {
    return tempiPerformanceMatrixColumn(tempiPerformanceColumnDef(key, dark), dark).ground;
}

QColor tempiPerformanceSummaryRowColor(const TempiThemeColors& colors) {
    if (colors.isDark()) return withAlpha(colors.accent, 0.38);
    // A light theme's pale accent container: the accent itself would be a band of red under dark figures.
    return withAlpha(mixed(colors.surface, colors.accent, 0.2), 0.84);
}

// A column without a light colour gives the dark one in both themes: rank is 0xFF4081 either way,
// while note turns from 0xFFD740 to 0x9A6A00.
QColor tempiPerformanceColumnColor(TempiPerformanceColumnKey key, bool dark) {
    const ColumnLook& look = lookOf(key);
    if (dark || !look.light) return QColor(look.dark);
    return QColor(*look.light);
}

// Gives one row of cells in the order of the columns. Clicks are added afterwards by position, so
// the order must not change here. An excluded agent keeps their figures, dimmed and on the plain
// surface.
TempiMatrixRow tempiPerformanceAgentCells(const TempiPerformanceRow& row, bool excluded,
                                          const TempiPerformanceColumnKeys& columns,
                                          const TempiPerformanceFigureRules& rules, const TempiThemeColors& colors) {
    TempiMatrixRow cells;
    cells.reserve(columns.size());
    // The others lie on their column's ground.
    const QColor ground = excluded ? colors.surface : QColor();
    // The faces are made for this loop alone, so their texts can be moved out.
    for (TempiPerformanceCellFace& face : tempiPerformanceCells(columns, row, rules))
        cells.append(
            {.text = std::move(face.text), .tint = ground, .tooltip = std::move(face.tooltip), .dimmed = excluded});
    return cells;
}

// Gives none when every agent is excluded or there are no rows: the table then has no totals row
// rather than one of zeros. The callers pass the included agents, as nothing is filtered here.
std::optional<TempiMatrixRow> tempiPerformanceSummaryCells(const QList<TempiPerformanceRow>& included,
                                                           const TempiPerformanceColumnKeys& columns,
                                                           const TempiPerformanceFigureRules& rules,
                                                           const TempiThemeColors& colors) {
    if (included.isEmpty()) return std::nullopt;
    const TempiMonthlyPerformanceSummary summary(included);
    TempiMatrixRow cells;
    for (const Key key : columns)
        cells.append({.text = tempiPerformanceSummaryValue(key, summary, rules),
                      .tint = tempiPerformanceSummaryRowColor(colors),
                      .tooltip = tempiPerformanceSummaryTooltip(key, summary, false)});
    return cells;
}

namespace {

// Holds the viewer's choice of columns, the state of a capture, and the cells and headings kept
// from the last build. The rows themselves stay in the inputs.
class TableState : public StateOf<TempiPerformanceTable> {
    void started() override {
        // Nothing is kept, so the table always opens with the defaults.
        if (const auto kept = tempiLoadPerformanceTablePrefs(inputs().userId)) visibleKeys_ = kept->visibleKeys;
        // The cells have to be dropped by hand, as CellLook has no field for masking. The headings
        // notice the change themselves, through the masked field of HeadingsLook.
        privacy_ = tempiPrivacyMaskingEnabled().listen([this] {
            // Names are written into the cells.
            cells_.clear();
            rebuild();
        });
    }

    // The listener uses this view and must not be called after it is gone.
    void disposed() override { privacy_.cancel(); }

    // Reads visibleKeys_ and the exclusions as they stand at the call, so a change has to be made
    // before it.
    void handOver() const {
        tempiSavePerformanceTablePrefs({.visibleKeys = visibleKeys_, .excludedAgentProfileIds = inputs().excludedIds},
                                       inputs().userId);
    }

    /// One at a time: the buttons wait while a picture is being made.
    Future<> capture(bool copy) {
        // The flag is raised before the first wait, so a second click finds it set and leaves. It
        // is lowered again after either outcome.
        if (capturing_) co_return;
        set(capturing_, true);
        // A hold of its own on the capture, for the time the picture takes.
        const auto capture = capture_;
        // Stays empty when the user cancels the save dialog, and then nothing is said.
        std::optional<QString> message;
        if (copy) {
            // settle gives a failure back as a result, so the code below still runs and the
            // buttons are released. Not ok is a failure; false means that no picture could be
            // copied here.
            const auto copied = co_await settle(tempiCopyPerformancePng(context(), capture));
            message = !copied.ok()     ? u"Capture impossible. Veuillez réessayer."_s
                      : copied.value() ? u"Capture PNG copiée."_s
                                       : u"Copie d’image indisponible sur cet appareil."_s;
        } else {
            const auto saved =
                co_await settle(tempiCapturePerformancePng(context(), capture, inputs().monthEnd, inputs().monthStart));
            // The value may be read only after ok. Saved has its own message, cancelled has none,
            // and the remaining results are told as unavailable.
            if (!saved.ok())
                message = u"Capture impossible. Veuillez réessayer."_s;
            else if (saved.value() == TempiPerformanceExportResult::saved)
                message = u"Capture PNG enregistrée."_s;
            else if (saved.value() != TempiPerformanceExportResult::cancelled)
                message = u"Capture indisponible sur cet appareil."_s;
        }
        // The table may have been closed during the wait; its state and context are left alone
        // then.
        if (!mounted()) co_return;
        set(capturing_, false);
        if (message) showMessage(context(), *message);
    }

    // Cancelling gives none and changes nothing. A choice is sanitized before it is used, then
    // handed over, in that order, as handOver reads the new keys.
    Future<> chooseColumns() {
        const auto chosen = co_await showTempiPerformanceColumnDialog(context(), visibleKeys_);
        if (!chosen) co_return;
        set(visibleKeys_, tempiSanitizePerformanceVisibleKeys(*chosen));
        handOver();
    }

    // The sales switch keeps its value when it is not available; build looks at both before
    // showing the columns. The owner switch needs at least one known owner.
    View toolbar() {
        const TempiPerformanceTable& in = inputs();
        return TempiPerformanceTableToolbar{.salesDetails = salesDetails_,
                                            .salesDetailsAvailable = in.salesDetailsAvailable,
                                            .onSalesDetails = [this](bool on) { set(salesDetails_, on); },
                                            .ownerToggleAvailable = in.canManageInclusion && !in.ownerIds.isEmpty(),
                                            .ownersIncluded =
                                                tempiPerformanceOwnersIncluded(in.ownerIds, in.excludedIds),
                                            .onOwnersIncluded = in.onSetOwnersIncluded,
                                            .onConfigure = [this] { chooseColumns(); },
                                            .onExpand = in.onOpenExpanded,
                                            .capturing = capturing_,
                                            .onDownloadCapture = [this] { capture(false); },
                                            .onCopyCapture = [this] { capture(true); }};
    }

    /// An agent's cells, with what a click and a right click on them do, are made again only when their row, their
    /// exclusion or the columns have changed: while the month fills in, most rows stay as they were, and the grid is
    /// handed the kept ones. Their actions name their agent rather than hold their row, as the headings do.
    const TempiMatrixRow& agentCells(const TempiPerformanceRow& row, bool excluded,
                                     const TempiPerformanceColumnKeys& columns, const TempiThemeColors& colors) {
        // A new agent gets an empty entry here, which the missing cells mark as not made yet. The
        // reference that is returned points into the hash and holds only until the next entry is
        // added, so matrixRows copies the cells at once.
        CellMemo& memo = cells_[row.agentProfileId];
        // Only what belongs to one agent is compared. Columns, rules, theme and the offered
        // actions are the same for the whole table, and matrixRows clears the entries when one of
        // them changes.
        if (!memo.cells || memo.excluded != excluded || !(memo.row == row)) {
            TempiMatrixRow cells = tempiPerformanceAgentCells(row, excluded, columns, inputs().rules, colors);
            if (look_.opens) offerDetails(cells, columns, row.agentProfileId);
            if (look_.includes) offerInclusion(cells, row.agentProfileId, excluded);
            memo = {row, excluded, std::move(cells)};
        }
        return *memo.cells;
    }

    /// The member's name and the detail column open the member's month.
    void offerDetails(TempiMatrixRow& cells, const TempiPerformanceColumnKeys& columns, const QString& id) {
        // The row is looked up at the click, so kept cells open the figures shown now, and do
        // nothing if the agent has left the month.
        const Callback<> open = [this, id] {
            if (const auto* shown = rowOf(id); shown && inputs().onDetails) inputs().onDetails(*shown);
        };
        // Cells and columns are paired by position; the second bound keeps the loop inside the
        // cells if there are fewer of them.
        for (qsizetype index = 0; index < columns.size() && index < cells.size(); ++index) {
            TempiMatrixCell& cell = cells[index];
            if (columns[index] == Key::actions) {
                cell.icon = Icons::read_more;
                cell.tooltip = u"Voir le détail mensuel"_s;
            } else if (columns[index] != Key::agent) {
                // A figure gets no click. The detail cell gets icon, tooltip and click, and the
                // agent's cell the click alone.
                continue;
            }
            cell.onTap = open;
        }
    }

    /// A right click on any of the agent's cells offers to leave them out of the totals, or to count them again.
    void offerInclusion(TempiMatrixRow& cells, const QString& id, bool excluded) {
        // Holding the excluded flag is right here, as the cells are made again when it changes.
        // The same callback serves the whole row.
        const Callback<QPoint> offer = [this, id, excluded](QPoint at) {
            if (const auto* shown = rowOf(id); shown && inputs().onToggleAgent)
                showTempiPerformanceInclusionMenu(context(), excluded, inputs().onToggleAgent, at, *shown);
        };
        for (TempiMatrixCell& cell : cells) cell.onSecondaryTap = offer;
    }

    // The agents come in the order of the input, and the totals last if anyone is included.
    // agentColumns must keep to the same order and condition, or a heading would stand over
    // another agent's figures.
    std::shared_ptr<const QList<TempiMatrixRow>> matrixRows(const TempiPerformanceColumnKeys& columns,
                                                            const TempiThemeColors& colors) {
        const TempiPerformanceTable& in = inputs();
        const CellLook look{columns, in.rules, colors.isDark(), bool(in.onDetails),
                            in.canManageInclusion && bool(in.onToggleAgent)};
        // Another look, or the agents of another month or workspace.
        if (look != look_ || cells_.size() > 2 * in.rows.size()) {
            cells_.clear();
            look_ = look;
        }
        QList<TempiMatrixRow> matrix;
        // One more than the agents, for the totals.
        matrix.reserve(in.rows.size() + 1);
        for (const TempiPerformanceRow& row : in.rows)
            matrix.append(agentCells(row, in.excludedIds.contains(row.agentProfileId), columns, colors));
        if (const auto summary = tempiPerformanceSummaryCells(tempiIncludedPerformanceRows(in.rows, in.excludedIds),
                                                              columns, in.rules, colors))
            matrix.append(*summary);
        return std::make_shared<const QList<TempiMatrixRow>>(std::move(matrix));
    }

    // The pointer leads into the input rows, so it is for use at once and not for keeping. Null
    // means that the agent is no longer in the month.
    const TempiPerformanceRow* rowOf(const QString& agentProfileId) const {
        for (const TempiPerformanceRow& row : inputs().rows)
            if (row.agentProfileId == agentProfileId) return &row;
        return nullptr;
    }

    /// The headings are made again only when the agents, their exclusions, the columns or masking change: while
    /// the page scrolls or fills in, they stay as they were. They name their agent rather than hold their row.
    const TempiMatrixAgentColumns& agentColumns(const TempiPerformanceColumnKeys& columns) {
        const TempiPerformanceTable& in = inputs();
        // The rows are compared by the address and length of their list, not by their content,
        // which keeps the test cheap with many agents. The pointer is compared and never read
        // through.
        const HeadingsLook look{in.rows.constData(),
                                in.rows.size(),
                                in.excludedIds,
                                columns,
                                tempiPrivacyMaskingEnabled().value(),
                                bool(in.onDetails),
                                in.canManageInclusion && bool(in.onToggleAgent)};
        // The reference leads into headings_ and is good until the headings are next made.
        if (headings_ && headingsLook_ == look) return *headings_;
        headingsLook_ = look;
        TempiMatrixAgentColumns agents{.corner = u"Indicateur"_s,
                                       .inertCells = true,
                                       .agentColumn = TempiMatrixColumn{.width = kAgentColumnWidth,
                                                                        .minWidth = kAgentColumnMinWidth,
                                                                        .maxWidth = kPerformanceColumnMaxWidth}};
        // The heading already names the agent and opens their month, so these two fields are
        // marked by their position as belonging to the layout with agents as rows.
        for (int field = 0; field < int(columns.size()); ++field)
            if (columns[field] == Key::agent || columns[field] == Key::actions) agents.rowsOnly.insert(field);
        agents.headings.reserve(in.rows.size() + 1);
        for (const TempiPerformanceRow& row : in.rows) {
            const bool excluded = in.excludedIds.contains(row.agentProfileId);
            // The text can be a short code; the tooltip carries the person's label, passed through
            // tempiPrivatePerson first.
            TempiMatrixCell heading{.text = tempiPerformanceAgentHeading(row),
                                    .tooltip = tempiPrivatePerson(row.displayLabel),
                                    .dimmed = excluded};
            if (look.opens)
                heading.onTap = [this, id = row.agentProfileId] {
                    // Looked up at the click, as in the cells, since the headings can outlive a
                    // given row.
                    if (const auto* shown = rowOf(id); shown && inputs().onDetails) inputs().onDetails(*shown);
                };
            // The flag in this callback cannot go stale: the exclusions are part of HeadingsLook,
            // and a change makes the headings again.
            if (look.includes)
                heading.onSecondaryTap = [this, id = row.agentProfileId, excluded](QPoint at) {
                    if (const auto* shown = rowOf(id); shown && inputs().onToggleAgent)
                        showTempiPerformanceInclusionMenu(context(), excluded, inputs().onToggleAgent, at, *shown);
                };
            agents.headings.append(std::move(heading));
        }
        // The same condition as for the totals row in matrixRows: no included agent, no heading
        // for totals.
        if (const auto included = tempiIncludedPerformanceRows(in.rows, in.excludedIds); !included.isEmpty()) {
            const TempiMonthlyPerformanceSummary summary(included);
            agents.headings.append({.text = tempiPerformanceSummaryScope(summary),
                                    .tooltip = tempiPerformanceSummaryTooltip(Key::agent, summary, true)});
        }
        headings_ = std::move(agents);
        return *headings_;
    }

    View build(Context context) override {
        const TempiPerformanceTable& in = inputs();
        // The sales columns need both the switch and the permission, so losing the permission
        // hides them even with the switch left on.
        const TempiPerformanceColumnKeys columns =
            shownColumns(visibleKeys_, in.salesDetailsAvailable && salesDetails_);
        const bool dark = tempiColors(context).isDark();
        QStringList titles;
        QStringList tooltips;
        QList<TempiMatrixColumn> looks;
        // One loop fills the three lists, so that position n means the same column in titles,
        // tooltips and looks, and in the cells made from the same columns.
        for (const Key key : columns) {
            const TempiPerformanceColumnDef def = tempiPerformanceColumnDef(key, dark);
            titles.append(def.label);
            tooltips.append(def.description + u"\nClic droit : choisir les colonnes.");
            looks.append(tempiPerformanceMatrixColumn(def, dark));
        }
        return TempiMatrixTable{.key =
                                    in.expanded ? u"tempi-performance-expanded-table"_s : u"tempi-performance-table"_s,
                                .name = u"tempi-performance-table"_s,
                                .titles = titles,
                                .titleTooltips = tooltips,
                                .columns = looks,
                                .rows = matrixRows(columns, tempiColors(context)),
                                .emptyText = u"Aucune performance sur ce mois."_s,
                                .place = in.place,
                                .onTitleSecondaryTap = [this](QPoint) { chooseColumns(); },
                                .agentColumns = agentColumns(columns),
                                .leading = toolbar(),
                                .capture = capture_};
    }

    // What the headings depend on. Anything new that they use needs a field here, or a change to
    // it would leave the old headings in place.
    struct HeadingsLook {
        const TempiPerformanceRow* rows = nullptr;
        // No list has this length, so the first comparison cannot take the headings for already
        // made.
        qsizetype count = -1;
        QSet<QString> excluded;
        TempiPerformanceColumnKeys columns;
        bool masked = false;
        bool opens = false;
        bool includes = false;

        // The default comparison covers every field, including ones added later.
        bool operator==(const HeadingsLook&) const = default;
    };
    // The cells of one agent with the row and exclusion they were made from. No cells means not
    // made yet.
    struct CellMemo {
        TempiPerformanceRow row;
        bool excluded = false;
        std::optional<TempiMatrixRow> cells;
    };
    // What the cells of every agent have in common, compared once a build rather than for each
    // row. The last two fields say whether the clicks are offered, since the callbacks are built
    // into the cells.
    struct CellLook {
        TempiPerformanceColumnKeys columns;
        TempiPerformanceFigureRules rules;
        bool dark = false;
        bool opens = false;
        bool includes = false;

        bool operator==(const CellLook&) const = default;
    };

    TempiPerformanceColumnKeys visibleKeys_ = tempiDefaultPerformanceColumnKeys();
    bool salesDetails_ = false;
    bool capturing_ = false;
    // One object for the life of this view: build gives it to the matrix table, and the capture
    // buttons give it to the export to draw the picture from.
    std::shared_ptr<TempiMatrixCapture> capture_ = std::make_shared<TempiMatrixCapture>();
    Subscription privacy_;
    // By agent profile id. Cleared by a change of look or masking, or when it outgrows the rows.
    QHash<QString, CellMemo> cells_;
    CellLook look_;
    HeadingsLook headingsLook_;
    // None until the first build; headingsLook_ says what they were made from.
    std::optional<TempiMatrixAgentColumns> headings_;
};

/// The dialog's working copy of the chosen columns.
struct ColumnChooser {
    // Read once, when the dialog starts. Later ticks change the state's own keys, so closing with
    // "Annuler" leaves the table's columns as they were.
    TempiPerformanceColumnKeys initial;
    Close<TempiPerformanceColumnKeys> close;

    static std::shared_ptr<ViewState> createState();
};

class ColumnChooserState : public StateOf<ColumnChooser> {
    void started() override { keys_ = inputs().initial; }

    // A preset replaces the whole selection, including what was ticked by hand.
    View presetChip(TempiPerformanceColumnPreset preset, const QString& label, Icons icon) {
        return Chip{
            .label = label, .icon = icon, .onTap = [this, preset] { set(keys_, tempiPerformancePresetKeys(preset)); }};
    }

    View line(const TempiPerformanceColumnText& column) {
        // A column that always shows gets no callback, so its box cannot be changed.
        const bool fixed = tempiIsAlwaysVisibleColumn(column.key);
        return Checkbox{.name = u"tempi-performance-column-" + tempiPerformanceColumnName(column.key),
                        .label = column.label,
                        .description = column.description,
                        .value = keys_.contains(column.key),
                        .onChanged = fixed ? Callback<bool>() : Callback<bool>([this, key = column.key](bool on) {
                            auto keys = keys_;
                            // Removed first, so that a key never stands twice in the list. Ticking
                            // again puts it at the end: rank, note becomes note, rank after rank
                            // is cleared and ticked.
                            keys.removeAll(key);
                            if (on) keys.append(key);
                            set(keys_, keys);
                        })};
    }

    View build(Context) override {
        using enum TempiPerformanceColumnPreset;
        Views lines;
        // The detail column is not offered as a choice.
        for (const auto& column : tempiPerformanceColumns())
            if (column.key != Key::actions) lines.append(line(column));
        const auto close = inputs().close;
        return DialogBody{
            .name = u"tempi-performance-column-dialog"_s,
            .title = u"Colonnes Performance"_s,
            .pinned = Wrap{.gap = 8,
                           .lineGap = 4,
                           .children = {presetChip(priority, u"Prioritaires"_s, Icons::star_outline),
                                        presetChip(salary, u"Salaire"_s, Icons::payments),
                                        presetChip(all, u"Tout"_s, Icons::view_column),
                                        presetChip(none, u"Tout désélectionner"_s, Icons::clear_all)}},
            .content = Column{.gap = 4, .children = lines},
            .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = [close] { close(); }},
                        Button{.label = u"Appliquer"_s,
                               .icon = Icons::check,
                               .kind = ButtonKind::filled,
                               .onTap = [this, close] { close(keys_); }}}};
    }

    TempiPerformanceColumnKeys keys_;
};

std::shared_ptr<ViewState> ColumnChooser::createState() {
    return std::make_shared<ColumnChooserState>();
}

/// The expanded table, with its own copy of the exclusions.
struct ExpandedTable {
    // The table as it was when the dialog opened; rows loaded later do not reach it.
    TempiPerformanceTable table;
    Close<> close;

    static std::shared_ptr<ViewState> createState();
};

// The copied inputs do not change while the dialog is open, so a toggle would not show without a
// set of its own. Each change is made here and also sent to the page.
class ExpandedTableState : public StateOf<ExpandedTable> {
    void started() override { excluded_ = inputs().table.excludedIds; }

    // Both sets start out equal and get the same toggle, which keeps them in step. The page's
    // callback is called without a test, so whoever opens the expanded table with its inclusion
    // controls has to set it.
    void toggle(const QString& id) {
        auto excluded = excluded_;
        if (!excluded.remove(id)) excluded.insert(id);
        set(excluded_, excluded);
        inputs().table.onToggleAgent(id);
    }

    // Changes the owners in this copy and sends the wish itself to the page, which applies it to
    // its own set.
    void setOwners(bool included) {
        auto excluded = excluded_;
        for (const QString& id : inputs().table.ownerIds) {
            if (included)
                excluded.remove(id);
            else
                excluded.insert(id);
        }
        set(excluded_, excluded);
        inputs().table.onSetOwnersIncluded(included);
    }

    View build(Context) override {
        // Works on a copy of the table, with the dialog's exclusions and callbacks put in place of
        // the page's. The page's place for orientation and widths is not passed on.
        TempiPerformanceTable table = inputs().table;
        table.expanded = true;
        table.onOpenExpanded = {};
        table.excludedIds = excluded_;
        table.place = {};
        table.onToggleAgent = [this](const QString& id) { toggle(id); };
        table.onSetOwnersIncluded = [this](bool included) { setOwners(included); };
        return DialogBody{.name = u"tempi-performance-expanded"_s,
                          .title = u"Performance mensuelle"_s,
                          .closable = true,
                          .content = table};
    }

    QSet<QString> excluded_;
};

std::shared_ptr<ViewState> ExpandedTable::createState() {
    return std::make_shared<ExpandedTableState>();
}

} // namespace

// The menu has one item, whose words follow the excluded flag; choosing it sends the same toggle
// in both cases. The row is taken by value, as the month may be loaded again while the menu is
// open.
Future<> showTempiPerformanceInclusionMenu(Context context, bool excluded, Callback<QString> onToggle, QPoint position,
                                           TempiPerformanceRow row) {
    const MenuItem item{.name = u"tempi-performance-inclusion"_s,
                        .label = excluded ? u"Réactiver dans la performance"_s : u"Désactiver de la performance"_s,
                        .icon = excluded ? Icons::person_add : Icons::person_off,
                        .description = tempiPrivatePerson(row.displayLabel)};
    const auto chosen = co_await tempiShowContextMenu<bool>(context, {{true, item}}, position);
    // The item's value is true, and closing the menu without a choice gives none.
    if (chosen) onToggle(row.agentProfileId);
}

// Keeps no state: the switches show the values given and ask for the opposite. With the sales
// report shown, a click sends false, and the chip changes once the table builds the toolbar again.
// The sales, owner and expand controls appear only where they are offered.
View TempiPerformanceTableToolbar::build(Context) const {
    Views controls{Button{.name = u"tempi-performance-columns"_s,
                          .label = u"Colonnes"_s,
                          .icon = Icons::view_column,
                          .tooltip = u"Choisir les colonnes"_s,
                          .onTap = onConfigure}};
    if (salesDetailsAvailable)
        controls.append(Chip{.name = u"tempi-performance-sales-details"_s,
                             .label = u"Rapport ventes"_s,
                             .icon = Icons::point_of_sale,
                             .tooltip = salesDetails ? u"Masquer le rapport ventes"_s : u"Afficher le rapport ventes"_s,
                             .selected = salesDetails,
                             .onTap = [set = onSalesDetails, on = salesDetails] { set(!on); }});
    if (ownerToggleAvailable)
        controls.append(Chip{.name = u"tempi-performance-owner-inclusion"_s,
                             .label = ownersIncluded ? u"Propriétaire inclus"_s : u"Propriétaire exclu"_s,
                             .icon = ownersIncluded ? Icons::person : Icons::person_off,
                             .tooltip = ownersIncluded ? u"Exclure le propriétaire des totaux"_s
                                                       : u"Inclure le propriétaire dans les totaux"_s,
                             .selected = ownersIncluded,
                             .onTap = [set = onOwnersIncluded, on = ownersIncluded] { set(!on); }});
    if (onExpand)
        controls.append(IconButton{.name = u"tempi-performance-expand"_s,
                                   .icon = Icons::open_in_full,
                                   .tooltip = u"Agrandir le tableau"_s,
                                   .onTap = onExpand});
    // While a picture is made both capture buttons lose their click, so the two kinds cannot
    // overlap. Only this one shows the progress, also when the picture is being copied.
    controls.append(Button{.name = u"tempi-performance-capture"_s,
                           .label = capturing ? u"Capture…"_s : u"Télécharger la capture"_s,
                           .icon = Icons::photo_camera,
                           .kind = ButtonKind::tonal,
                           .busy = capturing,
                           .onTap = capturing ? Callback<>() : onDownloadCapture});
    controls.append(Button{.name = u"tempi-performance-copy-capture"_s,
                           .label = u"Copier la capture"_s,
                           .icon = Icons::content_copy,
                           .kind = ButtonKind::outlined,
                           .onTap = capturing ? Callback<>() : onCopyCapture});
    return Wrap{.gap = 8, .lineGap = 4, .children = controls};
}

std::shared_ptr<ViewState> TempiPerformanceTable::createState() {
    return std::make_shared<TableState>();
}

// Gives the ticked keys as they are, or none when the dialog is closed without applying. The
// caller sanitizes them.
Future<std::optional<TempiPerformanceColumnKeys>> showTempiPerformanceColumnDialog(Context context,
                                                                                   TempiPerformanceColumnKeys visible) {
    return tempiShowDialog<TempiPerformanceColumnKeys>(
        context, {.maxWidth = 470},
        [visible](Context, Close<TempiPerformanceColumnKeys> close) { return ColumnChooser{visible, close}; });
}

Future<> showTempiPerformanceExpandedTable(Context context, TempiPerformanceExpandedTable expanded) {
    // The table is copied into the dialog's builder, and the wait lasts until the dialog is
    // closed.
    co_await tempiShowDialog(context, {.maxWidth = 1200},
                             [table = expanded.table](Context, Close<> close) { return ExpandedTable{table, close}; });
}

} // namespace tempi
