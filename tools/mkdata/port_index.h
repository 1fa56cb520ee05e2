// The World Port Index (data/world_port_index.csv): the ports with the
// position of the harbour itself, as the sailing directions give it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mkdata {

struct Countries;

struct IndexPort {
    QString number;  // the port's number in the Index ("30780", a few "49454.5")
    QString name;  // as the Index spells it (ASCII)
    QStringList alternates;
    QString locode;  // five letters, empty when the Index gives none or one of another country
    QString country;  // ISO 3166 code
    QString harbourType;  // "Coastal (Natural)", "River (Basins)", ...
    QString harbourSize;  // "Large", "Medium", "Small", "Very Small" or empty
    double lon = 0, lat = 0;  // east positive
};

struct IndexCounts {
    int read = 0;
    QStringList twice;  // rows of a port an earlier row already gives (an agreeing name within 2 km)
    QStringList codesOfOtherCountries;  // UN/LOCODEs left off: their country is not the port's
    QStringList leftOut;  // rows of no known country, or not in their country, as "number name (country)"
    // Rows whose latitude or longitude is no number, not finite or off the
    // globe, as "number name (country): latitude longitude" in the row's own text.
    QStringList noPosition;
    // Rows whose Index number is empty or no number, as "row 12 name
    // (country): no Index number" or "...: Index number "12a" is no number".
    QStringList noNumber;
    // Rows that repeat the number of an earlier row, naming both: "row 32
    // 400 Seydisfjordur (Iceland) repeats the number of row 31 400
    // Seydhisfjordhur (Iceland)". A number is a port's key (harbours.txt
    // decides ports by it): a second row under it is no port.
    QStringList repeatedNumbers;
};

// The rows of the Index's table, parsed (comma-separated, fields in double
// quotes where they hold a comma or a quote); throws std::runtime_error
// when the file cannot be read or lacks a column the tool needs.
std::vector<QStringList> readCsvRows(const QString& path);

// The Index's ports in the order of the table. A row whose number is
// empty or no number, or repeats an earlier row's, is refused and listed as
// such (the rows count from the header's, row 1). A row whose position is no
// point of the globe (not a number, not finite, a latitude beyond a pole or
// a longitude beyond 180 degrees) is left out before anything is worked out
// from it, and counted. The country is the Index's
// (by the country table's names and data/country_aliases.txt), else the
// one its UN/LOCODE begins with. Where the two disagree the position
// decides: the country whose land it lies in is the port's, and a UN/LOCODE
// of another country is left off (the Index gives the Canadian Tobermory
// the code of the Scottish one). A port in neither lies in the country
// whose land lies within 30 km, a territory the Index lists under its
// state (Marigot under France, Mariehamn under Finland); a port far from
// any land of a country it could belong to (country_land.h) is left out
// and counted.
std::vector<IndexPort> loadPortIndex(const Countries& c, const QString& tables, IndexCounts& counts);

// Kilometres along the great circle between two points (degrees, east positive).
double kmBetweenPorts(double lon1, double lat1, double lon2, double lat2);

}  // namespace mkdata
