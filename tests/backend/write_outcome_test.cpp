/*
 * Pins down how writeFailureOf() sorts a failed write by what is known of its effect, and that
 * isRefusal() agrees on three samples. An answer that shows the write was turned away counts as
 * refused, invalid or unavailable. A lost, late, unreadable or ambiguous one counts as not
 * confirmed, since the write may have been applied.
 */
#include "backend/write_outcome.h"

namespace tempi {
namespace {

const Failure kLost = NetworkError(u"RemoteHostClosedError"_s);

TEST(WriteOutcome, OnlyAnAnswerThatSaysSoMeansNotApplied) {
    // The codes mix PostgreSQL's five-character states, PostgREST's own and HTTP statuses. 503 and
    // 429 turn a request away, whereas 502 and 504 come from a gateway that cannot tell what
    // happened behind it.
    const std::pair<Failure, WriteFailure> cases[] = {
        {BackendError(u"42501"_s, u"permission denied"_s), WriteFailure::refused},
        {BackendError(u"40001"_s, u"team_revision_conflict"_s), WriteFailure::refused},
        {BackendError(u"P0001"_s, u"owner_or_admin_required"_s), WriteFailure::refused},
        {BackendError(u"PGRST301"_s, u"JWT expired"_s), WriteFailure::refused},
        {BackendError(u"22023"_s, u"invalid_amount"_s), WriteFailure::invalid},
        {ArgumentError(u"blank name"_s), WriteFailure::invalid},
        {BackendError(u"503"_s, u"Service Unavailable"_s), WriteFailure::unavailable},
        {BackendError(u"429"_s, u"Too Many Requests"_s), WriteFailure::unavailable},
        {BackendError(u"XX000"_s, u"internal error"_s), WriteFailure::unavailable},
        {BackendError(u"PGRST202"_s, u"no such function"_s), WriteFailure::unavailable},
        {BackendError(u"57014"_s, u"statement timeout"_s), WriteFailure::unavailable},
        {BackendError(u"502"_s, u"<html>Bad Gateway</html>"_s), WriteFailure::notConfirmed},
        {BackendError(u"504"_s, u"Gateway Timeout"_s), WriteFailure::notConfirmed},
        {BackendError(u"500"_s, u""_s), WriteFailure::notConfirmed},
        {kLost, WriteFailure::notConfirmed},
        {TimeoutError(u"after 60 s"_s), WriteFailure::notConfirmed},
        {FormatError(u"Invalid response."_s), WriteFailure::notConfirmed},
        {StateError(u"answer_for_another_workspace"_s), WriteFailure::notConfirmed},
    };
    for (const auto& [failure, expected] : cases)
        EXPECT_EQ(writeFailureOf(failure), expected) << failure.text().toStdString();
    // The texts are empty here, so the code alone must decide.
    EXPECT_TRUE(isRefusal(BackendError(u"42501"_s, {})));
    EXPECT_FALSE(isRefusal(BackendError(u"503"_s, {})));
    EXPECT_FALSE(isRefusal(kLost));
}

} // namespace
} // namespace tempi
