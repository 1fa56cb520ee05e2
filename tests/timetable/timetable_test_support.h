// A program folder with its numbered text settings (entry 21 the timetables
// folder) for the timetable tests.
#pragma once

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/record_codec.h"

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

}  // namespace timetabletest
