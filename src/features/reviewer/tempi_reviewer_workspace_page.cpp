/*
 * Shows a read-only workspace from a controller's state: the controller's notifications rebuild
 * the page, which holds a message until a snapshot exists and then draws one of two tables. The
 * header controls change nothing themselves; they pass a person, a month step or a day to the
 * controller, and the result comes back through those notifications. The section lives in the page
 * state instead, so switching tables starts no read and only publishes a new route. Authentication
 * events after the initial one invalidate the controller. Names stay whole in the data and are
 * masked while drawing.
 */
#include "features/reviewer/tempi_reviewer_workspace_page.h"

#include "access/supabase_ready.h"
#include "access/tempi_tab_title_state.h"
#include "core/date_time.h"
#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/workspace/tempi_unified_section.h"
#include "features/reviewer/tempi_reviewer_controller.h"
#include "features/selectors/tempi_workspace_selector.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "features/shell/tempi_unified_shell_layout.h"
#include "ui/kit/kit.h"
#include "ui/kit/table.h"
#include "ui/kit/tempi_month_day_grid_picker.h"
#include "ui/kit/tempi_privacy_views.h"

namespace tempi {
namespace {

using Section = TempiUnifiedSection;
// Shared by the workspace selector and the person list, so that the two boxes keep equal widths
// when the header wraps.
constexpr int kSelectorWidth = 260;
const QString kMasked = u"Membre"_s;

// The whole name is replaced, with no initial or length kept, so two people in a masked table both
// read "Membre" and are told apart only by their row.
QString maskedName(bool masked, const QString& name) {
    return masked ? kMasked : name;
}

// The switch has no default, which lets the compiler point out a state added later. The unknown
// state breaks out to the last return, which also serves a value outside the enumeration. Both
// tables test for ready before they come here.
QString unavailableText(TempiReviewerDataState state) {
    switch (state) {
    case TempiReviewerDataState::ready: return u"Aucune donnée disponible."_s;
    case TempiReviewerDataState::unavailable: return u"Données indisponibles pour cette période."_s;
    case TempiReviewerDataState::stale:
        return u"Les données calculées ne sont plus à jour. Aucun recalcul n’est déclenché par cet accès."_s;
    case TempiReviewerDataState::unknown: break;
    }
    return u"Le calcul ne peut pas être confirmé pour cette période."_s;
}

/// A time of day as the other pages write it, "08:00", with its seconds only when it has some; "—" for none.
QString clockText(const OptionalText& time) {
    if (!time) return u"—"_s;
    // The size test limits the cut to the eight-character form: "08:00:00" becomes "08:00" and
    // "08:00:30" stays whole. A longer text that also ends in ":00", such as "08:00:00+02:00", is
    // not shortened.
    return time->endsWith(u":00") && time->size() == 8 ? time->left(5) : *time;
}

/// Why a section holds no figures.
struct TempiReviewerUnavailable {
    TempiReviewerDataState state;

    View build(Context context) const {
        return Text{.text = unavailableText(state), .style = TempiTextStyles::body(tempiColors(context).muted)};
    }
};

// Figures and the text that replaces them go through the same card, so the title stays in place
// when a period has nothing to show.
View sectionFrame(const QString& title, const QString& subtitle, View body) {
    return Card{.title = title, .subtitle = subtitle, .child = std::move(body)};
}

// The state is tested before the rows: a snapshot that is not ready gives its reason, and the
// plain "no data this month" text appears only when the state is ready and the list is empty.
struct TempiReviewerMetricsView {
    TempiReviewerSnapshot snapshot;
    // Changes the title alone; the columns and figures are the same in both modes.
    bool reportsMode = false;

    View build(Context context) const {
        const QString title = reportsMode ? u"Rapport mensuel — consultation"_s : u"Performance de l’équipe"_s;
        const QString subtitle = u"Données calculées disponibles pour cet espace. Consultation uniquement."_s;
        if (snapshot.performanceState != TempiReviewerDataState::ready)
            return sectionFrame(title, subtitle, TempiReviewerUnavailable{snapshot.performanceState});
        if (snapshot.metrics.isEmpty())
            return sectionFrame(title, subtitle, Text{.text = u"Aucune donnée disponible sur ce mois."_s});
        // The cell function holds its own list instead of a pointer to this view, so it does not
        // depend on how long the view lives. QList shares its storage, so the copy duplicates no
        // rows.
        const auto rows = snapshot.metrics;
        const bool masked = tempiWatchPrivacy(context);
        return sectionFrame(title, subtitle,
                            Table{.name = u"tempi-reviewer-metrics"_s,
                                  .columns = {{u"Personne"_s, 180, 2},
                                              {u"Temps productif"_s, 130, 1, true},
                                              {u"Temps prévu"_s, 130, 1, true},
                                              {u"Note"_s, 80, 1, true},
                                              {u"Calcul à date"_s, 120, 1}},
                                  .rowCount = int(rows.size()),
                                  .cells = [rows, masked](int row) {
                                      const TempiReviewerMetric& metric = rows[row];
                                      // These texts stand in the order of the columns above; a
                                      // column added or moved there needs the same change here.
                                      return textCells({maskedName(masked, metric.displayName),
                                                        tempiFormatDuration(metric.productiveSeconds),
                                                        tempiFormatDuration(metric.plannedSeconds),
                                                        frenchFixed(metric.note, 2), formatDate(metric.asOfDate)});
                                  }});
    }
};

// Follows planningState and ignores performanceState, so the 14 days can be shown while the
// month's figures are stale or unavailable.
struct TempiReviewerPlanningView {
    TempiReviewerSnapshot snapshot;

