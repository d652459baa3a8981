/*
 * Derives a member's pay deductions from attendance, website use, fraud verdicts and manual
 * entries, recomputing them at each read. For one member and one day, DaySanctions gathers the
 * causes that apply, prices them with the workspace's SanctionBook and turns each into a row whose
 * id depends only on member, day and slot. Decisions of owners are stored apart, under that id,
 * and laid over the computed row, so ids have to stay the same from one read to the next. Looking
 * up a single sanction works backwards: the id gives the day, the day is computed again and the
 * matching row is picked.
 */
#include "sandbox/procedures/sanction_ledger.h"

#include "core/numbers.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/fraud_cases.h"
#include "sandbox/procedures/management.h"

#include <cmath>
#include <map>

namespace tempi::sandbox {
namespace {

// Drawn once per day for a support member who came to work, so about 4 such days in 100 carry this
// sanction.
constexpr double kSlowReplyChance = 0.04;

// The attendance scale: bands of ten minutes from 20 to 59, one for the 60th minute, then an amount per hour.
constexpr int kFirstBandMinutes = 20;
constexpr int kBandMinutes = 10;
constexpr int kFixedBands = 5;
constexpr double kFirstBandFcfa = 1000;
// Added for each band after the first: 1000 from minute 20, 1500 from 30, 2000 from 40, 2500 from
// 50 and 3000 at 60.
constexpr double kBandStepFcfa = 500;
// Applies to all the minutes, not just those past the hour. 61 minutes cost 3000 * 61 / 60 = 3050,
// so the price goes on rising from the 3000 of the 60th minute.
constexpr double kBeyondPerHourFcfa = 3000;
// The share of the monthly salary that a day of unauthorized absence costs, fixed by the scale.
constexpr double kAbsencePercent = 13;

// Types and statuses share this one table, so a code cannot mean one thing as a type and another
// as a status.
QString labelOf(const Json& code) {
    static const JsonObject kLabels{{"lateness", "Retard"},
                                    {"early_departure", "Départ anticipé"},
                                    {"unauthorized_absence", "Absence non autorisée"},
                                    {"website_usage", "Site web"},
                                    {"crewpod_no_reply", "Non-réponse Crewpod"},
                                    {"fraud", "Fraude"},
                                    {"manual", "Sanction manuelle"},
                                    {"draft", "À valider"},
                                    {"validated", "Validée"},
                                    {"cancelled", "Annulée"}};
    return kLabels[code.text()].text();
}

/// A sanction's id tells its member and its day; a rule's place in `slot` tells it from the day's others.
QString sanctionId(const Member& member, QDate day, int slot) {
    // The slot is added as seconds after UTC midnight. It must stay below the length of a day,
    // because namedSanction reads the day back from the id, in UTC as well; another zone on either
    // side would make it search the wrong day.
    return timedId(member.agentProfileId, spanOf(day, u"UTC"_s).begin + slot);
}

/// One member's sanctions of one day, gathered cause by cause.
class DaySanctions {
public:
    // Keeps references to the call, its book and the member, so the object must not outlive them;
    // sanctionsOf uses it as a temporary. The attendance is read once here and shared by all the
    // causes.
    DaySanctions(const Call& call, const Member& member, QDate day)
        : call_(call),
          book_(sanctionBookOf(call)),
          member_(member),
          day_(day),
          attendance_(attendanceOf(call.company(), member, day)) {}

    QList<JsonObject> gather() {
        // An attendance cause yields a row only if a rule of the book also covers its minutes.
        // Lateness and early departure are judged apart, so one day can carry both.
        if (attendance_.lateMinutes > 0) addByScale(Slot::lateness, "lateness", attendance_.lateMinutes);
        if (attendance_.leftEarlyMinutes > 0)
            addByScale(Slot::departure, "early_departure", attendance_.leftEarlyMinutes);
        // An absence has no minutes of its own, so the planned work time of the shift is taken.
        // The shift is read without a check: this relies on `absent` being set only when there is
        // one.
        if (attendance_.absent)
            addByScale(Slot::absence, "unauthorized_absence", attendance_.shift->hours.workMinutes());
        addSlowReply();
        addFraud();
        addWebsites();
        addManual();
        return rows_;
    }

private:
    // These values end up inside the ids, so renumbering them would detach the decisions stored
    // under the old ids. Website rules count up from 5 and manual entries from 1000, which leaves
    // room for 995 website rules before the two ranges meet.
    enum Slot { lateness, departure, absence, reply, fraud, firstWebsite, firstManual = 1000 };

