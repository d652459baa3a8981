// The state of a panel that remembers its display choices (a layout, a filter, a tab) per user and workspace.
//
//     class TeamsState : public TempiSettingsPreferencesState<TeamsPanel> {
//         TeamsState() : TempiSettingsPreferencesState(u"teams"_s, {{u"mosaic"_s, u"false"_s}}) {}
//         OptionalText preferencesWorkspaceId() const override { return inputs().workspaceId; }
//         void applyDisplayPreferences(const QMap<QString, QString>& values) override { ... }
//         void started() override { restoreDisplayPreferences(); }
//     };
#pragma once

#include "core/generation.h"
#include "ui/view/state.h"
#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {

using TempiDisplayPreferences = QMap<QString, QString>;

template <class Inputs>
class TempiSettingsPreferencesState : public StateOf<Inputs> {
public:
    /// Names in the order they are restored, each with its default.
    using Defaults = QList<std::pair<QString, QString>>;

protected:
    TempiSettingsPreferencesState(QString preferenceNamespace, Defaults defaults)
        : namespace_(std::move(preferenceNamespace)), defaults_(std::move(defaults)) {}

    virtual OptionalText preferencesWorkspaceId() const = 0;
    /// Given a value for every name of the defaults. A build follows.
    virtual void applyDisplayPreferences(const TempiDisplayPreferences& values) = 0;

    /// Also keeps a restore that is still reading from overwriting the user's choice.
    void saveDisplayPreference(const QString& name, const QString& value) {
        generation_.invalidate();
        TempiSettingsUiPreferences::write(keyOf(preferencesScope(), name), value).ignoreFailure();
    }

    /// Applies what memory holds at once, and what the store holds once it is read, unless a save, another restore
    /// or a change of user or workspace came first.
    Future<void> restoreDisplayPreferences() {
        const auto turn = generation_.next();
        const QString scope = preferencesScope();
        TempiDisplayPreferences values;
        for (const auto& [name, fallback] : defaults_)
            values.insert(name, TempiSettingsUiPreferences::cached(keyOf(scope, name)).value_or(fallback));
        applyDisplayPreferences(values);

        for (const auto& [name, fallback] : defaults_) {
            const OptionalText stored = co_await TempiSettingsUiPreferences::read(keyOf(scope, name));
            values.insert(name, stored.value_or(fallback));
        }
        if (!this->mounted() || !turn.isLatest() || preferencesScope() != scope) co_return;
        applyDisplayPreferences(values);
        this->rebuild();
    }

private:
    QString preferencesScope() const { return TempiSettingsUiPreferences::scope(preferencesWorkspaceId()); }
    QString keyOf(const QString& scope, const QString& name) const {
        return TempiSettingsUiPreferences::key(scope, namespace_ + u':' + name);
    }

    QString namespace_;
    Defaults defaults_;
    Generation generation_;
};

} // namespace tempi
