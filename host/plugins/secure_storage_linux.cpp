// Keeps secrets in the desktop's keyring. Where there is none they live in memory, and end with the process.
#include <utility>

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <qt6keychain/keychain.h>

#include "plugins/plugins.h"

namespace tempi {
namespace {

// What this session has written or removed takes precedence over the keyring. The same map is the
// only store once the keyring proves out of reach.
class KeyringStorage final : public SecureStorageChannel {
public:
    void read(const QString& key, ReplyHandler reply) override {
        // Answers at once for a key changed in this session, even while its job still runs; a
        // removed key holds nullopt, so it reads as absent. Without a keyring an unknown key reads
        // the same way.
        if (written_.contains(key) || !hasKeyring_) return reply({.value = written_.value(key)});
        auto* job = new QKeychain::ReadPasswordJob(QCoreApplication::applicationName());
        run(job, key, [job, reply = std::move(reply)](ChannelReply outcome) {
            // An entry that is not found leaves the outcome without a value or an error.
            if (job->error() == QKeychain::NoError) outcome.value = job->textData();
            reply(std::move(outcome));
        });
    }

    void write(const QString& key, const QString& value, ReplyHandler reply) override {
        written_[key] = value;
        if (!hasKeyring_) return reply({});
        auto* job = new QKeychain::WritePasswordJob(QCoreApplication::applicationName());
        job->setTextData(value);
        run(job, key, std::move(reply));
    }

    void remove(const QString& key, ReplyHandler reply) override {
        written_[key] = std::nullopt;
        if (!hasKeyring_) return reply({});
        run(new QKeychain::DeletePasswordJob(QCoreApplication::applicationName()), key, std::move(reply));
    }

private:
    // Jobs run one after the other and delete themselves.
    void run(QKeychain::Job* job, const QString& key, ReplyHandler reply) {
        job->setKey(key);
        // With the fallback on, QtKeychain could store the secret as plain text. Off, the job
        // fails instead and the value stays in memory.
        job->setInsecureFallback(false);
        QObject::connect(job, &QKeychain::Job::finished, &lifetime_,
                         [this, job, reply = std::move(reply)] { reply(outcomeOf(*job)); });
        job->start();
    }

    // Sorts the results in three: done or nothing there, refused, and unreachable. The last also
    // replies without an error, since `written_` already holds the change, and turns the keyring
    // off for as long as this object lives.
    ChannelReply outcomeOf(const QKeychain::Job& job) {
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) return {};
        if (hasAnswered(job)) return {.error = job.errorString()};
        // Jobs already queued may fail in the same way; the exchange logs only the first.
        if (std::exchange(hasKeyring_, false)) {
            qInfo("[TEMPI][STORAGE] no keyring: the session is kept in memory only");
        }
        return {};
    }

    // A keyring that refuses is a failure to report; every other error is one of reaching it.
    static bool hasAnswered(const QKeychain::Job& job) {
        return job.error() == QKeychain::AccessDenied || job.error() == QKeychain::AccessDeniedByUser ||
               job.error() == QKeychain::CouldNotDeleteEntry;
    }

    QHash<QString, std::optional<QString>> written_;
    bool hasKeyring_ = true;
    // The context of the job connections. Declared last, it is destroyed first, so a job that
    // finishes later cannot call back into this object.
    QObject lifetime_;
};

} // namespace

void registerSecureStoragePlugin(const PluginRegistrar& registrar) {
    registrar.channels.secureStorage = std::make_shared<KeyringStorage>();
}

} // namespace tempi