    void addByScale(int slot, const char* type, int minutes) {
        // The first match in list order wins. Both ends of a band belong to it, and a rule without
        // a maximum falls back to the minutes themselves, which makes it open-ended.
        const auto rule = std::ranges::find_if(book_.rules, [&](const JsonObject& each) {
            return each["type"] == type && minutes >= each["min_minutes"].integer() &&
                   minutes <= each["max_minutes"].integer(minutes);
        });
        // No matching band means no sanction: with the default scale, 19 minutes late leaves no
        // row.
        if (rule == book_.rules.end()) return;
        // A default rule carries just one of the three prices, and the other two add nothing. 90
        // minutes late under the open band give 3000 * 90 / 60 = 4500; an absence on a salary of
        // 100000 gives 13 percent, 13000. The multiplication is done in floating point before the
        // division, so partial hours count.
        const double amount = (*rule)["amount_fcfa"].real() + shareOfSalary((*rule)["percent_salary"]) +
                              (*rule)["amount_per_hour_fcfa"].real() * minutes / 60;
        add(slot, {{"type", type},
                   {"minutes", minutes},
                   {"amount_fcfa", std::round(amount)},
                   {"rule_label", (*rule)["label"]},
                   {"early_departure_minutes", slot == Slot::departure ? Json(minutes) : Json()}});
    }

    void addSlowReply() {
        const JsonObject& settings = book_.crewpodSettings;
        // Seeded from the member and the day alone, so each read draws the same outcome and the
        // row neither appears nor vanishes between two calls.
        Dice dice(member_.seed ^ 0xc4e3, quint64(day_.toJulianDay()));
        if (!settings["enabled"].isTrue() || member_.trade != Trade::support || !attendance_.arrival ||
            !dice.chance(kSlowReplyChance))
            return;
        // The drawn minutes are only shown and don't affect the price. With the default settings,
        // a draw of 10 gives 5 + 10 = 15 minutes, and a salary of 200000 gives 0.625 percent,
        // 1250.
        add(Slot::reply, {{"type", "crewpod_no_reply"},
                          {"minutes", settings["delay_minutes"].integer() + dice.between(3, 25)},
                          {"amount_fcfa", shareOfSalary(settings["amount_percent"])}});
    }

    void addFraud() {
        // As long as no verdict has been given, the day's cases are not worked out at all.
        if (call_.state<FraudReview>().verdicts.isEmpty()) return;
        for (const FraudCase& each : fraudCasesOf(call_, member_, {day_, day_})) {
            if (!each.isConfirmed()) continue;
            // `schedule_source` replaces the "rotation" that add sets by default, and
            // `managed_by_fraud_review` is what makes setStatus refuse to change the row.
            add(Slot::fraud, {{"type", "fraud"},
                              {"minutes", each.verdict.minutes},
                              {"amount_fcfa", each.verdict.amountFcfa},
                              {"reason", each.verdict.reason},
                              {"schedule_source", "fraud_human_review_v1"},
                              {"managed_by_fraud_review", true}});
        }
    }

