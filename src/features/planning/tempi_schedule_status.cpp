/*
 * Wraps one view in two nested states, history outside and presence inside, so that new history
 * passes through the presence builder while a change in who is online reruns only the inner one.
 * Both states follow the same cycle: a first read when started, periodic work through a timer that
 * follows the page's activity, and a stop when disposed. Answers are checked against a generation
 * after each wait, so one overtaken by newer inputs is dropped. History also goes through a shared
 * cache, whose clearing makes the state read again.
 */
#include "features/planning/tempi_schedule_status.h"

#include "core/clock.h"
#include "core/generation.h"
#include "core/workers.h"
#include "data/api/tempi_dashboard_api.h"
#include "data/tempi_schedule_history_cache.h"
#include "domain/zones/tempi_timezones.h"
#include "features/planning/tempi_while_shown.h"

namespace tempi {
namespace {

// Keeps at most one presence read in flight. Calls to `refresh` made during a read are merged into
// a single further read.
class PresenceState : public StateOf<TempiSchedulePresenceBuilder> {
    void started() override {
        shown_.follow(*this, kTempiSchedulePresencePeriod, [this] { refresh(); });
        refresh();
    }

    void scopesChanged() override { shown_.update(context().isActive()); }

    void inputsChanged(const TempiSchedulePresenceBuilder& old) override {
        // A changed loader or builder needs no reset: both are taken from the inputs afresh at
        // each use.
        if (old.scope == inputs().scope) return;
        // The number is the key of the wrapped view. Going from a loading page to team A keeps key
        // 0; going on to team B makes it 1, and the view is made anew.
        if (old.known) ++page_;
        // Must come before `refresh`: a read already running is thereby outdated, and `refresh`
        // then only marks another as pending. The set is emptied so that nobody from the old scope
        // shows as online meanwhile.
        loads_.invalidate();
        online_.clear();
        refresh();
    }

    void disposed() override {
        shown_.stop();
        loads_.invalidate();
    }

    // With a slow read running, three more calls set the same flag three times and cause one extra
    // read, not three.
    Future<> refresh() {
        if (running_) {
            pending_ = true;
            co_return;
        }
        running_ = true;
        do {
            pending_ = false;
            // Takes the current generation rather than a new one, so a timer tick does not outdate
            // a running read; only a new scope or disposal does.
            const auto turn = loads_.current();
            // `settle` returns a failure as a value. If it were thrown here, `running_` would stay
            // true and later calls would never read again.
            const auto answer = co_await settle(inputs().loader());
            if (!mounted()) break;
            if (!turn.isLatest()) {
                // `continue` in a do-while jumps to the condition, so the flag has to be set for
                // the new scope to be read.
                pending_ = true;
                continue;
            }
            // A failed or empty answer keeps the last known set, and an equal set causes no
            // update.
            if (answer.ok() && answer.value()) {
                const TempiOnlineAgents online = tempiScheduleOnlineAgents(*answer.value());
                if (online != online_) set(online_, online);
            }
        } while (pending_ && mounted());
        running_ = false;
    }

    View build(Context context) override {
        return Tagged{.key = QString::number(page_), .child = inputs().builder(context, online_)};
    }

