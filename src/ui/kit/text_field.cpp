/*
 * Wraps Qt's line and area editors as a view with label, border, icon and note, and builds the
 * search field and the form check on top. The text lives in a notifier, either the caller's
 * controller or the field's own: typing goes from the editor through typed() into it, and each
 * build writes it back to the editor where the two differ. Form::validate() publishes to the
 * fields that joined it, and each answers through check(). Until its first check a field shows no
 * refusal from its validator; after that the message follows the text.
 */
#include "ui/kit/text_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "ui/kit/buttons.h"
#include "ui/kit/dialogs.h"
#include "ui/view/native.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kLineHeight = 18;
/// One line of a field's note as it is laid out, kept once a message has shown in a dialog.
constexpr int kNoteHeight = 16;
// The limit where a field sets no maxLength, for both editors. It is also QLineEdit's own default.
constexpr int kLongestText = 32767;

/// A Qt editor that says when it gains or loses the focus.
template <class Base>
class Editor : public Base {
public:
    using Base::Base;

    // Called without a test for being set, so setUpEditor() has to give it before the editor can
    // receive the focus.
    Callback<bool> onFocus;
    /// Enter is the field's own, rather than the dialog's around it.
    bool keepsEnter = false;

private:
    void keyPressEvent(QKeyEvent* event) override {
        Base::keyPressEvent(event);
        // Comes after the base class has handled the key, since QLineEdit leaves Enter unaccepted
        // and it would then go on to the parent.
        if (keepsEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) event->accept();
    }

    bool event(QEvent* event) override {
        const bool focusMoves = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        // Whoever blocks the editor's signals silences these reports too, although they are not Qt
        // signals.
        if (focusMoves && !this->signalsBlocked()) onFocus(event->type() == QEvent::FocusIn);
        return Base::event(event);
    }
};

using LineEditor = Editor<QLineEdit>;
using AreaEditor = Editor<QPlainTextEdit>;

