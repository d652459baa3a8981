/*
 * Reads the fraud signals stored for a workspace and a range of days, and lists them by member and
 * by window of time. The state loads when it starts, when its inputs change and on a tap on the
 * refresh button, and a turn taken at each load lets only the latest one write its answer. A
 * refresh leaves the earlier result on screen while it runs and also if it fails. Changed inputs
 * drop that result first, so the figures of one workspace or period are not shown under another.
 */
#include "features/activity/tempi_workspace_fraud_panel.h"

#include "core/numbers.h"

#include "core/generation.h"
#include "data/api/tempi_fraud_api.h"
#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "domain/zones/tempi_timezones.h"
#include "ui/kit/kit.h"
#include "ui/kit/page_heading.h"

namespace tempi {
namespace {

// The lazy list is given this one height for its rows, so the content of a row, divider included,
// has to fit in it.
constexpr int kRowHeight = 48;
constexpr int kRowInset = 6;

// The text for a missing name is put in before the call, so it takes the same path through the
// masking as a real name.
QString memberTitle(const OptionalText& displayName) {
    return tempiPrivateIdentity(displayName.value_or(u"Membre du workspace"_s), {.placeholder = u"Membre"_s});
}

QString excludedTime(qint64 seconds) {
    return tempiFormatDuration(seconds, {.compact = true});
}

View memberRow(const TempiFraudOverviewRow& row) {
    const QString counts = u"Suspicions : %1 · Confirmées : %2 · Sévères : %3"_s.arg(row.suspiciousCount)
                               .arg(row.confirmedCount)
                               .arg(row.severeCount);
    return ListRow{.title = memberTitle(row.displayName),
                   .subtitle = counts,
                   .icon = Icons::person,
                   .trailing = Pill{.label = excludedTime(row.excludedSeconds) + u" exclues",
                                    .tone = row.excludedSeconds > 0 ? Tone::warning : Tone::neutral}};
}

// The French label is preferred and the raw classification is the fallback. The start is added
// only if the window has one, and is read on the clock of `zone`.
View windowRow(const TempiFraudWindow& window, const QString& zone) {
    QString subtitle = window.classificationLabelFr.value_or(window.classification);
    if (window.bucketStart) subtitle += u" · " + tempiFormatDateTime(tempiNowForTimezone(zone, *window.bucketStart));
    return ListRow{.title = memberTitle(window.displayName),
                   .subtitle = subtitle,
                   .icon = Icons::schedule,
                   .trailing = Text{.text = excludedTime(window.excludedSeconds), .style = TempiTextStyles::strong()}};
}

// An empty list gives an empty view, so that no bare card is left on the page.
template <class Item, class RowOf>
View listCard(const QString& name, const QList<Item>& items, RowOf rowOf) {
    if (items.isEmpty()) return {};
    // Copies the items and the row function, as the list calls this for a row when it needs it,
    // beyond the life of the arguments.
    const auto line = [=](int index) { return Column{.children = {when(index > 0, Divider{}), rowOf(items[index])}}; };
    return Card{.name = name,
                .padding = kRowInset,
                .child = LazyList{.count = int(items.size()), .rowHeight = kRowHeight, .builder = line}};
}

QString signalsCountText(int count) {
    return frenchInteger(count) + (count == 1 ? u" signal enregistré"_s : u" signaux enregistrés"_s);
}

// The notice needs both lists to be empty. The count is the one received with the result and not
// the length of the lists, which may have been cut.
Views findings(const TempiWorkspaceFraudResult& result, const QString& zone) {
    return {
        when(result.overview.isEmpty() && result.windows.isEmpty(),
             Notice{.text = u"Aucun signal enregistré sur cette période. Cela ne prouve pas l’absence de fraude."_s}),
        Text{.text = signalsCountText(result.signalsCount), .style = TempiTextStyles::strong()},
        when(result.windowsTruncated, Notice{.text = u"Seules les 1 000 fenêtres les plus récentes sont affichées."_s}),
        listCard(u"tempi-fraud-members"_s, result.overview, memberRow),
        listCard(u"tempi-fraud-windows"_s, result.windows,
                 [zone](const TempiFraudWindow& window) { return windowRow(window, zone); })};
}

class WorkspaceFraudState : public StateOf<TempiWorkspaceFraudPanel> {
    void started() override { load(); }

    void inputsChanged(const TempiWorkspaceFraudPanel& old) override {
        // Compares the four inputs, the repository by its pointer: a parent that builds again with
        // the same values starts no new load.
        if (old == inputs()) return;
        result_.reset();
        load();
    }

    Future<> load() {
        // Taken before the wait, so that a load already under way finds itself overtaken when its
        // answer comes.
        const auto turn = loads_.next();
        failed_ = false;
        set(loading_, true);
        // This is a copy of the inputs, which may be replaced during the wait; it also keeps the
        // repository alive until the answer is there.
        const auto [repository, workspaceId, range, zone] = inputs();
        // The last day of the range is included by sending the start of the day after it: 1 to 7
        // March asks for the time from 1 March up to 8 March, both taken in `zone` and turned into
        // UTC.
        const auto answer = co_await settle(TempiWorkspaceFraudRepository::fetchWorkspaceFraud(
            repository->api, {.start = tempiTimelineUtcInstant(DateTime(range.start), zone),
                              .end = tempiTimelineUtcInstant(DateTime(range.end.addDays(1)), zone),
                              .workspaceId = workspaceId}));
        // An overtaken load leaves loading_ alone, because the newer one is still running and will
        // clear it.
        if (!mounted() || !turn.isLatest()) co_return;
        failed_ = !answer.ok();
        if (answer.ok()) result_ = answer.value();
        set(loading_, false);
    }

    View build(Context context) override {
        // The titles are masked deep in the row helpers, which have no context, so the setting is
        // watched here for the whole section.
        tempiWatchPrivacy(context);
        const View refresh = IconButton{.name = u"tempi-fraud-refresh"_s,
                                        .icon = Icons::refresh,
                                        .tooltip = u"Actualiser"_s,
                                        .kind = ButtonKind::tonal,
                                        .onTap = tapIf(!loading_, [this] { load(); })};
        const View heading =
            PageHeading{.title = u"Anti-fraude · Lecture seule"_s,
                        .subtitle = u"Signaux enregistrés dans ce workspace. Aucun recalcul ni modification."_s,
                        .trailing = refresh};
        const Views status{heading, when(loading_, ProgressBar{}),
                           when(failed_, ErrorBox{.text = u"Lecture anti-fraude indisponible. Veuillez réessayer."_s})};
        return Page{.children = result_ ? status + findings(*result_, inputs().zone) : status};
    }

    Generation loads_;
    // Empty until a first answer arrives, and again after a change of inputs; the page then has
    // only its heading and status.
    std::optional<TempiWorkspaceFraudResult> result_;
    // True from the outset, so that a build before the first answer shows progress and not an idle
    // page.
    bool loading_ = true;
    bool failed_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiWorkspaceFraudPanel::createState() {
    return std::make_shared<WorkspaceFraudState>();
}

} // namespace tempi
