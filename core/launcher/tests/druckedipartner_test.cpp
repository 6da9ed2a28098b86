// The EDI partner of a print run from a stand-in of the EDI area that
// answers by name, and the print dialog's EDI settings from it.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "core/launcher/druckedipartner.h"
#include "core/launcher/formularregister.h"

namespace {

// knows the customers 10001 (VDA, record 12) and 10002 (record -1: a
// partner without its record); tells what it was asked
class TTestEdi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static inline QString gefragt;
    Q_INVOKABLE QVariantMap _EDI_Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp,
                                                const QString& Format)
    {
        gefragt = QStringLiteral("%1|%2|%3|%4").arg(Art).arg(PartnerNr).arg(Nachrichtentyp).arg(Format);
        if (Art == QLatin1String("K") && PartnerNr == 10001 && Format == QLatin1String("VDA"))
            return {{QStringLiteral("SatzNr"), 12},
                    {QStringLiteral("FtpName"), QStringLiteral("ftp-muster")},
                    {QStringLiteral("Name"), QStringLiteral("Muster GmbH")}};
        if (PartnerNr == 10002)
            return {{QStringLiteral("SatzNr"), -1}, {QStringLiteral("Name"), QStringLiteral("ohne Satz")}};
        return {};
    }
};

// the print dialog's EDI fields
struct Dialog {
    bool EDI = true;
    QString EDI_FTP_Name = QStringLiteral("alt");
    int EDI_Partner_SatzNr = 99;
    QString EDI_Partner_Name = QStringLiteral("alt");
};

class DruckEdiPartner : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete Formularregister().modul(QStringLiteral("TDM_EDI"));
        Formularregister().modulEntfernen(QStringLiteral("TDM_EDI"));
    }
};

} // namespace

TEST_F(DruckEdiPartner, TheEdiAreaNamesThePartnerOnlyWithItsRecord)
{
    EXPECT_FALSE(_EDI_Partner_Fuer_Druck(QStringLiteral("K"), 10001, 1300, QStringLiteral("VDA")).Gefunden);

    Formularregister().modulRegistrieren<TTestEdi>(QStringLiteral("TDM_EDI"));
    struct Fall {
        int kunde;
        const char* format;
        bool gefunden;
        int satz;
        const char* ftp;
        const char* name;
    };
    const Fall faelle[] = {
        {10001, "VDA", true, 12, "ftp-muster", "Muster GmbH"},
        {10001, "EDI", false, -1, "", ""},  // another format: none
        {10002, "VDA", false, -1, "", ""},  // an answer without a record
        {10003, "VDA", false, -1, "", ""},  // an empty answer
    };
    for (const Fall& f : faelle) {
        const TDruckEdiPartner p = _EDI_Partner_Fuer_Druck(QStringLiteral("K"), f.kunde, 1300, QLatin1String(f.format));
        EXPECT_EQ(TTestEdi::gefragt, QStringLiteral("K|%1|1300|%2").arg(f.kunde).arg(QLatin1String(f.format)));
        EXPECT_EQ(p.Gefunden, f.gefunden) << f.kunde << f.format;
        EXPECT_EQ(p.SatzNr, f.satz) << f.kunde << f.format;
        EXPECT_EQ(p.FtpName, QLatin1String(f.ftp)) << f.kunde << f.format;
        EXPECT_EQ(p.Name, QLatin1String(f.name)) << f.kunde << f.format;
    }
}

TEST_F(DruckEdiPartner, ThePrintDialogTakesAFoundPartnerAndKeepsNothingOfAnEarlierRun)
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

#include "druckedipartner_test.moc"