    View build(Context context) const {
        const QString title = u"Planning — consultation sur 14 jours"_s;
        if (snapshot.planningState != TempiReviewerDataState::ready)
            return sectionFrame(title, {}, TempiReviewerUnavailable{snapshot.planningState});
        if (snapshot.planningCells.isEmpty())
            return sectionFrame(title, {}, Text{.text = u"Aucune plage disponible sur cette période."_s});
        const auto cells = snapshot.planningCells;
        const bool masked = tempiWatchPrivacy(context);
        return sectionFrame(title, {},
                            Table{.name = u"tempi-reviewer-planning"_s,
                                  // Narrow enough that a window of 1024 shows every column beside the sidebar.
                                  .columns = {{u"Personne"_s, 140, 2},
                                              {u"Date"_s, 96, 1},
                                              {u"Horaire"_s, 150, 1},
                                              {u"Début"_s, 70, 1},
                                              {u"Fin"_s, 70, 1},
                                              {u"Pause (min)"_s, 90, 1, true},
                                              {u"Prévu (min)"_s, 90, 1, true}},
                                  .rowCount = int(cells.size()),
                                  .cells = [cells, masked](int row) {
                                      const TempiReviewerPlanningCell& cell = cells[row];
                                      // A cell without a shift still gets its row: the label falls
                                      // back to "Sans plage horaire" and missing times to "—",
                                      // while the minutes are written as numbers, 0 included.
                                      return textCells({maskedName(masked, cell.displayName), formatDate(cell.date),
                                                        cell.shiftLabel.value_or(u"Sans plage horaire"_s),
                                                        clockText(cell.startTime), clockText(cell.endTime),
                                                        QString::number(cell.pauseMinutes),
                                                        QString::number(cell.expectedWorkMinutes)});
                                  }});
    }
};

/// Offers the days from 2020 to 2100; answers the day picked.
Future<std::optional<QDate>> pickPlanningDate(Context opener, QDate initial) {
    // The month on view sits behind a shared pointer because the closures hold const copies:
    // onMonthChanged writes through it and the next run of the Builder reads it. Opened on 17
    // March 2025, it starts at 1 March 2025.
    auto visible = std::make_shared<QDate>(startOfMonth(initial));
    return tempiShowDialog<QDate>(opener, {}, [initial, visible](Context, const Close<QDate>& close) -> View {
        return DialogBody{.title = u"Planning"_s,
                          .closable = true,
                          .content = Builder{[=](Context) -> View {
                              return TempiMonthDayGridPicker{
                                  .visibleMonth = *visible,
                                  .range = {initial, initial},
                                  .bounds = {QDate(2020, 1, 1), QDate(2100, 1, 1)},
                                  .onMonthChanged = [visible](QDate month) { *visible = month; },
                                  .onDayTap = [close](QDate day) { close(day); }};
                          }}};
    });
}

// Needs a controller whose context has been read, since build dereferences it at once.
// Constructing this view merely copies the pointer, so the page can create it early and let the
// has_value() test decide whether it is shown.
struct TempiReviewerControls {
    std::shared_ptr<TempiReviewerController> controller;

