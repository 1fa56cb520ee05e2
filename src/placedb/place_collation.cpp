#include "placedb/place_collation.h"

#include "core/program_wide.h"

#include <QCollator>
#include <QLocale>
#include <memory>

namespace crv {

namespace {

// Made for the default locale at its first use; the program-wide reset
// drops it, so that a later default locale makes its own.
struct PlaceCollator {
    std::unique_ptr<QCollator> collator;
};

std::unique_ptr<QCollator>& collatorSlot() { return programWideRecord<PlaceCollator>().collator; }

}  // namespace

const QCollator& placeCollator()
{
    std::unique_ptr<QCollator>& c = collatorSlot();
    if (!c) {
        c = std::make_unique<QCollator>(QLocale());
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setNumericMode(false);
        c->setIgnorePunctuation(false);
    }
    return *c;
}

void resetPlaceCollator() { collatorSlot().reset(); }

int placeCompare(const QString& a, const QString& b)
{
    const int r = placeCollator().compare(a, b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

bool placeTextEquals(const QString& a, const QString& b)
{
    // Texts equal apart from case compare equal; the collator also decides
    // for letters whose case forms differ in length.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    return placeCollator().compare(a, b) == 0;
}

bool placeTextContains(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

}  // namespace crv
