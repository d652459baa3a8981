/*
 * Builds the frames and the inner layout of dialogs and bottom sheets. A framing function reads
 * the colours and the frost from the opener, and returns overlay options with a function that
 * wraps the content; `show` in the header opens the overlay with both. For a dialog, the options
 * and the wrapped tree share one flag: content sets it through the hold that it finds in its
 * context, and the dismissal check reads it. `DialogBody` lays out what goes inside a frame, and
 * `confirm` joins the pieces for a yes-or-no question.
 */
#include "ui/kit/dialogs.h"

#include <QKeyEvent>

#include "ui/kit/buttons.h"
#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kDialogPadding = 20;
constexpr int kSheetMaxWidth = 640;

/// Whether the dialog's content keeps it open for now; one for each dialog shown.
struct TempiDialogHold {
    // Held by pointer, so that the copy in `mayDismiss` and the copy that the content finds refer
    // to the same flag.
    std::shared_ptr<bool> held = std::make_shared<bool>(false);

    // Compares the pointers and not the flags: two holds are equal only when they share one flag.
    bool operator==(const TempiDialogHold&) const = default;
};

struct TempiDialogScope {
    bool applied = false;

    bool operator==(const TempiDialogScope&) const = default;
};

struct Sheet {
    TempiSheetOptions options;
    Frost frost;
    View child;

    View build(Context context) const {
        const int height = context.windowSize().height();
        const View handle = Align{
            .child = Pad{
                {0, 10, 0, 0},
                Surface{.fill = tempiColors(context).outline(), .radius = 2, .child = Box{.width = 36, .height = 4}}}};
        const View content = Column{.children = {when(options.showDragHandle, handle), Flexible{.child = child}}};
        // In a window 900 high, a sheet that is not scroll controlled gets at most 900 * 9 / 16 =
        // 506.
        return Align{Qt::AlignHCenter | Qt::AlignBottom,
                     Box{.width = kSheetMaxWidth,
                         .maxHeight = options.isScrollControlled ? height : height * 9 / 16,
                         .child = FloatingPanel{.frost = frost, .restsOnBottom = true, .child = content}}};
    }
};

/// The dialog's filled button, when it may be pressed: what Enter does from a field that leaves the key unused.
Callback<> defaultAction(const Views& actions) {
    // The first filled button decides alone. While it is busy the result is empty, and no later
    // button is tried.
    for (const View& action : actions)
        if (const auto* button = action.as<Button>(); button && button->kind == ButtonKind::filled)
            return button->busy ? Callback<>() : button->onTap;
    return {};
}

// A key that is held down sends repeats; they do not count, so one long press cannot trigger the
// action several times.
bool isEnter(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && !event.isAutoRepeat();
}

} // namespace

View tempiHoldingDialog(bool held, View child) {
    return Builder{[held, child = std::move(child)](Context context) {
        // Written at each build, so the flag follows the latest `held`. Where no hold is in scope,
        // the child is shown and nothing else happens.
        if (const auto hold = context.find<TempiDialogHold>()) *hold->held = held;
        return child;
    }};
}

bool TempiTranslucentDialog::isApplied(const Context& context) {
    const auto scope = context.find<TempiDialogScope>();
    return scope && scope->applied;
}

// The child is given an applied scope, by which a second frame further down knows to return its
// own child bare.
View TempiTranslucentDialog::build(Context context) const {
    if (isApplied(context)) return child;
    return Pad{{16, 0},
               CentredOnce{.child = Box{.width = maxWidth,
                                        .maxHeight = context.windowSize().height() * 92 / 100,
                                        .child = FloatingPanel{.name = u"tempi-dialog"_s,
                                                               .frost = frost,
                                                               .child = Provide{TempiDialogScope{true}, child}}}}};
}

detail::Framing detail::dialogFraming(const Context& opener, const TempiDialogOptions& options) {
    // Made once for each opening and copied into both closures below, which is what links the
    // content to the dismissal check. The frost is also taken here, before the overlay opens.
    const TempiDialogHold hold;
    return {{.dismissible = options.barrierDismissible,
             .mayDismiss = [hold] { return !*hold.held; },
             .scrim = options.barrierColor.value_or(tempiColors(opener).scrim())},
            [width = options.maxWidth, frost = Frost::of(opener), hold](const View& content) {
                // A dialog opened from another sees that one's scopes, yet needs a frame and a hold of its own.
                return Provide{hold, Provide{TempiDialogScope{}, TempiTranslucentDialog{width, frost, content}}};
            }};
}

detail::Framing detail::sheetFraming(const Context& opener, const TempiSheetOptions& options) {
    return {{.scrim = tempiColors(opener).scrim()},
            [options, frost = Frost::of(opener)](const View& content) { return Sheet{options, frost, content}; }};
}

View DialogBody::build(Context context) const {
    const View heading = Column{.gap = 2,
                                .children = {Text{.text = title, .style = TempiTextStyles::title().withSize(16)},
                                             when(!subtitle.isEmpty(), Muted{.text = subtitle})}};
    const View closeButton =
        IconButton{.name = closeName, .icon = Icons::close, .tooltip = u"Fermer"_s, .size = 30, .onTap = [context] {
                       dismissOverlay(context);
                   }};
    // The side room is set on each part and not around the whole column, so the scroll area spans
    // the full width with its padding inside.
    const Insets sides(kDialogPadding, 0);
    // A focused button takes Enter itself, and so does a text area or a field that submits on its own.
    const auto pressDefault = [action = defaultAction(actions)](const QKeyEvent& event) {
        // The action is empty when there is no filled button or when it is busy; Enter then stays
        // unused.
        if (!isEnter(event) || !action) return false;
        action();
        return true;
    };
    // It holds the focus until a control inside takes it, so that Enter reaches it from the start.
    return Interactive{
        .autofocus = true,
        .onKey = pressDefault,
        .child = Pad{
            {0, kDialogPadding - 4},
            Column{.gap = 14,
                   .children = {
                       when(!title.isEmpty(), Pad{sides, Row{.gap = 12,
                                                             .children = {IconTile{icon}, Expanded{.child = heading},
                                                                          when(closable, closeButton)}}}),
                       when(bool(pinned), Pad{sides, pinned}),
                       when(bool(content), Flexible{.child = Scroll{.padding = sides, .child = content}}),
                       when(!actions.isEmpty(), Pad{{kDialogPadding, 4, kDialogPadding, 0},
                                                    Wrap{.gap = 8, .justify = Justify::end, .children = actions}}),
                   }}}};
}

Future<bool> confirm(Context opener, Confirmation question) {
    const auto answer =
        co_await tempiShowDialog<bool>(opener, {.maxWidth = 460}, [question](Context, Close<bool> close) {
            // Enter presses the focused button: the confirmation, unless it destroys something.
            const bool cautious = question.tone == Tone::danger;
            // A focused button takes Enter before the body's default action can. With a danger
            // tone the focus must therefore sit on the cancel button, or Enter would press the
            // filled one.
            return DialogBody{.title = question.title,
                              .content = Text{.text = question.message},
                              .actions = {Button{.label = question.cancelLabel, .autofocus = cautious, .onTap = close},
                                          Button{.label = question.confirmLabel,
                                                 .icon = question.confirmIcon,
                                                 .kind = ButtonKind::filled,
                                                 .tone = question.tone,
                                                 .autofocus = !cautious,
                                                 .onTap = [close] { close(true); }}}};
        });
    // Only the confirming button passes true. An empty answer, as after a dismissal, counts as no.
    co_return answer.value_or(false);
}

} // namespace tempi
