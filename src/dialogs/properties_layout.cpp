/*
 * Chooses from a file path which layout the properties dialog shows, then derives what that layout
 * starts with: the preset route type, the description without its type code and the trip's port
 * names. The path is compared with marker prefixes, the database folders and the paths of the
 * loaded documents, in that order, and the first match decides. The resulting layout is then
 * passed to the type and description functions, whose code tables depend on it.
 */
#include "dialogs/properties_layout.h"

#include "core/def_txt.h"
#include "core/module1_helpers.h"
#include "core/program_wide.h"
#include "core/settings_state.h"

#include <algorithm>

namespace crv {

QString unitsPageTarget;

namespace {

// Emptied with the program-wide state.
const ProgramResetStep unitsPageTargetReset([] { unitsPageTarget.clear(); });

bool samePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool inFolderOfEntry(const QString& path, DefTxtEntry entry)
{
    const QString folder = getDefTxt(entry).trimmed();
    // An entry that isn't set must match nothing, rather than be compared as a lone backslash.
    if (folder.isEmpty())
        return false;
    return samePath(getFolder(path), addBackslash(folder));
}

}  // namespace

bool isNewRouteFile(const QString& filePath)
{
    return filePath.startsWith(QStringLiteral("/F8/?"), Qt::CaseInsensitive);
}

PropertiesLayout propertiesLayoutOf(const QString& filePath, const PropertiesContext& context)
{
    if (filePath.startsWith(QStringLiteral("/F4/?"), Qt::CaseInsensitive))
        return PropertiesLayout::StretchTrip;
    const bool approachFolder = inFolderOfEntry(filePath, DefTxtEntry::PortApproachFolder);
    if (isNewRouteFile(filePath) || approachFolder || inFolderOfEntry(filePath, DefTxtEntry::PassageFolder)) {
        // The marker "/F8/?" takes five characters, so index 5 is the letter after it: "/F8/?P" is
        // a port approach, "/F8/?C" a passage. The size test also guards the access.
        const bool markedApproach =
            filePath.size() < 8 && filePath.size() >= 6 && filePath.at(5).toUpper() == QLatin1Char('P');
        return markedApproach || approachFolder ? PropertiesLayout::PortApproach : PropertiesLayout::Passage;
    }
    // Comes before the current trip, so a file open as both gets the insert layout while that
    // manager is loaded.
    if (samePath(filePath, insertTripHeader.filePath) && context.insertTripManagerLoaded)
        return PropertiesLayout::InsertTrip;
    if (!samePath(filePath, tripHeader.filePath)) {
        if (samePath(filePath, timetableHeader.filePath))
            return context.timetableWindowLoaded ? PropertiesLayout::Timetable : PropertiesLayout::NewTimetable;
        return PropertiesLayout::Unmatched;
    }
    return PropertiesLayout::Trip;
}

int presetRouteType(PropertiesLayout layout, bool isNew, const DocumentHeader& block)
{
    if (layout == PropertiesLayout::PortApproach) {
        // Padding to two characters keeps "E" apart from "EA": a lone "E" becomes "E " and gives
        // 0, "EA" gives 2. A new file has its code in linkedPath, a saved one in its description.
        const QString code = (isNew ? block.linkedPath : block.description).left(2).leftJustified(2, QLatin1Char(' '));
        const char* const codes[] = {"E ", "A ", "EA"};
        for (int i = 0; i < 3; ++i)
            if (code.compare(QLatin1String(codes[i]), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    if (layout == PropertiesLayout::Passage) {
        if (isNew)
            return 0;
        // Trimmed here, because these codes have one letter: "R " gives 0 and "B " gives 3.
        // Anything else ends in -1, no preset.
        const QString code = block.description.left(2).trimmed();
        const char* const codes[] = {"R", "P", "C", "B"};
        for (int i = 0; i < 4; ++i)
            if (code.compare(QLatin1String(codes[i]), Qt::CaseInsensitive) == 0)
                return i;
    }
    return -1;
}

QString routeDescriptionText(PropertiesLayout layout, const QString& description)
{
    // Entries 0 to 2 belong to port approaches, 3 to 6 to passages, and the loop below relies on
    // that order. "EA Harbour" becomes "Harbour" as an approach but stays whole as a passage.
    static const char* const prefixes[] = {"E  ", "A  ", "EA ", "R  ", "P  ", "C  ", "B  "};
    if (!isDatabaseLayout(layout))
        return description;
    const bool approach = layout == PropertiesLayout::PortApproach;
    const QString head = description.left(3);
    for (int i = approach ? 0 : 3; i < (approach ? 3 : 7); ++i)
        if (head.compare(QLatin1String(prefixes[i]), Qt::CaseInsensitive) == 0)
            return description.mid(3);
    return description;
}

QStringList portNamesOf(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    QStringList names;
    const int n = std::clamp<int>(header.count, 0, int(waypoints.size()) - 1);
    // Names come in trip order, and a port called at twice is listed twice.
    for (int i = 1; i <= n; ++i)
        if (waypoints[size_t(i)].kind == DestinationPoint)
            names << waypoints[size_t(i)].name.trimmed();
    return names;
}

}  // namespace crv
