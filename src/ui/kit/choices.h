// Controls that hold a choice. Each is disabled without its `onChanged`, and reports even the current choice.
#pragma once

#include "ui/kit/icon.h"

namespace tempi {

struct Choice {
    QString label;
    Icons icon = Icons::none;
    QString name;
    /// For a segment or a tab.
    QString tooltip;
    bool enabled = true;
    /// How a drop-down lists it, in place of its icon and label; the face still shows those.
    View view;
};

struct Segmented {
    QString key;
    QString name;
    QList<Choice> choices;
    int selected = 0;
    Callback<int> onChanged;

    View build(Context context) const;
};

/// Only the bar; the caller shows the chosen tab's content.
struct Tabs {
    QString key;
    QString name;
    QList<Choice> choices;
    int selected = 0;
    Callback<int> onChanged;

    View build(Context context) const;
};

struct Dropdown {
    QString key;
    QString name;
    QString label;
    /// Shown while nothing is selected.
    QString hint;
    QList<Choice> choices;
    int selected = -1;
    /// The least height of an entry of the list; none: the usual.
    int entryHeight = 0;
    Callback<int> onChanged;

    View build(Context context) const;
};

struct Switch {
    QString key;
    QString name;
    QString label;
    QString description;
    bool value = false;
    Callback<bool> onChanged;

    View build(Context context) const;
};

/// Where a Checkbox's label begins: a line put under one with this inset starts where its label does.
inline constexpr int kCheckboxLabelInset = 34;

struct Checkbox {
    QString key;
    QString name;
    QString label;
    QString description;
    bool value = false;
    /// Partly chosen (Qt::PartiallyChecked): shows a dash whatever `value` holds; a tap still reports !value.
    bool mixed = false;
    Callback<bool> onChanged;

    View build(Context context) const;
};

} // namespace tempi
