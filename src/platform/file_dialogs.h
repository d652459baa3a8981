// The system's dialogs for choosing a file to read or to write.
#pragma once

#include <optional>

#include <QStringList>

#include "core/future.h"
#include "platform/service.h"

namespace tempi {

struct OpenFileRequest {
    QString title;
    QStringList extensions; ///< Without their dot.
    qint64 maxSize = 64 * 1024 * 1024;
};

struct PickedFile {
    QString name;
    QString extension; ///< As spelled in the name, without the dot.
    qint64 size = 0;
    QByteArray bytes; ///< Empty for a file larger than the request's `maxSize`, which is not read.
};

struct SaveFileRequest {
    QString title;
    QString fileName;
    QString extension;
    QByteArray bytes;
};

/// Both give nothing when the user cancels, and fail with a StateError when the file cannot be read or written.
class FileDialogs : public Service<FileDialogs> {
public:
    virtual Future<std::optional<PickedFile>> open(OpenFileRequest request) = 0;

    /// The path to which the bytes were written.
    virtual Future<std::optional<QString>> save(SaveFileRequest request) = 0;
};

} // namespace tempi
