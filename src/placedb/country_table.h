// The country table (\files\countryCON.fil, read-only) and the lookups that
// translate a place's country code or name into the display language, find
// a place's country in the country combo and the table index of the
// country chosen there. Every comparison is placeTextEquals; the whole
// table, records 0 to n, is searched.
#pragma once

#include "placedb/place_records.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace crv {

// Reads the country table. Nothing is reported: a missing or unreadable
// file gives one empty record, records the count announces but the file
// does not hold (or that cannot be read) stay empty.
std::vector<CountryRecord> readCountryFile(const QString& path);
// The path of \files\countryCON.fil.
QString countryFilePath();

class CountryTable {
public:
    CountryTable() : records(1) {}
    explicit CountryTable(std::vector<CountryRecord> r) : records(std::move(r)) {}

    // 0..n, never empty; set before the first lookup (lookups index it).
    std::vector<CountryRecord> records;

    // The display-language name (English when english) of the record whose
    // code, German or English name equals landN trimmed; landN unchanged
    // when none does.
    QString setlandName(const QString& landN, bool english) const;

    // onlyCountryComID: the table index as text ("-10" for none) of the
    // record whose code or either name equals iG. Otherwise the trimmed
    // display name of the record whose code (sPactive) or German name equals
    // iG; "" for none.
    QString setL(const QString& iG, bool sPactive, bool onlyCountryComID, bool english) const;

    // The index in the combo texts of the country of a place: a database
    // place's country is matched by code (sPactive), a list place's by the
    // German name; -1 when the country or its combo entry is not found.
    int getL(const QString& placeCountry, bool sPactive, const QStringList& comboTexts, bool english) const;

    // The table index of the country whose display name equals the combo's
    // selected text as it stands; 0 when none does.
    int getSelectedCountryIndex(const QString& selectedText, bool english) const;

    // The record index matched by setlandName's rule, -1 for none.
    int find(const QString& text) const;

    QString displayName(int i, bool english) const
    {
        return english ? records[size_t(i)].englishName : records[size_t(i)].germanName;
    }

private:
    // Case-folded trimmed code and names -> first record index.
    mutable QHash<QString, int> index_;
    mutable size_t indexedSize_ = 0;
};

}  // namespace crv
