/*
 * Builds three pages that show the kit's controls, its figures and its matrix table with fixed
 * sample content. For the first two, each card function returns a finished view and `sheet()` lays
 * the views out in one grid. The matrix page works differently: it makes the payroll rows once,
 * shares them between two tables, and stores a preference beforehand so that one of these comes up
 * with the agents as columns. That store is the one step here with an effect beyond the views
 * returned.
 */
#include "kit_sheet.h"

#include "core/numbers.h"

#include "ui/kit/charts.h"
#include "ui/kit/kit.h"
#include "ui/kit/table.h"
#include "ui/kit/tempi_brand.h"
#include "ui/kit/tempi_matrix_preferences.h"
#include "ui/kit/tempi_matrix_table.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_toolbars.h"

namespace tempi {
namespace {

// Marks a control as having an action without doing anything. Controls in the cards below that
// lack it are there to show the state without a handler.
const auto kNothing = [](auto...) {};
// Shared by the tabs, the segmented control and the dropdown; where `selected` is 1 the choice is
// "Semaine", as positions count from 0.
const QList<Choice> kPeriods{{u"Jour"_s}, {u"Semaine"_s}, {u"Mois"_s}};

// Takes the cards by value and moves them into the grid, whose columns are at least 380 wide, so a
// wider window may place more cards side by side.
View sheet(Views cards) {
    return Page{.children = {Grid{.minItemWidth = 380, .gap = kPageGap, .children = std::move(cards)}}};
}

View buttonsCard() {
    // One row for a kind of button, with the same four cases each time: with a handler, busy,
    // without a handler, and as an icon alone. Keeping the order the same lets the kinds be
    // compared column by column.
    const auto line = [](ButtonKind kind) {
        return Wrap{
            .gap = 8,
            .children = {
                Button{.label = u"Enregistrer"_s, .icon = Icons::check, .kind = kind, .onTap = kNothing},
                Button{.label = u"En cours"_s, .kind = kind, .busy = true}, Button{.label = u"Inactif"_s, .kind = kind},
                IconButton{.icon = Icons::refresh, .tooltip = u"Actualiser"_s, .kind = kind, .onTap = kNothing}}};
    };
    // Covers what the rows by kind leave out: the danger tone, an icon button without a handler,
    // and an icon button that names no kind and so takes the default one.
    const View danger =
        Wrap{.gap = 8,
             .children = {Button{.label = u"Supprimer"_s,
                                 .icon = Icons::delete_,
                                 .kind = ButtonKind::tonal,
                                 .tone = Tone::danger,
                                 .onTap = kNothing},
                          IconButton{.icon = Icons::close, .tooltip = u"Fermer"_s, .kind = ButtonKind::outlined},
                          IconButton{.icon = Icons::more_vert, .tooltip = u"Plus"_s, .onTap = kNothing}}};
    return Card{.title = u"Boutons"_s,
                .trailing = TempiBrandMark{},
                .child = Column{.gap = 8,
                                .children = {line(ButtonKind::filled), line(ButtonKind::tonal),
                                             line(ButtonKind::outlined), line(ButtonKind::text), danger}}};
}

View chipsCard() {
    // The first three are choices, given as selected or not. "Exporter" leaves `selected` out and
    // is a plain action, and "Indisponible" has no handler.
    const View choices =
        Wrap{.gap = 8,
             .children = {Chip{.label = u"Heure"_s, .selected = true, .onTap = kNothing},
                          Chip{.label = u"Jour"_s, .selected = false, .onTap = kNothing},
                          Chip{.label = u"Souris"_s, .dot = QColor(0x009688), .selected = true, .onTap = kNothing},
                          Chip{.label = u"Exporter"_s, .icon = Icons::download, .onTap = kNothing},
                          Chip{.label = u"Indisponible"_s, .selected = false}}};
    // Sets a label with a dot, two without any mark and one with an icon next to each other.
    const View tags = Wrap{.gap = 8,
                           .children = {Pill{.label = u"En ligne"_s, .tone = Tone::success, .dot = true},
                                        Pill{.label = u"En retard"_s, .tone = Tone::warning},
                                        Pill{.label = u"Absent"_s, .tone = Tone::danger},
                                        Pill{.label = u"Nuit"_s, .icon = Icons::bedtime}}};
    // One name begins with an accented small letter, which the avatar has to cope with when it
    // derives anything from the name; the last gives a fallback icon as well.
    const View people =
        Row{.gap = 8,
            .children = {TempiMemberAvatar{.displayName = u"élodie"_s}, TempiMemberAvatar{.displayName = u"Awa"_s},
                         TempiMemberAvatar{.displayName = u"Équipe"_s, .fallbackIcon = Icons::groups}}};
    // `value` has to be the key of an option, here `open`, for its label "Ouverts" to be found;
    // the key itself is not meant for display.
    const View dropdown = TempiChoiceDropdown{.label = u"Statut"_s,
                                              .value = u"open"_s,
                                              .options = {{u"open"_s, u"Ouverts"_s}},
                                              .icon = Icons::filter_list,
                                              .onChanged = kNothing};
    return Card{.title = u"Puces et étiquettes"_s,
                .child = Column{.gap = 12, .children = {choices, tags, people, Row{.children = {dropdown}}}}};
}

// Goes through the states of a field: empty with hint and helper, masked with an error, disabled,
// and filled. The last row sets a text field beside a framed trigger and aligns both at their
// lower edge, so that a difference in height above does not put them out of line. The controllers
// are made anew on each call, so two sheets do not share typed text.
View fieldsCard() {
    return Card{
        .title = u"Champs"_s,
        .child = Column{
            .gap = 10,
            .children = {TextField{.label = u"Adresse e-mail"_s,
                                   .hint = u"nom@exemple.com"_s,
                                   .helper = u"Le code de connexion y sera envoyé."_s,
                                   .icon = Icons::mail_outline},
                         TextField{.controller = makeTextController(u"secret"_s),
                                   .label = u"Mot de passe"_s,
                                   .error = u"Mot de passe trop court."_s,
                                   .masked = true},
                         TextField{.controller = makeTextController(u"Africa/Douala"_s),
                                   .label = u"Fuseau (verrouillé)"_s,
                                   .enabled = false},
                         SearchField{.controller = makeTextController(u"Awa"_s)},
                         Row{.gap = 12,
                             .align = Cross::end,
                             .children = {Expanded{.child = TextField{.controller = makeTextController(u"08:00"_s),
                                                                      .label = u"Début de journée"_s}},
                                          Expanded{.child = FieldFrame{
                                                       .label = u"Fuseau horaire"_s,
                                                       .child = TempiFilterTrigger{.title = u"Fuseau horaire"_s,
                                                                                   .value = u"Cameroun · Douala"_s,
                                                                                   .icon = Icons::public_,
                                                                                   .onTap = kNothing}}}}}}}};
}

// The tabs name no selection and so start from their default, unlike the two controls after them.
// "Flou" is the one switch without a handler, and "Partiel" shows the mixed state, which is
// neither on nor off.
View choicesCard() {
    return Card{
        .title = u"Choix"_s,
        .child = Column{
            .gap = 12,
            .children = {Tabs{.choices = kPeriods, .onChanged = kNothing},
                         Row{.children = {Segmented{.choices = kPeriods, .selected = 1, .onChanged = kNothing}}},
                         Dropdown{.label = u"Période"_s, .choices = kPeriods, .selected = 1, .onChanged = kNothing},
                         Wrap{.gap = 12,
                              .children = {Switch{.label = u"Captures"_s, .value = true, .onChanged = kNothing},
                                           Switch{.label = u"Flou"_s},
                                           Checkbox{.label = u"Actif"_s, .value = true, .onChanged = kNothing},
                                           Checkbox{.label = u"Nuit"_s, .onChanged = kNothing},
                                           Checkbox{.label = u"Partiel"_s, .mixed = true, .onChanged = kNothing}}}}}};
}

View textsCard() {
    // Long on purpose, so that the one-line limit has something to cut; it is doubled below for
    // the two-line limit.
    const QString longName = u"Direction commerciale et relation client, agences de Douala, Yaoundé et Bafoussam"_s;
    // The narrow width is what makes the heading shrink; in a box wide enough for the amount,
    // `shrinksToFit` would have nothing to do.
    const View figure =
        Box{.width = 90,
            .child = Text{.text = u"1 250 000 FCFA"_s, .style = TempiTextStyles::heading(), .shrinksToFit = true}};
    // The last text contains tags and an ampersand, which shows whether a text is drawn as written
    // or taken for markup.
    return Card{.title = u"Textes"_s,
                .child =
                    Column{.gap = 8,
                           .children = {Text{.text = u"Titre de section"_s, .style = TempiTextStyles::display()},
                                        Text{.text = longName, .style = TempiTextStyles::strong(), .maxLines = 1},
                                        Muted{.text = longName + u", " + longName, .maxLines = 2},
                                        Row{.gap = 12, .children = {figure, Muted{.text = u"réduit pour tenir"_s}}},
                                        Text{.text = u"<b>A & B</b>"_s}}}};
}

// Returned without a card around it, unlike its neighbours in the sheet.
View statusPanel() {
    return StatusPanel{.icon = Icons::lock_outline,
                       .tone = Tone::danger,
                       .title = u"Accès indisponible"_s,
                       .message = u"Ce compte n'a pas accès au tableau de bord."_s,
                       .actions = {Button{.label = u"Réessayer"_s, .onTap = kNothing}}};
}

// The first spinner has no value, for work of unknown length, while the second and the bar show a
// share of the whole: 0.7 and 0.6.
View statesCard() {
    return Card{
        .title = u"États"_s,
        .child = Column{
            .gap = 10,
            .children = {
                Notice{.text = u"Le calcul de la période est encore provisoire."_s, .tone = Tone::warning},
                Notice{.title = u"Synchronisé"_s, .text = u"Les données datent de 2 minutes."_s, .tone = Tone::success},
                ErrorBox{.text = u"Chargement impossible."_s, .onRetry = kNothing},
                ErrorLine{.text = u"Impossible de charger les équipes."_s},
                Row{.gap = 12,
                    .children = {Spinner{}, Spinner{.value = 0.7}, Expanded{.child = ProgressBar{.value = 0.6}}}},
                LoadingState{.message = u"Chargement des membres Tempiro..."_s}}}};
}

// The rows differ in what they are given: the first is selected and has a trailing pill, the
// second has neither, and the third is dimmed, has an icon in place of an avatar and no handler.
View listsCard() {
    return Card{.title = u"Listes"_s,
                .child = Column{
                    .gap = 4,
                    .children = {ListRow{.title = u"Awa Ndiaye"_s,
                                         .subtitle = u"Support - en ligne"_s,
                                         .selected = true,
                                         .onTap = kNothing,
                                         .leading = TempiMemberAvatar{.displayName = u"Awa Ndiaye"_s},
                                         .trailing = Pill{.label = u"06:42"_s, .tone = Tone::success}},
                                 ListRow{.title = u"Jean-Marc Ekwalla"_s,
                                         .subtitle = u"Ventes - hors ligne"_s,
                                         .onTap = kNothing,
                                         .leading = TempiMemberAvatar{.displayName = u"Jean-Marc Ekwalla"_s}},
                                 ListRow{.title = u"Compte non lié"_s, .icon = Icons::person_off, .dimmed = true},
                                 Divider{}, Expander{.title = u"Détails"_s, .subtitle = u"Trois règles actives"_s},
                                 TintedBox{.tone = Tone::info,
                                           .child = Text{.text = u"Les retards comptent à partir de 10 minutes."_s}}}}};
}

View figuresCard() {
    return Card{
        .title = u"Chiffres"_s,
        .child = Column{.gap = 10,
                        .children = {Row{.gap = 8,
                                         .children = {Expanded{.child = MetricTile{.label = u"Temps productif"_s,
                                                                                   .value = u"06:42"_s,
                                                                                   .detail = u"84 % du temps suivi"_s,
                                                                                   .icon = Icons::timer}},
                                                      Expanded{.child = MetricTile{.label = u"Retards"_s,
                                                                                   .value = u"3"_s,
                                                                                   .detail = u"cette semaine"_s,
                                                                                   .icon = Icons::schedule}}}},
                                     Table{.columns = {{u"Membre"_s}, {.label = u"Actif"_s, .numeric = true}},
                                           .rowCount = 3,
                                           .cells = [](int row) {
                                               // Static because the function runs for each row, and
                                               // the list need be built just once. It must have at
                                               // least `rowCount` entries: raising the count alone
                                               // would index past its end.
                                               static const QStringList kNames{u"Awa Ndiaye"_s, u"Paul Biya Mbarga"_s,
                                                                               u"Chantal Fotso"_s};
                                               // Row 0 gives "05:30" and row 2 "07:30". The leading
                                               // zero is part of the pattern, so it holds for hours
                                               // of one digit; row 5 would give "010:30".
                                               return textCells({kNames[row], u"0%1:30"_s.arg(row + 5)});
                                           }}}}};
}

View chartCard() {
    // `count` matches the seven values of the line. Labels carry the position of their point,
    // counted from 0, so position 2 is labelled "3/3" and the points between have no label. The
    // colour needs no alpha byte, as QColor ignores it in such a number and makes the colour
    // opaque.
    const View line = LineChart{.count = 7,
                                .lines = {{QColor(0xE91E63), {200, 900, 1500, 1200, 1800, 700, 300}}},
                                .labels = {{0, u"1/3"_s}, {2, u"3/3"_s}, {4, u"5/3"_s}, {6, u"7/3"_s}},
                                .height = 200};
    return Card{.title = u"Activité de la semaine"_s, .icon = Icons::show_chart, .child = line};
}

View ringCard() {
    // The values add up to 10, so 7, 2 and 1 are the 70, 20 and 10 % written beside them. The
    // labels are plain text and have to be changed together with the values.
    const View ring = RingChart{.slices = {{7, QColor(0x16A34A), u"70 %"_s},
                                           {2, QColor(0xF97316), u"20 %"_s},
                                           {1, QColor(0xDC2626), u"10 %"_s}},
                                .size = 180};
    return Card{.title = u"Répartition"_s, .icon = Icons::donut_large, .child = Align{.child = ring}};
}

View emptyCard() {
    return Card{.title = u"Captures"_s,
                .child = EmptyState{.title = u"Rien à montrer"_s, .text = u"Aucune capture sur cette période."_s}};
}

} // namespace

View kitControlsSheet() {
    return sheet({buttonsCard(), chipsCard(), fieldsCard(), choicesCard(), textsCard(), statusPanel()});
}

View kitFiguresSheet() {
    return sheet({statesCard(), figuresCard(), listsCard(), chartCard(), ringCard(), emptyCard()});
}

// The matrix table.

namespace {

// Each payroll row has to supply its cells in this order, seven of them. The titles also go into
// the key of the stored preference, so renaming one may lead to a different key.
const QStringList kPayrollTitles{u"Agent"_s,     u"Rang"_s,       u"Salaire note"_s, u"Prime vente"_s,
                                 u"Sanctions"_s, u"Net estimé"_s, u"PDF"_s};

// The text is cut to a whole number towards zero, while `value` keeps the amount as given. The
// sample amounts are whole, so the two agree: 162'500 is shown without loss.
TempiMatrixCell money(double amount) {
    return {.text = frenchInteger(qint64(amount)) + u" FCFA", .value = amount};
}

TempiMatrixRows payrollRows() {
    const struct {
        QString name;
        double salary;
        double bonus;
        double sanctions;
    } agents[]{{u"Awa Ndiaye"_s, 185'000, 12'500, 2'000},
               {u"Jean-Marc Ekwalla"_s, 240'000, 0, 0},
               {u"Chantal Fotso"_s, 162'500, 7'500, 15'000},
               {u"Paul Biya Mbarga"_s, 98'000, 25'000, 0},
               {u"Élodie Kamga"_s, 131'250, 0, 4'500}};
    // Held by a shared pointer, so several tables can show these rows without a copy for each.
    auto rows = std::make_shared<QList<TempiMatrixRow>>();
    // Counts up in the order of the list above, so it says nothing about who earns more.
    int rank = 0;
    for (const auto& agent : agents) {
        // Strictly above 100'000: the agent with 98'000 is the one of the five for whom this is
        // false, which shows the PDF cell without an action.
        const bool ready = agent.salary > 100'000;
        // Braces evaluate from left to right, so `++rank` in the text comes before `rank` is read
        // as the value: the first row has "#1" and 1. Sanctions are negated for display but
        // subtracted from the positive amount in the net, so the first row gives 185'000 + 12'500
        // - 2'000 = 195'500. For an agent with none, the negated zero still prints as 0, since the
        // conversion to an integer drops its sign.
        rows->append(
            {{.text = agent.name, .tooltip = agent.name},
             {.text = u"#" + QString::number(++rank), .value = rank},
             money(agent.salary),
             money(agent.bonus),
             money(-agent.sanctions),
             money(agent.salary + agent.bonus - agent.sanctions),
             {.tooltip = u"Générer le brouillon PDF"_s, .icon = Icons::picture_as_pdf, .onTap = tapIf(ready, [] {})}});
    }
    return rows;
}

/// Stored for its place as a user would leave it: the agents as columns.
TempiMatrixPlace transposedPlace() {
    // The table is given this same place, and has to be, for it to look up the preference stored
    // here.
    const TempiMatrixPlace place{u"kit|workspace|owner|false"_s, u"sheet"_s};
    TempiMatrixPreferences preferences;
    // Binding comes first, as it settles which workspace and page the reading and the setting
    // below refer to. The key is built from the titles that `matrixCard` also passes to its table.
    preferences.bind(place.workspaceIdentity, tempiMatrixPageKey(place.sectionName, kPayrollTitles));
    // Sets the choice only when it is not there yet, so building the sheet again leaves it as it
    // is and does not flip it back. The object ends with this function; what lasts is what it has
    // stored.
    if (!preferences.transposed()) preferences.setTransposed(true);
    return place;
}

// Title, place and rows are what vary between the tables; the column titles, the empty text and
// the leading button stay the same, so differences on the page come from those three.
View matrixCard(const QString& title, const TempiMatrixPlace& place, const TempiMatrixRows& rows) {
    return Card{.title = title,
                .child = TempiMatrixTable{.titles = kPayrollTitles,
                                          .rows = rows,
                                          .emptyText = u"Aucun bulletin."_s,
                                          .place = place,
                                          .leading = Button{.label = u"Afficher le CA"_s,
                                                            .icon = Icons::visibility,
                                                            .kind = ButtonKind::outlined,
                                                            .onTap = kNothing}}};
}

} // namespace

View kitMatrixSheet() {
    // Made once and passed to the first two tables, which shows the same data both ways round.
    const auto rows = payrollRows();
    // The stored choice is written while the second card's arguments are evaluated, so it is in
    // place before its table exists. The first and third have an empty place and do not use that
    // one. The third gets an empty list, not a null pointer, to bring up the empty text.
    return Page{.children = {matrixCard(u"Agents en lignes"_s, {}, rows),
                             matrixCard(u"Agents en colonnes"_s, transposedPlace(), rows),
                             matrixCard(u"Sans bulletin"_s, {}, std::make_shared<QList<TempiMatrixRow>>())}};
}

} // namespace tempi
