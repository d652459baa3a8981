// The compact controls of page headers.
#pragma once

#include "ui/kit/icon.h"

namespace tempi {

/// Shows a filter's value and opens its chooser; the title is only said. It takes all the bounded width it is offered.
struct TempiFilterTrigger {
    QString key;
    QString name;
    QString title;
    QString value;
    Icons icon = Icons::none;
    /// A filter other than the default is set.
    bool active = false;
    Callback<> onTap;
    /// In place of the icon.
    View leading;

    View build(Context context) const;
};

struct TempiChoiceDropdown {
    QString key;
    QString name;
    QString label;
    /// The key of the current choice.
    QString value;
    /// Keys with their texts, in the order shown.
    QList<std::pair<QString, QString>> options;
    Icons icon = Icons::none;
    int width = 200;
    Callback<QString> onChanged;

    View build(Context context) const;
};

/// One line of controls that scrolls sideways rather than wrap.
struct TempiSingleLineToolbar {
    QString name;
    Views children;

    View build(Context) const;
};

/// Shows its label from a window width of `minWidth`, and only its icon below.
struct TempiToolbarAction {
    QString name;
    QString label;
    Icons icon = Icons::none;
    int minWidth = 0;
    bool primary = false;
    Callback<> onPressed;

    View build(Context context) const;
};

} // namespace tempi
