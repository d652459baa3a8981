#include "data/api/tempi_rpc.h"
#include "data/tempi_productivity_request_scheduler.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiApiJson;

TEST(ApiJson, CoercesAnyAnswerToRowsOrToOneObject) {
    for (const auto [answer, rows, object] : {std::tuple{"null", "[]", "{}"},
                                              {"\"text\"", "[]", "{}"},
                                              {"[]", "[]", "{}"},
                                              {R"({"a":1})", R"([{"a":1}])", R"({"a":1})"},
                                              {R"([7,{"a":1},"x",{"a":2}])", R"([{"a":1},{"a":2}])", R"({"a":1})"}}) {
        EXPECT_EQ(Json(ensureList(Json::parse(answer))), Json::parse(rows));
        EXPECT_EQ(ensureMap(Json::parse(answer)), Json::parse(object));
    }
}

TEST(ApiJson, RecordsOfAnotherShapeAreNoneOfNoRows) {
    for (const auto [answer, rows] : {std::pair{"null", "[]"},
                                      {"[]", "[]"},
                                      {R"({"id":1})", R"([{"id":1}])"},
                                      {R"([{"id":1},{"id":2}])", R"([{"id":1},{"id":2}])"}})
        EXPECT_EQ(Json(rowsHolding(Json::parse(answer), "id")), Json::parse(rows)) << answer;
    for (const char* answer : {"7", "\"text\"", R"({"unexpected":7})", R"(["unexpected",7])", R"([{"id":1},7])",
                               R"([{"id":1},{"id":null}])"})
        EXPECT_THROW(rowsHolding(Json::parse(answer), "id"), FormatError) << answer;
}

TEST(ApiJson, AUserOutsideTheListLeavesNobodyAndNoFilterLeavesEverybody) {
    const QString a = u"a"_s;
    const QString b = u"b"_s;
    EXPECT_EQ(combineUserFilters(u" "_s, std::nullopt), std::nullopt);
    EXPECT_EQ(combineUserFilters(std::nullopt, QStringList{u" b"_s, b, {}, a}), QStringList({b, a}));
    EXPECT_EQ(combineUserFilters(a, std::nullopt), QStringList{a});
    EXPECT_EQ(combineUserFilters(a, QStringList{b, a}), QStringList{a});
    EXPECT_EQ(combineUserFilters(a, QStringList{b}), QStringList());
}

struct Rpc : ApiTest {};

TEST_F(Rpc, LeavesOutOnlyNullsAndPicksTheVariantByWorkspace) {
    const TempiRpc::Variants procedure{u"rpc_plain"_s, u"rpc_scoped"_s};
    const JsonObject parameters{{"p_a", nullptr}, {"p_b", 0}, {"p_c", ""}};
    failureOf(TempiRpc::callInWorkspace(api, procedure, u"  "_s, parameters));
    failureOf(TempiRpc::callInWorkspace(api, procedure, u" w "_s, parameters));

    EXPECT_EQ(lastParameters("rpc_plain").dump(), uR"({"p_b":0,"p_c":""})"_s);
    EXPECT_EQ(lastParameters("rpc_scoped").dump(), uR"({"p_workspace_id":"w","p_b":0,"p_c":""})"_s);
}

TEST_F(Rpc, CatchAllLogsEachFailureOnceUnlessItWasOvertaken) {
    const auto badShape =
        TempiRpc::read(Future<Json>::ready("secret"), [](const Json& json) { return json.asInteger(); });
    EXPECT_EQ(wait(TempiRpc::orNone(u"count"_s, badShape, TempiRpc::Log::kindOnly)), std::nullopt);
    EXPECT_FALSE(wait(TempiRpc::succeeds(u"save"_s, Future<>::failed(NetworkError(u"down"_s)))));
    EXPECT_EQ(wait(TempiRpc::orEmpty(u"list"_s, Future<QStringList>::failed(TempiProductivityRequestSuperseded()))),
              QStringList());

    EXPECT_EQ(logLines(), QStringList({u"[TEMPI][API] count error=FormatError"_s,
                                       u"[TEMPI][API] save error: NetworkError: down"_s}));
}

} // namespace
} // namespace tempi
