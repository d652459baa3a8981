#include "features/history/tempi_expected_work_builder.h"

#include "core/clock.h"
#include "core/generation.h"
#include "core/memo.h"
#include "data/tempi_expected_work_cache.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

using Days = TempiExpectedWorkBuilder::Days;

constexpr auto kReloadInterval = 60s;

class ExpectedWorkState : public StateOf<TempiExpectedWorkBuilder> {
    enum class Source { cache, backend };

    void started() override {
        planning_ = TempiExpectedWorkCache::revision().listen([this] {
            set(days_, std::nullopt);
            request(Source::backend);
        });
        reloads_.startPeriodic(kReloadInterval, [this] {
            if (!loading_) request(Source::backend);
        });
        request(Source::cache);
    }

    void inputsChanged(const TempiExpectedWorkBuilder& old) override {
        const bool moved = old.scopeKey != inputs().scopeKey || old.enabled != inputs().enabled;
        const bool refreshed = old.refreshToken != inputs().refreshToken;
        if (moved) days_.reset();
        if (moved || refreshed) request(refreshed ? Source::backend : Source::cache);
    }

    void scopesChanged() override {
        if (overdue_ && context().isActive()) request(*std::exchange(overdue_, std::nullopt));
    }

    void disposed() override {
        reloads_.stop();
        planning_.cancel();
    }

    /// A hidden section asks for nothing; what it would have asked for is asked on its return.
    Future<> request(Source source) {
        if (!context().isActive()) {
            overdue_ = std::max(overdue_.value_or(Source::cache), source);
            co_return;
        }
        const auto turn = requests_.next();
        loading_ = inputs().enabled;
        if (!loading_) co_return;
        const auto loaded = co_await settle(TempiExpectedWorkCache::load(
            {.key = inputs().scopeKey, .force = source == Source::backend, .fetch = [&] { return fetch(turn); }}));
        if (!turn.isLatest()) co_return;
        loading_ = false;
        set(days_, loaded.ok() ? std::optional(loaded.value()) : std::nullopt);
    }

    Future<Days> fetch(Generation::Turn turn) {
        if (!inputs().progressiveLoader) co_return co_await inputs().loader();
        // On a reload, the first week alone must not take the place of the whole month on show.
        const bool reloading = days_.has_value();
        co_return co_await inputs().progressiveLoader(whileAlive([this, turn, reloading](const Days& partial) {
            if (turn.isLatest() && !reloading) set(days_, partial);
        }));
    }

    /// Hidden, it keeps what it showed rather than build it again for nobody.
    View build(Context context) override {
        if (!context.isActive() && built_) return *built_;
        if (inputs().daysBuilder) return *(built_ = inputs().daysBuilder(context, days_));
        // A team's month is some ten thousand rows, and the cards are built at each frame of a load.
        const auto total = total_.get(days_, [&] { return tempiTotalExpectedWorkSeconds(days_.value_or(Days())); });
        return *(built_ = inputs().totalBuilder(context, total));
    }

    std::optional<Days> days_;
    Memo<std::optional<Days>, std::optional<qint64>> total_;
    std::optional<View> built_;
    std::optional<Source> overdue_;
    bool loading_ = false;
    Generation requests_;
    Timer reloads_;
    Subscription planning_;
};

} // namespace

std::shared_ptr<ViewState> TempiExpectedWorkBuilder::createState() {
    return std::make_shared<ExpectedWorkState>();
}

} // namespace tempi
