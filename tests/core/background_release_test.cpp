#include "core/background_release.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

#include "core/process_wide.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

using FreedOn = std::shared_ptr<std::atomic<QThread*>>;

/// Notes the thread that destroys it.
struct Witness {
    explicit Witness(FreedOn freedOn) : freedOn(std::move(freedOn)) {}
    Witness(Witness&&) = default;
    ~Witness() {
        if (freedOn) freedOn->store(QThread::currentThread());
    }

    FreedOn freedOn;
};

FreedOn noThreadYet() {
    return std::make_shared<std::atomic<QThread*>>(nullptr);
}

/// Runs the real event loop until every one of them has been freed, for a few seconds at most.
void runUntilFreed(const QList<FreedOn>& watched) {
    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (std::ranges::all_of(watched, [](const FreedOn& freedOn) { return freedOn->load() != nullptr; }))
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(BackgroundRelease, FreesInThePoolOnceTheTurnHasEnded) {
    resetProcessWide();
    const FreedOn shared = noThreadYet();
    const FreedOn value = noThreadYet();
    auto list = std::make_shared<const Witness>(shared);
    auto keptElsewhere = list;

    releaseInBackground(std::move(list));
    releaseInBackground(Witness(value));
    // A second holder that lets go later in the same turn is not left to free it here.
    keptElsewhere.reset();
    EXPECT_EQ(shared->load(), nullptr);
    EXPECT_EQ(value->load(), nullptr);

    runUntilFreed({shared, value});
    for (const FreedOn& freedOn : {shared, value}) {
        EXPECT_NE(freedOn->load(), nullptr);
        EXPECT_NE(freedOn->load(), QThread::currentThread());
    }
}

TEST(BackgroundRelease, ElsewhereDropsAtOnce) {
    resetWorld();
    const FreedOn freedOn = noThreadYet();
    QThread* other = nullptr;
    std::thread([&] {
        other = QThread::currentThread();
        releaseInBackground(std::make_shared<const Witness>(freedOn));
    }).join();
    EXPECT_EQ(freedOn->load(), other);
}

} // namespace
} // namespace tempi
