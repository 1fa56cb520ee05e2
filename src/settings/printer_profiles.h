// The options dialog's working copy of the printer profiles: read from
// `\files\printers.fil` when the dialog opens, changed by switching,
// renaming, deleting and creating profiles, and written back only by the
// apply. Names are compared trimmed, cut to their 30 characters and without
// regard to case; every profile keeps an identifier of its own.
#pragma once

#include "settings/printer_file.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace crv {

class PrinterProfileCopy {
public:
    // What loading found.
    enum class LoadState {
        Read,       // the file was read
        Missing,    // no file: the dialog works without profiles
        Damaged,    // the file could not be read: likewise, and it is kept
    };
    struct LoadReport {
        LoadState state = LoadState::Read;
        QString problem;          // the failure's text for Missing and Damaged
        QStringList renumbered;   // profiles that got a free identifier
    };

    // Reads the file. Identifiers outside 0..32000 or used a second time are
    // replaced by free ones (named in the report).
    LoadReport load(const QString& path);
    // Takes a list as it stands (tests, and the load above).
    void assign(std::vector<PrinterProfile> profiles);

    const std::vector<PrinterProfile>& profiles() const { return profiles_; }
    int count() const { return int(profiles_.size()); }
    bool empty() const { return profiles_.empty(); }

    // The stored form of a typed name: trimmed, cut to 30 characters, and
    // trimmed again.
    static QString storedName(const QString& typed);
    static bool sameName(const QString& a, const QString& b);

    // Index of the profile with that identifier or name; nullopt when none.
    std::optional<int> indexOfId(int id) const;
    std::optional<int> indexOfName(const QString& name) const;
    // The identifier a new profile gets: the smallest of 0..32000 in no use.
    std::optional<int> freeId() const;

    // The profile `id` takes `style` whole (its identifier stays). False
    // when there is no such profile.
    bool storeStyle(int id, const MapStyle& style);

    enum class NameResult { Done, Empty, Taken, NoProfile, NoFreeId };
    // Renames profile `id`; its own name in another case is no conflict.
    NameResult rename(int id, const QString& typed);
    // Adds a profile named `typed` with a copy of `style` under a free
    // identifier, which `newId` receives.
    NameResult create(const QString& typed, const MapStyle& style, int* newId = nullptr);
    // Removes profile `id`; the last profile is never removed (false).
    bool remove(int id);

    // Whether the apply writes the file: always after a good read, after a
    // missing or damaged file only when the user created a profile.
    bool shouldWrite() const { return state_ == LoadState::Read || created_; }
    // Writes the list (count 0 included) safely. Throws Failure.
    void write(const QString& path) const;

private:
    std::vector<PrinterProfile> profiles_;
    LoadState state_ = LoadState::Read;
    bool created_ = false;
};

}  // namespace crv
