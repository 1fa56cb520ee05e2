// A program folder with its numbered text settings (entry 21 the timetables
// folder) for the timetable tests.
#pragma once

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace timetabletest {

class ProgramFolder {
public:
    ProgramFolder()
    {
        crv::setProgramFolder(dir.path());
        for (const char* sub : {"files", "Timetables", "Temporary"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        crv::RecordWriter w;
        w.int16(42);
        for (int i = 0; i < 20; ++i)
            w.fixedText(QString(), 2);
        for (int i = 20; i < 42; ++i)
            w.fixedText(QString(), 500);
        QFile f(path(QStringLiteral("files/DefTxt.fil")));
        if (f.open(QIODevice::WriteOnly))
            f.write(w.data());
        f.close();
        crv::setDefTxt(crv::DefTxtEntry::TimetableFolder, path(QStringLiteral("Timetables")));
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
};

// A timetable of n ports, each leg 100 nm at 12.5 kn, departing at noon on
// consecutive days from 1 March 2007 and arriving at 20:00 the same day,
// every leg calculated.
inline void sampleTimetable(int n)
{
    crv::timetableHeader.count = int16_t(n);
    crv::timetableLegs.assign(size_t(n + 1), crv::ScheduleLeg{});
    for (int i = 1; i <= n; ++i) {
        crv::ScheduleLeg& l = crv::timetableLegs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        l.timeShift = 1;
        l.calculated = -1;
        if (i < n) {
            l.depYear = 2007, l.depMonth = 3, l.depDay = int16_t(i), l.depHour = 12;
            l.arrYear = 2007, l.arrMonth = 3, l.arrDay = int16_t(i), l.arrHour = 20;
            l.meanSpeed = 12.5f;
            l.tripSpeed = 12.5f;
            l.seaSpeed = 12.5f;
            l.sailHours = 8;
        }
        if (i > 1) {
            l.legDist = 100;
            l.seaDist = 100;
        }
    }
}

}  // namespace timetabletest
