// The GPS import's tables (the file's lines and its decoded fixes) and the
// import of the fixes as the trip being inserted.
#pragma once

#include "dialogs/nmea_log.h"

#include <QAbstractTableModel>

namespace crv {

// A table over a log it does not own; setting the log resets it.
class NmeaLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setLog(const NmeaLog* log);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

protected:
    const NmeaLog* log_ = nullptr;

private:
    // Called within the reset, after the log was set.
    virtual void logSet() {}
    virtual int rowsOf(const NmeaLog& log) const = 0;
    virtual int columns() const = 0;
};

// Every line of the file, numbered from 1 in the row header.
class NmeaLinesModel : public NmeaLogModel {
    Q_OBJECT
public:
    using NmeaLogModel::NmeaLogModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int rowsOf(const NmeaLog& log) const override { return int(log.lines.size()); }
    int columns() const override { return 1; }
};

// One row per decoded RMC sentence: running number, line, longitude,
// latitude, date and time, speed, variation, course.
class RmcFixModel : public NmeaLogModel {
    Q_OBJECT
public:
    using NmeaLogModel::NmeaLogModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void logSet() override;
    int rowsOf(const NmeaLog& log) const override { return int(log.fixes.size()); }
    int columns() const override { return 8; }

    QStringList titles_;
    std::vector<Qt::Alignment> alignments_;
};

// The counts of skipped sentences as the line under the table shows them.
QString skippedSentencesText(const NmeaLog& log);

enum class GpsImportResult {
    Imported,      // the insert-from trip holds the fixes
    KeptOpen,      // the previous insert-from trip stayed open: nothing imported
    TooMany,       // more fixes than a trip takes: refused with the limit message
};

// Closes an open insert-from trip manager (its save question may keep it),
// then makes the fixes the insert-from trip: sea waypoints named "WP n: "
// and the fix's date and time, with its position and speed, in the
// program's units (speed in kn).
GpsImportResult importGpsFixes(const NmeaLog& log);

}  // namespace crv
