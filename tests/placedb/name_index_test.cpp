// The type-ahead's answer for a typed text: the first name beginning with
// it in any case, the name before the first one after it, row 1 when even
// the first character lies beyond every name, the row of the shorter text
// when a longer one does, and the first row for a blank text.
#include "placedb/name_index.h"
#include "placedb/place_collation.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace crv;

TEST(NameIndex, LandsWhereTheTypedTextBelongs)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        resetPlaceCollator();
        NameIndex index;
        // Given unsorted; row keys tell them apart.
        index.build({{"Hamburg", 10}, {"Aberdeen", 11}, {"hamm", 12}, {"Bremen", 13}, {"Hambach", 14}, {"Kiel", 15},
                     {"Zwolle", 16}});
        struct Case {
            const char* typed;
            int row;  // the row key landed on
        };
        const Case cases[] = {
            {"ham", 14},      // Hambach, first beginning with it
            {"HAMBU", 10},
            {"hamm", 12},
            {"hamc", 10},     // "Hamb" sorts before it, "hamm" after: Hamburg
            {"hamba", 14},
            {"c", 13},        // between Bremen and Hamburg
            {"a", 11},
            {"0", 11},        // before every name: the first
            {"zz", 16},       // beyond all, but its first character fits: stays on Zwolle
            {"zwollex", 16},
            {"\u03a9", 11},   // the first character beyond every name: row 1
            {"", 11},
            {"   ", 11},
            {"kiel", 15},
            {"Kielx", 15},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            const int at = index.find(QString::fromUtf8(c.typed));
            ASSERT_GE(at, 0);
            EXPECT_EQ(index.at(at).row, c.row);
        }
    }
    QLocale::setDefault(QLocale::c());
    resetPlaceCollator();
    NameIndex empty;
    EXPECT_EQ(empty.find(QStringLiteral("a")), -1);
}
