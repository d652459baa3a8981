// What it costs to match an unchanged page onto its widgets, beside painting the window once; to open a dialog over
// that page; and to scroll a long list, of which only the rows in sight exist.
#include <benchmark/benchmark.h>

#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kCards = 200;
constexpr int kRows = 10'000;

View pageOfCards() {
    Views cards;
    for (int i = 0; i < kCards; ++i) {
        const View figures = Row{.gap = 8,
                                 .children = {Expanded{.child = Text{.text = u"06:42"_s}},
                                              Pill{.label = u"En ligne"_s, .tone = Tone::success}}};
        cards.append(Card{.title = u"Membre %1"_s.arg(i), .icon = Icons::person, .child = figures});
    }
    return Page{.children = {Grid{.minItemWidth = 220, .gap = kPageGap, .children = cards}}};
}

double widgetsOf(const WindowDriver& window) {
    return double(window.host().findChildren<QWidget*>().size());
}

/// The rows of the list that exist, in sight or not.
double rowsOf(const WindowDriver& window) {
    int rows = 0;
    window.host().root().visit([&](Element& element) { return rows += bool(element.view().as<ListRow>()), true; });
    return rows;
}

void matchUnchangedPage(benchmark::State& state) {
    ViewDriver window(pageOfCards());
    for (auto _ : state) window.show(pageOfCards());
    state.counters["widgets"] = widgetsOf(window);
}
BENCHMARK(matchUnchangedPage)->Unit(benchmark::kMillisecond);

void repaintPage(benchmark::State& state) {
    const ViewDriver window(pageOfCards());
    window.host().setUpdatesEnabled(true);
    for (auto _ : state) window.host().repaint();
}
BENCHMARK(repaintPage)->Unit(benchmark::kMillisecond);

/// Opening a dialog blurs what lies beneath: it must not make the window pause.
void openDialogOverPage(benchmark::State& state) {
    Context page;
    ViewDriver window(Builder{[&](Context context) { return page = context, pageOfCards(); }});
    window.host().setUpdatesEnabled(true);
    for (auto _ : state) {
        tempiShowDialog(page, {}, [](Context, Close<> close) {
            return DialogBody{.title = u"Vider le cache ?"_s, .actions = {Button{.label = u"OK"_s, .onTap = close}}};
        });
        pump();
        window.press(Qt::Key_Escape);
    }
}
BENCHMARK(openDialogOverPage)->Unit(benchmark::kMillisecond);

void scrollLazyList(benchmark::State& state) {
    const auto row = [](int index) { return ListRow{.title = u"Membre %1"_s.arg(index), .icon = Icons::person}; };
    ViewDriver window(Scroll{.child = LazyList{.count = kRows, .rowHeight = kControlHeight, .builder = row}});
    int turns = 0;
    for (auto _ : state) window.wheel({100, 100}, turns++ / 1000 % 2 == 0 ? 1 : -1);
    state.counters["widgets"] = widgetsOf(window);
    state.counters["rows"] = rowsOf(window);
    state.counters["rows_in_sight"] = double(WindowDriver::kDefaultSize.height()) / kControlHeight;
}
BENCHMARK(scrollLazyList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tempi
