/*
 * Holds the entry dialog's decisions as functions that need no window. The tags, the tab and the
 * row data give a mode, which the mode predicates then sort into groups. Number boxes go through a
 * key filter, a parser and a range check, while stored values come back as text through separate
 * formatters. Codes of geographic names are turned into category and slider and back, with oceans
 * and islands treated apart from the three-size categories. Only the tags are kept between calls.
 */
#include "placedb/entry_rules.h"

#include "core/program_wide.h"
#include "core/record_codec.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/vb_numbers.h"
#include "placedb/geo_name_categories.h"

#include <QTime>
#include <cmath>

namespace crv {

EntryDialogTags& entryDialogTags() { return programWideRecord<EntryDialogTags>(); }

namespace {

// The code of a category's size on the slider 1..3 (small, middle, big);
// its codes are listed the biggest first. 0 for a size it lacks.
int geoNameSliderCode(const GeoNameCategory& category, int slider)
{
    // The list runs against the slider: with codes {4, 30, 50}, slider 3 gives 4 and slider 1
    // gives 50. Callers must pass 1..3, as nothing is checked here.
    return category.codes[size_t(3 - slider)];
}

bool tagIs(const QString& tag, QChar c) { return tag.trimmed().compare(QString(c), Qt::CaseInsensitive) == 0; }

}  // namespace

EntryDialogMode entryDialogMode(const EntryDialogTags& tags, int tab, int32_t rowData)
{
    const bool t = tagIs(tags.newItem, u'T');
    const bool i = tagIs(tags.newItem, u'I');
    const bool e = tagIs(tags.changeButton, u'E');
    // "T" counts as the places tab whatever tab is open, and "I" overrides the tab.
    if ((tab == 0 || t) && !i) {
        if (rowData > 0 || t || e) {
            if (!e)
                return EntryDialogMode::ChangePlace;
            return t ? EntryDialogMode::NewPlaceAtMap : EntryDialogMode::NewPlace;
        }
        return EntryDialogMode::ChangeListPlace;
    }
    if (i)
        return e ? EntryDialogMode::NewGeoName : EntryDialogMode::ChangeGeoName;
    return EntryDialogMode::None;
}

bool isPlaceMode(EntryDialogMode m)
{
    return m == EntryDialogMode::ChangePlace || m == EntryDialogMode::ChangeListPlace ||
           m == EntryDialogMode::NewPlace || m == EntryDialogMode::NewPlaceAtMap;
}

bool isDatabasePlaceMode(EntryDialogMode m) { return isPlaceMode(m) && m != EntryDialogMode::ChangeListPlace; }

bool isGeoNameMode(EntryDialogMode m) { return m == EntryDialogMode::NewGeoName || m == EntryDialogMode::ChangeGeoName; }

QChar filterNumberKey(QChar key, const QString& boxText, QChar decimalSep, QChar altDecimalSep)
{
    // Mapped first, so that the other separator also meets the check for a second one.
    if (key == altDecimalSep)
        key = decimalSep;
    if ((key >= u'0' && key <= u'9') || key == QChar(8) || key == QChar(13))
        return key;
    if (key == decimalSep)
        return boxText.contains(decimalSep) ? QChar() : key;
    if (key == u'-')
        return boxText.startsWith(u'-') ? QChar() : key;
    return {};
}

std::optional<double> readNumberBox(const QString& text)
{
    if (text.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    return parseInputNumber(text);
}

QString numberBoxText(float value)
{
    QString s = singleToLocaleText(value);
    if (s.contains(u'E')) {
        // Very small magnitudes: written out in full.
        s = QString::number(double(value), 'f', 10);
        // Zeros go before the point: 0.0000100000 becomes 0.00001, and 0.0000000000 shrinks to
        // "0." and then "0".
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        s.replace(u'.', localeDecimalSep());
    }
    return s;
}

QString positionBoxText(float value)
{
    QString s = formatSingle(value, QStringLiteral("0.#####"));
    if (s.endsWith(localeDecimalSep()))
        s.chop(1);
    return s;
}

bool numberBoxAccepts(NumberBox box, double v, bool geoName)
{
    // Needed above all for the time shift of a geographic name, which would otherwise let NaN and
    // infinities through.
    if (!std::isfinite(v))
        return false;
    switch (box) {
    case NumberBox::Longitude:
        return v >= -180 && v <= 180;
    case NumberBox::Latitude:
        return v >= -90 && v <= 90;
    case NumberBox::TimeShift:
        return geoName || timeShiftInRange(v);
    }
    return false;
}

const std::array<uint8_t, 8>& islandCodes()
{
    static const std::array<uint8_t, 8> codes{56, 55, 54, 36, 35, 34, 11, 10};
    return codes;
}

GeoNameSize geoNameSizeOfCode(int code)
{
    GeoNameSize s;
    // Islands are searched on their own because the loop over the categories reads just three
    // codes of each. Code 36 stands at index 3 and so gives slider 4.
    for (size_t i = 0; i < islandCodes().size(); ++i)
        if (islandCodes()[i] == code) {
            s.category = islandCategory;
            s.slider = int(i) + 1;
            s.sliderMax = 8;
            return s;
        }
    if (code == 2) {
        s.category = oceanCategory;
        s.fixed = true;
        return s;
    }
    // Code 0 must not match, since it fills the unused places of shorter lists. Code 43 is found
    // in category 6 at k = 1, giving slider 2.
    for (size_t c = 0; c < geoNameCategories.size(); ++c)
        for (size_t k = 0; k < 3; ++k)
            if (code != 0 && geoNameSliderCode(geoNameCategories[c], int(k) + 1) == code) {
                s.category = int(c);
                s.slider = int(k) + 1;
                return s;
            }
    return s;
}

int geoNameCode(int category, int slider)
{
    if (category < 0 || category >= int(geoNameCategories.size()))
        return 0;
    if (category == oceanCategory)
        return 2;
    // Slider 8 and values out of range share the last code, 10.
    if (category == islandCategory)
        return slider >= 1 && slider <= 7 ? islandCodes()[size_t(slider - 1)] : 10;
    // Any other value becomes 3, which keeps the helper's index within its list.
    return geoNameSliderCode(geoNameCategories[size_t(category)], slider == 1 || slider == 2 ? slider : 3);
}

QString joinListDescription(const QString& desc1, const QString& desc2)
{
    return desc1 + QStringLiteral(" ; ") + desc2;
}

std::pair<QString, QString> splitListDescription(const QString& text, const QString& desc1, const QString& desc2)
{
    // Untouched text must not be split, as a field may hold a semicolon itself: "a;b" and "c"
    // would come back as "a" and "b ; c".
    if (text == joinListDescription(desc1, desc2))
        return {desc1, desc2};
    const qsizetype at = text.indexOf(u';');
    if (at < 0)
        return {text.trimmed(), QString()};
    return {text.left(at).trimmed(), text.mid(at + 1).trimmed()};
}

// Each cp1252 character is one QChar, so size() equals the number of bytes stored.
bool placeFileHolds(const QString& text) { return fitsCp1252(text) && text.size() <= 32767; }

QString localClockText(const QDateTime& utcNow, double shiftHours)
{
    if (!std::isfinite(shiftHours))
        shiftHours = 0;
    // The floor keeps the fraction positive: -3.5 gives -4 hours plus 30 minutes, that is -210
    // minutes.
    const double whole = std::floor(shiftHours);
    const qint64 minutes = qint64(whole) * 60 + qint64(std::llround((shiftHours - whole) * 60));
    const QTime t = utcNow.toUTC().time();
    qint64 secs = qint64(t.hour()) * 3600 + t.minute() * 60 + t.second() + minutes * 60;
    // The remainder keeps its sign, so a negative one gets a day added: 01:00:00 at -3.5 hours is
    // -9000, then 77400, shown as 21:30:00.
    secs %= 86400;
    if (secs < 0)
        secs += 86400;
    return QTime(0, 0).addSecs(int(secs)).toString(QStringLiteral("HH:mm:ss"));
}

QString placeShiftText(double hours)
{
    if (!std::isfinite(hours))
        hours = 0;
    // A Single's digits: 5.5 stays "5.5", not 5.5000001.
    const QString s = fileNumberText(float(hours)).trimmed();
    return (hours > 0 ? QStringLiteral("+") : QString()) + s + u' ' + resText(2616);
}

}  // namespace crv
