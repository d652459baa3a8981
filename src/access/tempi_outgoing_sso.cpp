/*
 * Carries a workspace and a user id to a sibling product and trades the current access token for a
 * redirect to that sibling. forSelection picks the context and attachTo writes it into a fragment
 * route; on the way back, exportRouteName cleans such a route and parse validates it. The hand-off
 * client then posts the request, and accepts the answer once the target is echoed and
 * isAllowedCallback finds the sibling's host and the state that was sent. The table of export
 * paths ties these steps together, since it decides both which routes count and which targets
 * exist.
 */
#include "access/tempi_outgoing_sso.h"

#include "access/corvana_sso_handoff.h"
#include "backend/http.h"
#include "core/errors.h"
#include "core/json.h"
#include "platform/crypto.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

const QString kCallbackPath = u"/auth/sso/callback"_s;
const QString kShipora = u"shipora"_s;
const QString kWorkspaceKey = u"workspace_id"_s;
const QString kSourceUserKey = u"source_user_id"_s;
const QString kStateKey = u"state"_s;
constexpr int kStateBytes = 32;

[[noreturn]] void fail(const char* code) {
    throw FormatError(QString::fromUtf8(code));
}

const QMap<QString, QString>& exportPaths() {
    static const QMap<QString, QString> kTargets{{u"/auth/remindo/export"_s, u"remindo"_s},
                                                 {u"/auth/crewpod/export"_s, u"crewpod"_s},
                                                 {u"/auth/shipora/export"_s, kShipora}};
    return kTargets;
}

// Two outcomes stay apart here: a known product without a configured host gives none, while an
// unknown key throws.
OptionalText siblingHost(const QString& target) {
    const Deployment& hosts = deployment();
    if (target == u"remindo") return hosts.remindoHost;
    if (target == u"crewpod") return hosts.crewpodHost;
    if (target == u"shipora") return hosts.shiporaHost;
    throw ArgumentError(u"app"_s);
}

Uri onHost(const OptionalText& host, const QString& path, const UriQuery& query = {}) {
    if (!host) throw StateError(u"The sibling product is not configured."_s);
    return Uri::https(*host, path, query);
}

/// The one value of a key that occurs at most once; a FormatError when it repeats.
OptionalText single(const UriQuery& query, const QString& key, const char* code) {
    const QStringList values = query.values(key);
    if (values.size() > 1) fail(code);
    return values.isEmpty() ? std::nullopt : OptionalText(values.first());
}

// An absent key is accepted and gives none. What fails is a key that repeats or whose value is not
// a UUID.
OptionalText requiredId(const UriQuery& query, const QString& key) {
    const OptionalText value = single(query, key, "source_context_invalid");
    if (!value) return std::nullopt;
    const OptionalText valid = TempiOutgoingSsoRequest::id(value);
    if (!valid) fail("source_context_invalid");
    return valid;
}

QString targetKind(const QString& app) {
    if (app == u"crewpod") return u"crewpod_workspace"_s;
    if (app == kShipora) return u"shipora_workspace"_s;
    return u"remindo_list"_s;
}

/// The target comes back as it was sent, or was not sent and comes back null.
bool echoesTarget(const Json& answer, const std::optional<Json>& sent) {
    // Without a target, the answer must still carry the key with an explicit null, so an answer
    // that leaves it out is refused.
    if (!sent) return answer["target_accepted"].isFalse() && answer.contains("target") && answer["target"].isNull();
    if (!answer["target_accepted"].isTrue() || !answer["target"].isObject()) return false;
    const Json& echoed = answer["target"];
    // Equal sizes plus a match for each sent member rule out additions: if kind and workspace_id
    // were sent, an echo with a third member fails.
    if (echoed.size() != sent->size()) return false;
    return std::ranges::all_of(sent->members(), [&](const auto& member) { return echoed[member.key] == member.value; });
}

Uri createEndpoint() {
    const Uri endpoint = CorvanaSsoHandoff::exchangeEndpoint();
    return endpoint.withPath(endpoint.path() + u"/create");
}

} // namespace

OptionalText TempiOutgoingSsoRequest::id(const OptionalText& text) {
    if (!text || !isUuid(*text)) return std::nullopt;
    return text->toLower();
}

