#include "placedb/place_collation.h"

#include <QCollator>
#include <QLocale>
#include <memory>

namespace crv {

namespace {

std::unique_ptr<QCollator>& collatorSlot()
{
    static std::unique_ptr<QCollator> c;
    return c;
}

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
