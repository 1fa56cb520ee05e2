// "Save map as picture": asks for the file (proposing the last trip's name)
// and writes the map window's picture, 2000 pixels wide, as a bitmap.
#include "map/ui/map_window.h"

#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/module1_helpers.h"
#include "core/strings.h"
#include "core/window_state.h"
#include "map/map_picture.h"

#include <QFile>

namespace crv {

namespace {

// A file-dialog filter "Text|*.ext" in the dialog's own form.
QString dialogFilter(const QString& pair)
{
    const QStringList parts = pair.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return pair;
    return QStringLiteral("%1 (%2)").arg(parts[0], parts[1]);
}

}  // namespace

bool main::saveAsPicture()
{
    // The proposed name: the last trip's file name without its extension.
    QString last = recentTrips.paths[0].trimmed();
    const bool haveDefTxt = QFile::exists(defTxtPath());
    const QString pictureFolder = haveDefTxt ? getDefTxt(DefTxtEntry::MapPictureFolder) : QString();
    if (last.compare(resText(1352), Qt::CaseInsensitive) == 0)
        last = pictureFolder;
    QString proposal = getFileName(last);
    proposal.chop(4);

    FileDialogRequest request;
    request.title = resText(1461);
    request.directory = pictureFolder;
    request.fileName = proposal;
    request.filters = QStringList{dialogFilter(resText(1462))};
    request.overwritePrompt = true;
    const std::optional<QString> chosen = userInteraction().saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = withDefaultSuffix(*chosen, defaultSuffixOf(request));   // ".bmp" when none was typed

    repaint();
    setBusy(true);
    // The picture is drawn from the window's own view and style, grown to
    // the picture's width; nothing shared changes meanwhile.
    const QSize size = mapPictureSize(width(), height());
    const QImage picture = pictureRenderer ? pictureRenderer(size) : renderPicture(size);
    runWithRetry(3610, path, [&] {
        if (!picture.save(path, "BMP"))
            throw Failure(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
    });
    setBusy(false);
    return true;
}

}  // namespace crv