    View build(Context context) const {
        const TempiReviewerContext& read = *controller->context();
        // While a read runs, the person list, the month steps, the date button and the refresh
        // button get empty callbacks, so none of them can ask the controller for another read.
        const bool loading = controller->loading();
        // Choice 0 is the whole team, so a profile sits one place further in the choices than in
        // the profile list.
        QList<Choice> people{{.label = u"Toute l’équipe"_s}};
        int selected = 0;
        const bool masked = tempiWatchPrivacy(context);
        for (const TempiReviewerProfile& profile : read.profiles) {
            // Taken before the append, the size is the index this profile is about to get: 1 for
            // the first, 2 for the second. If no profile matches, the selection stays on the whole
            // team.
            if (controller->profileId() == profile.id) selected = int(people.size());
            people.append({.label = maskedName(masked, profile.displayName)});
        }
        // The dropdown answers with an index, which has meaning only in the list its choices were
        // built from. The handler therefore keeps that list instead of asking the controller for
        // its current context.
        const auto profiles = read.profiles;
        const auto owner = controller;
        // The selector gets this single entry, made from the grant, and a handler that does
        // nothing: it displays the workspace's name and cannot switch to another.
        const TempiWorkspaceOption workspace{.workspaceId = read.grant.workspaceId,
                                             .displayName = read.workspaceName,
                                             .role = u"reviewer"_s,
                                             .canView = true};
        return Wrap{
            .gap = 12,
            .lineGap = 8,
            .children = {
                Box{.width = kSelectorWidth,
                    .child = TempiWorkspaceSelector{.workspaces = {workspace},
                                                    .selectedId = workspace.workspaceId,
                                                    .compact = true,
                                                    .onChanged = [](const QString&) {}}},
                Box{.width = kSelectorWidth,
                    .child =
                        Dropdown{.key = u"tempi-reviewer-person"_s,
                                 .name = u"tempi-reviewer-person"_s,
                                 .label = u"Personnes autorisées"_s,
                                 .choices = people,
                                 .selected = selected,
                                 .onChanged = loading ? Callback<int>() : Callback<int>([owner, profiles](int index) {
                                     // Index 0 becomes an empty id, which stands for the team;
                                     // index 2 becomes profiles[1].
                                     owner->selectProfile(index == 0 ? OptionalText()
                                                                     : OptionalText(profiles[index - 1].id));
                                 })}},
                // The month and its two steps wrap together.
                Row{.gap = 4,
                    .children = {IconButton{.icon = Icons::chevron_left,
                                            .tooltip = u"Mois précédent"_s,
                                            .onTap = loading ? Callback<>()
                                                             : Callback<>([owner] { owner->changeMonth(-1); })},
                                 Text{.text = u"Mois : "_s + formatDate(controller->month(), u"MM/yyyy")},
                                 IconButton{.icon = Icons::chevron_right,
                                            .tooltip = u"Mois suivant"_s,
                                            .onTap = loading ? Callback<>()
                                                             : Callback<>([owner] { owner->changeMonth(1); })}}},
                Button{.label = u"Planning : "_s + formatDate(controller->planningDate()),
                       .icon = Icons::calendar_month,
                       .onTap = loading ? Callback<>()
                                        : Callback<>([owner, context] { choosePlanningDate(context, owner); })},
                Text{.text = u"Fuseau horaire : "_s + read.timezone,
                     .style = TempiTextStyles::body(tempiColors(context).muted)},
                IconButton{.icon = Icons::refresh,
                           .tooltip = u"Actualiser les données en lecture"_s,
                           .onTap = loading ? Callback<>() : Callback<>([owner] { owner->refresh(); })}}};
    }

    // A static coroutine with parameters by value: its frame keeps the controller alive while the
    // dialog is open and needs nothing from the view that started it. Closing the dialog without a
    // pick leaves the controller's date alone.
    static Future<void> choosePlanningDate(Context context, std::shared_ptr<TempiReviewerController> owner) {
        const auto picked = co_await pickPlanningDate(context, owner->planningDate());
        if (picked) owner->selectPlanningDate(*picked);
    }
};

/// The route whose query the page reads: the fragment's when it holds one.
Uri queryRouteOf(const Uri& routeUri) {
    // With hash routing, the outer address carries the real route in its fragment:
    // "/my?section=planning" there is parsed as a route of its own and its query is used. A
    // fragment that does not begin with a slash, or does not parse, leaves the outer route in
    // charge.
    if (routeUri.fragment().startsWith(u'/')) {
        if (const auto inner = Uri::tryParse(routeUri.fragment())) return *inner;
    }
    return routeUri;
}

// The query wins over the route key: "section=performance" opens performance even under the
// planning key. A missing or unlisted value matches none of the four names, and the key then
// decides, with overview for keys other than planning and reports.
Section initialSection(const Uri& routeUri, TempiRouteKey key) {
    const OptionalText asked = queryRouteOf(routeUri).queryValue(u"section"_s);
    for (const auto& [name, section] :
         {std::pair{u"overview", Section::overview}, std::pair{u"planning", Section::planning},
          std::pair{u"exports", Section::exports}, std::pair{u"performance", Section::performance}})
        if (asked == QString::fromUtf16(name)) return section;
    if (key == TempiRouteKey::planning) return Section::planning;
    if (key == TempiRouteKey::reports) return Section::exports;
    return Section::overview;
}

// Owns the controller and two subscriptions whose callbacks hold a bare this, so both
// subscriptions must end before the state does.
class ReviewerPageState : public StateOf<TempiReviewerWorkspacePage> {
    void started() override {
        section_ = initialSection(inputs().routeUri, inputs().routeKey);
        const auto client = SupabaseReady::client();
        // The user id is passed as a function, so a call gives the client's user at that moment
        // and not the one present when the page opened.
        controller_ = TempiReviewerController::create({.access = inputs().access,
                                                       .currentUserId = [client] { return client->userId(); },
                                                       .routeUri = queryRouteOf(inputs().routeUri),
                                                       .repository = TempiReviewerRepository::supabase(client)});
        changes_ = controller_->listen([this] { rebuild(); });
        authEvents_ = client->auth().onAuthStateChange().listen([this](const AuthState& state) {
            // The initial event reports the session found on subscribing, not a change, and must
            // not invalidate the first read. Any other event, a sign-out for instance, does
            // invalidate.
            if (state.event != AuthEvent::initialSession) controller_->invalidate();
        });
        // Comes last, so that both listeners are in place for whatever the first read sets off.
        controller_->refresh();
    }

