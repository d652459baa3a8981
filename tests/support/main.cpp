// The main function of every test program.
#include <QApplication>
#include <QTemporaryDir>

#include "core/process_wide.h"
#include "leak_suppressions.h"
#include "support/core/test_world.h"
#include "support/platform/fake_platform.h"

namespace {

class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { tempi::resetWorld(); }

    void OnTestEnd(const testing::TestInfo&) override {
        tempi::resetProcessWide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Leak detection is on, and fails a program that leaks; ASAN_OPTIONS may still turn it off for one run.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
    return "detect_leaks=1";
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return kLeakSuppressions;
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" [[gnu::visibility("default")]] const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

int main(int argc, char** argv) {
    const QTemporaryDir privateFolder;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", privateFolder.path().toLocal8Bit());
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    tempi::onResetWorld(tempi::installFakePlatform);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
