/*
 * Applies the query of a table's address to rows held as JSON. matchingRows drops the rows that
 * fail a filter; shapeRows then sorts, cuts the page and picks columns, in that order, so sorting
 * may use a column that is not selected. Both work on their own copy of the rows. An unknown
 * column is refused when a row is looked at, so an empty table does not reveal it.
 */
#include "sandbox/frame/table_query.h"

#include "core/text.h"

namespace tempi::sandbox {
namespace {

const Json& cellOf(const Json& row, const QString& column) {
    if (!row.contains(column)) throw Refusal(u"42703"_s, u"column %1 does not exist"_s.arg(column));
    return row[column];
}

/// Numbers and times compare by what they name, anything else as text.
std::partial_ordering compare(const Json& cell, const Json& other) {
    // As text, 10 would come before 9. The ordering is partial because real numbers have no total
    // one.
    if (cell.isNumber()) return cell.real() <=> other.real();
    if (const auto time = cell.optDateTime(), otherTime = other.optDateTime(); time && otherTime)
        return time->fields() <=> otherTime->fields();
    return compareText(cell.text(), other.text()) <=> 0;
}

/// The items of `(a,"b,c")`.
QStringList listItems(const QString& list) {
    // The quoted form is tried first, so a comma inside quotes does not split an item. One of the
    // two groups is empty in each match, so joining them gives whichever was found.
    static const QRegularExpression item(uR"re("((?:[^"\\]|\\.)*)"|([^(),]+))re"_s);
    static const QRegularExpression escape(uR"(\\(.))"_s);
    QStringList items;
    for (const auto& match : item.globalMatch(list))
        items.append(match.captured(1).replace(escape, uR"(\1)"_s) + match.captured(2));
    return items;
}

bool holds(const Json& cell, const QString& condition) {
    const QString relation = condition.section(u'.', 0, 0);
    // Takes everything after the first dot, so "gte.1.5" keeps the operand "1.5".
    const QString operand = condition.section(u'.', 1);
    // As in SQL, null satisfies no comparison.
    if (cell.isNull()) return false;
    if (relation == u"in") return listItems(operand).contains(cell.text());
    if (relation == u"eq") return compare(cell, operand) == 0;
    if (relation == u"gte") return compare(cell, operand) >= 0;
    if (relation == u"lte") return compare(cell, operand) <= 0;
    refuse("PGRST100", "unknown operator");
}

void sortBy(JsonArray& rows, const QString& term) {
    const QStringList words = term.split(u'.');
    const bool descending = words.contains(u"desc"_s);
    // Nulls come last when ascending and first when descending unless the term says otherwise:
    // "due.desc" starts with them, "due.desc.nullslast" ends with them.
    const bool nullsLast = words.contains(u"nullslast"_s) || (!descending && !words.contains(u"nullsfirst"_s));
    const auto comesFirst = [&](const Json& first, const Json& second) {
        const Json& a = cellOf(first, words[0]);
        const Json& b = cellOf(second, words[0]);
        // Two nulls count as equal, since a sort needs an ordering in which neither precedes the
        // other.
        if (a.isNull() || b.isNull()) return a.isNull() != b.isNull() && b.isNull() == nullsLast;
        return descending ? compare(a, b) > 0 : compare(a, b) < 0;
    };
    stableSort(rows, comesFirst);
}

Json withColumns(const Json& row, const QStringList& columns) {
    JsonObject kept;
    for (const QString& column : columns) kept.set(column, cellOf(row, column));
    return kept;
}

} // namespace

JsonObject filtersOf(const UriQuery& query) {
    JsonObject filters;
    for (const QString& key : query.keys()) {
        if (!isOneOf(key, {u"select", u"order", u"limit", u"offset"})) filters.set(key, query.values(key));
    }
    return filters;
}

JsonArray matchingRows(JsonArray rows, const UriQuery& query) {
    for (const JsonMember& filter : filtersOf(query)) {
        // Repeated conditions must hold together: "gte.2026-03-18" and "lte.2026-03-20" on one
        // column keep the days between.
        for (const QString& condition : query.values(filter.key))
            rows.removeIf([&](const Json& row) { return !holds(cellOf(row, filter.key), condition); });
    }
    return rows;
}

JsonArray shapeRows(JsonArray rows, const UriQuery& query) {
    const QStringList terms = query.value(u"order"_s).value_or(QString()).split(u',', Qt::SkipEmptyParts);
    // Sorts by the last term first. For "team,name" the stable sort by team then leaves the names
    // in order within a team.
    for (auto term = terms.rbegin(); term != terms.rend(); ++term) sortBy(rows, *term);

    // Without a limit, -1 takes the rest of the rows.
    rows = rows.mid(Json(query.value(u"offset"_s)).integer(), Json(query.value(u"limit"_s)).integer(-1));

    const QString columns = query.value(u"select"_s).value_or(u"*"_s);
    if (columns != u"*") {
        for (Json& row : rows) row = withColumns(row, columns.split(u','));
    }
    return rows;
}

} // namespace tempi::sandbox
