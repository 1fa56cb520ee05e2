// The reefer grid of the fuel calculation, opened through the program:
// its headers break over lines at their blanks only, so that the unit of
// "Verbr. A/E gesamt (t/h)" stays whole instead of reading "(t/ h)".
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "fuel/ui/frmFuelcOpt.h"
#include "text_fit.h"

#include <QHeaderView>
#include <QTableView>

using namespace crv;
using namespace crvtest;

namespace {
class ReeferHeaderTest : public SampleTimetableTest {};
}  // namespace

TEST_F(ReeferHeaderTest, TheHeadersBreakAtTheirBlanksOnlyInBothLanguages)
{
    startWithFittingTimetable();
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        if (language[0] == 'E')
            switchLanguage();
        bool looked = false;
        const QStringList faults = judgedFuelCalculation(
            [](QWidget* w) {
                QStringList headers;
                for (const QString& f : unwholeTexts(w))
                    if (f.contains(QLatin1String(" header ")))
                        headers << f;
                return headers;
            },
            looked);
        EXPECT_TRUE(looked) << "the reefer grid was shown";
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