    void addWebsites() {
        if (!attendance_.arrival) return;
        const QList<Usage> domains = usageOf(call_.company().workday(member_, day_), &Resource::domain);
        for (int index = 0; index < book_.websiteRules.size(); ++index) {
            const JsonObject& rule = book_.websiteRules[index];
            const QString pattern = rule["domain_pattern"].text();
            // Adds up the active time of each domain that the rule matches. "videos.test" under
            // "exact_root" counts only that name; under another mode it counts whatever contains
            // it, such as "m.videos.test".
            const qint64 seconds = sumOf(domains, [&](const Usage& usage) {
                const bool hit =
                    rule["match_mode"] == "exact_root" ? usage.name == pattern : usage.name.contains(pattern);
                return hit ? usage.totals.active() : 0;
            });
            // The threshold itself is still allowed: with 3600 seconds, the sanction starts at
            // 3601.
            if (!rule["is_active"].isTrue() || seconds <= rule["threshold_seconds"].integer()) continue;
            // The rule's position in the list is part of the id, so rules must keep their places
            // once decisions exist. The minutes are whole ones: 3700 seconds show as 61.
            add(Slot::firstWebsite + index, {{"type", "website_usage"},
                                             {"minutes", seconds / kMinute},
                                             {"seconds", seconds},
                                             {"amount_fcfa", rule["amount_fcfa"]},
                                             {"rule_label", rule["label"]},
                                             {"website_domain", pattern},
                                             {"website_match_mode", rule["match_mode"]}});
        }
    }

    void addManual() {
        for (int index = 0; index < book_.manualSanctions.size(); ++index) {
            const JsonObject& manual = book_.manualSanctions[index];
            // The slot is the index in the workspace's whole list, not among this member's
            // entries. The entry is passed on as it was stored, so its own type and status replace
            // the defaults of add.
            if (manual["agent_profile_id"] == member_.agentProfileId && manual["date"] == day_)
                add(Slot::firstManual + index, manual);
        }
    }

    // Rounded to a whole franc here, before addByScale adds it to the other parts of a price.
    double shareOfSalary(const Json& percent) const { return std::round(member_.salaryFcfa * percent.real() / 100); }

    // Builds the row in layers, each replacing columns of the one before: the member's columns,
    // the defaults of the day, the facts of the cause, then the owner's decision.
    void add(int slot, const JsonObject& facts) {
        const QString id = sanctionId(member_, day_, slot);
        const auto& shift = attendance_.shift;
        JsonObject row = agentColumnsOf(member_);
        row.setAll({{"id", id},
                    {"date", day_},
                    {"status", "validated"},
                    {"schedule_source", "rotation"},
                    {"absent", attendance_.absent},
                    {"arrival_time", timestampOrNull(attendance_.arrival)},
                    {"departure_time", timestampOrNull(attendance_.departure)},
                    {"expected_start_time", shift ? Json(timestampOf(shift->span.begin)) : Json()},
                    {"expected_end_time", shift ? Json(timestampOf(shift->span.end)) : Json()}});
        // The decision has to come last to win over a computed or manual status. Without one, an
        // empty object is laid over the row and changes nothing.
        row.setAll(facts).setAll(book_.decisions.value(id));
        // Labels and flags are derived after the merge, since a decision may have changed the
        // status: a validated row that was cancelled must read as cancelled in each of them.
        rows_.append(row.setAll({{"type_label_fr", labelOf(row["type"])},
                                 {"status_label_fr", labelOf(row["status"])},
                                 {"is_pending", row["status"] == "draft"},
                                 {"is_applied", row["status"] == "validated"},
                                 {"is_cancelled", row["status"] == "cancelled"}}));
    }

