// Keeps each secret in a file of its own, encrypted by DPAPI for the signed-in Windows user.
// The credential manager is not used because a session can outgrow one of its entries.
#include <utility>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <windows.h>

#include <dpapi.h>

#include "core/literals.h"
#include "plugins/plugins.h"

namespace tempi {
namespace {

enum class Direction { protect, unprotect };

DATA_BLOB blobOf(QByteArray& bytes) {
    return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
}

// The key serves as entropy, so one secret's file cannot pass for another's.
std::optional<QByteArray> crypt(Direction direction, QByteArray bytes, QByteArray key) {
    DATA_BLOB input = blobOf(bytes);
    DATA_BLOB entropy = blobOf(key);
    DATA_BLOB output{};
    const BOOL done =
        direction == Direction::protect
            ? CryptProtectData(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)
            : CryptUnprotectData(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output);
    if (!done) return std::nullopt;
    QByteArray result(reinterpret_cast<const char*>(output.pbData), output.cbData);
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return result;
}

class DpapiStorage final : public SecureStorageChannel {
public:
    explicit DpapiStorage(QString folder) : folder_(std::move(folder)) {}

    // What cannot be decrypted (a damaged file, another user's) never will be, and counts as absent.
    void read(const QString& key, ReplyHandler reply) override {
        QFile file(pathOf(key));
        if (!file.exists()) return reply({});
        if (!file.open(QIODevice::ReadOnly)) return reply({.error = file.errorString()});
        const auto clear = crypt(Direction::unprotect, file.readAll(), key.toUtf8());
        reply(clear ? ChannelReply{.value = QString::fromUtf8(*clear)} : ChannelReply{});
    }

    void write(const QString& key, const QString& value, ReplyHandler reply) override {
        const auto sealed = crypt(Direction::protect, value.toUtf8(), key.toUtf8());
        if (!sealed) return reply({.error = qt_error_string()});
        QDir().mkpath(folder_);
        QSaveFile file(pathOf(key));
        const bool saved = file.open(QIODevice::WriteOnly) && file.write(*sealed) == sealed->size() && file.commit();
        reply(saved ? ChannelReply{} : ChannelReply{.error = file.errorString()});
    }

    void remove(const QString& key, ReplyHandler reply) override {
        QFile file(pathOf(key));
        reply(!file.exists() || file.remove() ? ChannelReply{} : ChannelReply{.error = file.errorString()});
    }

private:
    QString pathOf(const QString& key) const {
        return folder_ + u'/' + QString::fromLatin1(key.toUtf8().toPercentEncoding()) + u".bin"_s;
    }

    QString folder_;
};

} // namespace

void registerSecureStoragePlugin(const PluginRegistrar& registrar) {
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    registrar.channels.secureStorage = std::make_shared<DpapiStorage>(userData + u'/' + registrar.name);
}

} // namespace tempi
