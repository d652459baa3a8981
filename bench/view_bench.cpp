// What it costs to match an unchanged page onto its widgets, beside painting the window once; to open a dialog over
// that page; to scroll a long list, of which only the rows in sight exist; and to paint a rounded frame of a look, or
// a gradient frame of a size, that was not drawn before, as a section's first frame does, beside one drawn before.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "ui/view/frame.h"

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

/// A window's pixels, painted as a widget's painter paints them.
struct WindowPixels {
    QImage image;
    QPainter painter;

    explicit WindowPixels(QSize size) : image(size, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
    }
};

/// The `n`th of colours that do not come round again for 16 million: a look that no frame has had.
QColor neverDrawn(quint32 n) {
    return QColor::fromRgb(0xFF000000u | (n * 2654435761u & 0xFFFFFFu));
}

/// A card, a tinted box and a pill, each of a colour not drawn before or of one drawn at each round.
void paintRoundedFrames(benchmark::State& state, bool newLooks) {
    WindowPixels window({480, 200});
    quint32 met = 0;
    for (auto _ : state) {
        const QColor hue = newLooks ? neverDrawn(met++) : QColor(0x3B, 0x82, 0xF6);
        paintFrame(window.painter, {10, 10, 320, 120}, 1, {.fill = QColor(Qt::white), .border = hue, .radius = 10});
        paintFrame(window.painter, {10, 140, 260, 40}, 1,
                   {.fill = withAlpha(hue, 0.06), .border = withAlpha(hue, 0.26), .radius = 8});
        paintFrame(window.painter, {340, 10, 74, 22}, 1, {.fill = withAlpha(hue, 0.16), .radius = 11});
    }
    state.counters["frames"] = 3;
}
BENCHMARK_CAPTURE(paintRoundedFrames, newLooks, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintRoundedFrames, drawnLooks, false)->Unit(benchmark::kMicrosecond);

/// The banner above the overview, a frame filled with a gradient, at a size not drawn before or at one size.
void paintGradientFrame(benchmark::State& state, bool newSizes) {
    WindowPixels window({1040, 260});
    QLinearGradient across(0, 0, 1, 0);
    across.setCoordinateMode(QGradient::ObjectMode);
    across.setStops({{0, QColor(0x19, 0x00, 0x09)}, {0.5, QColor(0x3B, 0x06, 0x18)}, {1, QColor(0xA0, 0x08, 0x32)}});
    int met = 0;
    for (auto _ : state) {
        // Some 25,000 sizes before one comes round again.
        const QSizeF size = newSizes ? QSizeF(600 + met % 400, 150 + met / 400 % 64) : QSizeF(998, 172);
        ++met;
        paintFrame(window.painter, {{10, 10}, size}, 1,
                   {.fill = across, .border = QColor(0x2F, 0x37, 0x47), .radius = 14});
    }
}
BENCHMARK_CAPTURE(paintGradientFrame, newSizes, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintGradientFrame, drawnSize, false)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tempi
