/*
 * Adapts the host's channels to the program's service interfaces. Each adapter holds one channel
 * and forwards calls to it, turning replies into futures where the interface asks for them.
 * installHostServices registers an adapter process-wide for each channel that the host supplies.
 */
#include "platform/host_services.h"

#include "platform/deep_links.h"
#include "platform/printing.h"
#include "platform/secure_storage.h"
#include "platform/url_launcher.h"

namespace tempi {
namespace {

// Makes the handler that settles a future from a channel's reply. The handler keeps its own copy
// of the completer, because the caller's local one is gone once the method returns, and a reply
// may come later. An error takes precedence over a value, and for void the value is ignored.
template <class T>
ReplyHandler completing(const Completer<T>& completer) {
    return [completer](ChannelReply reply) {
        if (reply.error)
            completer.fail(StateError(*reply.error));
        else if constexpr (std::is_void_v<T>)
            completer.complete();
        else
            completer.complete(std::move(reply.value));
    };
}

struct HostSecureStorage final : SecureStorage {
    Future<std::optional<QString>> read(const QString& key) override {
        const Completer<std::optional<QString>> value;
        channel->read(key, completing(value));
        return value.future();
    }

    Future<void> write(const QString& key, const QString& value) override {
        const Completer<void> done;
        channel->write(key, value, completing(done));
        return done.future();
    }

    Future<void> remove(const QString& key) override {
        const Completer<void> done;
        channel->remove(key, completing(done));
        return done.future();
    }

    std::shared_ptr<SecureStorageChannel> channel;
};

struct HostPrinting final : Printing {
    Future<void> sharePdf(const QByteArray& bytes, const QString& fileName) override {
        const Completer<void> done;
        // This channel returns its reply directly, so the handler runs at once and the future is
        // already settled when the caller gets it.
        completing(done)(channel->sharePdf(bytes, fileName));
        return done.future();
    }

    std::shared_ptr<PrintingChannel> channel;
};

struct HostUrlLauncher final : UrlLauncher {
    Future<bool> launch(const Uri& address) override {
        return Future<bool>::ready(channel->launch(address.toString()));
    }

    std::shared_ptr<UrlLauncherChannel> channel;
};

struct HostDeepLinks final : DeepLinks {
    std::optional<Uri> initialLink() const override {
        const auto link = channel->initialLink();
        // A link that cannot be parsed is treated like no link at all.
        return link ? Uri::tryParse(*link) : std::nullopt;
    }

    std::shared_ptr<DeepLinkChannel> channel;
};

// Registers the adapter under the interface's type, which is how the rest of the program asks for
// it. A null channel installs nothing and leaves any service already registered in place.
template <class Interface, class Adapter, class Channel>
void install(const std::shared_ptr<Channel>& channel) {
    if (!channel) return;
    const auto adapter = std::make_shared<Adapter>();
    adapter->channel = channel;
    installProcessWide<Interface>(adapter);
}

} // namespace

void installHostServices(const HostChannels& channels) {
    install<DeepLinks, HostDeepLinks>(channels.deepLinks);
    install<SecureStorage, HostSecureStorage>(channels.secureStorage);
    install<Printing, HostPrinting>(channels.printing);
    install<UrlLauncher, HostUrlLauncher>(channels.urlLauncher);
}

} // namespace tempi
