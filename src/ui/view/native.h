// Hosts any Qt widget.
#pragma once

#include "ui/view/widget_element.h"

namespace tempi {

/// As wide as there is room, and as high as the widget asks, unless told otherwise.
template <class W>
struct Native {
    QString key;
    QString name;
    std::optional<int> width;
    std::optional<int> height;
    /// Once: the place to connect signals.
    Callback<W&> setUp;
    /// At every build.
    Callback<W&> apply;

    static std::shared_ptr<Element> createElement() { return std::make_shared<Host>(); }

private:
    class Host : public WidgetElement {
        const Native& given() const { return inputs<Native>(); }
        W& native() const { return *static_cast<W*>(widget()); }
        QWidget* createWidget(QWidget* parent) override { return new W(parent); }

        void started() override {
            WidgetElement::started();
            if (given().setUp) given().setUp(native());
        }

        void build() override {
            if (given().apply) given().apply(native());
        }

        /// Losing the focus on the way out must not call back into a view that is going.
        void stopping() override {
            native().blockSignals(true);
            WidgetElement::stopping();
        }

        QSize arrange(Constraints constraints) override {
            const QSize hint = native().sizeHint();
            const int width = constraints.fit({given().width.value_or(constraints.fill(hint).width()), 0}).width();
            const int height = native().hasHeightForWidth() ? native().heightForWidth(width) : hint.height();
            return {width, given().height.value_or(height)};
        }

        void describe(QList<Sight>& sights) override {
            const QVariant shown = native().property("displayText");
            const QString text = (shown.isValid() ? shown : native().property("text")).toString();
            sights.append({given().name, text, native().accessibleName(), {}, bounds(), this});
        }
    };
};

} // namespace tempi
