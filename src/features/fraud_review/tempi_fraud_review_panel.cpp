/*
 * Shows fraud cases either as a month list with a status filter and pages, or, when focused, as
 * the cases of one member on one service day. A change of month, status or page updates the
 * selection and calls load, which clears the old answer and lets only the latest request supply
 * the next. A decision fetches a quote, opens the dialog, and reloads the list once it is applied.
 * The flag loading_ covers the list and busy_ covers a decision, and together they lock the
 * controls.
 */
#include "features/fraud_review/tempi_fraud_review_panel.h"

#include "core/generation.h"
#include "core/numbers.h"
#include "domain/fraud/tempi_fraud_review_texts.h"
#include "features/fraud_review/tempi_fraud_case_views.h"
#include "features/fraud_review/tempi_fraud_decision_dialog.h"
#include "features/fraud_review/tempi_fraud_policy_card.h"
#include "ui/kit/kit.h"
#include "ui/kit/page_heading.h"

namespace tempi {
namespace {

constexpr int kPage = TempiFraudReviewApi::kPageSize;
const QString kUnavailable = u"Dossier indisponible. Vérifiez votre session puis actualisez."_s;

QString dayText(QDate day) {
    return u"%1/%2/%3"_s.arg(padded(day.day()), padded(day.month())).arg(day.year());
}

/// The focused answer must be about the service in view, case by case.
void checkService(const Json& answer, const TempiFraudReviewPanel& in) {
    // Dereferences the service day, so the function may be called only for a focused panel;
    // loadChecked tests that first.
    const auto isAboutIt = [&](const Json& object) {
        return object["service_date"] == dateKey(*in.serviceDay) && object["user_uid"] == in.memberUid;
    };
    // The answer itself must name the day and the member, so an empty list of cases counts only if
    // it belongs to the service asked for.
    bool fits = isAboutIt(answer) && answer["cases"].isArray();
    for (const Json& fraudCase : answer["cases"].items()) fits = fits && fraudCase.isObject() && isAboutIt(fraudCase);
    // A single case of another service rejects the whole answer instead of being filtered out. The
    // error ends in load, which shows the general unavailable message.
    if (!fits) throw FormatError(u"fraud_service_scope_changed"_s);
}

// Both parameters are taken by value: they live in the coroutine's frame, while references could
// dangle during the wait.
Future<Json> loadChecked(TempiFraudReviewPanel in, TempiFraudReviewApi::Query query) {
    Json loaded = co_await in.api->load(query);
    if (in.focused()) checkService(loaded, in);
    co_return loaded;
}

// Works on a copy, so the case in the loaded answer stays as it came. The dialog reads the quote
// back under the same key.
Json withQuote(const Json& fraudCase, const Json& quote) {
    JsonObject copy = fraudCase.members();
    return copy.set("quote", quote);
}

class FraudPanelState : public StateOf<TempiFraudReviewPanel> {
    void started() override {
        // Must come before load, which builds its query from month_ and status_.
        resetSelection();
        load();
    }

    void inputsChanged(const TempiFraudReviewPanel& old) override {
        // The api is compared by value, so a new pointer to an equal one keeps the current list
        // and page, provided the day and the member are unchanged too.
        if (*old.api == *inputs().api && old.serviceDay == inputs().serviceDay && old.memberUid == inputs().memberUid)
            return;
        answer_.reset();
        // An offset from the former list could lie beyond the end of the new one.
        offset_ = 0;
        if (inputs().focused()) resetSelection();
        load();
    }

    void resetSelection() {
        const auto& in = inputs();
        // The service day comes first, then the month given by the page, then today's local date.
        // month_ can therefore hold any day of its month.
        month_ = in.serviceDay.value_or(in.monthStart.value_or(DateTime(now()).local().date()));
        // A focused review takes every status, so that a service already decided still shows its
        // cases; the month list starts with those awaiting a decision.
        status_ = in.focused() ? u"all"_s : u"proposed"_s;
    }

    Future<> load() {
        // Makes earlier loads out of date: if March answers after April was requested, the March
        // answer is dropped below.
        const auto turn = loads_.next();
        loading_ = true;
        error_.clear();
        // Removes the old cases and page buttons for the time of the load, so that nobody acts on
        // rows of the former selection.
        answer_.reset();
        rebuild();
        // A copy from before the wait, because checkService must compare the answer with the
        // service that was requested, even if the inputs have changed since.
        const TempiFraudReviewPanel in = inputs();
        const auto answer = co_await settle(loadChecked(in, {.month = month_, .status = status_, .offset = offset_}));
        // An outdated load leaves loading_ alone, since the newer one is still running and will
        // clear it.
        if (!mounted() || !turn.isLatest()) co_return;
        if (answer.ok())
            answer_ = answer.value();
        else
            error_ = kUnavailable;
        set(loading_, false);
    }