std::optional<TempiOutgoingSsoRequest>
TempiOutgoingSsoRequest::forSelection(const OptionalText& scopeWorkspaceId,
                                      const std::optional<TempiOutgoingSsoSelection>& selection,
                                      const OptionalText& currentUserId) {
    // The scope's workspace is the fallback. A selection published for another user is ignored,
    // but one for the current user wins even when it holds no valid workspace, and then the result
    // is none rather than the scope's workspace. Two absent user ids count as equal.
    OptionalText workspace = scopeWorkspaceId;
    if (selection && selection->userId == currentUserId) {
        if (!id(selection->workspaceId)) return std::nullopt;
        workspace = selection->workspaceId;
    }
    return TempiOutgoingSsoRequest{id(workspace), id(currentUserId), std::nullopt};
}

Uri TempiOutgoingSsoRequest::attachTo(const Uri& productAddress) const {
    // The fragment is parsed as an address of its own, and one that cannot be parsed counts as
    // empty. withQuery replaces the route's former query, so "#/auth/crewpod/export?x=1" with
    // workspace W and no user becomes "#/auth/crewpod/export?workspace_id=W".
    const Uri route = Uri::tryParse(productAddress.fragment()).value_or(Uri());
    UriQuery query;
    if (workspaceId) query.add(kWorkspaceKey, *workspaceId);
    if (sourceUserId) query.add(kSourceUserKey, *sourceUserId);
    return productAddress.withFragment(route.withQuery(query).toString());
}

TempiOutgoingSsoRequest TempiOutgoingSsoRequest::parse(const Uri& route) {
    const bool shipora = route.path() == u"/auth/shipora/export";
    const UriQuery query = route.query();
    // Unknown keys are refused, not skipped. The state key is allowed on Shipora's route alone, so
    // a state on the remindo route gives "source_context_invalid".
    QStringList allowed{kWorkspaceKey, kSourceUserKey};
    if (shipora) allowed.append(kStateKey);
    for (const QString& key : query.keys())
        if (!allowed.contains(key)) fail("source_context_invalid");

    TempiOutgoingSsoRequest request{requiredId(query, kWorkspaceKey), requiredId(query, kSourceUserKey), std::nullopt};
    if (!shipora) return request;
    const OptionalText state = single(query, kStateKey, "shipora_source_context_required");
    // Shipora needs all three values. A missing one is reported here, before requireState looks at
    // the form of the state, so absent and malformed states give different codes.
    if (!request.workspaceId || !request.sourceUserId || !state) fail("shipora_source_context_required");
    request.state = TempiShiporaNavigation::requireState(state);
    return request;
}

OptionalText TempiOutgoingSsoRequest::exportRouteName(const QString& name) {
    auto address = Uri::tryParse(name.trimmed());
    if (address && address->fragment().startsWith(u'/')) address = Uri::tryParse(address->fragment());
    if (!address || !exportPaths().contains(address->path())) return std::nullopt;
    const Uri bare = address->withQuery({}).withFragment(std::nullopt);
    try {
        const TempiOutgoingSsoRequest request = parse(*address);
        // The query is rebuilt from the parsed request, so the ids come out in lower case and in a
        // fixed order.
        UriQuery kept;
        if (request.workspaceId) kept.add(kWorkspaceKey, *request.workspaceId);
        if (request.sourceUserId) kept.add(kSourceUserKey, *request.sourceUserId);
        if (request.state) kept.add(kStateKey, *request.state);
        return bare.withQuery(kept).toString();
    } catch (const FormatError&) {
        // The rejected values are left out of the name. Passing this name in again gives the same
        // name, because parse refuses invalid_context as an unknown key.
        return bare.path() + u"?invalid_context=1";
    }
}

