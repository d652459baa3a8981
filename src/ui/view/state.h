// What a view remembers between builds.
#pragma once

#include "core/shared.h"
#include "ui/view/view.h"

namespace tempi {

/// A callback given to a child view may capture `this`: the child goes first. So may the builder of a dialog.
class ViewState : public Shared {
public:
    bool mounted() const { return mounted_; }
    Context context() const { return context_; }

    /// Asks for a new build at the next frame. Harmless once the view is gone.
    void rebuild();

protected:
    /// Once, before the first build.
    virtual void started() {}

    /// Before the first build, and before each one that follows a change of a scope that this view has read,
    /// being active included.
    virtual void scopesChanged() {}

    virtual View build(Context context) = 0;

    /// Once, after the children have gone. Unfinished coroutines keep the state alive, so stop timers here.
    virtual void disposed() {}

    /// Sets a field and asks for a new build.
    template <class T, class U = T>
    void set(T& field, U&& value) {
        field = std::forward<U>(value);
        rebuild();
    }

    const View& view() const { return view_; }

private:
    friend class StatefulElement;
    virtual void viewChanged(const View& old) = 0;

    View view_;
    Context context_;
    bool mounted_ = false;
};

template <class Inputs>
class StateOf : public ViewState {
protected:
    /// The current inputs. They are replaced at any frame: copy what a coroutine needs across a wait.
    const Inputs& inputs() const { return *view().template as<Inputs>(); }

    /// Whenever the parent has built this view anew, whether or not anything differs. A build follows.
    virtual void inputsChanged([[maybe_unused]] const Inputs& old) {}

private:
    void viewChanged(const View& old) final { inputsChanged(*old.as<Inputs>()); }
};

} // namespace tempi
