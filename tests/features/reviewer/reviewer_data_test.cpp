/*
 * Checks the reading of reviewer contexts and snapshots, from requests refused in advance to
 * answers refused for a single deviating field. Valid answers come from the test backend as raw
 * JSON; the tests change one detail and pass the result to the same parsers the data goes through
 * in use. Since the unchanged answers are shown to parse, a refusal can be put down to the edit.
 * Every refusal is expected as a FormatError.
 */
#include <gtest/gtest.h>

#include "access/tempi_reviewer_protocol.h"
#include "core/date_time.h"
#include "features/reviewer/tempi_reviewer_data.h"
#include "sandbox/procedures/product_access.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

constexpr const char* kContext = "rpc_reviewer_workspace_context_v1";
constexpr const char* kSnapshot = "rpc_reviewer_workspace_snapshot_v1";

struct ReviewerData : testing::Test {
    TestBackend backend{Account::reviewer};
    TempiReviewerRepository repository = TempiReviewerRepository::supabase(backend.client());

    // Goes around the repository, so the tests get the answer before any parsing and can alter it.
    Json raw(const char* procedure, const JsonObject& parameters = {}) const {
        return wait(backend.client()->schema(u"tempi_api"_s).rpc(QString::fromLatin1(procedure), parameters));
    }

    TempiReviewerContext context() { return wait(repository.context(TempiReviewerAccess::parse(raw(kContext)))); }

    // The month is given as an instant in the middle of December, at noon, so it belongs to
    // December in every time zone. On the wire the same month is written 2026-12-01.
    TempiReviewerSnapshotRequest request(const TempiReviewerContext& of, OptionalText profile = {}) const {
        return {.month = WallClock(2026, 12, 15, 12).asUtc(),
                .planningDate = QDate(2026, 12, 21),
                .profileId = profile,
                .timezone = of.timezone};
    }

    /// The sandbox's own answer, changed by `edit`, read as the repository reads it.
    bool accepts(const std::function<void(JsonObject&)>& edit, OptionalText profile = {}) {
        // The parser compares the answer with the request, so the raw parameters below must
        // describe the same scope as this request. If the two drift apart, even an unedited answer
        // is refused.
        const TempiReviewerContext read = context();
        const auto asked = request(read, profile);
        JsonObject answer = raw(kSnapshot, {{"p_workspace_id", read.grant.workspaceId},
                                            {"p_month", "2026-12-01"},
                                            {"p_timezone", read.timezone},
                                            {"p_planning_for_date", "2026-12-21"},
                                            {"p_agent_profile_ids", profile ? Json(JsonArray{*profile}) : Json()},
                                            {"p_context_revision", read.grant.contextRevision}})
                                .asObject();
        edit(answer);
        // The ids the answer has to cover: all profiles of the context, or the single one asked
        // for.
        QStringList expected;
        for (const auto& person : read.profiles)
            if (!profile || person.id == *profile) expected.append(person.id);
        // Only a FormatError counts as a refusal; another exception escapes and fails the test.
        // The text is the same general one for each deviation, so it does not tell which field was
        // wrong.
        try {
            TempiReviewerSnapshot::parse(answer, read, asked, expected);
            return true;
        } catch (const FormatError& error) {
            EXPECT_EQ(QString(error.what()), u"Invalid reviewer response."_s);
            return false;
        }
    }
};

// The map is taken by value, so the original stays unchanged and several cases can start from the
// same good answer.
JsonObject edited(JsonObject map, const char* key, Json value) {
    return map.set(key, std::move(value));
}

TEST_F(ReviewerData, ReadsTheTeamAndOnePerson) {
    const TempiReviewerContext read = context();
    ASSERT_FALSE(read.profiles.isEmpty());
    const auto team = wait(repository.snapshot(read, request(read)));
    EXPECT_EQ(team.performanceState, TempiReviewerDataState::ready);
    EXPECT_EQ(team.metrics.size(), read.profiles.size());
    // Planning covers 14 days per person, from 21 December to 3 January with the date used here.
    EXPECT_EQ(team.planningCells.size(), 14 * read.profiles.size());

    const auto one = wait(repository.snapshot(read, request(read, read.profiles[1].id)));
    EXPECT_EQ(one.metrics.size(), 1);
    EXPECT_EQ(one.metrics.front().displayName, read.profiles[1].displayName);
    // One person is sent as a list with one id; a null stands for the whole team.
    EXPECT_EQ(backend.lastParameters(kSnapshot)["p_agent_profile_ids"], Json(JsonArray{read.profiles[1].id}));
    EXPECT_EQ(nameOf(TempiReviewerDataState::stale), u"TempiReviewerDataState.stale"_s);
}

