/*
 * Covers what the program needs from its host: a secure store answering through callbacks, hashing
 * and random bytes, and image decoders. The store is replaced by one that holds its replies, so
 * the test decides when and how a request ends.
 */
#include <QImageReader>

#include "platform/crypto.h"
#include "platform/host_services.h"
#include "platform/secure_storage.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

// Answers nothing by itself: the replies queue up in call order until a test invokes them.
struct SlowKeyring : SecureStorageChannel {
    void read(const QString&, ReplyHandler reply) override { waiting.append(reply); }
    void write(const QString&, const QString&, ReplyHandler reply) override { waiting.append(reply); }
    void remove(const QString&, ReplyHandler reply) override { waiting.append(reply); }

    QList<ReplyHandler> waiting;
};

TEST(HostServices, AChannelsLateAnswersAndRefusalsReachTheCaller) {
    const auto keyring = std::make_shared<SlowKeyring>();
    installHostServices({.secureStorage = keyring});
    const auto read = processWide<SecureStorage>().read(u"session"_s);
    const auto written = processWide<SecureStorage>().write(u"session"_s, u"new"_s);
    EXPECT_FALSE(read.isDone() || written.isDone());

    // Index 0 is the read and 1 the write, which must have reached the channel without waiting for
    // the read's answer.
    keyring->waiting[0]({.value = u"old"_s});
    keyring->waiting[1]({.error = u"locked"_s});
    EXPECT_EQ(wait(read), u"old"_s);
    EXPECT_EQ(failureOf(written).message(), u"locked"_s);
}

TEST(Crypto, GivesTheChallengeOfRfc7636AndRandomBytesOfAnyLength) {
    // A SHA-256 digest of 32 bytes gives 43 characters here, without the = padding.
    EXPECT_EQ(base64Url(sha256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s);
    EXPECT_EQ(secureRandomBytes(23).size(), 23);
    // Two equal draws of 192 random bits are too unlikely to make this test flaky.
    EXPECT_NE(secureRandomBytes(24), secureRandomBytes(24));
}

TEST(Pictures, EveryFormatOfPhotosAndScreenshotsCanBeRead) {
    EXPECT_THAT(QImageReader::supportedImageFormats(), testing::IsSupersetOf({"png"_ba, "jpeg"_ba, "webp"_ba}));
}

} // namespace
} // namespace tempi