QPalette editorPalette(const TempiThemeColors& colors) {
    QPalette palette;
    // The Surface around the editor paints the background, with its enabled and disabled fills, so
    // the editor must not cover it.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, colors.text);
    palette.setColor(QPalette::Disabled, QPalette::Text, colors.muted);
    palette.setColor(QPalette::PlaceholderText, withAlpha(colors.muted, 0.75));
    palette.setColor(QPalette::Highlight, TempiThemeColors::solid());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

class TextFieldState : public StateOf<TextField> {
    // The one place that decides whose text is used. Everything else here reads and writes through
    // it.
    ValueNotifier<QString>& text() const { return inputs().controller ? *inputs().controller : *ownText_; }

    // Joining is optional: a field outside a form works the same but is never asked to validate.
    void started() override {
        if (inputs().autofocus) context().focus();
        if (const auto form = context().peek<Form>())
            membership_ = form->join([this](bool* allPassed) { check(*allPassed); });
    }

    // The form's check captures `this`, so it must not outlive the state.
    void disposed() override { membership_.cancel(); }

    void check(bool& allPassed) {
        set(validating_, true);
        // refusal() gives nothing until validating_ is set, hence the order.
        if (!refusal()) return;
        // Only the first field that refuses takes the focus. If the second and third of three
        // refuse, the second turns allPassed from true to false and is focused, and the third
        // finds it false already.
        if (std::exchange(allPassed, false)) context().focus();
    }

    std::optional<QString> refusal() const {
        return validating_ && inputs().validator ? inputs().validator(text().value()) : std::nullopt;
    }

    void typed(const QString& value) {
        // Stored first, so that an onChanged handler that reads the controller finds the new text.
        text().set(value);
        if (inputs().onChanged) inputs().onChanged(value);
    }

    template <class E>
    void setUpEditor(E& editor) {
        editor.onFocus = [this](bool focused) {
            set(focused_, focused);
            if (!focused && inputs().onFocusLost) inputs().onFocusLost();
        };
        // Qt's own menu speaks English and nests an event loop; the shortcuts remain.
        editor.setContextMenuPolicy(Qt::NoContextMenu);
    }

    template <class E>
    void applyTo(E& editor, const TempiThemeColors& colors) const {
        editor.setPalette(editorPalette(colors));
        editor.setPlaceholderText(inputs().hint);
        // A field without a label is announced by its hint.
        editor.setAccessibleName(inputs().label.isEmpty() ? inputs().hint : inputs().label);
        editor.setEnabled(inputs().enabled);
        editor.setReadOnly(inputs().readOnly);
    }

    View lineEditor(const TempiThemeColors& colors) {
        const auto setUp = [this](LineEditor& editor) {
            setUpEditor(editor);
            editor.setFrame(false);
            if (inputs().digitsOnly)
                editor.setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), &editor));
            // textEdited comes only from the user's edits, not from setText(), so what apply
            // writes does not come back as typing.
            QObject::connect(&editor, &QLineEdit::textEdited, [this](const QString& value) { typed(value); });
            QObject::connect(&editor, &QLineEdit::returnPressed, [this] {
                if (inputs().onSubmitted) inputs().onSubmitted();
            });
        };
        const auto apply = [this, &colors](LineEditor& editor) {
            applyTo(editor, colors);
            editor.setEchoMode(inputs().masked ? QLineEdit::Password : QLineEdit::Normal);
            // With a submit handler, Enter belongs to the field. Without one it goes on to the
            // dialog around it.
            editor.keepsEnter = bool(inputs().onSubmitted);
            if (const int longest = inputs().maxLength.value_or(kLongestText); editor.maxLength() != longest)
                editor.setMaxLength(longest);
            // setText() moves the cursor to the end and clears the selection and the undo history,
            // so it must not run when the texts already agree, as after each typed character.
            if (editor.text() != text().value()) editor.setText(text().value());
        };
        return Native<LineEditor>{.height = kControlHeight, .setUp = setUp, .apply = apply};
    }

    View areaEditor(const TempiThemeColors& colors) {
        const auto setUp = [this](AreaEditor& editor) {
            setUpEditor(editor);
            editor.setFrameShape(QFrame::NoFrame);
            // Tab moves to the next field instead of being typed into the text.
            editor.setTabChangesFocus(true);
            editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QObject::connect(&editor, &QPlainTextEdit::textChanged, [this, &editor] {
                // Unlike textEdited, textChanged also comes from changes made by the program, so a
                // text that is already stored is not reported again.
                if (editor.toPlainText() == text().value()) return;
                // QPlainTextEdit has no limit of its own, so the cut is made here. With a
                // maxLength of 5, "abcdef" is stored as "abcde" while the editor still shows six
                // letters.
                typed(editor.toPlainText().left(inputs().maxLength.value_or(kLongestText)));
                // Has apply put the cut text back into the editor. It is asked for outright
                // because the stored text may not have changed: a sixth letter typed after "abcde"
                // gives "abcde" again.
                rebuild();
            });
        };
        const auto apply = [this, &colors](AreaEditor& editor) {
            applyTo(editor, colors);
            if (editor.toPlainText() == text().value()) return;
            // Keeps the change made by setPlainText() from being taken for typing.
            const QSignalBlocker quiet(editor);
            editor.setPlainText(text().value());
            // setPlainText() leaves the cursor at the start, where the next letter would land
            // before the text.
            editor.moveCursor(QTextCursor::End);
        };
        // Three lines give 3 * 18 + 8 = 62.
        return Pad{{0, 4},
                   Native<AreaEditor>{.height = inputs().lines * kLineHeight + 8, .setUp = setUp, .apply = apply}};
    }

    View build(Context context) override {
        // A controller changed from outside rebuilds the field, and that is how its new text
        // reaches the editor.
        context.watch(text());
        const auto& colors = tempiColors(context);
        const TextField& field = inputs();
        // The validator's refusal comes before the error given by the owner, and either one
        // replaces the helper text.
        const QString error = refusal().value_or(field.error);
        const QString note = error.isEmpty() ? field.helper : error;
        const QColor restingBorder = field.enabled ? colors.outline() : colors.border;

        // An error keeps its border colour even with the focus, which then shows only in the width
        // of 2.
        const View box = Surface{
            .fill = field.enabled ? colors.field() : colors.surface2,
            .border = !error.isEmpty() ? colors.error() : (focused_ ? colors.accent : restingBorder),
            .borderWidth = focused_ ? 2.0 : 1.0,
            .radius = kControlRadius,
            .padding = {field.icon == Icons::none ? 8 : 10, 0, 4, 0},
            .child = Row{.gap = 4,
                         .children = {Icon{field.icon, 17, colors.muted},
                                      Expanded{.child = field.lines > 1 ? areaEditor(colors) : lineEditor(colors)},
                                      field.trailing}}};
        return Column{.gap = 6,
                      .children = {when(!field.label.isEmpty(),
                                        Text{.text = field.label, .style = TempiTextStyles::label(colors.muted)}),
                                   box, note_.view(context, note, !error.isEmpty())}};
    }

    // Used only while no controller is given.
    TextController ownText_ = makeTextController();
    Subscription membership_;
    bool focused_ = false;
    // Set by the first check and not cleared afterwards.
    bool validating_ = false;
    FieldNote note_;
};

} // namespace

