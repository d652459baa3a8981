/*
 * Runs the application's real window against a real backend, so that a measurement can drive it as
 * a user would. The constructor installs a counting transport process-wide, then opens the window
 * and signs in through its own fields. From then on the event loop runs either for a set time or
 * until a condition holds, and the transport's request count and last answer time tell when
 * loading has ended.
 */
#include "live_console.h"

#include "app/tempi_app.h"
#include "backend/http.h"
#include "core/process_wide.h"
#include "platform/deployment.h"
#include "support/backend/test_backend.h"
#include "support/platform/fake_platform.h"
#include "ui/view/scope.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace tempi {
namespace {

constexpr Duration kQuietTime = 1s;
constexpr Duration kCheckPeriod = 50ms;
constexpr Duration kPatience = 10min;

} // namespace

class CountingTransport final : public HttpTransport {
public:
    Future<HttpResponse> send(HttpRequest request) override {
        if (request.url.path().contains(u"_5min_")) ++bucketRequests;
        ++underWay_;
        // The count drops before `value()` is read, so a failure that surfaces there doesn't leave
        // the console forever busy.
        const auto answer = co_await settle(network_->send(std::move(request)));
        --underWay_;
        lastAnswer_ = elapsed();
        co_return answer.value();
    }

    // An answer may set off another request, so an empty count is not enough: after a last answer
    // at 4.2 s, this holds from 5.2 s.
    bool isQuiet() const { return underWay_ == 0 && elapsed() - lastAnswer_ >= kQuietTime; }

    int bucketRequests = 0;

private:
    const std::shared_ptr<HttpTransport> network_ = HttpTransport::createDefault();
    int underWay_ = 0;
    Duration lastAnswer_{};
};

LiveConsole::LiveConsole() : transport_(std::make_shared<CountingTransport>()) {
    installFakePlatform();
    installProcessWide<HttpTransport>(transport_);
    processWide<Deployment>() = readDeployment(qEnvironmentVariable("TEMPIRO_DEPLOYMENT"));
    open(createTempiWindow());
    host().window()->setUpdatesEnabled(true);

    runUntil([this] { return shows(u"login-email"); });
    fill(u"login-email", u"owner@demo.test"_s);
    fill(u"login-password", sandbox::kDemoPassword);
    press(Qt::Key_Return);
    runUntil([this] { return shows(u"tempi-shell"); });
    runUntilQuiet();
}

std::shared_ptr<AdminTempiroVm> LiveConsole::viewModel() const {
    return *host().root().findNamed(u"tempi-shell"_s)->context().peek<std::shared_ptr<AdminTempiroVm>>();
}

void LiveConsole::runFor(Duration time) const {
    QEventLoop loop;
    // Rounded up, and precise because Qt's default coarse timer may be off by 5%.
    QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(time), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void LiveConsole::runUntilQuiet() const {
    // An action just taken may not have sent its request yet, and the previous answer may be old
    // enough to pass for quiet.
    runFor(kQuietTime);
    runUntil([this] { return transport_->isQuiet(); });
}

int LiveConsole::bucketRequestCount() const {
    return transport_->bucketRequests;
}

void LiveConsole::catchUp() {
    QCoreApplication::processEvents();
    host().runFrame();
    QCoreApplication::processEvents();
}

void LiveConsole::beforeInput() {
    if (idleBeforeInput > Duration()) runFor(idleBeforeInput);
}

void LiveConsole::runUntil(const std::function<bool()>& condition) const {
    // A condition that already holds returns without running the loop; otherwise it is noticed up
    // to 50 ms late.
    for (const Duration end = elapsed() + kPatience; !condition(); runFor(kCheckPeriod))
        if (elapsed() > end) throw std::logic_error("The console is stuck on: " + texts().join(u" | ").toStdString());
}

std::optional<QString> argumentOf(QStringView option) {
    const QStringList arguments = QApplication::arguments();
    const qsizetype at = arguments.indexOf(option);
    if (at < 0) return std::nullopt;
    if (at + 1 >= arguments.size()) throw std::invalid_argument(option.toString().toStdString() + " needs a value.");
    return arguments[at + 1];
}

int runLiveConsole(int argc, char** argv, const std::function<void(LiveConsole&)>& measure) {
    const QApplication application(argc, argv);
    QApplication::setStyle(u"Fusion"_s);
    {
        // The inner scope destroys the window before the process-wide state is reset.
        LiveConsole console;
        measure(console);
    }
    resetProcessWide();
    return 0;
}

} // namespace tempi
