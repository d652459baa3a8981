/*
 * Builds the texts of the monthly performance table: column headings, agent cells with their
 * tooltips, and the summary figures. An agent's cell first goes through the state of its row
 * (pending, unavailable, not calculated, provisional), and only then is the figure formatted from
 * the row and its month. The summary reads its figures from the calculated rows alone, and applies
 * the same overtime rule as the cells. Column choices pass through a sanitising step that keeps
 * the mandatory columns, then through the column list, which sets their order. The only shared
 * state is constant tables.
 */
#include "domain/performance/tempi_performance_columns.h"

#include "domain/pay/tempi_salary.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_monthly_presentation.h"
#include "domain/performance/tempi_v32e_formatters.h"

namespace tempi {
namespace {

using Key = TempiPerformanceColumnKey;

// Stands for a figure that is absent, so that it cannot be mistaken for a real zero.
const QString kMissing = u"—"_s;

// The order of this list is the order on screen, because the visible columns are picked by walking
// it. It has to follow the key enum.
const QList<TempiPerformanceColumnText> kColumns{
    {Key::rank, u"Rang"_s, u"Classement selon la note mensuelle disponible."_s, 64},
    {Key::agent, u"Agent"_s, u"Agent Tempiro. Cliquez pour le détail mensuel."_s, 190},
    {Key::note, u"Note mensuelle"_s,
     u"(Notes normales + crédit repos) / base proratisée par les journées planifiées écoulées. Mois clôturé : base "
     u"complète hors dimanches."_s,
     156},
    {Key::efficiency, u"Efficacité"_s,
     u"Note mensuelle × 5 %, crédit repos inclus. Pas un ratio des heures agrégées."_s, 125},
    {Key::minimumThreshold, u"Seuil minimum"_s,
     u"Efficacité requise pour le salaire mensuel complet : seuil /20 × 100 %."_s, 150},
    {Key::monthlySalary, u"Salaire mensuel"_s, u"Salaire mensuel configuré sur la fiche agent."_s, 150},
    {Key::salaryNote, u"Salaire note"_s,
     u"Estimation fin de mois : salaire mensuel × note projetée /20 avant le seuil ; 100 % au seuil."_s, 150},
    {Key::savedSalary, u"Salaire économisé"_s, u"Salaire mensuel moins salaire note ; estimation fin de mois."_s, 168},
    {Key::threshold, u"Seuil /20"_s, u"Seuil mensuel pour le salaire complet : normal ou stagiaire."_s, 108},
    {Key::paidPercent, u"% payé"_s, u"Note /20 avant le seuil ; 100 % dès que le seuil est atteint."_s, 108},
    {Key::productivity, u"Productif"_s, u"Temps productif canonique sur tout le mois sélectionné."_s, 126},
    {Key::expectedProductivity, u"Efficacité attendue"_s,
     u"Durée nette des journées planifiées écoulées, absences comprises et pauses déduites. La note inclut le crédit "
     u"repos et la base proratisée, pas le ratio des heures agrégées."_s,
     182},
    // The sales bonus comes from the sibling invoicing product, whose name is Invoza on every label.
    {Key::salesBonus, u"Prime vente"_s,
     u"Prime de vente calculée depuis Invoza. Elle plafonne le paiement des heures supplémentaires lorsque le plafond "
     u"ventes est actif."_s,
     150},
    {Key::overtimePay, u"Heures sup. payées"_s,
     u"Temps productif au-delà du temps attendu, payé au taux horaire implicite du salaire mensuel, puis plafonné par "
     u"l’espace et par la prime de vente si cette règle est active."_s,
     190},
    {Key::actions, u"Détail"_s, u"Consulter le calcul mensuel, sans modifier le suivi."_s, 82},
};

// Held outside the list, so that walking the columns cannot show it, while a lookup by key still
// finds a label and a width.
const TempiPerformanceColumnText kSalesTurnover{Key::salesTurnover, u"Chiffre d’affaires"_s, {}, 168};

/// Where a figure that both the month and its progress carry is read: the progress, when there is one.
struct MonthFigures {
    // The fields are filled by position in figuresOf, so their order matters: several share a
    // type, and a swap would compile unnoticed.
    std::optional<double> note;
    std::optional<double> thresholdNote;
    std::optional<double> paidRatio;
    std::optional<double> salaryNote;
    std::optional<double> salarySaved;
    std::optional<qint64> expectedSeconds;
};

// Without a monthly calculation every field stays empty and reads as a dash. With progress, the
// note and the three pay figures are replaced together, with no fallback to the month's own value
// for a single one, so that they belong to the same projection. The threshold and the expected
// time come from the month in both cases.
MonthFigures figuresOf(const TempiPerformanceRow& row) {
    if (!row.monthlyPerformance) return {};
    const TempiMonthlyPerformance& month = *row.monthlyPerformance;
    MonthFigures figures{month.note,           month.thresholdNote,   month.paidRatio,
                         month.salaryNoteFcfa, month.salarySavedFcfa, month.displayExpectedWorkSeconds()};
    if (const auto& progress = month.progress) {
        figures.note = progress->note;
        figures.paidRatio = progress->paidRatio;
        figures.salaryNote = progress->salaryNoteFcfa;
        figures.salarySaved = progress->salarySavedFcfa;
    }
    return figures;
}

// Gives a ratio for the percent texts: with a full note of 20, a note of 15 gives 0.75 and shows
// as 75 %. An empty note stays empty.
std::optional<double> outOf20(std::optional<double> note) {
    return note ? std::optional(*note / kTempiFullNote) : std::nullopt;
}

QString overtimeText(qint64 seconds, double amount) {
    return performance::tempiFormatDuration(seconds) + u" · " + tempiMonthlyMoney(amount);
}

// Cells and summary both get overtime here, so the percentage limit and the sales cap apply alike
// to an agent's figure and to the total.
TempiOvertimeCompensation overtimeOf(const TempiPerformanceRow& row, const TempiPerformanceFigureRules& rules) {
    return tempiOvertimeCompensation(row,
                                     {.overtimeMaxPercent = rules.overtimePercent, .salesCapEnabled = rules.salesCap});
}

// Formats the figure without looking at the row's state; cellText has to rule out the rows that
// have none before calling it.
QString calculatedText(Key key, const TempiPerformanceRow& row, const TempiPerformanceFigureRules& rules,
                       const MonthFigures& month) {
    switch (key) {
    // A rank shows only beside a note, so a row that carries a rank but has no note reads as a
    // dash.
    case Key::rank: return month.note && row.rank ? u"#" + QString::number(*row.rank) : kMissing;
    case Key::agent: return tempiPrivatePerson(row.displayLabel);
    case Key::note: return tempiMonthlyNote(month.note);
    case Key::efficiency: return tempiMonthlyPercent(outOf20(month.note));
    case Key::minimumThreshold: return tempiMonthlyPercent(outOf20(month.thresholdNote));
    // A salary of zero or less means that none is set, hence a dash rather than an amount.
    case Key::monthlySalary: return row.monthlySalaryFcfa > 0 ? tempiMonthlyMoney(row.monthlySalaryFcfa) : kMissing;
    case Key::salaryNote: return tempiMonthlyMoney(month.salaryNote);
    case Key::savedSalary: return tempiMonthlyMoney(month.salarySaved);
    case Key::threshold: return tempiMonthlyNote(month.thresholdNote);
    case Key::paidPercent: return tempiMonthlyPercent(month.paidRatio);
    case Key::productivity: return performance::tempiFormatDuration(row.productiveSeconds);
    case Key::expectedProductivity:
        return month.expectedSeconds ? performance::tempiFormatDuration(*month.expectedSeconds) : kMissing;
    case Key::salesTurnover: return tempiMonthlyMoney(row.salesTotalFcfa);
    case Key::salesBonus: return tempiMonthlyMoney(row.salesBonusFcfa());
    case Key::overtimePay: {
        const auto overtime = overtimeOf(row, rules);
        return overtimeText(overtime.overtimeSeconds, overtime.amountFcfa);
    }
    // The actions column has no text. The switch has no default, which lets the compiler warn when
    // a new key is not handled.
    case Key::actions: break;
    }
    return {};
}

// The columns that get " *" while the row's calculation is not certified. Rank, thresholds,
// configured salary, expected time and sales figures stay unmarked.
bool marksProvisional(Key key) {
    return key == Key::note || key == Key::efficiency || key == Key::salaryNote || key == Key::savedSalary ||
           key == Key::paidPercent || key == Key::productivity || key == Key::overtimePay;
}

// These columns read the row itself rather than its monthly calculation, so they still show when
// that is not known. This does not cover pending or unavailable rows, whose salary and sales cells
// are replaced earlier in cellText.
bool showsWithoutCalculation(Key key) {
    return key == Key::agent || key == Key::actions || key == Key::monthlySalary || key == Key::salesTurnover ||
           key == Key::salesBonus;
}

} // namespace

const QList<TempiPerformanceColumnText>& tempiPerformanceColumns() {
    return kColumns;
}

const TempiPerformanceColumnText& tempiPerformanceColumn(TempiPerformanceColumnKey key) {
    for (const auto& column : kColumns)
        if (column.key == key) return column;
    // Reached for the sales turnover, the one key that the list lacks.
    return kSalesTurnover;
}

QString tempiPerformanceColumnName(TempiPerformanceColumnKey key) {
    // Indexed by the key's integer value, so the names must keep the exact order of the enum,
    // sales turnover included. A value out of range gives an empty string.
    static const QStringList kNames{u"rank"_s,
                                    u"agent"_s,
                                    u"note"_s,
                                    u"efficiency"_s,
                                    u"minimumThreshold"_s,
                                    u"monthlySalary"_s,
                                    u"salaryNote"_s,
                                    u"savedSalary"_s,
                                    u"threshold"_s,
                                    u"paidPercent"_s,
                                    u"productivity"_s,
                                    u"expectedProductivity"_s,
                                    u"salesTurnover"_s,
                                    u"salesBonus"_s,
                                    u"overtimePay"_s,
                                    u"actions"_s};
    return kNames.value(int(key));
}

double tempiDefaultPerformanceColumnWidth(TempiPerformanceColumnKey key) {
    return tempiPerformanceColumn(key).defaultWidth;
}

bool tempiIsAlwaysVisibleColumn(TempiPerformanceColumnKey key) {
    return key == Key::agent || key == Key::note || key == Key::overtimePay;
}

const TempiPerformanceColumnKeys& tempiDefaultPerformanceColumnKeys() {
    static const TempiPerformanceColumnKeys kDefault = [] {
        TempiPerformanceColumnKeys keys;
        // Counts through the enum's values, which relies on their having no gaps and on actions
        // being the last. A key added after actions would be left out. Of the 16 keys, 14 remain.
        for (int index = 0; index <= int(Key::actions); ++index)
            if (Key(index) != Key::salesTurnover && Key(index) != Key::salesBonus) keys.append(Key(index));
        return keys;
    }();
    return kDefault;
}

TempiPerformanceColumnKeys tempiPerformancePresetKeys(TempiPerformanceColumnPreset preset) {
    // The order here does not reach the screen, since tempiVisiblePerformanceColumns puts the keys
    // back in display order.
    const TempiPerformanceColumnKeys priority{
        Key::rank,          Key::agent,      Key::note,        Key::overtimePay, Key::efficiency, Key::minimumThreshold,
        Key::monthlySalary, Key::salaryNote, Key::savedSalary, Key::actions};
    switch (preset) {
    case TempiPerformanceColumnPreset::priority: return tempiSanitizePerformanceVisibleKeys(priority);
    case TempiPerformanceColumnPreset::salary:
        // The salary preset is the priority one plus the threshold and the paid percentage.
        return tempiSanitizePerformanceVisibleKeys(priority +
                                                   TempiPerformanceColumnKeys{Key::threshold, Key::paidPercent});
    case TempiPerformanceColumnPreset::all:
        return tempiSanitizePerformanceVisibleKeys(tempiDefaultPerformanceColumnKeys());
    case TempiPerformanceColumnPreset::none: break;
    }
    // An empty choice still comes back with the three mandatory columns: agent, note and overtime
    // pay.
    return tempiSanitizePerformanceVisibleKeys({});
}

TempiPerformanceColumnKeys tempiSanitizePerformanceVisibleKeys(const TempiPerformanceColumnKeys& keys) {
    TempiPerformanceColumnKeys sane;
    // The first occurrence of a key keeps its place. For example, rank, rank, salesTurnover
    // becomes rank alone, to which the next loop adds agent, note and overtimePay.
    for (const Key key : keys)
        if (key != Key::salesTurnover && !sane.contains(key)) sane.append(key);
    // The same three keys as in tempiIsAlwaysVisibleColumn; a change to one must be made in the
    // other.
    for (const Key key : {Key::agent, Key::note, Key::overtimePay})
        if (!sane.contains(key)) sane.append(key);
    return sane;
}

TempiPerformanceColumnKeys tempiVisiblePerformanceColumns(const TempiPerformanceColumnKeys& chosen, bool salesDetails) {
    TempiPerformanceColumnKeys visible;
    // Walking the columns instead of the choice gives display order and drops duplicates and the
    // sales turnover. The sales bonus appears if its details are on, or if it was chosen
    // explicitly.
    for (const auto& column : kColumns)
        if (chosen.contains(column.key) || (column.key == Key::salesBonus && salesDetails)) visible.append(column.key);
    return visible;
}

namespace {

/// What a row's cells have in common, worked out once for all of them: the check of its algorithm trims and folds a
/// name, and the month's expected work goes through its days.
struct RowState {
    bool pending;
    bool unavailable;
    // Must stay declared before provisional: members are initialised in declaration order, and
    // provisional reads this one.
    bool known;
    // Calculated but not certified. A row without a known calculation is therefore not
    // provisional.
    bool provisional;
    MonthFigures figures;