    TempiOnlineAgents online_;
    int page_ = 0;
    bool running_ = false;
    bool pending_ = false;
    Generation loads_;
    TempiWhileShown shown_;
};

// No schedule means no query, which `refresh` answers with an empty history.
std::optional<TempiScheduleHistoryQuery> queryOf(const TempiScheduleHistoryBuilder& inputs) {
    if (!inputs.schedule) return std::nullopt;
    return TempiScheduleHistoryQuery::fromMatrix(*inputs.schedule, inputs.scope, inputs.twoWeeks);
}

// Makes queries comparable by cache key; no query at all differs from any query.
OptionalText keyOf(const std::optional<TempiScheduleHistoryQuery>& query) {
    return query ? OptionalText(query->cacheKey()) : std::nullopt;
}

// Service and query are taken by value so that the coroutine's frame keeps them alive across its
// waits, after the caller's closure may be gone.
Future<TempiScheduleHistory> readHistory(std::shared_ptr<TempiService> service, TempiScheduleHistoryQuery query) {
    QList<TempiDailySummary> summaries =
        co_await TempiDashboardApi::fetchDailySummaries(service->api(), {.start = DateTime(query.start),
                                                                         .end = DateTime(query.end),
                                                                         .timezone = query.timezone,
                                                                         .userUids = query.userUids,
                                                                         .workspaceId = query.workspaceId});
    // Like the summaries, the days of a team's fortnight are counted in the thread pool, where the summaries are freed.
    co_return co_await inBackground(
        [query, summaries = std::move(summaries)] { return tempiScheduleHistoryFrom(query, summaries); });
}

class HistoryState : public StateOf<TempiScheduleHistoryBuilder> {
    void started() override {
        // Set before the timer starts: a null date would differ from today and make the first
        // check reload for nothing.
        day_ = today();
        clears_ = TempiScheduleHistoryCache::clearEvents().listen([this](int) {
            if (mounted()) refresh(true, true);
        });
        shown_.follow(*this, kTempiScheduleDayCheckPeriod, [this] { checkDay(); });
        // Without notification, what is found before the first wait is only stored, for the first
        // build to pick up. The answer itself always rebuilds.
        refresh(true, false);
    }

    void scopesChanged() override { shown_.update(context().isActive()); }

    void inputsChanged(const TempiScheduleHistoryBuilder& old) override {
        // Schedules are shared pointers, so this compares identity: an edited copy counts as
        // another schedule even if its content is equal.
        const bool otherSchedule = old.schedule != inputs().schedule;
        // The query is made from these three alone, and making it goes through every row of the weeks: the page is
        // built again at each edit, pick and answer, and the same schedule asks for the same history.
        if (!otherSchedule && old.twoWeeks == inputs().twoWeeks && old.scope == inputs().scope) return;
        // Another schedule forces a read. A change of week mode or scope reads only if the cache
        // key differs, and without forcing.
        if (otherSchedule || keyOf(queryOf(old)) != keyOf(queryOf(inputs()))) refresh(otherSchedule, true);
    }

    void disposed() override {
        shown_.stop();
        clears_.cancel();
        requests_.invalidate();
    }

    // The day is that of the schedule's timezone: at 23:30 UTC it is already tomorrow in Paris.
    QDate today() const {
        return tempiTodayForTimezone(inputs().schedule ? OptionalText(inputs().schedule->timezone) : std::nullopt);
    }

    // A page left open past midnight reads its history again, once per change of day since the new
    // day is stored first.
    void checkDay() {
        const QDate current = today();
        if (current == day_) return;
        day_ = current;
        refresh(true, true);
    }

    void show(const TempiScheduleHistory& snapshot, bool notify) {
        shown_history_ = snapshot;
        if (notify && mounted()) rebuild();
    }

