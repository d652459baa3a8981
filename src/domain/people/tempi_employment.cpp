/*
 * Reads what an agent declared about their employment, and turns a start date into whole months
 * and then into French words. Salaries that cannot be used become none.
 */
#include "domain/people/tempi_employment.h"

#include "domain/pay/tempi_salary.h"

#include <algorithm>

namespace tempi {

TempiAgentEmploymentFacts TempiAgentEmploymentFacts::fromMap(const Json& row) {
    return {
        .workStartDate = row["work_start_date"].optDate(),
        .startingSalaryFcfa = tempiStoredSalary(row["starting_salary_fcfa"]),
        .declaredCurrentSalaryFcfa = tempiStoredSalary(row["declared_current_salary_fcfa"]),
        .declaredJobFunction = row["declared_job_function"].optText(),
    };
}

TempiAccompanimentCode TempiAccompanimentCode::fromMap(const Json& row) {
    return {.code = row["code"].text(), .canEdit = row["can_edit"].isTrue()};
}

int tempiSeniorityMonths(QDate start, QDate end) {
    const int months = 12 * (end.year() - start.year()) + end.month() - start.month();
    // A month counts once its day is reached: from 15 January to 14 March of the next year, 14
    // becomes 13. A start after the end gives 0.
    return std::max(0, end.day() < start.day() ? months - 1 : months);
}

QString tempiSeniorityLabel(int months) {
    if (months < 1) return u"moins d'un mois"_s;
    const int years = months / 12;
    QStringList parts;
    if (years > 0) parts.append(QString::number(years) + (years > 1 ? u" ans"_s : u" an"_s));
    // A zero part is left out: 13 gives "1 an 1 mois", 24 gives "2 ans".
    if (months % 12 > 0) parts.append(QString::number(months % 12) + u" mois"_s);
    return parts.join(u' ');
}

QString tempiNormalizeAccompanimentCode(const QString& text) {
    // simplified() first turns tabs and line breaks into blanks, so removing blanks removes them
    // too.
    return text.simplified().remove(u' ').toUpper();
}

} // namespace tempi
