// Small operations on texts and lists of texts. QString's own `<` already orders by UTF-16 unit.
#pragma once

#include "core/literals.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tempi {

/// A text that may be absent. A plain QString converts to it, so the functions below take either.
using OptionalText = std::optional<QString>;

bool isBlank(const OptionalText& text);          ///< absent, empty or only white space
QString trimmed(const OptionalText& text);       ///< empty when absent
QString normalized(const OptionalText& text);    ///< trimmed and lower-cased, as codes and addresses are compared
OptionalText cleaned(const OptionalText& text);  ///< trimmed; absent when blank
OptionalText nonEmpty(const OptionalText& text); ///< untouched; absent when empty
OptionalText firstCleaned(std::initializer_list<OptionalText> texts);

/// A one-line text as typed in a field, trimmed: tabs and line breaks become a blank, and the other control
/// characters and the marks that turn the direction of writing are dropped. "A\tB\u202E\0" → "A B".
QString singleLine(const QString& text);

bool isOneOf(QStringView text, std::initializer_list<QStringView> candidates);
bool containsAny(QStringView text, std::initializer_list<QStringView> fragments);

QString joinNonBlank(std::initializer_list<OptionalText> parts, QStringView separator); ///< each part trimmed

/// -1, 0 or 1, by UTF-16 unit.
int compareText(QStringView a, QStringView b);

QStringList cleanedList(const QStringList& texts); ///< trimmed, without blanks or repeats, in their first order

/// The texts one after the other, each after its length and a colon ("3:abc1:d"), so that no two lists of texts give
/// the same result: a key that holds long texts as they stand, where JSON would write each again, escapes and all.
QString lengthPrefixed(std::initializer_list<QStringView> texts);

/// A pattern that must match the whole text; `$` would let a trailing newline through.
QRegularExpression anchoredPattern(const QString& pattern, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
bool matches(const QRegularExpression& pattern, const QString& text);

bool isUuid(const QString& text);         ///< 8-4-4-4-12 hexadecimal digits, of any version and case
bool looksLikeEmail(const QString& text); ///< something@something.something, without white space

/// The items without repeats, in their first order.
template <class T>
QList<T> distinct(const QList<T>& items) {
    QList<T> kept;
    QSet<T> seen;
    for (const T& item : items) {
        if (seen.contains(item)) continue;
        seen.insert(item);
        kept.append(item);
    }
    return kept;
}

/// Equals keep their order. Clang 19 warns of a deprecated call inside GCC 12's std::stable_sort, so this stands in.
template <class T, class Less>
void stableSort(QList<T>& items, Less less) {
    QList<const T*> order;
    order.reserve(items.size());
    for (const T& item : std::as_const(items)) order.append(&item);
    std::sort(order.begin(), order.end(),
              [&](const T* a, const T* b) { return a < b ? !less(*b, *a) : a != b && less(*a, *b); });
    QList<T> result;
    result.reserve(items.size());
    for (const T* item : order) result.append(*item);
    items = std::move(result);
}

/// The items of a list or a set in ascending order of `keyOf` (a member or a function); equals keep their order.
template <class Range, class KeyOf = std::identity>
auto sorted(const Range& items, KeyOf keyOf = {}) {
    QList<typename Range::value_type> list(items.begin(), items.end());
    stableSort(list, [&](const auto& a, const auto& b) { return std::invoke(keyOf, a) < std::invoke(keyOf, b); });
    return list;
}

/// The items in ascending order, without repeats. A list that is so already is handed back as it stands, sharing its
/// storage, so that sorting the same members again costs one pass of comparisons. So is the result for the list last
/// sorted on this thread, while the list shares its storage with it: a change to either would have copied it.
template <class T>
QList<T> sortedDistinct(const QList<T>& items) {
    if (std::adjacent_find(items.begin(), items.end(), [](const T& a, const T& b) { return !(a < b); }) == items.end())
        return items;
    thread_local struct {
        QList<T> items;
        QList<T> result;
    } last;
    if (items.constData() == last.items.constData() && items.size() == last.items.size()) return last.result;
    QList<T> result = items;
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    last = {items, result};
    return result;
}

template <class T>
QSet<T> toSet(const QList<T>& items) {
    return {items.begin(), items.end()};
}

} // namespace tempi