    Future<> refresh(bool force, bool notify) {
        const auto query = queryOf(inputs());
        // Each call outdates the ones before it, so the latest wins whatever order answers arrive
        // in. It is taken before the empty case, so that losing the schedule also drops a read in
        // flight.
        const auto turn = requests_.next();
        if (!query) {
            lastKey_.reset();
            show(tempiEmptyScheduleHistory(), notify);
            co_return;
        }
        const QString key = query->cacheKey();
        const bool keyChanged = lastKey_ != key;
        lastKey_ = key;
        const auto cached = TempiScheduleHistoryCache::find(key);
        // A cached history shows at once. Without one, a new key empties the view so that other
        // weeks' history does not linger, while the same key, as after a cache clear, keeps what
        // is shown until the answer comes.
        if (cached)
            show(*cached, notify);
        else if (keyChanged)
            show(tempiEmptyScheduleHistory(), notify);

        // Captures the service and query rather than the state, so the task does not depend on
        // this view still existing.
        const Task<TempiScheduleHistory> fetch = [service = inputs().service, query = *query] {
            return readHistory(service, query);
        };
        // A cache hit also sets the last argument, so a history shown from the cache is not taken
        // as final.
        const auto loaded = co_await settle(TempiScheduleHistoryCache::load(key, fetch, force || cached));
        if (!mounted() || !turn.isLatest()) co_return;
        // A failed read leaves a cached history in place and shows an empty one only if nothing
        // was cached.
        if (loaded.ok() && lastKey_ == key)
            show(loaded.value(), true);
        else if (!loaded.ok() && !cached)
            show(tempiEmptyScheduleHistory(), true);
    }

    View build(Context context) override { return inputs().builder(context, shown_history_); }

    TempiScheduleHistory shown_history_ = tempiEmptyScheduleHistory();
    // Key of the last query asked for; unset without a schedule, so the next query counts as
    // changed.
    OptionalText lastKey_;
    Generation requests_;
    QDate day_;
    Subscription clears_;
    TempiWhileShown shown_;
};

} // namespace

TempiOnlineAgents tempiScheduleOnlineAgents(const TempiAgentProfilesResult& profiles) {
    // Profiles without an id are skipped, and a repeated id counts once.
    TempiOnlineAgents online;
    for (const TempiAgentProfile& profile : profiles.agents)
        if (profile.isActive && !profile.isArchived && profile.isOnline && !profile.agentProfileId.isEmpty())
            online.insert(profile.agentProfileId);
    return online;
}

std::shared_ptr<ViewState> TempiSchedulePresenceBuilder::createState() {
    return std::make_shared<PresenceState>();
}

std::shared_ptr<ViewState> TempiScheduleHistoryBuilder::createState() {
    return std::make_shared<HistoryState>();
}

// Falls back to user and workspace when the page key has no identity: with neither known, the
// result is "anonymous|loading|direct|direct". That fallback changes once the schedule arrives.
QString tempiScheduleIdentityScopeKey(const TempiScopedCacheKey& pageKey, const TempiService& service,
                                      const TempiSchedule& schedule) {
    if (const QString identity = pageKey.workspaceIdentity().trimmed(); !identity.isEmpty()) return identity;
    const QString user = trimmed(service.client()->userId());
    // Passing both values in one `arg` call fills them in a single pass, so a "%2" inside a user
    // id is not replaced in turn.
    return u"%1|%2|direct|direct"_s.arg(user.isEmpty() ? u"anonymous"_s : user,
                                        schedule ? schedule->workspace.id : u"loading"_s);
}

View TempiScheduleStatusBuilder::build(Context) const {
    const QString identity = tempiScheduleIdentityScopeKey(pageKey, *service, schedule);
    // Captures copies because the history state calls this on its later builds, after this method
    // has returned. The presence scope is added to the key here only, so changing it alone does
    // not reload the history.
    const auto presence = [key = identity + u'|' + presenceScope, known = bool(schedule), loader = loader,
                           builder = builder](const TempiScheduleHistory& history) {
        return TempiSchedulePresenceBuilder{
            .scope = key,
            .known = known,
            .loader = loader,
            .builder = [builder = builder, history](Context context, const TempiOnlineAgents& online) {
                return builder(context, online, history);
            }};
    };
    // The same builders while the plan loads and once it has come, which shows no history until then: the page that
    // they wrap, its header and its chips, stays as it stood rather than being made again when the weeks come.
    return TempiScheduleHistoryBuilder{
        .service = service,
        .schedule = schedule,
        .twoWeeks = twoWeeks,
        .scope = identity,
        .builder = [presence](Context, const TempiScheduleHistory& history) { return View(presence(history)); }};
}

} // namespace tempi
