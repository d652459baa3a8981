/*
 * Draws one fraud case from its JSON in two forms: the owner's card with amount, evidence and
 * actions, and a shorter card with the status and reasons. Both take their heading from
 * tempiFraudCaseTitle and their outer box from caseFrame. The cards keep no state and send
 * nothing: a tap passes the action's name to onDecide, and the caller acts on it.
 */
#include "features/fraud_review/tempi_fraud_case_views.h"

#include "core/date_time.h"
#include "domain/format/tempi_formatters.h"
#include "domain/fraud/tempi_fraud_review_texts.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_privacy_views.h"

namespace tempi {
namespace {

View lines(const QStringList& texts) {
    Views children;
    for (const QString& text : texts) children.append(Text{.text = text, .style = TempiTextStyles::body()});
    return Column{.gap = 4, .children = children};
}

// Both shapes carry the same name, so a case can be found by it whichever way it is drawn.
View caseFrame(const QString& name, bool flat, View child) {
    if (flat) return TintedBox{.name = name, .child = child};
    return Card{.name = name, .child = child};
}

struct ActionLook {
    QString label;
    Icons icon;
    ButtonKind kind;
};

// Whatever is neither confirm nor dismiss gets the look of an undo, so a further action needs its
// own branch here.
ActionLook lookOf(const QString& action) {
    if (action == u"confirm") return {u"Examiner et confirmer"_s, Icons::rate_review, ButtonKind::filled};
    if (action == u"dismiss") return {u"Écarter le signal"_s, Icons::none, ButtonKind::text};
    return {u"Annuler après justification"_s, Icons::undo, ButtonKind::outlined};
}

} // namespace

QString tempiFraudCaseTitle(const Json& fraudCase, bool masked) {
    // The day as every other page writes one; a text that is no day is shown as it came.
    const Json& day = fraudCase["service_date"];
    const auto date = parseDateKey(day.ifString().value_or(QString()));
    return tempiPrivatePerson(fraudCase["display_name"].text(), masked) + u" · " +
           (date ? tempiFormatDate(*date) : tempiFraudAsReceived(day));
}

View TempiFraudCaseCard::build(Context context) const {
    // Watching the setting rebuilds the card when masking changes. The flag is passed on because
    // the title function has no context to read it from.
    const bool masked = tempiWatchPrivacy(context);
    const Json& status = fraudCase["status"];
    const bool stale = fraudCase["policy_stale"].isTrue();
    const QString id = fraudCase["id"].text();

    Views actions;
    for (const QString& action : tempiFraudCaseActions(fraudCase)) {
        const ActionLook look = lookOf(action);
        // A stale case can still be dismissed or restored, but not confirmed, as its figures await
        // recalculation. While busy, none of the buttons reacts, though they stay visible.
        const bool allowed = !busy && !(action == u"confirm" && stale);
        actions.append(Button{.name = u"tempi-fraud-" + action + u"-" + id,
                              .label = look.label,
                              .icon = look.icon,
                              .kind = look.kind,
                              .onTap = tapIf(allowed, [decide = onDecide, action] { decide(action); })});
    }
    // The key ties the open or folded state to the case id rather than to a position in the list.
    // The focused flag decides only how the expander starts.
    const View evidence = Expander{.key = id,
                                   .name = u"tempi-fraud-evidence-" + id,
                                   .title = u"Éléments réservés au propriétaire"_s,
                                   .initiallyOpen = focused,
                                   .child = lines(tempiFraudOwnerEvidence(fraudCase))};
    // The two notices exclude each other, since they need different statuses. A decided case whose
    // policy is stale gets no warning, because the second notice also asks for "proposed".
    const Views body{
        Text{.text = tempiFraudCaseTitle(fraudCase, masked), .style = TempiTextStyles::title()},
        Muted{.text = tempiFraudKindLabel(fraudCase["kind"]) + u" · " + tempiFraudStatusLabel(status)},
        Text{.text = tempiFraudAmountLine(fraudCase), .style = TempiTextStyles::strong()},
        when(status == "superseded",
             Notice{.text = u"Proposition retirée du calcul actif. Aucune confirmation disponible."_s}),
        when(stale && status == "proposed",
             Notice{.text = u"Calcul modifié : proposition périmée, recalcul en attente. La confirmation sera "
                            "disponible après actualisation."_s,
                    .tone = Tone::warning}),
        when(!fraudCase["decision_reason"].isNull(),
             Text{.text = u"Décision : " + tempiFraudAsReceived(fraudCase["decision_reason"])}),
        evidence,
        when(!actions.isEmpty(), Wrap{.gap = 8, .lineGap = 8, .children = actions})};
    return caseFrame(u"tempi-fraud-case-" + id, focused, Column{.gap = 8, .children = body});
}

View TempiFraudReasonCard::build(Context context) const {
    const bool masked = tempiWatchPrivacy(context);
    // The amount, the owner's evidence and the actions are left out on purpose of access: this
    // card is for viewers without the review right, so add nothing here that is reserved for the
    // owner.
    const Views body{Text{.text = tempiFraudCaseTitle(fraudCase, masked), .style = TempiTextStyles::title()},
                     Muted{.text = tempiFraudStatusLabel(fraudCase["status"])},
                     lines(tempiFraudReasonLines(fraudCase))};
    return caseFrame(u"tempi-fraud-reason-" + fraudCase["id"].text(), true, Column{.gap = 8, .children = body});
}

} // namespace tempi
