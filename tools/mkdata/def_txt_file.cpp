#include "def_txt_file.h"

#include "output.h"

#include "core/record_codec.h"

#include <map>

namespace mkdata {

QByteArray deliveredDefTxt()
{
    constexpr int entries = 42;
    const std::map<int, QString> values = {
        {1, QStringLiteral("1")},   // the calculation window's first layout
        {2, QStringLiteral("0")},   // no ship-type check when a trip is opened
        {3, QStringLiteral("0")},   // the plain ship-type window
        {4, QStringLiteral("0")},   // no fuel pre-calculation with the timetable
        {5, QStringLiteral("2")},   // print orientations: landscape
        {6, QStringLiteral("2")},
        {7, QStringLiteral("2")},
        {8, QStringLiteral("2")},
        {40, QStringLiteral("Neuer Wegpunkt")},
        {41, QStringLiteral("Mittags-Position")},
    };
    crv::RecordWriter w;
    w.int16(entries);
    for (int i = 0; i < entries; ++i) {
        const auto it = values.find(i);
        w.fixedText(it == values.end() ? QString() : it->second, i < 20 ? 2 : 500);
    }
    return w.data();
}

void writeDefTxtFile(const QString& out) { writeOutputFile(out, QStringLiteral("DefTxt.fil"), deliveredDefTxt()); }

}  // namespace mkdata
