/*
 * Keeps a matrix table's orientation and column widths for one scope and page, and stores them as
 * one JSON object of strings. `bind` picks the pair and loads its entries, which the reading and
 * changing methods then work on in memory. Changing the orientation writes everything out, while
 * resizing changes memory and tells the listeners.
 */
#include "ui/kit/tempi_matrix_preferences.h"

#include <cmath>

#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/preferences.h"

namespace tempi {
namespace {

const QString kTransposed = u"transposed"_s;
const QString kWidthPrefix = u"width."_s;

/// Where the console keeps the small choices of a panel, for one workspace view.
QString storageKey(const QString& scopeKey, const QString& pageKey) {
    return u"tempi.presentation.v1." + pageKey + u'.' + scopeKey;
}

QMap<QString, QString> load(const QString& scopeKey, const QString& pageKey) {
    QMap<QString, QString> entries;
    // A blank scope has nowhere to be kept: here nothing is read, and `save` writes nothing.
    if (isBlank(scopeKey)) return entries;
    try {
        const auto text = processWide<Preferences>().getString(storageKey(scopeKey, pageKey));
        const auto stored = text ? Json::tryParse(text->toUtf8()) : std::nullopt;
        if (!stored || !stored->isObject()) return entries;
        for (const JsonMember& member : stored->members())
            if (member.value.isString()) entries.insert(member.key, member.value.asString());
    } catch (const Error&) {
        // A failure partway leaves no half-read entries; the table then opens with its defaults.
        entries.clear();
    }
    return entries;
}

} // namespace

void TempiMatrixPreferences::bind(const QString& scopeKey, const QString& pageKey) {
    // Binding the same pair again must not reload, or widths changed since the last save would be
    // lost.
    if (bound_ && scopeKey == scopeKey_ && pageKey == pageKey_) return;
    bound_ = true;
    scopeKey_ = scopeKey;
    pageKey_ = pageKey;
    // Clears what the previous pair left, so that its widths do not show in a table with nothing
    // stored.
    transposed_ = false;
    widths_.clear();
    read(load(scopeKey, pageKey));
    notifyListeners();
}

void TempiMatrixPreferences::read(const QMap<QString, QString>& stored) {
    transposed_ = stored.value(kTransposed) == u"true";
    for (const auto& [key, text] : stored.asKeyValueRange()) {
        if (!key.startsWith(kWidthPrefix)) continue;
        // Reading refuses "nan" and "inf"; a huge exponent still overflows to infinity. The column's bounds are
        // applied where the width is used, as they are the page's.
        if (const auto value = parseDouble(text); value && std::isfinite(*value))
            widths_.insert(key.sliced(kWidthPrefix.size()), *value);
    }
}

double TempiMatrixPreferences::width(const QString& key, double fallback, double least, double most) const {
    // The bounds limit the answer and leave the kept value alone: 900 read with a most of 400
    // gives 400, and 900 again if the bound is raised.
    return clamp(widths_.value(key, fallback), least, most);
}

void TempiMatrixPreferences::resize(const QString& key, double value, double least, double most) {
    if (!std::isfinite(value)) return;
    widths_.insert(key, clamp(value, least, most));
    notifyListeners();
}

void TempiMatrixPreferences::setTransposed(bool value) {
    transposed_ = value;
    notifyListeners();
    save();
}

void TempiMatrixPreferences::save() const {
    if (isBlank(scopeKey_)) return;
    JsonObject object;
    object.set(kTransposed, transposed_ ? u"true"_s : u"false"_s);
    // Numbers are written as text because `load` keeps string members and drops the rest.
    for (const auto& [key, width] : widths_.asKeyValueRange()) object.set(kWidthPrefix + key, shortest(width));
    processWide<Preferences>().setString(storageKey(scopeKey_, pageKey_), Json(object).dump()).ignoreFailure();
}

QString tempiMatrixPageKey(const QString& sectionName, const QStringList& titles) {
    // The titles are part of the key, so a table whose titles change starts with fresh choices.
    // Section "team" with titles "A" and "B" gives "matrix.team.A|B".
    return u"matrix." + sectionName + u'.' + titles.join(u'|');
}

} // namespace tempi
