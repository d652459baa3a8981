// Fields to type in, and the validation of a form of them.
#pragma once

#include "ui/kit/icon.h"

namespace tempi {

/// A field's text: read it, set it, listen to it. A state keeps one per field.
using TextController = std::shared_ptr<ValueNotifier<QString>>;
TextController makeTextController(QString text = {});

/// Answers the message to show, or nothing for a text that will do.
using Validator = std::function<std::optional<QString>(const QString&)>;

/// What a field says under it: in grey its helper, or in the error colour its message. In a dialog, once a text has
/// shown, its room is kept while there is none, so that what lies below stays under the pointer. A state keeps one
/// per field, as a TextField does for its own.
class FieldNote {
public:
    View view(const Context& context, const QString& text, bool error);

private:
    bool keepsRoom_ = false;
};

/// As wide as there is room: in a Row, put it in an Expanded or a Box.
struct TextField {
    QString key;
    QString name;
    TextController controller;
    QString label;
    QString hint;
    QString helper;
    /// Shown in place of the helper, as is the validator's message.
    QString error;
    Icons icon = Icons::none;
    /// More than one makes a text area.
    int lines = 1;
    std::optional<int> maxLength;
    bool digitsOnly = false;
    /// Echoes dots.
    bool masked = false;
    bool enabled = true;
    bool readOnly = false;
    bool autofocus = false;
    Validator validator;
    /// Only for what the user types.
    Callback<QString> onChanged;
    Callback<> onSubmitted;
    Callback<> onFocusLost;
    View trailing;

    static std::shared_ptr<ViewState> createState();
};

/// A field with a magnifier, and a button that clears it. It needs its controller.
struct SearchField {
    QString key;
    QString name;
    TextController controller;
    QString hint = u"Rechercher"_s;
    bool masked = false;
    bool autofocus = false;
    Callback<QString> onChanged;
    Callback<> onSubmitted;

    View build(Context context) const;
};

/// A control that is not typed in (a trigger that opens a chooser), labelled and framed as a TextField is, so that it
/// lines up with the fields of a form's row.
struct FieldFrame {
    QString key;
    QString name;
    QString label;
    View child;

    View build(Context context) const;
};

/// Offer one to the fields of a form with `Provide{form, …}`; copies are the same form.
class Form {
public:
    /// Runs every field's validator, shows the messages and focuses the first refused field. From then on each field
    /// checks itself as it is typed in.
    bool validate() const;

    /// For fields: `check` is told whether all before it passed, and clears that flag when it refuses.
    Subscription join(Callback<bool* const&> check) const { return checks_->listen(std::move(check)); }

    bool operator==(const Form&) const = default;

private:
    std::shared_ptr<Stream<bool*>> checks_ = std::make_shared<Stream<bool*>>();
};

} // namespace tempi
