#include "support/platform/fake_platform.h"

#include <QCoreApplication>

#include "platform/deployment.h"

namespace tempi {
namespace {

StateError refusal() {
    return StateError(u"platform_refused"_s);
}

template <class T>
Future<T> after(Duration latency, Future<T> outcome) {
    outcome.ignoreFailure();
    co_await delay(latency);
    co_return outcome.result();
}

template <class F, class T = std::invoke_result_t<F>>
Future<T> perform(const Faults& faults, F effect) {
    const Completer<T> outcome;
    if (faults.failing) {
        outcome.fail(refusal());
    } else if constexpr (std::is_void_v<T>) {
        effect();
        outcome.complete();
    } else {
        outcome.complete(effect());
    }
    return faults.latency > 0s ? after(faults.latency, outcome.future()) : outcome.future();
}

} // namespace

Future<std::optional<QString>> FakeSecureStorage::read(const QString& key) {
    return perform(*this, [&] { return values.contains(key) ? std::optional(values.value(key)) : std::nullopt; });
}

Future<void> FakeSecureStorage::write(const QString& key, const QString& value) {
    return perform(*this, [&] { values.insert(key, value); });
}

Future<void> FakeSecureStorage::remove(const QString& key) {
    return perform(*this, [&] { values.remove(key); });
}

Json FakePreferences::load(const QString& key) const {
    if (failing) throw refusal();
    return values.value(key);
}

Future<void> FakePreferences::store(const QString& key, const Json& value) {
    return perform(*this, [&] {
        if (value.isNull())
            values.remove(key);
        else
            values.insert(key, value);
    });
}

Future<bool> FakeUrlLauncher::launch(const Uri& address) {
    return perform(*this, [&] {
        launched.append(address.toString());
        if (opens && receiver) receiver(address);
        return opens;
    });
}

Future<void> FakeClipboard::setText(const QString& value) {
    return perform(*this, [&] { text = value; });
}

Future<void> FakeClipboard::setImage(const QImage& value) {
    return perform(*this, [&] { image = value; });
}

Future<std::optional<PickedFile>> FakeFileDialogs::open(OpenFileRequest) {
    return perform(*this, [&] { return fileToPick; });
}

Future<std::optional<QString>> FakeFileDialogs::save(SaveFileRequest request) {
    return perform(*this, [&]() -> std::optional<QString> {
        if (cancelsSave) return std::nullopt;
        saved.append(request);
        return u"/Documents/" + request.fileName;
    });
}

Future<void> FakePrinting::sharePdf(const QByteArray& bytes, const QString& fileName) {
    return perform(*this, [&] { shared.insert(fileName, bytes); });
}

FakePlatform& fakePlatform() {
    return processWide<FakePlatform>();
}

void installFakePlatform() {
    const auto fakes = std::make_shared<FakePlatform>();
    installProcessWide(fakes);
    installProcessWide<SecureStorage>({fakes, &fakes->secureStorage});
    installProcessWide<Preferences>({fakes, &fakes->preferences});
    installProcessWide<UrlLauncher>({fakes, &fakes->urlLauncher});
    installProcessWide<Clipboard>({fakes, &fakes->clipboard});
    installProcessWide<FileDialogs>({fakes, &fakes->fileDialogs});
    installProcessWide<Printing>({fakes, &fakes->printing});
    installProcessWide<DeepLinks>({fakes, &fakes->deepLinks});
    processWide<Deployment>() = readDeployment(QCoreApplication::applicationDirPath() + u"/sandbox-deployment.json");
}

void restartWorld() {
    const auto secrets = fakePlatform().secureStorage.values;
    const auto preferences = fakePlatform().preferences.values;
    resetWorld(now());
    fakePlatform().secureStorage.values = secrets;
    fakePlatform().preferences.values = preferences;
}

} // namespace tempi
