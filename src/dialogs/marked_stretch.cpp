/*
 * Copies the marked waypoints of the trip or of the insert-from trip into a new file, as a trip, a
 * port approach or a passage. analyseMarks scans the marks once; its result decides the questions,
 * the proposed type code and the record count. The properties dialog then exchanges data through
 * the shared propertiesHeader, the save dialog picks the file, and SaveDat writes the block from
 * the shared ioTrip buffer. In the source trip saveMarkedStretch itself changes only the marks,
 * and only after a successful write.
 */
#include "dialogs/marked_stretch.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/message_joint.h"
#include "core/module1_helpers.h"
#include "core/strings.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_file_io.h"
#include "trip/trip_properties.h"

#include <algorithm>
#include <cmath>

namespace crv {

bool isDbTypeCode(const QString& text)
{
    // Two characters are compared, trimmed and in upper case: "A Kiel" gives "A" and matches,
    // "Abend" gives "AB" and does not.
    const QString code = text.left(2).trimmed().toUpper();
    for (const char* c : {"A", "E", "EA", "R", "P", "C", "B"})
        if (code == QLatin1String(c))
            return true;
    return false;
}

MarkAnalysis analyseMarks(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    MarkAnalysis a;
    const int n = std::clamp<int>(header.count, 0, int(waypoints.size()) - 1);
    int lastMarked = 0;
    for (int i = 1; i <= n; ++i) {
        const TripWaypoint& w = waypoints[size_t(i)];
        if (!w.selected)
            continue;
        ++a.marked;
        // Marks at 2, 3 and 6: at 6 the last mark is 3, below 5, so there is a gap. Unmarked
        // waypoints before the first or after the last mark are no gap.
        if (lastMarked > 0 && lastMarked < i - 1)
            a.gaps = true;
        lastMarked = i;
        if (a.first == 0)
            a.first = i;
        if (w.kind == DestinationPoint) {
            ++a.markedPorts;
            if (a.port == 0) {
                a.port = i;
                a.portName = w.name.trimmed();
            }
        }
    }
    a.proposedCode = QStringLiteral("E");
    if (a.port > 0) {
        // With 3 to 5 marked, a port at 3 gives "A", at 4 "EA" and at 5 "E". Testing a.port < n
        // keeps the look at the next waypoint inside the trip.
        if (a.first == a.port)
            a.proposedCode = QStringLiteral("A");
        else if (a.port < n && waypoints[size_t(a.port + 1)].selected)
            a.proposedCode = QStringLiteral("EA");
    }
    return a;
}

QString routeFileNameFrom(const QString& text)
{
    QString name = text.trimmed();
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        return name;
    // A name such as "Kiel-EA" has no extension; "Kiel.dat" keeps its own.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start or end does not count as an extension: ".kiel" becomes ".kiel.dat".
    if (dot <= 0 || dot == name.size() - 1)
        name += QStringLiteral(".dat");
    return name;
}

namespace {

// The periodic backup waits while the buffer is ours, on every way out.
class StretchBufferBlock {
public:
    StretchBufferBlock() : previous_(tripBufferInUse) { tripBufferInUse = true; }
    // Restoring the earlier value instead of false keeps an enclosing user's claim on the buffer
    // alive.
    ~StretchBufferBlock() { tripBufferInUse = previous_; }
    StretchBufferBlock(const StretchBufferBlock&) = delete;
    StretchBufferBlock& operator=(const StretchBufferBlock&) = delete;

private:
    bool previous_;
};

bool askToGoOn(const QString& text, int titleId, uint8_t icon)
{
    return showMessage(text, QStringLiteral("JJ"), QStringLiteral("NN"), QString(), resText(titleId), 1,
                       QStringLiteral("1"), icon) == 0;
}

// Mode 1: asks about several ports, gaps or no port; the proposed code, or
// empty when the user stopped.
QString confirmPortApproach(const MarkAnalysis& a)
{
    // Several ports take precedence: when the marks also have gaps, only the question about the
    // ports is asked.
    if (a.markedPorts > 1) {
        if (!askToGoOn(resText(2952), 2953, 3))
            return {};
    } else if (a.gaps) {
        if (!askToGoOn(gapQuestionText(), 2953, 3))
            return {};
    }
    // Without a port this question comes in addition to one about gaps. An empty result means
    // stop, so a code must not be empty.
    if (a.port == 0)
        return askToGoOn(resText(2956), 2957, 1) ? QStringLiteral("E") : QString();
    return a.proposedCode;
}

QString routeFolder(DefTxtEntry entry)
{
    return addBackslash(getDefTxt(entry));
}

bool propertiesCancelled()
{
    // The dialog reports cancelling through a reserved title, so this must be asked before the
    // title is used.
    return propertiesHeader.title.compare(propertiesCancelledTitle, Qt::CaseInsensitive) == 0;
}

// The stored prefix of the chosen type; with no type chosen the code
// proposed before the dialog (a port approach's unpadded, "F" for passages).
QString typePrefix(int folderEntry, const QString& proposed)
{
    // openMode comes back from the dialog as a floating-point type index. A value that is not
    // finite has no usable rounding and becomes -1.
    const int index = std::isfinite(propertiesHeader.openMode) ? int(std::lround(propertiesHeader.openMode)) : -1;
    const QString code = routeTypeCode(folderEntry, index);
    return code.isEmpty() ? proposed : code;
}

}  // namespace

QString gapQuestionText()
{
    return joinMessage({resText(2954), resText(1095), QStringLiteral("\\i0\\cf0 "), resText(2955).trimmed(),
                        QStringLiteral(") ")});
}

bool saveMarkedStretch(StretchSaveMode mode, bool insertTrip, const StretchSaveHooks& hooks)
{
    const DocumentHeader& viewed = insertTrip ? insertTripHeader : tripHeader;
    std::vector<TripWaypoint>& waypoints = insertTrip ? insertTripWaypoints : tripWaypoints;
    const MarkAnalysis marks = analyseMarks(viewed, waypoints);
    if (marks.marked == 0) {
        if (hooks.nothingMarked)
            hooks.nothingMarked();
        return false;
    }

    // Held to the end of the function, so also during the hooks called after the write.
    StretchBufferBlock block;
    bool written = false;
    // Each early return inside the command leaves written false and the marks as they were.
    runFileCommand(3680, QString(), [&] {
        // The new file records the viewed trip's units, density and column
        // widths unless the properties dialog's Units button chooses others.
        DocumentHeader h = viewed;
        h.count = int16_t(marks.marked);
        h.modified = false;
        h.lockFileNo = 0;
        h.openMode = 0;
        QString proposedCode;
        switch (mode) {
        case StretchSaveMode::Trip:
            h.filePath = QStringLiteral("/F4/?") + resText(1375);
            break;
        case StretchSaveMode::PortApproach:
            h.title.clear();
            h.description.clear();
            // An old type code is cut off, because a new one is put in front after the dialog: "EA
            // Kiel" leaves "Kiel".
            if (isDbTypeCode(viewed.description) && viewed.description.size() > 3)
                h.description = viewed.description.mid(2).trimmed();
            proposedCode = confirmPortApproach(marks);
            if (proposedCode.isEmpty())
                return;
            h.title = marks.portName;
            h.linkedPath = proposedCode;
            h.filePath = QStringLiteral("/F8/?P");
            break;
        case StretchSaveMode::Passage:
            h.title.clear();
            h.description.clear();
            proposedCode = QStringLiteral("F");
            h.linkedPath = proposedCode;
            h.filePath = QStringLiteral("/F8/?W");
            break;
        }
        propertiesHeader = h;
        if (hooks.editProperties)
            hooks.editProperties();
        else
            propertiesHeader.title = propertiesCancelledTitle;
        if (propertiesCancelled())
            return;

        switch (mode) {
        case StretchSaveMode::Trip:
            propertiesHeader.linkedPath = routeFolder(DefTxtEntry::OtherRouteFolder);
            propertiesHeader.filePath = propertiesHeader.title.left(40).trimmed();
            break;
        case StretchSaveMode::PortApproach:
            // The description keeps the code as stored, the file name takes it trimmed: title
            // "Kiel" and code "EA" propose "Kiel-EA", completed to "Kiel-EA.dat" below.
            propertiesHeader.description = typePrefix(24, proposedCode) + propertiesHeader.description;
            propertiesHeader.filePath = propertiesHeader.title.trimmed() + QLatin1Char('-') +
                                        typePrefix(24, proposedCode).trimmed();
            propertiesHeader.linkedPath = routeFolder(DefTxtEntry::PortApproachFolder);
            break;
        case StretchSaveMode::Passage:
            propertiesHeader.description = typePrefix(25, proposedCode) + propertiesHeader.description;
            propertiesHeader.linkedPath = routeFolder(DefTxtEntry::PassageFolder);
            propertiesHeader.filePath = propertiesHeader.title.trimmed();
            break;
        }
        // The dialog returns only title, description and type; the count and
        // lock are ours.
        propertiesHeader.count = int16_t(marks.marked);
        propertiesHeader.lockFileNo = 0;

        FileDialogRequest req;
        req.title = resText(2950);
        req.directory = propertiesHeader.linkedPath;
        if (!pathExists(getFolder(req.directory), true, false))
            req.directory = getDefTxt(DefTxtEntry::TripFolder);
        req.fileName = routeFileNameFrom(propertiesHeader.filePath);
        req.filters = dialogFilters(resText(2951));
        req.overwritePrompt = true;
        req.defaultSuffix = QStringLiteral("dat");
        const std::optional<QString> chosen = userInteraction().saveFileName(req);
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        propertiesHeader.filePath = withDefaultSuffix(*chosen, req.defaultSuffix);

        // The buffer takes the block without a lock of its own: the writer
        // gives none up and keeps none.
        ioTripHeader = propertiesHeader;
        ioTripHeader.lockFileNo = 0;
        // Record 0 stays unused and ten blank ones follow the block: five marks give 16 records,
        // filled at 1 to 5.
        ioTripWaypoints.assign(size_t(marks.marked) + 11, TripWaypoint{});
        std::vector<int> saved;
        saved.reserve(size_t(marks.marked));
        const int n = std::clamp<int>(viewed.count, 0, int(waypoints.size()) - 1);
        for (int i = 1, k = 0; i <= n; ++i)
            if (waypoints[size_t(i)].selected) {
                // Marks at 3, 4 and 7 are closed up to 1, 2 and 3, while saved keeps the source
                // positions for unmarking.
                ioTripWaypoints[size_t(++k)] = waypoints[size_t(i)];
                saved.push_back(i);
            }
        if (!SaveDat(ioTripHeader.filePath, ioTripHeader, ioTripWaypoints, nullptr, false))
            return;
        // Written: now the saved waypoints lose their marks.
        for (int i : saved)
            waypoints[size_t(i)].selected = false;
        written = true;
    });
    if (written) {
        if (hooks.marksChanged)
            hooks.marksChanged();
        // A plain trip is no route file, so only approaches and passages report one.
        if (mode != StretchSaveMode::Trip && hooks.routeFileWritten)
            hooks.routeFileWritten();
    }
    return written;
}

}  // namespace crv
