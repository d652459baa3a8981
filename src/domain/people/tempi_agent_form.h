// The rules of an agent's profile form and of the card that lists them: names, numbers, photos and labels.
#pragma once

#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_employment.h"

namespace tempi {

/// Without the civility words in front, white space runs made one blank: "Mme  Awa" → "Awa".
QString tempiNameWithoutCivility(const QString& text);

/// At most three words of the agent's names, each at least two characters long, without repeats.
QStringList tempiAgentNameChoices(const TempiAgentProfile& profile);

/// The index of the choice that is the name, -1 for none.
int tempiSelectedNameChoice(const QStringList& choices, const QString& name);

/// "Mme Awa", "M. Kofi", or the name alone without a known civility; empty for no name.
QString tempiAuthorName(const QString& civility, const QString& name);

/// White space dropped and a comma read as a point; none unless plain digits are left, with at most one point, that
/// make at most the largest salary that the backend keeps.
std::optional<double> tempiParseAgentSalary(const QString& text);

/// A threshold above 0 and at most 20; a comma reads as a point. None for anything else, which means the global one.
std::optional<double> tempiParseSalaryThreshold(const QString& text);

/// The agent code as sent: one line, in capitals, of at most 12 characters, as the accompaniment code.
inline constexpr int kTempiLongestAgentCode = 12;
QString tempiAgentCodeOf(const QString& typed);

/// How the form shows the numbers that it starts with.
QString tempiSalaryFieldText(const std::optional<double>& salaryFcfa);
QString tempiThresholdFieldText(const std::optional<double>& threshold);

/// The photo that an agent's profile may take.
struct TempiAgentAvatarSelection {
    QByteArray bytes;
    QString extension; // "jpg", "png" or "webp"
    QString mimeType;

    bool operator==(const TempiAgentAvatarSelection&) const = default;
};

inline constexpr qint64 kTempiAgentAvatarMaxBytes = 5 * 1024 * 1024;

/// None for an empty file, one over 5 MiB, or one of another kind.
std::optional<TempiAgentAvatarSelection> tempiAgentAvatarSelection(const QByteArray& bytes, qint64 size,
                                                                   const QString& extension);

/// At most 254 characters, something@something.something without white space.
bool tempiLooksLikeEmail(const QString& text);

// The card's chips and lines.
QString tempiAgentCodeLabel(const TempiAgentProfile& profile);
QString tempiAgentRoleLabel(const QString& roleCode);
/// Empty when the agent has neither an invoice reference nor an author name.
QString tempiAgentBillHint(const TempiAgentProfile& profile);

/// The label and the value of each line of the salary and seniority tab.
struct TempiEmploymentRow {
    QString label;
    QString value;

    bool operator==(const TempiEmploymentRow&) const = default;
};

/// Whether the employee declared anything at all.
bool tempiHasEmploymentFacts(const TempiAgentEmploymentFacts& facts);
QList<TempiEmploymentRow> tempiEmploymentRows(const TempiAgentEmploymentFacts& facts,
                                              const std::optional<double>& configuredSalaryFcfa, QDate today);

} // namespace tempi
