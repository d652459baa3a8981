#include "walk/walk_checks.h"

#include <QRegularExpression>

#include "domain/performance/tempi_v32e_formatters.h"
#include "ui/kit/progress.h"
#include "ui/view/text.h"
#include "walk/walk_steps.h"

namespace tempi {
namespace {

struct Sign {
    QString what;
    Duration limit = kLongestWait;
};

std::optional<Sign> waitingSign(const Element& element) {
    if (const auto* spinner = element.view().as<Spinner>(); spinner && !spinner->value) return Sign{u"a spinner"_s};
    if (const auto* bar = element.view().as<ProgressBar>(); bar && !bar->value) return Sign{u"a progress bar"_s};
    const auto* text = element.view().as<Text>();
    if (!text) return std::nullopt;
    // What the server is still calculating is not waited for by the client, which asks again from time to time.
    if (text->text == u"Calcul des indicateurs en cours.") return Sign{text->text, kLongestCalculation};
    // "Chargement…", "Calcul du mois…", "Vérification de vos droits en cours, patientez.", "Envoi du code...".
    static const QRegularExpression kWords(
        u"^(Calcul|Chargement|Vérification|Enregistrement|Envoi|Ouverture|Préparation)\\b.*(…|\\.\\.\\.|en cours\\.?|patientez\\.)$"_s);
    if (kWords.match(text->text).hasMatch()) return Sign{text->text};
    return std::nullopt;
}

/// The names of the views around it, nearest first, so that one of the kit's own names tells its page too.
QString nameAround(const Element* element) {
    constexpr int kNames = 3;
    QStringList around;
    for (; element && around.size() < kNames; element = element->parent())
        if (const QString& name = element->view().node().name; !name.isEmpty() && !around.contains(name))
            around.append(name);
    return around.isEmpty() ? u"the window"_s : around.join(u" < ");
}

/// A word that could show on any screen by chance says nothing of whose data is there: a figure alone ("18,5",
/// "08:00"), a short word, a run of one letter, or something that the walk itself types, which it may have given
/// a member as a name.
bool isDistinctive(const QString& word) {
    constexpr int kShortest = 4;
    const QString plain = word.trimmed();
    const bool hasLetter = std::ranges::any_of(plain, [](QChar c) { return c.isLetter(); });
    const bool oneLetter = plain.toLower().count(plain.isEmpty() ? QChar() : plain.front().toLower()) == plain.size();
    return plain.size() >= kShortest && hasLetter && !oneLetter && !isTypedByWalks(plain);
}

QStringList wordsOf(const sandbox::Company& company, const sandbox::User& user) {
    // Whoever is signed in sees their own name and address in the window's bar.
    QStringList words{user.displayName, user.email};
    for (const sandbox::Member& member : company.members) {
        // Team mates see each other's names and codes in the team's ranking, whatever else they may see.
        if (!user.teamId.isEmpty() && member.teamId == user.teamId) words << member.displayName() << member.agentCode;
        if (!company.maySee(user, member)) continue;
        words << member.displayName() << member.email << member.agentCode;
        if (member.salaryFcfa > 0) words << performance::tempiFormatFcfa(member.salaryFcfa);
    }
    for (const sandbox::Workspace& workspace : company.workspaces)
        if (company.mayOpen(user, workspace)) words << workspace.name;
    words.removeAll(QString());
    return words;
}

} // namespace

std::optional<QString> WaitingWatch::look(const WindowDriver& app, Duration lastAction) {
    QSet<const Element*> onShow;
    visitShown(app.host().root(), [&](Element& element) {
        if (const auto sign = waitingSign(element)) {
            onShow.insert(&element);
            // A view that is gone leaves its place to a new one, which starts its own count.
            const auto known = seen_.constFind(&element);
            if (known == seen_.cend() || known->where.element().get() != &element)
                seen_.insert(&element,
                             {element.context(), elapsed(), sign->what + u" in " + nameAround(&element), sign->limit});
        }
    });
    for (auto seen = seen_.begin(); seen != seen_.end();)
        seen = onShow.contains(seen.key()) ? std::next(seen) : seen_.erase(seen);
    for (const Seen& seen : std::as_const(seen_)) {
        const Duration shown = elapsed() - std::max(seen.since, lastAction);
        if (shown > seen.limit)
            return u"%1, on show for %2 s"_s.arg(seen.what).arg(
                std::chrono::duration_cast<std::chrono::seconds>(shown).count());
    }
    return std::nullopt;
}

QStringList privateWords(const sandbox::Company& company, Account first, Account second) {
    const QStringList others = wordsOf(company, company.user(second));
    QStringList words;
    for (const QString& word : wordsOf(company, company.user(first))) {
        // A word that is part of what the second may see, such as a name within a longer one, says nothing.
        const bool shared = std::ranges::any_of(others, [&](const QString& other) { return other.contains(word); });
        if (!shared && isDistinctive(word) && !words.contains(word)) words.append(word);
    }
    return words;
}

QStringList shownAmong(const Driver& app, const QStringList& words) {
    QStringList shown;
    for (const Sight& sight : app.onShow()) {
        for (const QString& word : words) {
            if (shown.contains(word)) continue;
            if (sight.text.contains(word) || sight.label.contains(word) || sight.tooltip.contains(word))
                shown.append(word);
        }
    }
    return shown;
}

} // namespace tempi

namespace tempi {

QStringList whereShown(const Driver& app, const QString& word) {
    QStringList places;
    for (const Sight& sight : app.onShow()) {
        if (!sight.text.contains(word) && !sight.label.contains(word) && !sight.tooltip.contains(word)) continue;
        QStringList around;
        for (const Element* element = sight.element; element && around.size() < 4; element = element->parent())
            if (!element->view().node().name.isEmpty()) around.append(element->view().node().name);
        places.append(around.join(u" < "));
    }
    return places;
}

} // namespace tempi
