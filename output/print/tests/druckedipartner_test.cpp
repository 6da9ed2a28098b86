// The print dialog's EDI settings from the EDI partner of a run (the EDI
// area finds the partner: interfaces/edi/daten/tests/edi_test.cpp).
#include <gtest/gtest.h>

#include "output/print/druckedipartner.h"

namespace {

// the print dialog's EDI fields
struct Dialog {
    bool EDI = true;
    QString EDI_FTP_Name = QStringLiteral("alt");
    int EDI_Partner_SatzNr = 99;
    QString EDI_Partner_Name = QStringLiteral("alt");
};

} // namespace

TEST(DruckEdiPartner, ThePrintDialogTakesAFoundPartnerAndKeepsNothingOfAnEarlierRun)
{
    Dialog d;
    TDruckEdiPartner p;
    p.Gefunden = true;
    p.SatzNr = 12;
    p.FtpName = QStringLiteral("ftp-muster");
    p.Name = QStringLiteral("Muster GmbH");
    _Druckdialog_EDI_Partner_Setzen(d, p);
    EXPECT_TRUE(d.EDI);
    EXPECT_EQ(d.EDI_FTP_Name, QStringLiteral("ftp-muster"));
    EXPECT_EQ(d.EDI_Partner_SatzNr, 12);
    EXPECT_EQ(d.EDI_Partner_Name, QStringLiteral("Muster GmbH"));

    // a partner not found: off and empty, whatever it carries
    p.Gefunden = false;
    _Druckdialog_EDI_Partner_Setzen(d, p);
    EXPECT_FALSE(d.EDI);
    EXPECT_TRUE(d.EDI_FTP_Name.isEmpty());
    EXPECT_EQ(d.EDI_Partner_SatzNr, -1);
    EXPECT_TRUE(d.EDI_Partner_Name.isEmpty());
}

