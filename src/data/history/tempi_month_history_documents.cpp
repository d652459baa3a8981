/*
 * Keeps each scope's month as one JSON text under a key hashed from the scope, beside an index of
 * keys that runs from the oldest write to the newest. A write goes through `encode` and `store`,
 * which also remembers the scope and moves the key to the end of the index. `scopes` and `clear`
 * find documents through the index alone, so a document must be listed there to be evicted or
 * cleared.
 */
#include "data/history/tempi_month_history_documents.h"

#include "access/tempi_month_history_storage.h"
#include "core/clock.h"
#include "core/process_wide.h"
#include "domain/activity/tempi_month_history_summary_codec.h"

#include <numeric>

namespace tempi {
namespace {

// Raising it makes `readStored` answer with nothing for each document stored under another number.
constexpr int kVersion = 4;
constexpr qsizetype kMostDocuments = 24;
// The index key is built from it too: a changed prefix leaves the old documents and their index
// out of reach of `clear`.
const QString kKeyPrefix = u"tempi-month-history-fraudnet-actual-arrival-v2-"_s;
const QString kIndexKey = kKeyPrefix + u"index";

/// 32-bit FNV-1a, as eight hexadecimal digits.
QString hashOf(auto first, auto last) {
    constexpr quint32 kOffsetBasis = 2166136261;
    constexpr quint32 kPrime = 16777619;
    const quint32 hash = std::accumulate(first, last, kOffsetBasis,
                                         [](quint32 soFar, QChar unit) { return (soFar ^ unit.unicode()) * kPrime; });
    // Padding keeps both halves of a key at a fixed width: abc becomes 00000abc.
    return QString::number(hash, 16).rightJustified(8, u'0');
}

QString stableHash(const QString& text) {
    return hashOf(text.begin(), text.end()) + hashOf(text.rbegin(), text.rend());
}

Json readJson(const QString& key) {
    return Json::tryParse(tempiReadMonthHistoryStorage(key).value_or(QString()).toUtf8()).value_or(Json());
}

QStringList readIndex() {
    QStringList keys;
    for (const Json& key : readJson(kIndexKey).items())
        if (key.isString()) keys.append(key.asString());
    return keys;
}

// Removing the key before appending it makes a rewritten document the newest. With 24 others
// listed, a new key makes 25, and the first one goes together with its document.
void touchStorageIndex(const QString& key) {
    QStringList keys = readIndex();
    keys.removeAll(key);
    keys.append(key);
    while (keys.size() > kMostDocuments) tempiRemoveMonthHistoryStorage(keys.takeFirst());
    tempiWriteMonthHistoryStorage(kIndexKey, Json(keys).dump());
}

/// The scope of each document last found readable, beside the text it was read from: a document holds a team's
/// month, too long to parse again at every eviction only to learn whose it is.
struct KnownScopes {
    struct Known {
        QString text;
        OptionalText scope;
    };
    QHash<QString, Known> byKey;
};

OptionalText scopeOfDocument(const QString& key) {
    const OptionalText text = tempiReadMonthHistoryStorage(key);
    if (!text) return std::nullopt;
    QHash<QString, KnownScopes::Known>& known = processWide<KnownScopes>().byKey;
    // The text is read from storage each time and only the parsing is saved. A changed text misses
    // here, and a document without a scope is remembered as such.
    if (const auto found = known.constFind(key); found != known.cend() && found->text == *text) return found->scope;
    const OptionalText scope = Json::tryParse(text->toUtf8()).value_or(Json())["scope"].ifString();
    known.insert(key, {*text, scope});
    return scope;
}

} // namespace

QString TempiMonthHistoryDocuments::storageKey(const QString& scope) {
    return kKeyPrefix + stableHash(scope);
}

QList<TempiDailySummary> TempiMonthHistoryDocuments::readStored(const QString& scope) {
    const Json document = readJson(storageKey(scope));
    // Two scopes may hash to the same key, so the scope written inside the document has the last
    // word.
    if (document["version"] != kVersion || document["scope"] != scope) return {};
    return document["summaries"].rows(TempiDailySummary::fromMap);
}

void TempiMonthHistoryDocuments::write(const QString& scope, const QList<TempiDailySummary>& summaries) {
    store(scope, encode(scope, summaries, Json(now())));
}

QString TempiMonthHistoryDocuments::encode(const QString& scope, const QList<TempiDailySummary>& summaries,
                                           const Json& savedAt) {
    JsonArray objects;
    objects.reserve(summaries.size());
    for (const TempiDailySummary& summary : summaries) objects.append(TempiMonthHistorySummaryCodec::toMap(summary));
    return Json(JsonObject{{"version", kVersion}, {"scope", scope}, {"saved_at", savedAt}, {"summaries", objects}})
        .dump();
}

void TempiMonthHistoryDocuments::store(const QString& scope, const QString& text) {
    const QString key = storageKey(scope);
    tempiWriteMonthHistoryStorage(key, text);
    processWide<KnownScopes>().byKey.insert(key, {text, scope});
    touchStorageIndex(key);
}

void TempiMonthHistoryDocuments::remove(const QString& scope) {
    const QString key = storageKey(scope);
    QStringList keys = readIndex();
    tempiRemoveMonthHistoryStorage(key);
    processWide<KnownScopes>().byKey.remove(key);
    if (keys.removeAll(key) > 0) tempiWriteMonthHistoryStorage(kIndexKey, Json(keys).dump());
}

QStringList TempiMonthHistoryDocuments::scopes() {
    const QStringList keys = readIndex();
    QHash<QString, KnownScopes::Known>& known = processWide<KnownScopes>().byKey;
    // `touchStorageIndex` drops documents without touching this map, so their entries are cleared
    // out here.
    known.removeIf([&](const auto& entry) { return !keys.contains(entry.key()); });
    QStringList found;
    for (const QString& key : keys)
        if (const OptionalText scope = scopeOfDocument(key)) found.append(*scope);
    return found;
}

void TempiMonthHistoryDocuments::clear() {
    processWide<KnownScopes>().byKey.clear();
    // The index goes last, as it is the only list of what to remove.
    for (const QString& key : readIndex()) tempiRemoveMonthHistoryStorage(key);
    tempiRemoveMonthHistoryStorage(kIndexKey);
}

} // namespace tempi
