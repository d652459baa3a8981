/*
 * Runs the backend client against a sandbox that serves the procedure, function and table defined
 * here, which the client reaches by name just as it would real ones. Faults on a path decide how
 * its next requests fail, and the counts show how often the client really sent something. Where
 * the sandbox can't produce an answer, a scripted transport takes its place. Together the tests
 * fix which requests are repeated, which are not, and for which user.
 */
#include "backend/app_asset_storage.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/tokens.h"
#include "support/backend/scripted_transport.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

using sandbox::Call;

// Rows chosen for their edges: an id with the comma, quote and parenthesis that mean something in
// a filter list, a rank of null, and ranks 10 and 9, which sort the other way round as text.
struct Notes {
    JsonArray rows{JsonObject{{"id", "a"}, {"rank", 10}, {"at", "2026-03-18T10:00:00+00:00"}},
                   JsonObject{{"id", "b,\"c\")"}, {"rank", 9}, {"at", "2026-03-18T12:00:00+00:00"}},
                   JsonObject{{"id", "d"}, {"rank", nullptr}, {"at", "2026-03-18T14:00:00+00:00"}}};
};

// Answers with the day and the workspace that the call resolved to, so a test can see which
// workspace is taken when the optional p_workspace_id is left out.
const sandbox::Procedure kEcho{"rpc_echo", "p_day p_workspace_id?", [](Call& call) -> Json {
                                   return JsonArray{call["p_day"].asDate(), call.workspace().id};
                               }};
const sandbox::Function kWhoAmI{"who-am-i", [](Call& call) -> Json { return call.user().email; }};
const sandbox::Table kNotes{"public.notes", [](Call& call) { return call.state<Notes>().rows; },
                            [](Call& call, const Json& row) {
                                // Finds the row by its value, which works because the ids differ,
                                // and lays the sent members over it, so columns that were not sent
                                // keep their values.
                                JsonArray& rows = call.state<Notes>().rows;
                                rows[rows.indexOf(row)] = JsonObject(row.members()).setAll(call.parameters().members());
                            }};

Future<Json> echo(const TestBackend& backend, const JsonObject& parameters = {{"p_day", "2026-03-18"}}) {
    return backend.client()->schema(u"tempi_api"_s).rpc(u"rpc_echo"_s, parameters);
}

QStringList idsOf(const TableQuery& query) {
    return wait(query.rows()).rows([](const Json& row) { return row["id"].text(); });
}

TEST(Procedures, AreCheckedForSchemaParametersAndRights) {
    TestBackend backend(Account::employee);
    EXPECT_EQ(wait(echo(backend)), Json(JsonArray{"2026-03-18", backend.workspaceId()}));

    // In order: the required day is missing, a parameter is unknown (refused even when null), a
    // number stands where a date belongs, and the workspace is one this employee has no right to.
    const std::pair<JsonObject, QString> refused[] = {
        {{}, u"PGRST202"_s},
        {{{"p_day", "2026-03-18"}, {"p_other", nullptr}}, u"PGRST202"_s},
        {{{"p_day", 3}}, u"22023"_s},
        {{{"p_day", "2026-03-18"}, {"p_workspace_id", backend.company().workspaces.back().id}}, u"42501"_s},
    };
    for (const auto& [parameters, code] : refused) EXPECT_EQ(failureOf(echo(backend, parameters)).backendCode(), code);
    // The same call without the schema does not find the procedure.
    EXPECT_EQ(failureOf(backend.client()->rpc(u"rpc_echo"_s, {{"p_day", "2026-03-18"}})).backendCode(), u"PGRST202"_s);
    backend.signOut();
    EXPECT_EQ(failureOf(echo(backend)).backendCode(), u"42501"_s);
}