View FieldFrame::build(Context context) const {
    const auto& colors = tempiColors(context);
    // Has the height, radius and resting border of an enabled one-line field, so that other
    // controls line up beside one.
    const View frame = Surface{.fill = colors.field(),
                               .border = colors.outline(),
                               .radius = kControlRadius,
                               .child = Box{.height = kControlHeight, .child = child}};
    return Column{
        .gap = 6,
        .children = {when(!label.isEmpty(), Text{.text = label, .style = TempiTextStyles::label(colors.muted)}),
                     frame}};
}

View FieldNote::view(const Context& context, const QString& text, bool error) {
    // In a dialog, a message that goes as one types keeps its room, so that the buttons stay under the pointer.
    keepsRoom_ = keepsRoom_ || (!text.isEmpty() && TempiTranslucentDialog::isApplied(context));
    // By now keepsRoom_ is up to date. Once set it stays set, so a field that has never shown a
    // message takes no extra room, and one that has keeps it after the message goes.
    if (!text.isEmpty()) {
        const auto& colors = tempiColors(context);
        return Text{.text = text, .style = {12, 400, error ? colors.error() : colors.muted}};
    }
    return keepsRoom_ ? View(Box{.height = kNoteHeight}) : View();
}

TextController makeTextController(QString text) {
    // Shared, so that the owner and the field hold the same text.
    return std::make_shared<ValueNotifier<QString>>(std::move(text));
}

std::shared_ptr<ViewState> TextField::createState() {
    return std::make_shared<TextFieldState>();
}

View SearchField::build(Context context) const {
    // The controller is required here, unlike in TextField. The watch lets the clear button come
    // and go with the text.
    context.watch(*controller);
    // Emptying the controller directly does not pass through typed(), so onChanged is called here
    // by hand. The focus goes back to the field, since the tapped button disappears with the text.
    const auto clear = [controller = controller, onChanged = onChanged, context] {
        controller->set({});
        context.focus();
        if (onChanged) onChanged({});
    };
    return TextField{.controller = controller,
                     .hint = hint,
                     .icon = Icons::search,
                     .masked = masked,
                     .autofocus = autofocus,
                     .onChanged = onChanged,
                     .onSubmitted = onSubmitted,
                     .trailing =
                         when(!controller->value().isEmpty(),
                              IconButton{.icon = Icons::close, .tooltip = u"Effacer"_s, .size = 26, .onTap = clear})};
}

bool Form::validate() const {
    bool allPassed = true;
    // Every field is asked, even after one has refused, so that all the messages show at once. The
    // checks write through a pointer to a local, so they have to finish before publish() returns.
    // A form with no fields passes.
    checks_->publish(&allPassed);
    return allPassed;
}

} // namespace tempi