// A time zone other than the context's and a profile outside it both fail before a snapshot is
// requested, which the zero count confirms.
TEST_F(ReviewerData, AsksNothingThatTheContextDoesNotAllow) {
    const TempiReviewerContext read = context();
    auto otherZone = request(read);
    otherZone.timezone = u"Europe/Paris"_s;
    EXPECT_TRUE(failureOf(repository.snapshot(read, otherZone)).as<FormatError>());
    EXPECT_TRUE(failureOf(repository.snapshot(read, request(read, u"00000000-0000-4000-8000-000000000000"_s)))
                    .as<FormatError>());
    EXPECT_EQ(backend.count(kSnapshot), 0);

    // A context is also refused when its revision is not the one named in the access it was
    // requested with.
    TempiReviewerAccess another = read.grant;
    another.contextRevision = QString(64, u'b');
    EXPECT_TRUE(failureOf(repository.context(another)).as<FormatError>());
}

TEST_F(ReviewerData, RejectsAContextThatDeviates) {
    const JsonObject good = raw(kContext).asObject();
    const JsonArray profiles = good["profiles"].items();
    // In order: a zone with a leading space, one that starts with a digit, one of 101 characters,
    // the same profile twice, and a profile carrying an email field.
    const Json cases[] = {
        edited(good, "timezone", " Africa/Dakar"),
        edited(good, "timezone", "1Africa"),
        edited(good, "timezone", QString(101, u'a')),
        edited(good, "profiles", JsonArray{profiles[0], profiles[0]}),
        edited(good, "profiles", JsonArray{edited(profiles[0].asObject(), "email", "a@b.c")}),
    };
    for (const Json& answer : cases) {
        SCOPED_TRACE(answer.dump().left(200).toStdString());
        EXPECT_THROW(TempiReviewerContext::parse(answer), FormatError);
    }
    // Shows that the refusals above come from the edits and not from the answer they start from.
    EXPECT_NO_THROW(TempiReviewerContext::parse(good));
}

TEST_F(ReviewerData, RejectsASnapshotThatDeviates) {
    // Changes one field of a named part. The part is a copy, so it has to be set back into the
    // answer to count.
    const auto section = [](JsonObject& answer, const char* name, const char* key, Json value) {
        answer.set(name, edited(answer[name].asObject(), key, std::move(value)));
    };
    // Does the same one level deeper, for one row of a part, and again writes every copied level
    // back.
    const auto row = [](JsonObject& answer, const char* name, int index, const char* key, Json value) {
        JsonObject part = answer[name].asObject();
        JsonArray rows = part["rows"].items();
        JsonObject changed = rows[index].asObject();
        // A null pause is turned into a missing key, while a null for another key is stored as
        // null. The pause case below thus tests absence, and the end_time case tests an explicit
        // null.
        if (value.isNull() && QByteArray(key) == "pause_minutes")
            changed.remove(key);
        else
            changed.set(key, std::move(value));
        rows[index] = changed;
        answer.set(name, part.set("rows", rows));
    };
    EXPECT_TRUE(accepts([](JsonObject&) {}));
    // The time of checking may equal the grant's own, but it may not reach the end of validity, as
    // the next line shows.
    EXPECT_TRUE(accepts([&](JsonObject& a) { a.set("checked_at", context().grant.checkedAt); }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { a.set("checked_at", a["valid_until"]); }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { a.set("schema_version", "tempi.reviewer-snapshot.v2"); }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { a.set("allowed", false); }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { section(a, "performance", "state", "stale"); }));
    // A stale part is accepted once its rows are gone; stale data may be announced but not
    // delivered.
    EXPECT_TRUE(accepts([&](JsonObject& a) {
        section(a, "performance", "state", "stale");
        section(a, "performance", "rows", JsonArray());
    }));
    // 4 January is the fifteenth day from 21 December, one past the range. It is refused both as
    // the end of the part and as the date of a row.
    EXPECT_FALSE(accepts([&](JsonObject& a) { section(a, "planning", "end_date", "2027-01-04"); }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { row(a, "planning", 0, "date", "2027-01-04"); }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { row(a, "performance", 0, "as_of_date", "2027-01-01"); }));
    // The last day of the requested month is still allowed, and 1 January just above is not.
    EXPECT_TRUE(accepts([&](JsonObject& a) { row(a, "performance", 0, "as_of_date", "2026-12-31"); }));
    // The name differs from the one the context gives for that profile, so names must agree
    // between the two answers.
    EXPECT_FALSE(accepts([&](JsonObject& a) { row(a, "performance", 0, "display_name", "Awa Ndiayf"); }));
    // A start time without an end time is refused, so the two have to be present together.
    EXPECT_FALSE(accepts([&](JsonObject& a) {
        row(a, "planning", 0, "start_time", "08:00:00");
        row(a, "planning", 0, "end_time", Json());
    }));
    EXPECT_FALSE(accepts([&](JsonObject& a) { row(a, "planning", 0, "pause_minutes", Json()); }));
    // With one row missing the 14 days per person are no longer complete, and a partial grid is
    // refused as a whole.
    EXPECT_FALSE(accepts([&](JsonObject& a) {
        JsonObject part = a["planning"].asObject();
        JsonArray rows = part["rows"].items();
        rows.removeLast();
        a.set("planning", part.set("rows", rows));
    }));
}

} // namespace
} // namespace tempi