TEST(Procedures, FailWithATypedErrorAndAreNeverSentTwice) {
    TestBackend backend(Account::owner);
    // One fault for each of the first four requests, in the order of the kinds expected below.
    // Four calls making four requests shows that none was repeated: after a lost answer the client
    // can't tell whether the procedure has already run.
    backend.faults().drop("rpc_echo");
    backend.faults().garble("rpc_echo").nth(2);
    backend.faults().delay("rpc_echo", 61s).nth(3);
    backend.faults().fail("rpc_echo", "57014").nth(4);
    for (const QString& kind : {u"NetworkError"_s, u"FormatError"_s, u"TimeoutError"_s, u"BackendError"_s})
        EXPECT_EQ(failureOf(echo(backend)).kind(), kind);
    EXPECT_EQ(backend.count("rpc_echo"), 4);

    // From here the scripted replies answer instead of the sandbox.
    const auto transport = ScriptedTransport::install();
    transport->replyWith({.status = 502, .body = "<html>Bad gateway</html>"});
    // Brackets nested 100,000 deep have to end as a format error and not exhaust the stack of the
    // parser.
    transport->replyWith({.status = 200, .body = QByteArray(100'000, '[')});
    transport->replyWith({.status = 204});
    // The body is no JSON, so the HTTP status serves as the code.
    EXPECT_EQ(failureOf(echo(backend)).backendCode(), u"502"_s);
    EXPECT_TRUE(failureOf(echo(backend)).is<FormatError>());
    EXPECT_TRUE(wait(echo(backend)).isNull());
}

TEST(RefusedTokens, AreRenewedByOneRefreshAndEachRequestIsSentOnceMore) {
    TestBackend backend(Account::owner);
    const QString spent = backend.client()->auth().currentSession()->refreshToken;
    // Both requests are refused once and sent once more, which makes four, while they share a
    // single refresh.
    backend.faults().fail("rpc_echo", "PGRST301", "Invalid JWT").times(2);
    const auto first = echo(backend);
    const auto second = echo(backend);
    EXPECT_EQ(wait(first), wait(second));
    EXPECT_EQ(backend.count("rpc_echo"), 4);
    EXPECT_EQ(backend.count("auth/token"), 1);
    EXPECT_NE(backend.client()->auth().currentSession()->refreshToken, spent);

    // A token refused again right after its renewal is not renewed without end.
    backend.faults().fail("rpc_echo", "PGRST303", "JWT expired").always();
    // One more request and its one repeat bring the count from 4 to 6, with one more refresh
    // between them.
    EXPECT_EQ(failureOf(echo(backend)).backendCode(), u"PGRST303"_s);
    EXPECT_EQ(backend.count("rpc_echo"), 6);
    EXPECT_EQ(backend.count("auth/token"), 2);
}

TEST(RefusedTokens, EndTheSessionWhenTheBackendHasForgottenIt) {
    TestBackend backend(Account::owner);
    QList<AuthEvent> events;
    const auto listening = backend.client()->auth().onAuthStateChange().listen(
        [&](const AuthState& state) { events.append(state.event); });
    // What a restart of the backend leaves: another signing key, and no session.
    backend.sandbox().state<sandbox::Tokens>() = {};
    const auto first = echo(backend);
    const auto second = echo(backend);
    // Both callers get the refusal of their own request, not the error of the refresh that failed
    // behind it.
    EXPECT_EQ(failureOf(first).backendCode(), u"PGRST301"_s);
    EXPECT_EQ(failureOf(second).backendCode(), u"PGRST301"_s);
    EXPECT_EQ(backend.count("auth/token"), 1);
    EXPECT_EQ(events, QList{AuthEvent::signedOut});
    EXPECT_FALSE(backend.client()->userId());
    // No timer is left that would go on refreshing a session that has ended.
    advance(1h);
    EXPECT_EQ(backend.count("auth/token"), 1);
}

TEST(RefusedTokens, AreKeptWhileTheRefreshCannotBeAskedAndNeverServeAnotherUser) {
    TestBackend backend(Account::owner);
    backend.faults().fail("rpc_echo", "PGRST301", "Invalid JWT");
    backend.faults().drop("auth/token").always();
    EXPECT_EQ(failureOf(echo(backend)).backendCode(), u"PGRST301"_s);
    // A refresh that got no answer says nothing about the session, so the user stays signed in.
    EXPECT_TRUE(backend.client()->userId());
    backend.faults().clear();

    // Someone else signs in while the refresh is on its way: the refused request stays refused.
    backend.faults().fail("rpc_echo", "PGRST301", "Invalid JWT");
    backend.faults().delay("auth/token", 2s);
    // The refresh would be answered after 2 seconds, but the employee signs in after 1. Sending
    // the request again would now run the owner's call with the employee's rights.
    const auto refused = echo(backend);
    advance(1s);
    backend.signInAs(Account::employee);
    EXPECT_EQ(failureOf(refused).backendCode(), u"PGRST301"_s);
    // One request from each half of the test: neither was sent again.
    EXPECT_EQ(backend.count("rpc_echo"), 2);
}

TEST(Tables, FilterOrderAndUpdate) {
    TestBackend backend(Account::owner);
    const TableQuery notes = backend.client()->from(u"notes"_s);
    const QString awkward = u"b,\"c\")"_s;
    // Each filter gives a new query and leaves notes as it was, so it can be the start of all the
    // queries below. A null rank sorts last here.
    EXPECT_EQ(idsOf(notes.order(u"rank"_s, SortOrder::descending)), (QStringList{u"a"_s, awkward, u"d"_s}));
    EXPECT_EQ(idsOf(notes.order(u"rank"_s, SortOrder::ascending).limit(1)), QStringList{awkward});
    // The text a,d has to stay one value; split at its comma, it would also find the rows a and d.
    EXPECT_EQ(idsOf(notes.in(u"id"_s, {awkward, u"a,d"_s})), QStringList{awkward});
    // An empty list matches no row, rather than dropping the filter and matching all of them.
    EXPECT_EQ(idsOf(notes.in(u"id"_s, {})), QStringList{});
    // Times are compared as moments: 13:00 at +01:00 is 12:00 UTC, so the row at exactly 12:00 is
    // kept, though as text it would come too early.
    EXPECT_EQ(idsOf(notes.gte(u"at"_s, "2026-03-18T13:00:00+01:00").lte(u"at"_s, kTestStart - 1h)),
              QStringList{awkward});

    wait(notes.eq(u"id"_s, "d").update({{"rank", 1}}));
    EXPECT_EQ(wait(notes.select(u"id, rank"_s).eq(u"rank"_s, 1).maybeSingle()),
              Json(JsonObject{{"id", "d"}, {"rank", 1}}));
    // The ampersand and the equals sign belong to the value and must not start a second filter. No
    // row has such an id, so the answer is null, whereas several rows are an error.
    EXPECT_TRUE(wait(notes.eq(u"id"_s, "a&id=eq.a").maybeSingle()).isNull());
    EXPECT_EQ(failureOf(notes.maybeSingle()).backendCode(), u"PGRST116"_s);
}

TEST(Tables, AReadIsTriedAgainThreeTimes) {
    TestBackend backend(Account::owner);
    const TableQuery notes = backend.client()->from(u"notes"_s);
    // Three dropped tries and a fourth that succeeds; the waits between them add up to 7 seconds
    // on the test clock. Four failures in a row use up all the tries, and the last error reaches
    // the caller.
    backend.faults().drop("notes").times(3);
    EXPECT_EQ(idsOf(notes).size(), 3);
    EXPECT_EQ(elapsed(), 7s);
    backend.faults().fail("notes", "PGRST002", "", 503).times(4);
    EXPECT_EQ(failureOf(notes.rows()).backendCode(), u"PGRST002"_s);
}

TEST(Tables, AReadIsNotTriedAgainForTheNextUser) {
    TestBackend backend(Account::employee);
    backend.faults().drop("notes");
    const auto read = backend.client()->from(u"notes"_s).rows();
    // Lets the first try fail, so the user changes while the read is waiting for its next one. The
    // read then ends with the error it already had.
    pump();
    backend.signInAs(Account::owner);
    EXPECT_TRUE(failureOf(read).is<NetworkError>());
}

TEST(Storage, ServesAnUploadAtItsPublicAndItsSignedAddress) {
    TestBackend backend(Account::owner);
    const StorageBucket avatars = backend.client()->storage(u"avatars"_s);
    // Unescaped, the question mark would start a query and the hash a fragment, and the address
    // would point to another file.
    const UploadRequest photo{*backend.client()->userId() + u"/é 100%?#.png"_s, "pixels", u"image/png"_s};
    const auto download = [](const QString& url) { return wait(sendHttp({.url = Uri::parse(url)})); };
    wait(avatars.upload(photo));
    EXPECT_EQ(download(avatars.publicUrl(photo.path)).body, "pixels"_ba);
    const QString signedUrl = wait(avatars.createSignedUrl(photo.path, 1min));
    EXPECT_EQ(download(signedUrl).body, "pixels"_ba);
    // The signed address has already lapsed when its minute is exactly over.
    advance(1min);
    EXPECT_FALSE(download(signedUrl).ok());

    // A second upload to the same path is a conflict and does not replace the file.
    EXPECT_EQ(failureOf(avatars.upload(photo)).as<StorageError>()->status, 409);
    EXPECT_EQ(failureOf(avatars.createSignedUrl(u"missing"_s, 1min)).as<StorageError>()->status, 404);
    // A path that climbs out of the bucket is refused as a bad argument, not passed on for the
    // backend to judge.
    EXPECT_TRUE(failureOf(avatars.createSignedUrl(u"../../rest/v1/x"_s, 1min)).is<ArgumentError>());
}

TEST(Storage, AStoredAddressMovesToTheConfiguredBackend) {
    using AppAssetStorage::normalizeSupabaseStorageUrl;
    const QString stored = u"https://old.test/storage/v1/object/sign/tempi/a%20b.png?token=t"_s;
    // Has to come before setBackendUrl: with no backend configured there is nowhere to move the
    // address to.
    EXPECT_EQ(normalizeSupabaseStorageUrl(stored), stored);
    AppAssetStorage::setBackendUrl(Uri::parse(u"http://127.0.0.1:81"_s));
    // The space in front is trimmed and scheme, host and port are replaced, while the path, its
    // %20 and the token stay as they were.
    EXPECT_EQ(normalizeSupabaseStorageUrl(u' ' + stored),
              u"http://127.0.0.1:81/storage/v1/object/sign/tempi/a%20b.png?token=t"_s);
    for (const QString& other : {u"https://cdn.test/a b.png"_s, u"/storage/v1/object/public/a"_s, u"://"_s, QString()})
        EXPECT_EQ(normalizeSupabaseStorageUrl(other), other);
}

TEST(Functions, RunAsTheSignedInUser) {
    TestBackend backend(Account::owner);
    EXPECT_EQ(wait(backend.client()->invokeFunction(u"who-am-i"_s, JsonObject{})).data, "owner@demo.test");
    backend.signOut();
    EXPECT_EQ(failureOf(backend.client()->invokeFunction(u"who-am-i"_s, JsonObject{})).as<FunctionError>()->status,
              401);
}

TEST(Http, PlainTextGoesToThisComputerOnly) {
    const auto transport = ScriptedTransport::install();
    // The second host merely begins like the loopback address, so the whole host has to be
    // compared and not its start.
    for (const QString& url : {u"http://backend.test/"_s, u"http://127.0.0.1.evil.test/"_s, u"file:///etc/passwd"_s})
        EXPECT_TRUE(failureOf(sendHttp({.url = Uri::parse(url)})).is<NetworkError>());
    // The refusal comes before anything is handed to the transport.
    EXPECT_TRUE(transport->requests.isEmpty());
}

TEST(Http, AnAnswerLargerThanAnyRealOneFailsAsTooLarge) {
    const auto transport = ScriptedTransport::install();
    const Uri url = Uri::parse(u"https://backend.test/"_s);
    // The limit itself is still accepted; one byte more fails.
    transport->replyWith({.status = 200, .body = QByteArray(kMostHttpAnswerBytes, ' ')});
    EXPECT_EQ(wait(sendHttp({.url = url})).body.size(), kMostHttpAnswerBytes);
    transport->replyWith({.status = 200, .body = QByteArray(kMostHttpAnswerBytes + 1, ' ')});
    EXPECT_TRUE(failureOf(sendHttp({.url = url})).is<HttpAnswerTooLarge>());
}

TEST(AuthErrors, AreReadInAllThreeShapes) {
    // In the second shape code is the number 400, so the code has to come from error_code instead.
    for (const char* body : {R"({"code":"c","message":"m"})", R"({"code":400,"error_code":"c","msg":"m"})",
                             R"({"error":"c","error_description":"m"})"})
        EXPECT_EQ(AuthError::from({.status = 400, .body = body}).text(), u"AuthError(c): m"_s);
}

} // namespace
} // namespace tempi
