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
    if (data.size() != fuelFileBytes) {
        if (problem)
            *problem = QStringLiteral("%1 bytes instead of %2").arg(data.size()).arg(fuelFileBytes);
        return false;
    }
    RecordReader r(data);
    const FuelOptions g = readFuelOptions(r);
    const FuelOptions b = readFuelOptions(r);
    generator = g;
    boiler = b;
    return true;
}

}  // namespace crv
