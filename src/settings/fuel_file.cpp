#include "settings/fuel_file.h"

#include "core/failure.h"

namespace crv {

QByteArray encodeFuelFile(const FuelOptions& generator, const FuelOptions& boiler)
{
    RecordWriter w;
    writeFuelOptions(w, generator);
    writeFuelOptions(w, boiler);
    return w.data();
}

bool decodeFuelFile(const QByteArray& data, FuelOptions& generator, FuelOptions& boiler,
                    QString* problem)
{
    // A short file still gives the record it holds whole, so that the exit
    // does not write defaults over it.
    RecordReader r(data);
    if (data.size() >= fuelOptionsBytes)
        generator = readFuelOptions(r);
    if (data.size() >= fuelFileBytes)
        boiler = readFuelOptions(r);
    if (data.size() != fuelFileBytes) {
        if (problem)
            *problem = QStringLiteral("%1 bytes instead of %2").arg(data.size()).arg(fuelFileBytes);
        return false;
    }
    return true;
}

}  // namespace crv
