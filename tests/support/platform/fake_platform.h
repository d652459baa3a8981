// The computer that every test runs on: platform services that keep everything in memory and can be made to fail.
#pragma once

#include <QMap>

#include "platform/clipboard.h"
#include "platform/deep_links.h"
#include "platform/file_dialogs.h"
#include "platform/preferences.h"
#include "platform/printing.h"
#include "platform/secure_storage.h"
#include "platform/url_launcher.h"
#include "support/core/test_world.h"

namespace tempi {

/// How a fake misbehaves. An operation that fails has no effect; one that is slow has its effect at once.
struct Faults {
    bool failing = false;
    Duration latency{};
};

struct FakeSecureStorage : SecureStorage, Faults {
    Future<std::optional<QString>> read(const QString& key) override;
    Future<void> write(const QString& key, const QString& value) override;
    Future<void> remove(const QString& key) override;

    QMap<QString, QString> values;
};

struct FakePreferences : Preferences, Faults {
    Json load(const QString& key) const override;
    Future<void> store(const QString& key, const Json& value) override;

    QMap<QString, Json> values;
};

struct FakeUrlLauncher : UrlLauncher, Faults {
    Future<bool> launch(const Uri& address) override;

    bool opens = true;
    QStringList launched;
    /// Whatever would receive the address, such as an agent listening on the loopback address.
    std::function<void(const Uri&)> receiver;
};

struct FakeClipboard : Clipboard, Faults {
    Future<void> setText(const QString& value) override;
    Future<void> setImage(const QImage& value) override;

    QString text;
    QImage image;
};

struct FakeFileDialogs : FileDialogs, Faults {
    Future<std::optional<PickedFile>> open(OpenFileRequest request) override;
    Future<std::optional<QString>> save(SaveFileRequest request) override;

    std::optional<PickedFile> fileToPick;
    bool cancelsSave = false;
    QList<SaveFileRequest> saved;
};

struct FakePrinting : Printing, Faults {
    Future<void> sharePdf(const QByteArray& bytes, const QString& fileName) override;

    QMap<QString, QByteArray> shared;
};

struct FakeDeepLinks : DeepLinks {
    std::optional<Uri> initialLink() const override { return link; }

    std::optional<Uri> link;
};

struct FakePlatform {
    FakeSecureStorage secureStorage;
    FakePreferences preferences;
    FakeUrlLauncher urlLauncher;
    FakeClipboard clipboard;
    FakeFileDialogs fileDialogs;
    FakePrinting printing;
    FakeDeepLinks deepLinks;
};

FakePlatform& fakePlatform();

/// Installs fresh fakes, and the deployment settings of sandbox/deployment.json. Every resetWorld() ends with it.
void installFakePlatform();

/// As resetWorld(), but the time, the secrets and the preferences stay: the program is started again.
void restartWorld();

} // namespace tempi