    // The case and the action are copies, because a reload can discard the answer they came from
    // while this waits.
    Future<> decide(Json fraudCase, QString action) {
        if (busy_) co_return;
        set(busy_, true);
        const std::shared_ptr<TempiFraudReviewApi> api = inputs().api;
        const Context context = this->context();
        const auto minutes = tempiFraudWholeNumber(fraudCase["proposed_minutes"]);
        // The quote is for the proposed minutes, so a proposal of 15 opens the dialog with the
        // figures for 15. A case without a whole number there becomes a failed quote and takes the
        // same path as a refused one.
        const auto quote = co_await settle(minutes ? api->quote(fraudCase, *minutes)
                                                   : Future<Json>::failed(FormatError(u"fraud_quote_unavailable"_s)));
        if (!mounted()) co_return;
        if (!quote.ok()) {
            showMessage(context, u"Devis indisponible. Actualisez le dossier puis réessayez."_s);
        }
        set(busy_, false);
        // Comes after busy_ is released, so that stopping here does not leave the panel locked. If
        // the api was replaced during the wait, the quote belongs to the former one and no dialog
        // opens.
        if (!quote.ok() || !(*inputs().api == *api)) co_return;

        // The dialog sends the decision itself, and closes with it once it is applied.
        const auto decision =
            co_await showTempiFraudDecision(context, withQuote(fraudCase, quote.value()), action, api);
        // When the dialog is closed without a decision, the list stays as it is and no reload is
        // needed.
        if (!decision || !mounted()) co_return;
        set(busy_, true);
        // busy_ stays set until the reload ends, which keeps the controls off for the whole step.
        co_await load();
        if (mounted()) set(busy_, false);
    }

    bool idle() const { return !loading_ && !busy_; }

    void changeMonth(int delta) {
        if (!idle()) return;
        month_ = tempiFraudMonthMoved(month_, delta);
        // Offsets count within one month and status, so a new month starts from its first page.
        offset_ = 0;
        load();
    }

    void choose(int filter) {
        if (!idle()) return;
        // The index refers to the same list from which controls builds the choices, so both must
        // keep using it in the same order.
        status_ = QString::fromLatin1(tempiFraudStatusFilters()[filter].value);
        offset_ = 0;
        load();
    }

    void page(int delta) {
        // Testing busy_ is enough: a load drops the answer, and the page buttons are drawn only
        // with one.
        if (busy_) return;
        // Going back from offset 0 would give -kPage and is held at 0; going on from kPage gives 2
        // * kPage. The upper end has no check here, as the next button appears only when the
        // answer reports more.
        offset_ = std::max(0, offset_ + delta * kPage);
        load();
    }

    QString title() const {
        if (!inputs().focused()) return u"Fraude · examen des services"_s;
        // Until an answer is there the review right is unknown, so the title begins as the one for
        // viewers without it.
        const bool reviews = answer_ && (*answer_)["can_review"].isTrue();
        return (reviews ? u"Examen du service"_s : u"Motifs du signalement"_s) + u" · " + dayText(*inputs().serviceDay);
    }

    View controls() {
        const bool idle = this->idle();
        const auto& filters = tempiFraudStatusFilters();
        QList<Choice> choices;
        // Stays -1 when status_ matches none of the filters, so no wrong entry is marked as
        // chosen.
        int selected = -1;
        for (qsizetype index = 0; index < filters.size(); ++index) {
            choices.append({filters[index].label});
            if (status_ == QLatin1StringView(filters[index].value)) selected = int(index);
        }
        return Wrap{
            .gap = 8,
            .lineGap = 8,
            .align = Cross::end,
            .children = {Row{.gap = 4,
                             .children = {IconButton{.name = u"tempi-fraud-previous-month"_s,
                                                     .icon = Icons::chevron_left,
                                                     .tooltip = u"Mois précédent"_s,
                                                     .onTap = tapIf(idle, [this] { changeMonth(-1); })},
                                          Text{.name = u"tempi-fraud-month"_s,
                                               .text = u"%1/%2"_s.arg(padded(month_.month())).arg(month_.year()),
                                               .style = TempiTextStyles::strong()},
                                          IconButton{.name = u"tempi-fraud-next-month"_s,
                                                     .icon = Icons::chevron_right,
                                                     .tooltip = u"Mois suivant"_s,
                                                     .onTap = tapIf(idle, [this] { changeMonth(1); })}}},
                         Box{.width = 260,
                             .child = Dropdown{.name = u"tempi-fraud-status"_s,
                                               .label = u"Statut"_s,
                                               .choices = choices,
                                               .selected = selected,
                                               .onChanged = idle ? Callback<int>([this](int filter) { choose(filter); })
                                                                 : Callback<int>()}},
                         IconButton{.name = u"tempi-fraud-review-refresh"_s,
                                    .icon = Icons::refresh,
                                    .tooltip = u"Actualiser"_s,
                                    .kind = ButtonKind::tonal,
                                    .onTap = tapIf(idle, [this] { load(); })}}};
    }