namespace TempiRemindoNavigation {

OptionalText targetOf(const Uri& route) {
    // A path outside the table yields an empty string from value(), which is turned into none.
    const QString target = exportPaths().value(route.path().toLower());
    return target.isEmpty() ? std::nullopt : OptionalText(target);
}

Uri callbackFor(const QString& target) {
    return onHost(siblingHost(target), kCallbackPath);
}

Uri manualLoginFor(const QString& target) {
    return callbackFor(target).withQuery({{u"sso_error"_s, u"login_required"_s}});
}

bool isAllowedCallback(const Uri& address, const QString& expectedState, const QString& target) {
    static const auto kCode = anchoredPattern(u"[A-Za-z0-9._~-]{32,512}"_s);
    // This must come before siblingHost, which throws for an unknown target, whereas this check
    // answers false.
    if (!exportPaths().values().contains(target)) return false;
    const OptionalText host = siblingHost(target);
    if (!host || address.scheme() != u"https" || address.host() != *host || address.path() != kCallbackPath)
        return false;
    if (!address.userInfo().isEmpty() || address.hasPort() || address.hasFragment()) return false;
    const UriQuery query = address.query();
    const QStringList codes = query.values(u"code"_s);
    const QStringList states = query.values(kStateKey);
    // Two keys with one value each leave no room for a further parameter: "code=…&state=…&next=…"
    // has three keys and is refused, as is a repeated code.
    return query.keys().size() == 2 && codes.size() == 1 && states.size() == 1 && matches(kCode, codes.first()) &&
           states.first() == expectedState;
}

} // namespace TempiRemindoNavigation

namespace TempiShiporaNavigation {

Uri productUri() {
    return onHost(deployment().shiporaHost, u"/auth/sso/start"_s, {{u"source"_s, u"tempi"_s}});
}

std::optional<Uri> startFor(const Start& start) {
    // The host is checked first, so productUri cannot throw its StateError here.
    if (!start.workspaceId || !start.sourceUserId || !deployment().shiporaHost) return std::nullopt;
    // withQuery replaces the whole query, so the source has to be given again.
    return productUri().withQuery(
        {{u"source"_s, u"tempi"_s}, {kWorkspaceKey, *start.workspaceId}, {kSourceUserKey, *start.sourceUserId}});
}

QString requireState(const OptionalText& state) {
    static const auto kState = anchoredPattern(u"[a-f0-9]{64}"_s);
    if (!state || !matches(kState, *state)) fail("shipora_initiator_state_invalid");
    return *state;
}

} // namespace TempiShiporaNavigation

Future<Uri> TempiRemindoHandoffClient::create(QString accessToken) {
    if (accessToken.trimmed().isEmpty()) fail("source_session_missing");
    const OptionalText workspace = TempiOutgoingSsoRequest::id(workspaceId_);
    const bool shipora = app_ == kShipora;
    if (shipora && !workspace) fail("shipora_source_context_required");
    // A workspace that was given but is malformed stops the hand-off. Without this check it would
    // look like no workspace, and the request would go out without a target.
    if (workspaceId_ && !workspace) fail("source_workspace_invalid");

    // Shipora's state comes from its own route and must be returned unchanged. For the others a
    // fresh one is drawn per call from 32 random bytes, and the redirect has to repeat it.
    const QString state =
        shipora ? TempiShiporaNavigation::requireState(state_) : base64Url(secureRandomBytes(kStateBytes));
    const Uri returnTo = TempiRemindoNavigation::callbackFor(app_);
    JsonObject body{{"app", app_}, {"return_to", returnTo.toString()}, {"state", state}};
    // Kept beside the body because the answer is compared with it after the call.
    std::optional<Json> target;
    if (workspace) {
        target = JsonObject{{"kind", targetKind(app_)}, {"workspace_id", *workspace}};
        body.set("target", *target);
    }

    HttpRequest post =
        HttpRequest::postJson(createEndpoint(), body, {{"authorization", "Bearer " + accessToken.trimmed().toUtf8()}});
    post.limit = kLimit;
    const HttpResponse response = co_await sendHttp(post);
    if (!response.ok()) fail("source_handoff_failed");
    const Json answer = co_await decodeJson(response.body);
    if (!answer.isObject() || !answer["ok"].isTrue() || answer["contract_version"] != "corvana_sso_typed_target_v1" ||
        !echoesTarget(answer, target))
        fail("source_handoff_contract_invalid");
    const auto redirect = Uri::tryParse(answer["redirect_to"].ifString().value_or(QString()));
    // A value that is not a string was read as empty text above, so the type is checked as well as
    // the parse.
    if (!answer["redirect_to"].isString() || !redirect ||
        !TempiRemindoNavigation::isAllowedCallback(*redirect, state, app_))
        fail("source_handoff_redirect_invalid");
    co_return *redirect;
}

} // namespace tempi
