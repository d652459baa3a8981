// One bucket of the object storage. A refusal is a StorageError; a path with a "." or ".." part an ArgumentError.
#pragma once

#include "backend/http.h"

namespace tempi {

class BackendClient;

struct UploadRequest {
    QString path;
    QByteArray bytes;
    QString contentType;
    Duration cacheFor = 1h;
    bool overwrite = false;
};

class StorageBucket {
public:
    StorageBucket(std::shared_ptr<BackendClient> client, QString name)
        : client_(std::move(client)), name_(std::move(name)) {}

    Future<void> upload(UploadRequest request) const;
    Future<QString> createSignedUrl(QString path, Duration validity) const;
    /// Asks nothing: the address works only when the bucket is public.
    QString publicUrl(const QString& path) const;

private:
    static Future<void> runUpload(StorageBucket bucket, UploadRequest request);
    static Future<QString> runSigning(StorageBucket bucket, QString path, Duration validity);
    Uri url(const QString& operation, const QString& path) const;

    std::shared_ptr<BackendClient> client_;
    QString name_;
};

} // namespace tempi
