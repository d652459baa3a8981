/*
 * Each filter has one fixed text, and reading a text back compares it with those same texts, so
 * the two directions cannot drift apart.
 */
#include "domain/people/tempi_member_status_filter.h"

namespace tempi {

QString tempiMemberStatusFilterName(TempiMemberStatusFilter filter) {
    switch (filter) {
    case TempiMemberStatusFilter::all: return u"all"_s;
    case TempiMemberStatusFilter::active: return u"active"_s;
    case TempiMemberStatusFilter::inactive: return u"inactive"_s;
    }
    Q_UNREACHABLE();
}

TempiMemberStatusFilter tempiMemberStatusFilterNamed(QStringView name) {
    // all is left out because it is the fallback anyway; the comparison is case-sensitive, so
    // "Active" gives all.
    for (const auto filter : {TempiMemberStatusFilter::active, TempiMemberStatusFilter::inactive})
        if (tempiMemberStatusFilterName(filter) == name) return filter;
    return TempiMemberStatusFilter::all;
}

} // namespace tempi
