/*
 * Works on process-wide settings: the locale and language offset return to fixed values, the
 * system locale and 0, not to what stood before, and the units stay as set.
 */
#include "dialog_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"

#include <QLocale>

namespace crvtest {

void GermanDialogTest::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    crv::languageOffset = 0;
    crv::unitSettings.distUnit = QStringLiteral("sm");
    crv::unitSettings.speedUnit = QStringLiteral("kn");
    crv::unitSettings.fuelUnit = QStringLiteral("t");
}

void GermanDialogTest::TearDown()
{
    QLocale::setDefault(QLocale::system());
    crv::languageOffset = 0;
}

}  // namespace crvtest
