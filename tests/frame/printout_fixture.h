// The program started on the delivered data (so that the maps print their
// coasts) with a laser printer on file, a trip saved as the program saves it
// and opened through the file menu, and printouts answered in the print
// dialog with a PDF file.
#pragma once

#include "frame_fixture.h"
#include "testsupport.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "settings/printer_file.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace crvtest {

class PrintoutTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        QDir(homeFile("files")).removeRecursively();
        start({}, QStringLiteral(CRV_DATA_FILES_DIR));
        crv::writeDefTxtFile(homeFile("files/DefTxt.fil"), std::vector<QString>(42));
        crv::PrinterProfile laser;
        laser.name = QStringLiteral("Laser");
        laser.style = crv::printMapStyle;
        crv::writePrinterFile(homeFile("files/printers.fil"), {laser});
    }

    // The trip written with the map view the program shows, as a saved trip
    // carries it, and opened through the file menu.
    void openSavedTrip(const QString& fileName, const crv::DocumentHeader& h, const std::vector<crv::TripWaypoint>& wps)
    {
        const QString trip = homeFile(fileName);
        QFile file(trip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(crv::formatTripText(h, wps, crv::CalcSettings{}, crv::ShipRecord{}, crv::mapView));
        file.close();
        script().clear();
        script().push(trip);
        frame->runMenuItem(QStringLiteral("mnuFileTrpOpen"));
        ASSERT_EQ(crv::tripHeader.count, h.count);
    }

    // The printout that `command` makes, answered in the print dialog with
    // the PDF file `pdf` on a sheet in that orientation; nothing else is
    // asked.
    void printToPdf(const QString& pdf, bool landscape, const std::function<void()>& command)
    {
        QFile::remove(pdf);
        crv::ScriptedInteraction::PrintAnswer answer;
        answer.pdfFile = pdf;
        answer.landscape = landscape;
        script().clear();
        script().push(answer);
        command();
        QApplication::processEvents();
        EXPECT_EQ(script().calls().size(), 1u) << "the print dialog alone, no report";
        for (const auto& call : script().calls())
            if (call.kind != crv::ScriptedInteraction::Kind::Print)
                ADD_FAILURE() << "asked: " << call.prompt.toStdString() << " " << call.request.text.toStdString();
    }
};

}  // namespace crvtest
