/*
 * Keeps an editable copy of the printer profiles in memory, apart from the file until write is
 * called. load or assign fills it, and the editing methods find a profile by its identifier, not
 * by its position, which shifts on removal. Names pass through storedName when they are loaded,
 * typed or compared, so the comparison matches what the file can hold. Results are returned as
 * states, while write lets a Failure through to the caller.
 */
#include "settings/printer_profiles.h"

#include "core/failure.h"
#include "core/vb_numbers.h"

#include <set>

namespace crv {

PrinterProfileCopy::LoadReport PrinterProfileCopy::load(const QString& path)
{
    LoadReport report;
    std::vector<PrinterProfile> read;
    try {
        read = readPrinterFile(path);
    } catch (const Failure& f) {
        // A missing file is told apart from every other failure. In both cases the copy is
        // emptied, so profiles of an earlier load do not remain.
        report.state = f.number() == FailureNo::FileNotFound ? LoadState::Missing : LoadState::Damaged;
        report.problem = failureTextForUser(f);   // told in the user's language
        profiles_.clear();
        state_ = report.state;
        created_ = false;
        return report;
    }
    // Identifiers outside the range or used before get free ones.
    std::set<int> used;
    // Renumbering waits until all valid identifiers are collected; otherwise a profile could be
    // given one that a later profile rightly holds. With 0, 0, 1 the first 0 and the 1 stay, and
    // the second profile gets 2.
    std::vector<size_t> toRenumber;
    for (size_t i = 0; i < read.size(); ++i) {
        const int id = read[i].style.profileId;
        if (id < 0 || id > printerProfileMaxId || used.count(id))
            toRenumber.push_back(i);
        else
            used.insert(id);
    }
    for (size_t i : toRenumber) {
        int id = 0;
        while (used.count(id))
            ++id;
        read[i].style.profileId = int16_t(id);
        used.insert(id);
        report.renumbered << read[i].name;
    }
    for (PrinterProfile& p : read)
        p.name = storedName(p.name);
    profiles_ = std::move(read);
    state_ = LoadState::Read;
    created_ = false;
    return report;
}

// Takes the list as it is, without the renumbering and name trimming that load does. Identifiers
// that are repeated or out of range would make write fail later.
void PrinterProfileCopy::assign(std::vector<PrinterProfile> profiles)
{
    profiles_ = std::move(profiles);
    state_ = LoadState::Read;
    created_ = false;
}

QString PrinterProfileCopy::storedName(const QString& typed)
{
    // Trimmed a second time because the cut can leave a blank at the end: 29 characters, a blank
    // and more text are cut to 30 and end up as 29.
    return trimBlanks(trimBlanks(typed).left(printerNameWidth));
}

// Names that differ only in case or beyond the width of the name field count as the same.
bool PrinterProfileCopy::sameName(const QString& a, const QString& b)
{
    return storedName(a).compare(storedName(b), Qt::CaseInsensitive) == 0;
}

std::optional<int> PrinterProfileCopy::indexOfId(int id) const
{
    for (int i = 0; i < count(); ++i)
        if (profiles_[size_t(i)].style.profileId == id)
            return i;
    return std::nullopt;
}

std::optional<int> PrinterProfileCopy::indexOfName(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (sameName(profiles_[size_t(i)].name, name))
            return i;
    return std::nullopt;
}

// Gives the lowest unused identifier, so a removed one is used again: with 0, 1 and 3 taken the
// result is 2.
std::optional<int> PrinterProfileCopy::freeId() const
{
    std::set<int> used;
    for (const PrinterProfile& p : profiles_)
        used.insert(p.style.profileId);
    for (int id = 0; id <= printerProfileMaxId; ++id)
        if (!used.count(id))
            return id;
    return std::nullopt;
}

bool PrinterProfileCopy::storeStyle(int id, const MapStyle& style)
{
    const std::optional<int> i = indexOfId(id);
    if (!i)
        return false;
    PrinterProfile& p = profiles_[size_t(*i)];
    p.style = style;
    // The incoming style may carry the identifier of another profile; putting back `id` keeps the
    // profile findable and the identifiers distinct.
    p.style.profileId = int16_t(id);
    return true;
}

PrinterProfileCopy::NameResult PrinterProfileCopy::rename(int id, const QString& typed)
{
    const QString name = storedName(typed);
    if (name.isEmpty())
        return NameResult::Empty;
    const std::optional<int> self = indexOfId(id);
    if (!self)
        return NameResult::NoProfile;
    // The profile itself is skipped, so a change of case alone, "laser" to "Laser", is not refused
    // as taken.
    for (int i = 0; i < count(); ++i)
        if (i != *self && sameName(profiles_[size_t(i)].name, name))
            return NameResult::Taken;
    profiles_[size_t(*self)].name = name;
    return NameResult::Done;
}

PrinterProfileCopy::NameResult PrinterProfileCopy::create(const QString& typed, const MapStyle& style, int* newId)
{
    const QString name = storedName(typed);
    if (name.isEmpty())
        return NameResult::Empty;
    if (indexOfName(name))
        return NameResult::Taken;
    const std::optional<int> id = freeId();
    // The second limit is the largest count the file's 16-bit field can hold. Nothing has been
    // changed up to here, and newId is set only on success.
    if (!id || count() >= 32767)
        return NameResult::NoFreeId;
    PrinterProfile p;
    p.name = name;
    p.style = style;
    p.style.profileId = int16_t(*id);
    profiles_.push_back(std::move(p));
    created_ = true;
    if (newId)
        *newId = *id;
    return NameResult::Done;
}

bool PrinterProfileCopy::remove(int id)
{
    // The last remaining profile cannot be removed, so this method never empties the list.
    if (count() < 2)
        return false;
    std::erase_if(profiles_, [id](const PrinterProfile& p) { return p.style.profileId == id; });
    return true;
}

void PrinterProfileCopy::write(const QString& path) const
{
    writePrinterFile(path, profiles_);
}

}  // namespace crv
