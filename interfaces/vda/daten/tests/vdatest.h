#pragma once
// Fixture of the VDA tests: customer 20001 in Germany (VDA country 4,
// preference "1"), its VDA partner (receiver "EMPF", sender "SEND", plant
// "W1", dispatch kind "01", carrier "SPEDI", means "02", lorry "LK"), an
// unloading point "TOR 1" and a pallet kind.
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"

namespace mv::testing {

class VdaTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        for (const char* sql : {
                 "insert into EDI_VDA_LOOK_PRAEF (NUMMER, BEZEICHNUNG, PRAEFERENZ_STATUS) values (3, 'EU', '1')",
                 "insert into LAND (KENNZEICH, BEZEICHNUNG, ISO_LAENDERKENNZEICHEN, EDI_VDA_LAENDER_CODE, "
                 "EDI_VDA_PRAEFERENZ_ST) values ('D', 'Deutschland', 'DE', 4, 3)",
                 "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND, UST_IDENT) values ('20001', 'XYZ', 'XYZ GmbH', "
                 "'D', 'DE123456789')",
                 "insert into EDI_VDA_LOOK_VAS (NUMMER, BEZEICHNUNG, VERSANDART_SCHLUESSEL) values (1, 'Lkw', '01')",
                 "insert into EDI_VDA_LOOK_LAS (NUMMER, BEZEICHNUNG, LKW_ART_SCHLUESSEL) values (1, 'Sattel', 'LK')",
                 "insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_FORMAT, VDA_DATEN_EMFAENGER, "
                 "VDA_DATEN_SENDER, EDI_VDA_WERK_KNDNR, VDA_FRACHTFUEHRER, VDA_VERSANDART_ID, VDA_TRANSPORTMITTEL_ID, "
                 "VDA_LKW_ART_ID) values (1, 'K', 20001, 'XYZ', 'VDA', 'EMPF', 'SEND', 'W1', 'SPEDI', 1, 2, 1)",
                 "insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, BEZEICHNUNG, KURZBEZEICHNUNG) values ('20001', 1, 'XYZ', "
                 "'Werk Süd', 'TOR 1 OST')",
                 "insert into MENGEINH (NUMMER, MENG_EINH, MENG_EINH_EDI_VDA) values (1, 'Stück', 'ST')",
                 "insert into PALETTENART (NUMMER, BEZEICHNUNG, LADUNGSTRAEGER_LAENGE, LADUNGSTRAEGER_BREITE, "
                 "LADUNGSTRAEGER_HOEHE, LADUNGSTRAEGER_STAPELFAKTOR, LADUNGSTRAEGER_VERPACK_KENN) values (5, 'GITTERBOX', "
                 "1200, 800, 970, 3, 'PK')",
                 "insert into EDI_VDA_ODETTE_DIR (NUMMER, KUNDENNR, TYP_NR, EDI_NUMMER) values (9, '20001', 1200, '4913')",
                 "insert into EDI_VDA_ODETTE_DIR (NUMMER, KUNDENNR, TYP_NR, EDI_NUMMER) values (8, '20001', 1300, '4906')",
             })
            exec(QString::fromUtf8(sql));
    }
    // the values of one column of a table in key order, joined by blanks
    QString spalte(const QString& tabelle, const QString& ausdruck)
    {
        return scalar(QStringLiteral("select list(W, ' ') from (select %1 as W from %2 order by NUMMER)")
                          .arg(ausdruck, tabelle))
            .toString();
    }
    // The head table's records sent under one transfer whose date cannot
    // be read, and export rows that refuse to be written or changed
    // ("gesperrt"): the database errors of the history and the deletion.
    void exportFehler(const QString& kopfTabelle, int typ)
    {
        exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR) values (44, %1, 1590)").arg(typ));
        exec(QStringLiteral("update %1 set NUMMER_EDI_OUT = 44").arg(kopfTabelle));
        exec(QStringLiteral("alter table EDI_TRANSFER_OUT drop DATUM_AUSGANG"));
        exec(QStringLiteral("alter table EDI_TRANSFER_OUT add DATUM_AUSGANG computed by (cast('kein Datum' as date))"));
        exec(QStringLiteral("create exception TEST_FEHLER 'gesperrt'"));
        exec(QStringLiteral("create trigger TEST_EXPORT for EDI_VDA_MV_EXPORT before insert or update as begin "
                            "exception TEST_FEHLER; end"));
    }
    // the answer is the database's error with the message for the user; the
    // module has shown nothing
    void fehlerErwartet(const TErgebnisBasis& r, const QString& meldung)
    {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
        EXPECT_TRUE(berichte().isEmpty());
        EXPECT_EQ(m_boxen->count(), 0);
    }
};

} // namespace mv::testing
