/*
 * Parses the fraud summary strictly, then cuts and totals it. Helpers throw FormatError on the
 * first malformed value and nothing here catches it, so one bad row rejects the whole answer. The
 * totals work on whatever items the summary holds, so forRange comes first when a period is
 * wanted.
 */
#include "domain/fraud/tempi_fraud_summary.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace tempi {

namespace {

const QString kInvalidItem = u"fraud_summary_item_invalid"_s;
const QString kInvalidTime = u"fraud_summary_time_invalid"_s;

// Null counts as no number and throws; zero is accepted.
double amount(const Json& value) {
    const auto number = value.ifNumber();
    if (!number || *number < 0) throw FormatError(u"fraud_summary_number_invalid"_s);
    return *number;
}

int count(const Json& value) {
    // amount() runs first, so a negative count reports a number error and 3.5 a count error.
    if (!isWhole(amount(value))) throw FormatError(u"fraud_summary_count_invalid"_s);
    return value.integer();
}

QDate serviceDay(const Json& value) {
    // Tested first so that an absent day is reported as a bad item rather than a bad time.
    if (value.isNull()) throw FormatError(kInvalidItem);
    const QString text = value.ifString().value_or(QString());
    if (!parseDate(text)) throw FormatError(kInvalidTime);
    // Second reading, as a date key: a text that parseDate accepts but that is no key is still
    // refused.
    const auto day = parseDateKey(text);
    if (!day) throw FormatError(kInvalidItem);
    return *day;
}

std::optional<Instant> zonedTime(const Json& value) {
    if (value.isNull()) return std::nullopt;
    const QString text = value.ifString().value_or(QString());
    const auto time = parseDateTime(text);
    // "2026-05-22T08:00:00" is refused for want of a zone, and "2026-05-22 08:00:00Z" for want of
    // the T.
    if (!time || !time->isUtc() || !text.contains(u'T')) throw FormatError(kInvalidTime);
    return time->instant();
}

} // namespace

TempiFraudSummaryItem TempiFraudSummaryItem::fromMap(const Json& row, bool canReview) {
    TempiFraudSummaryItem item{.day = serviceDay(row["day"]), .userUid = trimmed(row["user_uid"].ifString())};
    if (item.userUid.isEmpty() || !row["service_complete"].isBool()) throw FormatError(kInvalidItem);
    // Null leaves the amount unknown, which provisionalFraudFcfa() treats differently from zero.
    if (const Json& provisional = row["provisional_fraud_fcfa"]; !provisional.isNull())
        item.provisionalFraudFcfa = amount(provisional);
    item.confirmedAmountFcfa = amount(row["confirmed_amount_fcfa"]);
    // What is read and not kept must still be well formed for the item to be trusted.
    count(row["confirmed_count"]);
    // Without the review right these fields are not even read, so their absence or form cannot
    // reject the item.
    if (canReview) {
        item.pendingCount = count(row["pending_count"]);
        zonedTime(row["proposed_arrival"]);
        item.connectionTime = zonedTime(row["connection_time"]);
    }
    zonedTime(row["retained_arrival"]);
    return item;
}

TempiFraudSummary TempiFraudSummary::fromMap(const Json& answer) {
    if (!answer["can_review"].isBool() || !answer["items"].isArray()) throw FormatError(u"fraud_summary_invalid"_s);
    // The right is settled before the rows because each item needs it to know which fields to
    // read.
    TempiFraudSummary summary{.status = TempiFraudSummaryStatus::ready, .canReview = answer["can_review"].isTrue()};
    for (const Json& row : answer["items"].items())
        summary.items.append(TempiFraudSummaryItem::fromMap(row, summary.canReview));
    return summary;
}

// Returns a new summary with the same status and right; a range without items keeps both and
// totals 0.
TempiFraudSummary TempiFraudSummary::forRange(QDate from, QDate to) const {
    TempiFraudSummary part{.status = status, .canReview = canReview};
    for (const TempiFraudSummaryItem& item : items)
        if (DateRange{from, to}.contains(item.day)) part.items.append(item);
    return part;
}

double TempiFraudSummary::confirmedAmountFcfa() const {
    return sumOf(items, &TempiFraudSummaryItem::confirmedAmountFcfa);
}

std::optional<double> TempiFraudSummary::provisionalFraudFcfa() const {
    double total = 0;
    for (const TempiFraudSummaryItem& item : items) {
        // One unknown amount makes the total unknown: 1000, nothing and 500 give nothing, not
        // 1500. No items give 0.
        if (!item.provisionalFraudFcfa) return std::nullopt;
        total += *item.provisionalFraudFcfa;
    }
    return total;
}

// Has an answer only when all items concern the same member and day, and only with the review
// right. Times of 08:05 and 07:58 give 07:58, and items without a time are passed over.
std::optional<Instant> TempiFraudSummary::connectionTime() const {
    std::optional<Instant> earliest;
    for (const TempiFraudSummaryItem& item : items) {
        if (!canReview || item.day != items.first().day || item.userUid != items.first().userUid) return std::nullopt;
        // The test for an empty earliest is needed to take the first time, since no value compares
        // less than an empty optional.
        if (item.connectionTime && (!earliest || item.connectionTime < earliest)) earliest = item.connectionTime;
    }
    return earliest;
}

} // namespace tempi
