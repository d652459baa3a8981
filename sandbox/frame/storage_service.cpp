// The object storage: the private bucket "tempi" and the public bucket "avatars".
#include "core/clock.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/services.h"
#include "sandbox/frame/tokens.h"

namespace tempi::sandbox {
namespace {

const QString kPrivateBucket = u"tempi"_s;
const QString kPublicBucket = u"avatars"_s;

// Lives in the sandbox's state, so uploads last as long as the sandbox. Keys have the form
// "avatars/u1/face.png".
struct Uploads {
    QHash<QString, StoredObject> byKey;
};

struct ObjectName {
    // A missing first segment gives an empty bucket name, which is refused like an unknown one.
    explicit ObjectName(const QStringList& segments) : bucket(segments.value(0)), path(segments.mid(1).join(u'/')) {
        if (bucket != kPrivateBucket && bucket != kPublicBucket) refuse("NoSuchBucket", "Bucket not found", 404);
    }

    QString key() const { return bucket + u'/' + path; }

    QString bucket;
    QString path;
};

[[noreturn]] void refuseAsMissing() {
    refuse("NoSuchKey", "Object not found", 404);
}

Reply upload(Sandbox& sandbox, const Request& request, const ObjectName& name) {
    const User* user = callerOf(sandbox, request);
    // The slash after the uid matters: without it, user "u1" could also write below "u10/".
    if (!user || name.bucket != kPublicBucket || !name.path.startsWith(user->uid + u'/'))
        refuse("AccessDenied", "new row violates row-level security policy", 403);
    auto& uploads = sandbox.state<Uploads>().byKey;
    // An existing object is replaced when the header reads exactly "true"; otherwise the upload is
    // a conflict.
    if (uploads.contains(name.key()) && request.headers.value("x-upsert") != "true")
        refuse("KeyAlreadyExists", "The resource already exists", 409);
    uploads.insert(name.key(), {request.body, request.headers.value("content-type")});
    return Reply::json(JsonObject{{"Id", randomToken()}, {"Key", name.key()}});
}

Reply sign(Sandbox& sandbox, const Request& request, const ObjectName& name) {
    Call call(sandbox, callerOf(sandbox, request), request.json());
    // Missing and forbidden objects get the same answer, so the reply does not tell a caller which
    // of the two it was.
    if (!call.isSignedIn()) refuseAsMissing();
    bool visible = sandbox.state<Uploads>().byKey.contains(name.key());
    // One source that knows the path is enough; once visible is true, the remaining ones are not
    // asked.
    for (const GeneratedObjects* objects : registry().generatedObjects.values(name.bucket))
        visible = visible || objects->visible(call, name.path);
    if (!visible) refuseAsMissing();

    const Instant expiresAt = now() + std::chrono::seconds(call["expiresIn"].asInteger());
    // The token carries the plain key, while the address carries it encoded. Downloading compares
    // the claim with the decoded path, so a token opens just the object it was signed for.
    const QString token = sandbox.state<Tokens>().sign({{"url", name.key()}}, expiresAt);
    return Reply::json(JsonObject{{"signedURL", u"/object/sign/%1?token=%2"_s.arg(encodeUriPath(name.key()), token)}});
}

// Makes no check of access, which serveStorage has to settle first. An uploaded object takes
// precedence over a drawn one, and among the generators the first to give an object ends the
// search.
Reply download(Sandbox& sandbox, const ObjectName& name) {
    const auto& uploads = sandbox.state<Uploads>().byKey;
    std::optional<StoredObject> object;
    if (uploads.contains(name.key())) object = uploads.value(name.key());
    for (const GeneratedObjects* objects : registry().generatedObjects.values(name.bucket)) {
        if (!object) object = objects->draw(sandbox.company(), name.path);
    }
    if (!object) refuseAsMissing();
    return {.headers = {{"content-type", object->contentType}}, .body = object->bytes};
}

} // namespace

Reply serveStorage(Sandbox& sandbox, const Request& request) {
    const QStringList route = request.route();
    const QString access = route.value(1);
    if (route.first() != u"object") refuseAsMissing();
    // An upload's path is "object/<bucket>/<path>", whereas the others have an access word after
    // "object". It must be handled before the next step, which skips two segments and would take
    // the path's first part for the bucket.
    if (request.method == "POST" && access != u"sign") return upload(sandbox, request, ObjectName(route.mid(1)));

    const ObjectName name(route.mid(2));
    if (request.method == "POST") return sign(sandbox, request, name);
    if (access == u"public" && name.bucket == kPublicBucket) return download(sandbox, name);
    const QString token = request.url.queryValue(u"token"_s).value_or(QString());
    // An absent token reaches verify as empty text and is refused there as invalid, not as a
    // missing object.
    if (access == u"sign" && sandbox.state<Tokens>().verify(token)["url"] == name.key()) return download(sandbox, name);
    refuseAsMissing();
}

Reply storageRefusal(const Refusal& refusal) {
    const int status = refusal.status != 0 ? refusal.status : 400;
    const JsonObject body{{"statusCode", QString::number(status)},
                          {"code", refusal.code},
                          {"error", refusal.code},
                          {"message", refusal.message()}};
    // The HTTP status is 400 for most refusals, and the body holds the real one: a 404 travels as
    // 400 with "statusCode" "404". A 429 or 503 keeps its status.
    return Reply::json(body, status >= 500 || status == 429 ? status : 400);
}

} // namespace tempi::sandbox