    // The subscriptions are cancelled first, so nothing that happens while the controller is
    // disposed can call back into this state.
    void disposed() override {
        authEvents_.cancel();
        changes_.cancel();
        controller_->dispose();
    }

    View build(Context context) override {
        const TempiAccessScope scope = tempiAccessScope(context);
        // Tested at each build and not just on opening: once the scope is no longer a reviewer's,
        // a rebuild replaces the whole page, tables and controls included.
        if (!scope.isReviewer()) return Align{Qt::AlignCenter, Text{.text = u"Accès en lecture indisponible."_s}};
        const View banner = Row{.gap = 8,
                                .children = {Icon{.icon = Icons::visibility, .color = tempiColors(context).muted},
                                             Text{.name = u"tempi-reviewer-banner"_s,
                                                  .text = u"Accès reviewer — lecture seule"_s,
                                                  .style = TempiTextStyles::strong()}}};
        // The banner stands from the first build; the controls join it once the context has been
        // read.
        const View header = Box{.padding = {kPagePadding, 12, kPagePadding, 4},
                                .child = Column{.gap = 12,
                                                .children = {banner, when(controller_->context().has_value(),
                                                                          TempiReviewerControls{controller_})}}};
        return TempiUnifiedShellLayout{.section = section_,
                                       .accessScope = scope,
                                       .onSelect =
                                           [this, scope](Section section) {
                                               // A refused section changes neither the page nor the
                                               // published route. The scope is the one captured by
                                               // the build that drew this menu.
                                               if (!scope.canAccessSection(section)) return;
                                               set(section_, section);
                                               publishSection(section);
                                           },
                                       .header = header,
                                       .content = content()};
    }

    View content() {
        // Only the absence of a snapshot leads to the message view. While the controller still
        // holds one, the tables stay on screen even if it is loading.
        const auto& snapshot = controller_->snapshot();
        if (!snapshot) {
            // Loading shows the spinner and withholds the retry button, whatever canRetry says, so
            // a second read cannot be started from here during the first.
            const bool loading = controller_->loading();
            return Align{Qt::AlignCenter,
                         Column{.gap = 12,
                                .align = Cross::center,
                                .children = {when(loading, Spinner{}),
                                             Text{.name = u"tempi-reviewer-message"_s,
                                                  .text = controller_->message().value_or(
                                                      u"Chargement des données en lecture…"_s),
                                                  .align = Qt::AlignHCenter},
                                             when(!loading && controller_->canRetry(),
                                                  RetryButton{.onTap = [this] { controller_->refresh(); }})}}};
        }
        if (section_ == Section::planning) return Page{.children = {TempiReviewerPlanningView{*snapshot}}};
        // The sections other than planning share the metrics table; exports differs by its title.
        return Page{.children = {TempiReviewerMetricsView{*snapshot, section_ == Section::exports}}};
    }

    /// From the route the page was opened with, so that its other values stay as they were then.
    void publishSection(Section section) {
        // Path and query are carried over and the section value alone is replaced. An empty path
        // becomes "/my", so the published route always names a page.
        const Uri route = queryRouteOf(inputs().routeUri);
        UriQuery query = route.query();
        query.set(u"section"_s, tempiSectionName(section));
        const Uri published = Uri::from({.path = route.path().isEmpty() ? u"/my"_s : route.path(), .query = query});
        // The same Uri goes to the tab title state and to the router, so that the two cannot
        // disagree about the section.
        TempiTabTitleState::recordUri(published);
        tempiRouter(context())->report(published);
    }

    Section section_ = Section::overview;
    std::shared_ptr<TempiReviewerController> controller_;
    Subscription changes_;
    Subscription authEvents_;
};

} // namespace

std::shared_ptr<ViewState> TempiReviewerWorkspacePage::createState() {
    return std::make_shared<ReviewerPageState>();
}

} // namespace tempi
