/*
 * Fills an empty company in a fixed order: workspaces, teams, members, accounts, as each step uses
 * ids or entries of those before it. One Dice runs through all of it, so adding, removing or
 * moving a draw changes the ids, salaries and habits drawn afterwards. Constant tables supply the
 * names, titles and roles, and the position in them or in a team decides much of the rest, such as
 * shifts and phones. Accounts come last because they also write to the members they stand for.
 */
#include "sandbox/company/founding.h"

#include "sandbox/company/dice.h"

#include <array>
#include <cmath>

namespace tempi::sandbox {

namespace {

constexpr int kBranchMembers = 4;
constexpr int kTeamsAtHeadOffice = 3;
// Enough for every demo account that is a member.
constexpr int kFewestMembers = 8;

// Women and men alternate. The two lengths share no factor, so that no full name comes twice.
constexpr std::array kFirstNames{"Aïcha",   "Serge",   "Mireille", "Yannick",   "Carine",  "Hervé",    "Nadège",
                                 "Boris",   "Estelle", "Cédric",   "Fadimatou", "Armand",  "Laure",    "Thierry",
                                 "Solange", "Franck",  "Inès",     "Rodrigue",  "Chantal", "Ibrahim",  "Danielle",
                                 "Loïc",    "Prisca",  "Étienne",  "Vanessa",   "Landry",  "Clémence", "Martial",
                                 "Josiane", "Olivier", "Émilie",   "Gaël"};
// With 32 first and 31 last names, a pair returns only after 992 members: member 32 has first name
// 0 again, but last name 1. The count of first names must stay even, or they would fall out of
// step with the civility, which goes by odd and even numbers.
constexpr std::array kLastNames{"Mbarga",  "Tchoumi",  "Essomba", "Fotso",  "Ngo Bell", "Lefèvre",  "Kamga",  "Ekambi",
                                "Moreau",  "Atangana", "Bello",   "Njoya",  "Dubois",   "Nkoulou",  "Manga",  "Tagne",
                                "Garnier", "Owona",    "Eyenga",  "Moussa", "Kouam",    "Rousseau", "Ndongo", "Biloa",
                                "Wandji",  "Mballa",   "Girard",  "Simo",   "Ebongue",  "Abena",    "Dikoumé"};

struct TeamPlan {
    const char* name;
    const char* description;
    const char* iconKey;
    const char* colorHex;
    Trade trade;
    const char* leadTitle;
    const char* agentTitle;
};

// The order matters: the first kTeamsAtHeadOffice entries go to the first workspace, and the one
// after them is the branch.
constexpr std::array<TeamPlan, 4> kTeams{{
    {"Ventes", "Prospection, devis et suivi des commandes", "groups", "#FF174D", Trade::sales, "Responsable des ventes",
     "Chargé de clientèle"},
    {"Service client", "Assistance de jour et de nuit, sept jours sur sept", "groups", "#0EA5E9", Trade::support,
     "Responsable du service client", "Conseiller client"},
    {"Opérations", "Stocks, livraisons et comptabilité", "groups", "#F59E0B", Trade::operations,
     "Responsable des opérations", "Gestionnaire"},
    {"Agence", "Accueil et ventes à Yaoundé", "groups", "#8B5CF6", Trade::sales, "Chef d’agence",
     "Chargé de clientèle"},
}};

// With a member index, the uid and display name come from that member and `name` is not used.
struct AccountPlan {
    Account account;
    const char* mailbox;
    const char* role;
    const char* source;
    const char* accessProfile;
    Visibility visibility;
    int member;       // index among the members, or -1
    const char* name; // of someone who is no member
};

// The owner is tracked too, since the console opens on an owner's own day.
constexpr std::array<AccountPlan, 11> kAccounts{{
    {Account::owner, "owner", "client_owner", "workspace_owner", "full", Visibility::all, 1, ""},
    {Account::internalOwner, "support", "app_owner", "app_owner", "full", Visibility::all, -1, "Assistance Tempiro"},
    {Account::teamManager, "manager", "team_manager", "workspace_inheritance", "tempi_team_manager", Visibility::team,
     0, ""},
    {Account::internalStaff, "staff", "internal_staff", "workspace_inheritance", "tempi_team_member", Visibility::team,
     2, ""},
    {Account::employee, "employee", "employee", "workspace_employee_otp", "tempi_team_member", Visibility::self, 3, ""},
    {Account::trackingOnly, "tracked", "employee", "tempi_tracking_only", "tempi_tracking_only", Visibility::self, 4,
     ""},
    {Account::selfViewer, "viewer", "viewer", "identity_membership", "tempi_self", Visibility::self, 5, ""},
    {Account::selfOperator, "operator", "operator", "identity_membership", "tempi_self", Visibility::self, 6, ""},
    {Account::reviewer, "reviewer", "reviewer", "workspace_reviewer", "tempi_reviewer", Visibility::all, -1,
     "Paul Renaud"},
    {Account::outsider, "outsider", "unknown", "unknown", "", Visibility::none, -1, "Jules Onana"},
    // Last, so that every other account and member keeps the ids it was drawn with.
    {Account::platformOwner, "admin", "app_owner", "app_owner", "full", Visibility::all, -1, "Administration Tempiro"},
}};

// Lower case, without accents or blanks.
QString plainLetters(const QString& name) {
    // Form D splits an accented letter into its base and a mark, and the filter drops the mark, so
    // that É becomes e. In the composed form the whole letter would be lost.
    return name.normalized(QString::NormalizationForm_D).toLower().removeIf([](QChar c) {
        return c < u'a' || c > u'z';
    });
}

Workspace drawWorkspace(Dice& dice, const QString& name) {
    // Braced initializers run from left to right, which fixes the order of the three draws. The
    // day shift spans 540 minutes, 480 of them work; the night shift ends at 1:00 on the next day,
    // with 480 and 420.
    return {.id = dice.uuid(),
            .name = name,
            .timezone = u"Africa/Douala"_s,
            .dayShift = {dice.uuid(), u"day"_s, u"Jour"_s, {8 * 60, 17 * 60, 60}},
            .nightShift = {dice.uuid(), u"night"_s, u"Nuit"_s, {17 * 60, 1 * 60, 60}},
            .rotationAnchor = QDate(2024, 1, 1)};
}

// Support covers nights and Sundays and rests on a weekday. The others rest on Sundays, and some
// of them on every second Saturday too.
Rotation rotationFor(Trade trade, int rank) {
    constexpr int kSaturday = 5;
    constexpr int kSunday = 6;
    // The lead, at rank 0, keeps day shifts and free Sundays even in support.
    const bool support = trade == Trade::support && rank > 0;
    Rotation rotation;
    for (int week = 0; week < 2; ++week) {
        // Ranks 2, 6 and 10 work nights in both weeks, ranks 3, 7 and 11 only in the second.
        const bool night = support && (rank % 4 == 2 || (rank % 4 == 3 && week == 1));
        rotation[week].fill({.kind = night ? ShiftKind::night : ShiftKind::day});
        // An empty cell means rest. Support ranks take Monday to Saturday in turn, so ranks 2 and
        // 8 both rest on Wednesday.
        rotation[week][support ? rank % 6 : kSunday] = {};
        // Even ranks are free in the first week, odd ones in the second.
        if (trade == Trade::operations && rank % 2 == week) rotation[week][kSaturday] = {};
    }
    return rotation;
}

Habits drawHabits(Dice& dice, bool hasPhone) {
    // Squared, so that most members are diligent and a few stand out.
    const double laxity = std::pow(dice.fraction(), 2);
    // The same laxity enters four of the chances, so a member who is often late also tends to be
    // absent, distracted and idle. A fraction of 0.5 gives a laxity of 0.25 and a lateness of 0.1.
    // A phone costs one more draw.
    return {.lateness = 0.03 + 0.28 * laxity,
            .absence = 0.01 + 0.05 * laxity,
            .distraction = 0.01 + 0.05 * dice.fraction() + 0.36 * laxity,
            .idleness = 0.01 + 0.05 * dice.fraction() + 0.2 * laxity,
            .phoneUse = hasPhone ? 0.1 + 0.2 * dice.fraction() : 0};
}

// `rank` is the member's place in the team; the first leads it.
Member drawMember(Dice& dice, int number, int rank, const Team& team, const TeamPlan& plan, QDate firstDay) {
    const bool leads = rank == 0;
    const bool hasPhone = number % 5 < 2;
    const Rotation rotation = rotationFor(plan.trade, rank);
    // Agents earn 90,000 to 220,000 and leads 280,000 to 350,000, in steps of 5,000, so some
    // agents start at or below the default trainees' ceiling of 100,000. Hiring lies at least 10
    // days before the first day. Both rotations start out equal.
    Member member{.userUid = dice.uuid(),
                  .memberId = dice.uuid(),
                  .agentProfileId = dice.uuid(),
                  .workspaceId = team.workspaceId,
                  .teamId = team.id,
                  .teamIds = {team.id},
                  .firstName = QString::fromUtf8(kFirstNames[number % kFirstNames.size()]),
                  .lastName = QString::fromUtf8(kLastNames[number % kLastNames.size()]),
                  .civility = number % 2 == 0 ? u"Mme"_s : u"M"_s,
                  .agentCode = QString::asprintf("A%03d", number + 1),
                  .jobTitle = QString::fromUtf8(leads ? plan.leadTitle : plan.agentTitle),
                  .roleCode = leads ? u"manager"_s : u"agent"_s,
                  .salaryFcfa = 5000.0 * (leads ? dice.between(56, 70) : dice.between(18, 44)),
                  .hiredOn = firstDay.addDays(-dice.between(10, 900)),
                  .rotation = rotation,
                  .seed = dice.next(),
                  .trade = plan.trade,
                  .habits = drawHabits(dice, hasPhone),
                  .workedRotation = rotation};
    // Holds until drawUser replaces it for a member with an account.
    member.email = u"%1.%2@wouri.test"_s.arg(plainLetters(member.firstName), plainLetters(member.lastName));
    if (number % 4 != 3) member.avatarPath = member.userUid + u"/portrait.png"_s;
    member.devices.append({dice.uuid(), Platform::windows, u"WOURI-PC-"_s + member.agentCode, u"2.4.1"_s});
    if (hasPhone) member.devices.append({dice.uuid(), Platform::android, u"Mobile "_s + member.agentCode, u"1.8.0"_s});
    return member;
}

User drawUser(Dice& dice, const AccountPlan& plan, Company& company) {
    // The uid is drawn even if a member's replaces it below, so linking an account to a member
    // does not shift later draws.
    User user{.account = plan.account,
              .uid = dice.uuid(),
              .email = QString::fromUtf8(plan.mailbox) + u"@demo.test"_s,
              .displayName = QString::fromUtf8(plan.name),
              .role = QString::fromUtf8(plan.role),
              .source = QString::fromUtf8(plan.source),
              .accessProfile = QString::fromUtf8(plan.accessProfile),
              .visibility = plan.visibility,
              .workspaceId = plan.visibility == Visibility::none ? QString() : company.workspaces.front().id};
    // Joins the two records: the member takes the account's address, the account the member's uid
    // and name.
    if (plan.member >= 0) {
        Member& member = company.members[plan.member];
        member.email = user.email;
        user.uid = member.userUid;
        user.displayName = member.displayName();
        if (!user.isOwner()) user.teamId = member.teamId;
    }
    return user;
}

} // namespace

void found(Company& company, CompanyOptions options) {
    Dice dice(options.seed);
    company.workspaces = {drawWorkspace(dice, u"Wouri Services"_s), drawWorkspace(dice, u"Wouri Yaoundé"_s)};
    for (const TeamPlan& plan : kTeams) {
        // The number of teams so far picks the workspace, so the list must be empty at the start.
        company.teams.push_back(
            {.id = dice.uuid(),
             .workspaceId = company.workspaces[company.teams.size() < kTeamsAtHeadOffice ? 0 : 1].id,
             .name = QString::fromUtf8(plan.name),
             .description = QString::fromUtf8(plan.description),
             .iconKey = QString::fromUtf8(plan.iconKey),
             .colorHex = QString::fromUtf8(plan.colorHex)});
    }

    // The option counts the head office alone: 5 is raised to 8, and the branch makes it 12. The
    // minimum also keeps the member indexes in kAccounts valid, the highest being 6.
    const int headOffice = std::max(options.members, kFewestMembers);
    for (int number = 0; number < headOffice + kBranchMembers; ++number) {
        // Head office members are dealt to its teams in turn: member 7 joins team 1 at rank 2. The
        // branch takes the last four, ranked from 0 again so that it has a lead too.
        const int team = number < headOffice ? number % kTeamsAtHeadOffice : kTeamsAtHeadOffice;
        const int rank = number < headOffice ? number / kTeamsAtHeadOffice : number - headOffice;
        company.members.push_back(
            drawMember(dice, number, rank, company.teams[team], kTeams[team], company.firstDay()));
    }

    for (const AccountPlan& plan : kAccounts) company.users.push_back(drawUser(dice, plan, company));
    // Has to wait for the accounts. Both workspaces get the same owner, whose uid is that of
    // member 1.
    for (Workspace& workspace : company.workspaces) workspace.ownerUid = company.user(Account::owner).uid;
}

} // namespace tempi::sandbox
