/*
 * Uploads objects, has addresses signed and builds public ones. The member functions pass a copy
 * of the bucket to static coroutines, which keep it and its client alive across the wait, even
 * when the caller's bucket was a temporary. All addresses of objects come from url, so an invalid
 * path fails before anything is sent.
 */
#include "backend/storage_bucket.h"

#include "backend/backend_client.h"

namespace tempi {
namespace {

const QString kRoot = u"/storage/v1"_s;

} // namespace

Future<void> StorageBucket::upload(UploadRequest request) const {
    return runUpload(*this, std::move(request));
}

Future<QString> StorageBucket::createSignedUrl(QString path, Duration validity) const {
    return runSigning(*this, std::move(path), validity);
}

QString StorageBucket::publicUrl(const QString& path) const {
    return url(u"/object/public"_s, path).toString();
}

Future<void> StorageBucket::runUpload(StorageBucket bucket, UploadRequest request) {
    // The default of one hour gives "max-age=3600".
    const HttpHeaders headers{{"content-type", request.contentType.toUtf8()},
                              {"cache-control", "max-age=" + QByteArray::number(inSeconds(request.cacheFor))},
                              {"x-upsert", request.overwrite ? "true" : "false"}};
    const auto response = co_await bucket.client_->send(
        {.method = "POST", .url = bucket.url(u"/object"_s, request.path), .headers = headers, .body = request.bytes});
    if (!response.ok()) throw StorageError::from(response);
}

Future<QString> StorageBucket::runSigning(StorageBucket bucket, QString path, Duration validity) {
    const auto response = co_await bucket.client_->send(
        HttpRequest::postJson(bucket.url(u"/object/sign"_s, path), JsonObject{{"expiresIn", inSeconds(validity)}}));
    if (!response.ok()) throw StorageError::from(response);
    // A body without the field gives an empty text, which the next check turns into a FormatError.
    const QString relative = response.jsonOrNull()["signedURL"].text();
    if (!relative.startsWith(u'/')) throw FormatError(u"Invalid signed address."_s);
    // The signed address is relative to the storage root and can carry a query, so it is appended
    // as text; endpoint takes a path only.
    co_return Uri::parse(bucket.client_->config().endpoint(kRoot).toString() + relative).toString();
}

Uri StorageBucket::url(const QString& operation, const QString& path) const {
    // Empty parts are dropped, so "/a//b/" names the same object as "a/b". Dot parts are refused
    // because resolving them could lead out of the bucket.
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty() || segments.contains(u"."_s) || segments.contains(u".."_s))
        throw ArgumentError(u"Invalid storage path."_s);
    return client_->config().endpoint(kRoot + operation + u'/' + encodeUriComponent(name_) + u'/' +
                                      encodeUriPath(segments.join(u'/')));
}

} // namespace tempi
