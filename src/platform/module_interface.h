// What crosses between a host program and the application module that it loads.
// The module keeps its futures and its process-wide state to itself, so only Qt values and callbacks appear here.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

namespace tempi {

struct ChannelReply {
    std::optional<QString> value{};
    std::optional<QString> error{};
};

using ReplyHandler = std::function<void(ChannelReply)>;

class DeepLinkChannel {
public:
    virtual ~DeepLinkChannel() = default;
    virtual std::optional<QString> initialLink() const = 0;
};

/// Operations take effect in the order of the calls. Each answers once, on the UI thread, at once or later.
class SecureStorageChannel {
public:
    virtual ~SecureStorageChannel() = default;
    virtual void read(const QString& key, ReplyHandler reply) = 0;
    virtual void write(const QString& key, const QString& value, ReplyHandler reply) = 0;
    virtual void remove(const QString& key, ReplyHandler reply) = 0;
};

class PrintingChannel {
public:
    virtual ~PrintingChannel() = default;
    virtual ChannelReply sharePdf(const QByteArray& bytes, const QString& fileName) = 0;
};

class UrlLauncherChannel {
public:
    virtual ~UrlLauncherChannel() = default;
    virtual bool launch(const QString& address) = 0;
};

/// One channel for each plug-in that the host has registered.
struct HostChannels {
    std::shared_ptr<DeepLinkChannel> deepLinks;
    std::shared_ptr<SecureStorageChannel> secureStorage;
    std::shared_ptr<PrintingChannel> printing;
    std::shared_ptr<UrlLauncherChannel> urlLauncher;
};

struct ModuleLaunch {
    QString dataFolder;
    QString assetFolder;
    QStringList arguments;
    HostChannels channels;
};

/// The running application. Destroying it ends all of the module's state.
class ApplicationModule {
public:
    virtual ~ApplicationModule() = default;
    virtual QWidget& window() = 0;
};

/// The module's one exported function. It does not throw, and its caller owns the result.
using ModuleEntryPoint = ApplicationModule*(const ModuleLaunch& launch);
inline constexpr char kModuleEntryPointName[] = "tempiModuleMain";

} // namespace tempi