    Views cases(const Json& answer) {
        const bool focused = inputs().focused();
        // The right comes with the answer and holds for the whole list: the cases appear either
        // all as owner's cards or all as reason cards.
        const bool reviews = answer["can_review"].isTrue();
        Views shown;
        const Json& policy = answer["policy"];
        // The tolerances appear only in the month list, for a viewer who may configure them, and
        // only if the answer carries a policy object.
        if (!focused && answer["can_configure"].isTrue() && policy.isObject())
            shown.append(TempiFraudPolicyCard{.key = u"policy-" + tempiFraudAsReceived(policy["revision"]),
                                              .policy = policy,
                                              .api = inputs().api,
                                              .month = month_,
                                              .onSaved = [this] { load(); }});
        shown.append(Text{.name = u"tempi-fraud-total"_s,
                          .text = tempiFraudAsReceived(answer["total"]) + u" dossier(s)",
                          .style = TempiTextStyles::strong()});
        if (answer["refresh"]["pending_months"].real() > 0)
            shown.append(Notice{.text = u"Recalcul des propositions en attente. Les décisions déjà validées sont "
                                        "conservées."_s});
        if (answer["cases"].size() == 0) shown.append(EmptyState{.text = u"Aucun signalement pour cette sélection."_s});
        for (const Json& fraudCase : answer["cases"].items()) {
            if (!reviews) {
                shown.append(TempiFraudReasonCard{fraudCase});
                continue;
            }
            // The closure keeps its own copy of the case, since the answer it was read from may be
            // replaced before the tap.
            shown.append(TempiFraudCaseCard{
                .fraudCase = fraudCase,
                .busy = busy_,
                .focused = focused,
                .onDecide = [this, fraudCase](const QString& action) { decide(fraudCase, action).ignoreFailure(); }});
        }
        // Only the month list has pages. When it fits on one, neither button applies and the row
        // is left out.
        if (!focused) {
            Views paging;
            if (offset_ > 0)
                paging.append(Button{.name = u"tempi-fraud-previous-page"_s,
                                     .label = u"Page précédente"_s,
                                     .onTap = tapIf(!busy_, [this] { page(-1); })});
            if (answer["has_more"].isTrue())
                paging.append(Button{.name = u"tempi-fraud-next-page"_s,
                                     .label = u"Page suivante"_s,
                                     .onTap = tapIf(!busy_, [this] { page(1); })});
            if (!paging.isEmpty()) shown.append(Row{.gap = 8, .children = paging});
        }
        return shown;
    }

    View build(Context) override {
        const bool focused = inputs().focused();
        const QString explanation =
            focused ? QString()
                    : u"Les signaux sont évalués après la fin du créneau prévu. Aucune nouvelle retenue ni correction "
                      "d’arrivée sans décision motivée du propriétaire."_s;
        Views children{PageHeading{.name = u"tempi-fraud-review-title"_s, .title = title(), .subtitle = explanation}};
        // In a focused review the day and the member fix the selection, so there is no month or
        // status to choose.
        if (!focused) children.append(controls());
        // While a quote is fetched the bar runs above cases that are still shown; during a load
        // they are gone.
        if (loading_ || busy_) children.append(ProgressBar{});
        if (!error_.isEmpty()) children.append(ErrorBox{.name = u"tempi-fraud-review-error"_s, .text = error_});
        if (answer_) children += cases(*answer_);
        return Page{.name = u"tempi-fraud-review"_s, .children = children};
    }

    Generation loads_;
    QDate month_;
    QString status_;
    // Counted in cases, not pages, and kept a multiple of kPage.
    int offset_ = 0;
    // Empty during a load and after a failed one, so old cases do not stand beside an error.
    std::optional<Json> answer_;
    bool loading_ = false;
    bool busy_ = false;
    QString error_;
};

} // namespace

// Goes to the first of the month before moving, so the length of a month plays no part: 31 January
// moved by 1 gives 1 February. A step of -1 from January lands on 1 December of the year before.
QDate tempiFraudMonthMoved(QDate month, int delta) {
    return QDate(month.year(), month.month(), 1).addMonths(delta);
}

std::shared_ptr<ViewState> TempiFraudReviewPanel::createState() {
    return std::make_shared<FraudPanelState>();
}

} // namespace tempi