    explicit RowState(const TempiPerformanceRow& row)
        : pending(row.cacheState == u"pending"),
          unavailable(row.cacheState == u"unavailable"),
          known(row.hasKnownCalculation()),
          provisional(known && !row.hasCertifiedCalculation()),
          figures(figuresOf(row)) {}
};

QString cellText(Key key, const TempiPerformanceRow& row, const TempiPerformanceFigureRules& rules,
                 const RowState& state) {
    // The agent's name and the actions cell are kept whatever the state, so that the row can still
    // be identified.
    const bool named = key == Key::agent || key == Key::actions;
    if (!named && state.pending) return u"En attente"_s;
    // The row's own reason takes the place of every figure, with a general word when it has none.
    if (!named && state.unavailable) return row.unavailableReason.value_or(u"Indisponible"_s);
    if (!state.known && !showsWithoutCalculation(key)) return u"Indisponible"_s;
    QString text = calculatedText(key, row, rules, state.figures);
    // The mark is part of the text, so a tooltip that repeats the text carries it too.
    if (state.provisional && marksProvisional(key)) text += u" *"_s;
    return text;
}

/// `text` is the cell's own, which a calculated figure's tooltip repeats.
QString cellTooltip(Key key, const TempiPerformanceRow& row, const RowState& state, const QString& text) {
    // Unlike the cell text, the tooltip makes no exception for the agent and actions columns:
    // hovering the name of an unavailable member also explains why.
    if (state.unavailable) {
        const QString reason = row.unavailableReason.value_or(QString());
        // Compared with the exact texts that tempiMonthlyUnavailableReasons produces. If the
        // wording changes there without changing here, the member gets the general sentence at the
        // end, as "Calcul à relancer" does now.
        if (reason == u"Compte non relié")
            return u"Ce membre n’a pas de compte Tempiro relié : invitez-le ou reliez son compte."_s;
        if (reason == u"Salaire manquant")
            return u"Aucun salaire n’est renseigné dans son profil : ajoutez-le pour calculer sa paie."_s;
        return u"Calcul indisponible pour ce profil pour le moment. Actualisez pour relancer."_s;
    }
    if (state.pending) return u"Calcul non encore confirmé pour ce membre."_s;
    if (!state.known) return u"Calcul net indisponible pour ce membre."_s;
    // Comes before the note's own explanation, so a provisional note shows the warning instead of
    // the formula. It applies to every column, including those without the mark.
    if (state.provisional) return text + u" · Provisoire : signal de fraude en attente de décision.";
    if (key != Key::note) return text;
    const auto& month = row.monthlyPerformance;
    // Only a certified note gets this far. The base is that of the whole month, even when the note
    // is computed on the days elapsed.
    return u"Note mensuelle : " + text + u". " + tempiMonthlyProgressDescription(month) +
           u" (Notes normales + crédit repos) / base à date ; base du mois : " +
           (month ? QString::number(month->baseDays) : kMissing) + u" jours hors dimanches.";
}

} // namespace

QString tempiPerformanceCellText(TempiPerformanceColumnKey key, const TempiPerformanceRow& row,
                                 const TempiPerformanceFigureRules& rules) {
    // Works out the row's state for this one cell. For a whole row, tempiPerformanceCells does it
    // once.
    return cellText(key, row, rules, RowState(row));
}

QString tempiPerformanceCellTooltip(TempiPerformanceColumnKey key, const TempiPerformanceRow& row,
                                    const TempiPerformanceFigureRules& rules) {
    const RowState state(row);
    // The text goes through cellText first, so the tooltip quotes exactly what the cell shows.
    return cellTooltip(key, row, state, cellText(key, row, rules, state));
}

QList<TempiPerformanceCellFace> tempiPerformanceCells(const TempiPerformanceColumnKeys& columns,
                                                      const TempiPerformanceRow& row,
                                                      const TempiPerformanceFigureRules& rules) {
    const RowState state(row);
    QList<TempiPerformanceCellFace> cells;
    cells.reserve(columns.size());
    for (const Key key : columns) {
        QString text = cellText(key, row, rules, state);
        // The tooltip may repeat the text, so it must be built before the text is moved into the
        // list.
        QString tooltip = cellTooltip(key, row, state, text);
        cells.append({std::move(text), std::move(tooltip)});
    }
    return cells;
}

QString tempiPerformanceSummaryScope(const TempiMonthlyPerformanceSummary& summary) {
    const auto count = summary.rows().size();
    if (summary.unavailableCount() == 0) return u"Ensemble · " + QString::number(count) + u" agents";
    // The first number counts the calculated rows and the second all rows, so the reader sees how
    // much of the team the figures cover.
    return u"Partiel · " + QString::number(summary.calculatedRows().size()) + u'/' + QString::number(count) +
           u" calculés";
}

// Answers in two stages. The first switch covers labels and the figures that the summary works out
// itself. What is left is added up over the calculated rows, after a check that there are some.
QString tempiPerformanceSummaryValue(TempiPerformanceColumnKey key, const TempiMonthlyPerformanceSummary& summary,
                                     const TempiPerformanceFigureRules& rules) {
    const QList<TempiPerformanceRow>& calculated = summary.calculatedRows();
    const auto sumOver = [&](const std::function<double(const TempiPerformanceRow&)>& figure) {
        double total = 0;
        for (const auto& row : calculated) total += figure(row);
        return total;
    };
    switch (key) {
    case Key::rank:
    case Key::actions: return {};
    case Key::agent: return tempiPerformanceSummaryScope(summary);
    case Key::note: return tempiMonthlyNote(summary.note());
    case Key::efficiency: return tempiMonthlyPercent(outOf20(summary.note()));
    case Key::minimumThreshold: return tempiMonthlyPercent(outOf20(summary.commonThreshold()));
    case Key::monthlySalary: return tempiMonthlyMoney(summary.monthlySalary());
    case Key::salaryNote: return tempiMonthlyMoney(summary.salaryNote());
    case Key::savedSalary: return tempiMonthlyMoney(summary.salarySaved());
    case Key::threshold: return tempiMonthlyNote(summary.commonThreshold());
    case Key::paidPercent: return tempiMonthlyPercent(summary.paidRatio());
    default: break;
    }
    // Has its own empty value, so it is answered before the check for calculated rows.
    if (key == Key::expectedProductivity) {
        const auto expected = summary.expectedSeconds();
        return expected ? performance::tempiFormatDuration(*expected) : kMissing;
    }
    // Without this, a month with no calculated row would show sums of zero as if they were
    // results.
    if (calculated.isEmpty()) return kMissing;
    switch (key) {
    case Key::productivity: return performance::tempiFormatDuration(summary.productiveSeconds());
    case Key::salesTurnover: return tempiMonthlyMoney(sumOver([](const auto& row) { return row.salesTotalFcfa; }));
    case Key::salesBonus: return tempiMonthlyMoney(sumOver([](const auto& row) { return row.salesBonusFcfa(); }));
    case Key::overtimePay: {
        qint64 seconds = 0;
        double amount = 0;
        for (const auto& row : calculated) {
            // Overtime is worked out agent by agent and then added, so each one's limits apply to
            // that agent alone and one agent's unused margin does not raise another's pay.
            const auto overtime = overtimeOf(row, rules);
            seconds += overtime.overtimeSeconds;
            amount += overtime.amountFcfa;
        }
        return overtimeText(seconds, amount);
    }
    default: return {};
    }
}

QString tempiPerformanceSummaryTooltip(TempiPerformanceColumnKey key, const TempiMonthlyPerformanceSummary& summary,
                                       bool transposed) {
    const QString scope = tempiPerformanceSummaryScope(summary);
    // The transposed flag changes only the note's tooltip; the other columns get the general
    // sentence in both layouts.
    if (key == Key::note && !transposed) return u"Moyenne des notes disponibles. " + scope + u".";
    return u"Sommes et moyennes des calculs confirmés seulement. " + scope + u". Valeurs indisponibles exclues.";
}

QList<TempiPerformanceRow> tempiIncludedPerformanceRows(const QList<TempiPerformanceRow>& rows,
                                                        const QSet<QString>& excludedIds) {
    // Most months exclude nobody, and then the rows are shared rather than copied.
    if (excludedIds.isEmpty()) return rows;
    QList<TempiPerformanceRow> included;
    for (const auto& row : rows)
        if (!excludedIds.contains(row.agentProfileId)) included.append(row);
    return included;
}

bool tempiPerformanceOwnersIncluded(const QSet<QString>& ownerIds, const QSet<QString>& excludedIds) {
    // True only if there are owners and none of them is excluded. With owners A and B, excluding B
    // alone gives false, and so does an empty set of owners.
    return !ownerIds.isEmpty() && !ownerIds.intersects(excludedIds);
}

QString tempiUnavailableSummary(const QList<TempiPerformanceRow>& rows) {
    // Keeps the reasons in the order in which the rows first bring them up. The hash only counts,
    // as its own order is not defined and would let the sentence vary.
    QStringList reasons;
    QHash<QString, int> counts;
    int total = 0;
    for (const auto& row : rows) {
        if (row.cacheState != u"unavailable") continue;
        // A row without a reason is counted under "Calcul à relancer", together with the rows that
        // state it.
        const QString reason = row.unavailableReason.value_or(u"Calcul à relancer"_s);
        if (!counts.contains(reason)) reasons.append(reason);
        ++counts[reason];
        ++total;
    }
    QStringList entries;
    for (const QString& reason : reasons) entries.append(reason + u" (" + QString::number(counts[reason]) + u')');
    return QString::number(total) + u" calcul(s) indisponible(s) : " + entries.join(u", ") + u".";
}

} // namespace tempi