    const Call& call_;
    const SanctionBook& book_;
    const Member& member_;
    QDate day_;
    Attendance attendance_;
    QList<JsonObject> rows_;
};

} // namespace

// Fills a new workspace's book with the default settings and rules. Ids are drawn in the order in
// which the rules are appended, so inserting one changes the ids of those after it.
SanctionBook::SanctionBook()
    : crewpodSettings{{"enabled", true},
                      {"delay_minutes", 5},
                      {"amount_percent", 0.625},
                      {"warnings_before_sanction", 2},
                      {"unassign_after_minutes", 30},
                      {"credit_every_minutes", 120},
                      {"credit_max_per_shift", 5},
                      {"credit_reply_minutes", 5},
                      {"delay_max_minutes", 50},
                      {"absence_after_minutes", 10},
                      {"pause_max_per_shift", 1},
                      {"toilet_max_per_shift", 4},
                      {"client_max_per_shift", 3}} {
    // Appends one rule. `price` names the column that receives `value`, and a null `most` leaves
    // the band open at the top.
    const auto band = [&](const char* type, const QString& label, int least, Json most, const char* price,
                          double value) {
        rules.append({{"id", ids.uuid()},
                      {"type", type},
                      {"label", label},
                      {"min_minutes", least},
                      {"max_minutes", most},
                      {price, value},
                      {"is_active", true}});
    };
    // The bands of the scale that owners edit: a late arrival or an early departure under 20 minutes goes unpunished,
    // and both follow the same amounts.
    struct Scale {
        const char* type;
        QString title;
        QString beyond;
    };
    for (const Scale& scale :
         {Scale{"lateness", u"Retard"_s, u"Après 60 minutes"_s},
          Scale{"early_departure", u"Départ anticipé"_s, u"Après 60 minutes de départ anticipé"_s}}) {
        for (int step = 0; step < kFixedBands; ++step) {
            const int least = kFirstBandMinutes + step * kBandMinutes;
            // The last fixed band is a single minute. Step 0 covers 20 to 29 and step 3 covers 50
            // to 59, while step 4 covers 60 alone.
            const int most = step + 1 == kFixedBands ? least : least + kBandMinutes - 1;
            band(scale.type, u"%1 %2 minutes"_s.arg(scale.title).arg(least), least, most, "amount_fcfa",
                 kFirstBandFcfa + step * kBandStepFcfa);
        }
        // Starts at 20 + 4 * 10 + 1 = 61, right after the last fixed band, so no minute falls
        // between the two.
        band(scale.type, scale.beyond, kFirstBandMinutes + (kFixedBands - 1) * kBandMinutes + 1, {},
             "amount_per_hour_fcfa", kBeyondPerHourFcfa);
    }
    // From 0 with no upper end, so a shift of any length matches and only the salary decides the
    // price.
    band("unauthorized_absence", u"Absence non autorisée"_s, 0, {}, "percent_salary", kAbsencePercent);
    websiteRules.append({{"id", ids.uuid()},
                         {"domain_pattern", "videos.test"},
                         {"match_mode", "exact_root"},
                         {"threshold_seconds", kHour},
                         {"amount_fcfa", 1000.0},
                         {"label", "Vidéos pendant le service"},
                         {"is_active", true}});
}

// The first access creates the default book. The map keeps its elements in place when others are
// inserted, so the reference stays valid while further workspaces get theirs.
SanctionBook& sanctionBookOf(const Call& call) {
    return call.state<SanctionBooks>().byWorkspace[call.workspace().id];
}

QList<JsonObject> sanctionsOf(const Call& call, const Member& member, DateRange days) {
    QList<JsonObject> rows;
    for (const QDate day : days.days()) rows.append(DaySanctions(call, member, day).gather());
    return rows;
}

// Drafts count as well as validated sanctions: 1000 validated, 1500 draft and 3000 cancelled make
// 2500.
double sanctionsFcfaOf(const Call& call, const Member& member, DateRange days) {
    return sumOf(sanctionsOf(call, member, days),
                 [](const JsonObject& row) { return row["is_cancelled"].isTrue() ? 0 : row["amount_fcfa"].real(); });
}

JsonObject namedSanction(const Call& call) {
    const QString id = call["p_sanction_id"].asString();
    const QDate day = dayOf(timeOfId(id), u"UTC"_s);
    for (const Member* member : call.members()) {
        if (!isTimedIdOf(id, member->agentProfileId)) continue;
        // The row is computed afresh, so an id is found only while its cause still holds. If a
        // changed rule no longer covers the day, the sanction can't be named any more.
        for (const JsonObject& row : sanctionsOf(call, *member, {day, day}))
            if (row["id"] == id) return row;
    }
    refuse("P0002", "sanction_not_found");
}

} // namespace tempi::sandbox
