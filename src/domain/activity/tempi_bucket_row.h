// The members of a bucket row that are checked and read, found in one pass over the row.
#pragma once

#include "core/json.h"

#include <array>
#include <string_view>
#include <vector>

namespace tempi {

/// Whether the member of a row of figures that has this name holds a duration. The tolerance settings are given in
/// seconds too, and are no durations.
constexpr bool tempiNamesDuration(std::string_view name) {
    return name.ends_with("_seconds") && name.find("tolerance") == std::string_view::npos;
}
bool tempiNamesDuration(QStringView name);

/// Absent, or a number of seconds from 0 to `longest`: a duration that a figure can be made of.
bool tempiIsReadableDuration(const Json& value, double longest);

/// A row has up to forty members, and most of the forty-odd names that a bucket is read from are missing from most
/// rows: looking each one up went through the whole row each time.
class TempiBucketRow {
public:
    static constexpr std::array<std::string_view, 50> kNames{
        "user_uid",
        "workspace_id",
        "platform",
        "local_day",
        "timezone",
        "algorithm_version",
        "applied_tolerance_seconds",
        "tolerance_seconds",
        "tolerance_enabled",
        "configured_tolerance_seconds",
        "apply_to_history",
        "setting_source",
        "settings_revision",
        "bucket_index",
        "bucket_start",
        "bucket_end",
        "effective_intervals",
        "classification",
        "effective_presence_seconds",
        "present_seconds",
        "effective_tracked_seconds",
        "tracked_seconds",
        "effective_active_seconds",
        "active_seconds",
        "effective_productive_seconds",
        "productive_seconds",
        "effective_neutral_seconds",
        "neutral_seconds",
        "effective_unproductive_seconds",
        "unproductive_seconds",
        "effective_inactive_seconds",
        "idle_seconds",
        "private_seconds",
        "raw_private_seconds",
        "tolerated_seconds",
        "keyboard_events_total",
        "mouse_clicks_total",
        "mouse_moves_total",
        "has_presence",
        "raw_disconnected_seconds",
        "raw_absent_seconds",
        "raw_tracked_seconds",
        "raw_presence_seconds",
        "raw_active_seconds",
        "raw_productive_seconds",
        "raw_neutral_seconds",
        "raw_unproductive_seconds",
        "raw_inactive_seconds",
        "top_app_name",
        "top_domain",
    };

    /// One of `kNames`, checked as the program is compiled.
    class Name {
    public:
        consteval Name(const char* name) : index_(indexOf(name)) {}

        std::size_t index() const { return index_; }

    private:
        static consteval std::size_t indexOf(std::string_view name) {
            for (std::size_t index = 0; index < kNames.size(); ++index)
                if (kNames[index] == name) return index;
            throw "not a member that a bucket is read from";
        }

        std::size_t index_;
    };

    /// Where the members of the last row lay. The rows of one answer list their members in one order, and a parsed
    /// answer's equal names share their storage: a name at the same place, with the same storage, needs no lookup.
    /// It serves rows that all live until it is gone, so that no storage that it remembers can be reused.
    class Layout {
    private:
        friend TempiBucketRow;
        std::vector<std::pair<const QChar*, std::size_t>> places_;
    };

    TempiBucketRow(const Json& row, Layout& layout);

    /// Null when there is no such member.
    const Json& operator[](Name name) const;
    /// The first of these members that is not null.
    const Json& firstOf(std::initializer_list<Name> names) const;

    /// Whether every duration of the row is readable and fits in the slot, which holds ten minutes on the night the
    /// clocks go back.
    bool hasReadableDurations() const;

private:
    std::array<const Json*, kNames.size()> members_{};
};

} // namespace tempi
