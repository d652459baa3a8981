// An element that owns a Qt widget, which is then the parent of the widgets beneath it.
#pragma once

#include <QAccessible>
#include <QWidget>

#include "ui/view/element.h"

namespace tempi {

class WidgetElement : public Element {
public:
    QWidget* widget() const override { return widget_; }
    bool isWrapper() const override { return false; }

    /// The parent of the children's widgets.
    virtual QWidget* content() const { return widget_; }

    void markForRestack() { needsRestack_ = true; }

    /// Handles an event of a plain widget; false leaves it to Qt, which passes input on to the parent.
    virtual bool handle([[maybe_unused]] QEvent& event) { return false; }
    /// Whether `paint` draws anything. Most widgets only hold others, and a painter costs some thousands of
    /// instructions to set up for each widget painted.
    virtual bool paints() const { return false; }
    /// Called only where `paints` answers true.
    virtual void paint([[maybe_unused]] QPainter& painter) {}

    virtual QAccessible::Role role() const { return QAccessible::Grouping; }
    virtual bool isChecked() const { return false; }
    virtual bool isMixed() const { return false; }

protected:
    /// By default a plain widget that calls `handle` and `paint`.
    virtual QWidget* createWidget(QWidget* parent);
    virtual bool isShown() const { return true; }

    void started() override;
    void stopping() override;
    void stopped() override;
    QPoint placeAt(QPoint origin) override;
    void placed() override;
    WidgetElement* ownerForChildren() override { return this; }

    /// Whether events still reach this element; they stop as soon as it starts to leave the tree.
    bool isLive() const { return live_; }
    /// While `paint` runs, the part of the widget that it paints: what lies wholly outside is cut off anyway.
    QRect paintArea() const { return paintArea_; }

private:
    friend class PlainWidget;
    void restack();
    bool mayGather(int arrivals) const;

    QWidget* widget_ = nullptr;
    QRect paintArea_;
    /// Child widgets made since this element was last placed, and whether the content is hidden while they are.
    int arrivals_ = 0;
    bool gathering_ = false;
    bool needsRestack_ = false;
    bool live_ = false;
};

} // namespace tempi
