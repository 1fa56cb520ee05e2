/*
 * Switches the map insert mode, converts dialog filters, guards command handlers and builds
 * display texts. The mode lives in a global and in the frame's controls, so both are set together
 * here; the text functions only compute and return.
 */
#include "trip/file_command_helpers.h"

#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/strings.h"
#include "trip/trip_frame.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace crv {

void endMapInsertMode()
{
    mapInsertMode = false;
    tripFrame().setMapInsertModeUi(false);
}

void startMapInsertMode()
{
    mapInsertMode = true;
    // Reset at each start, so a value left by an earlier run does not carry over.
    mapInsertDialog = MapInsertDialog::Show;
    tripFrame().setMapInsertModeUi(true);
}

QStringList dialogFilters(const QString& tableFilter)
{
    QStringList out;
    const QStringList parts = tableFilter.split(u'|');
    // Steps through pairs; a last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        qsizetype paren = description.indexOf(u'(');
        if (paren > 0)
            description = description.left(paren).trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << p.trimmed();
        // "Trip  (*.DAT)|*.DAT;*.TXT" becomes "Trip (*.DAT *.TXT)": the old bracket goes and the
        // patterns are joined by spaces.
        out << description + QStringLiteral(" (") + patterns.join(u' ') + QLatin1Char(')');
    }
    return out;
}

void runFileCommand(int operationId, const QString& objectName, const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        reportException(std::current_exception(), operationId, objectName);
    }
}

QString fitToScreen(const QString& text, double fraction)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a width of 1024 is assumed.
    const double width = (screen ? screen->geometry().width() : 1024) * fraction;
    return fitText(QFontMetricsF(QGuiApplication::font()), text, width, getFolder(text).isEmpty());
}

QString tripManagerCaption()
{
    const QString name = documentFileName(tripHeader);
    return resText(1345) + (name.trimmed().isEmpty() ? resText(1375) : name);
}

}  // namespace crv
