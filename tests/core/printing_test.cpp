// Printing without a print queue: writing a PDF file counts as a printer, the
// print dialog offers it, and a printout written that way reads back with
// pdftotext.
#include "core/module1.h"
#include "core/ui/window_helpers.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace crv;

TEST(Printing, PdfOutputCountsAsAPrinter)
{
    EXPECT_TRUE(pdfOutputPossible());
    printerReady = 0;
    EXPECT_EQ(checkPrinter(), 0);
    EXPECT_EQ(printerReady, -1);
    EXPECT_TRUE(crvtest::script().calls().empty()) << "no 'no printer' message";
}

TEST(Printing, DialogOffersAPdfFileAndThePrintoutReadsBack)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Wegpunkte.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    QStringList offered;
    QString chosen;
    // Looks at the dialog once it is open and prints.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            if (items.join(QLatin1Char('|')).contains(QStringLiteral("PDF"))) {
                offered = items;
                chosen = box->currentText();
            }
        }
        dialog->accept();
    });
    poll.start();
    ASSERT_TRUE(choosePrinter(printer, pdf));
    EXPECT_TRUE(offered.join(QLatin1Char('|')).contains(QStringLiteral("PDF"))) << offered.join(QLatin1Char('|')).toStdString();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Without a print queue the PDF file is what the dialog proposes.
        EXPECT_TRUE(chosen.contains(QStringLiteral("PDF"))) << chosen.toStdString();
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), pdf);
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    {
        QPainter p(&printer);
        p.setFont(QFont(QStringLiteral("Arial"), 12));
        p.drawText(QPointF(200, 400), QStringLiteral("Hamburg – Kiel  123,4 sm"));
    }
    const QString text = crvtest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Hamburg – Kiel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("123,4 sm")));
}
