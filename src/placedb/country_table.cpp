/*
 * Loads the country table from disk and translates between a country's code, its two names, its
 * table index and its position in a combo box. Reading yields at least one record even when the
 * file fails, so record 0 is there for the lookups. The general lookup uses a hash built on first
 * use and then a scan by collation; lookups tied to a single field scan the records in order and
 * take the first match.
 */
#include "placedb/country_table.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "placedb/place_collation.h"

namespace crv {

QString countryFilePath() { return programFile(QStringLiteral("\\files\\countryCON.fil")); }

std::vector<CountryRecord> readCountryFile(const QString& path)
{
    QByteArray bytes;
    try {
        // The table has at most 32768 records of three counted texts.
        bytes = readWholeFile(path, qint64(32768) * 3 * (2 + 32767));
    } catch (const Failure&) {
        return std::vector<CountryRecord>(1);
    }
    RecordReader r(bytes, path);
    int16_t n = 0;
    try {
        n = r.int16();
    } catch (const Failure&) {
        return std::vector<CountryRecord>(1);
    }
    // A negative count is treated as 0, which still leaves record 0 to be read.
    if (n < 0)
        n = 0;
    // The count is the highest index, not the number of records: a count of 2 gives records 0, 1
    // and 2.
    std::vector<CountryRecord> table(size_t(n) + 1);
    // The first failed read ends the loop, as the start of the next record is then unknown;
    // records read before it are kept.
    try {
        for (CountryRecord& c : table)
            c = readCountryRecord(r);
    } catch (const Failure&) {
        // The rest stays empty.
    }
    return table;
}

int CountryTable::find(const QString& text) const
{
    const QString t = text.trimmed();
    // Only a changed record count triggers a rebuild, so records must not be edited in place once
    // a lookup has run.
    if (indexedSize_ != records.size() || index_.isEmpty()) {
        index_.clear();
        // Runs from the last record back because insert replaces an existing key: if records 3 and
        // 7 share a text, 3 is written last and stays.
        for (size_t i = records.size(); i-- > 0;) {
            const CountryRecord& c = records[i];
            for (const QString* f : {&c.code, &c.germanName, &c.englishName})
                index_.insert(f->trimmed().toCaseFolded(), int(i));
        }
        indexedSize_ = records.size();
    }
    // The first record whose code or names equal the text; texts that equal
    // only by the collation's rule are found by the scan below.
    if (auto it = index_.constFind(t.toCaseFolded()); it != index_.constEnd())
        return *it;
    for (size_t i = 0; i < records.size(); ++i) {
        const CountryRecord& c = records[i];
        if (placeTextEquals(c.code.trimmed(), t) || placeTextEquals(c.germanName.trimmed(), t) ||
            placeTextEquals(c.englishName.trimmed(), t))
            return int(i);
    }
    return -1;
}

QString CountryTable::setlandName(const QString& landN, bool english) const
{
    const int i = find(landN);
    return i < 0 ? landN : displayName(i, english);
}

QString CountryTable::setL(const QString& iG, bool sPactive, bool onlyCountryComID, bool english) const
{
    if (onlyCountryComID) {
        const int i = find(iG);
        return i < 0 ? QStringLiteral("-10") : QString::number(i);
    }
    // Scans instead of using the hash, which mixes codes and names and could match the wrong
    // field.
    const QString t = iG.trimmed();
    for (size_t i = 0; i < records.size(); ++i) {
        const CountryRecord& c = records[i];
        if (placeTextEquals((sPactive ? c.code : c.germanName).trimmed(), t))
            return displayName(int(i), english).trimmed();
    }
    return {};
}

int CountryTable::getL(const QString& placeCountry, bool sPactive, const QStringList& comboTexts, bool english) const
{
    const QString t = placeCountry.trimmed();
    for (size_t i = 0; i < records.size(); ++i) {
        const CountryRecord& c = records[i];
        if (!placeTextEquals((sPactive ? c.code : c.germanName).trimmed(), t))
            continue;
        const QString name = displayName(int(i), english).trimmed();
        for (int k = 0; k < comboTexts.size(); ++k)
            if (placeTextEquals(comboTexts[k].trimmed(), name))
                return k;
        // The first matching record settles the country; later records are not tried when its name
        // is missing from the combo.
        return -1;
    }
    return -1;
}

int CountryTable::getSelectedCountryIndex(const QString& selectedText, bool english) const
{
    for (size_t i = 0; i < records.size(); ++i)
        if (placeTextEquals(displayName(int(i), english), selectedText))
            return int(i);
    // A match on record 0 gives the same result, so 0 does not tell the caller that nothing
    // matched.
    return 0;
}

}  // namespace crv
