/*
 * Holds the reviewer's data to strict forms. A grant taken from the sandbox is spoiled one value
 * at a time and must then fail to parse, and the protocol readers must refuse values of a wrong
 * type instead of converting them. Names are the exception: some are replaced by a neutral word
 * rather than refused.
 */
#include "access/tempi_reviewer_access.h"
#include "access/tempi_reviewer_protocol.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

namespace protocol = TempiReviewerProtocol;

TEST(ReviewerGrant, IsRejectedForAnyOneWrongValue) {
    const TestBackend backend(Account::reviewer);
    const JsonObject record = wait(backend.client()->schema(u"tempi_api"_s).rpc(u"rpc_product_access_v1"_s)).members();
    const auto grant = TempiReviewerAccess::parse(record);
    EXPECT_TRUE(grant.validFor(backend.client()->userId(), grant.validUntil - 1us));
    // The end is exclusive: the grant holds one microsecond before it and no longer at the instant
    // itself.
    EXPECT_FALSE(grant.validFor(backend.client()->userId(), grant.validUntil));
    EXPECT_FALSE(grant.validFor(std::nullopt, now()));

    for (const QString& key : record.keys())
        EXPECT_EQ(TempiReviewerAccess::tryParse(JsonObject(record).remove(key)).has_value(), key == u"product_key");

    // Values are neither trimmed nor converted. The product key may be absent but not null, a
    // capability may be neither repeated nor added, and a grant that ends when it was checked has
    // no life. Dates must exist, in UTC, and with fewer than seven fraction digits.
    const JsonMember wrong[] = {
        {"product_key", nullptr},
        {"role", " REVIEWER "},
        {"team_id", ""},
        {"active", 1},
        {"writes", "false"},
        {"capabilities", JsonArray{"performance.read", "planning.read", "planning.read"}},
        {"capabilities", JsonArray{"performance.read", "planning.read", "reports.read", "reports.write"}},
        {"valid_until", record["checked_at"]},
        {"valid_until", "2027-02-30T10:00:00Z"},
        {"valid_until", "2027-01-01T10:00:00+01:00"},
        {"valid_until", "2027-01-01T10:00:00.1234567Z"},
        {"workspace_id", grant.workspaceId.toUpper()},
        {"context_revision", QString(grant.contextRevision + u'\n')},
    };
    for (const auto& [key, value] : wrong)
        EXPECT_FALSE(TempiReviewerAccess::tryParse(JsonObject(record).set(key, value))) << value;

    // The order of the capabilities and the time of the check do not make a different grant.
    JsonObject later = record;
    later.set("capabilities", JsonArray{"reports.read", "performance.read", "planning.read"});
    EXPECT_TRUE(grant.sameGrant(TempiReviewerAccess::parse(later.set("checked_at", "2026-03-19T00:00:00+00:00"))));
}

TEST(ReviewerProtocol, KeepsContactDetailsOutOfNames) {
    for (const char* name : {"Hélène Ngassa", "Agent 123456", "Équipe 12 nord 34 zone 567"})
        EXPECT_EQ(protocol::publicName(name), QString::fromUtf8(name));
    // Digits joined by spaces, dots, dashes or slashes count as one number: "6 99.12-34" has seven
    // and hides the name. "12 nord 34 zone 567" also has seven, but words part them, and six in a
    // row still pass.
    for (const char* name : {"Paul 6 99.12-34", "TÉL: 699/123/456 bureau", "a 123/456/789"})
        EXPECT_EQ(protocol::publicName(name), u"Profil"_s) << name;
    for (const char* name : {"paul@demo.test", " ", "Paul\tRenaud"})
        EXPECT_THROW(protocol::publicName(name), FormatError) << name;
}

TEST(ReviewerProtocol, ConvertsNothing) {
    EXPECT_EQ(protocol::number(3), 3.0);
    EXPECT_EQ(protocol::time("23:59:59"), u"23:59:59"_s);
    // An integer may be read as a number, but 3.0 is not accepted as an integer.
    EXPECT_THROW(protocol::integer(3.0), FormatError);
    EXPECT_THROW(protocol::number(-0.5), FormatError);
    EXPECT_THROW(protocol::number("3"), FormatError);
    EXPECT_THROW(protocol::time("24:00:00"), FormatError);
    EXPECT_THROW(protocol::date("2026-02-29"), FormatError);
    // An unexpected key is refused even though its value is null.
    EXPECT_THROW(protocol::keys({{"id", 1}, {"email", nullptr}}, {u"id"_s}), FormatError);
}

} // namespace
} // namespace tempi
