// The call-off data module against a real database.
#include <gtest/gtest.h>

#include "core/data/aenderungen.h"
#include "interfaces/vda/daten/dmedivda.h"
#include "interfaces/vda/daten/tests/vdatest.h"
#include "platform/vcl/modaltreiber.h"

namespace mv::testing {

// Gives each test its own data module on the test database. The module is created after the base
// set-up and destroyed before the base tear-down, so it does not outlive the database it reads
// from.
class VdaAbrufdaten : public VdaTest {
protected:
    void SetUp() override
    {
        VdaTest::SetUp();
        m_dm = std::make_unique<TDM_EDI_VDA>();
    }
    void TearDown() override
    {
        m_dm.reset();
        VdaTest::TearDown();
    }
    std::unique_ptr<TDM_EDI_VDA> m_dm;
};

// The kind comes from two fields. Six equal digits from 000000 to 555555 are special marks and
// give kinds 1 to 5. With a real date the letter decides: W gives 6, M gives 7 and no letter gives
// 0. The functions are static, so neither the fixture nor a database is needed.
TEST(VdaAbruftyp, TheKindOfAScheduleLine)
{
    const QDateTime tag(QDate(2027, 3, 10), QTime(0, 0));
    struct Fall {
        const char* datum;
        const char* typ;
        int art;
        const char* text;
    };
    // The row 333333 with W stays kind 3, so a special mark outranks the letter, and the small w
    // shows that case does not matter. The texts of kinds 6, 7 and 0 show the date passed in as
    // tag, not the digits of the first field: 271010 also reads 10.03.2027. Kinds 1 and 5 have no
    // text.
    for (const Fall& f : {Fall{"000000", "", 1, ""}, Fall{"222222", "", 2, "Kein Bedarf"}, Fall{"333333", "W", 3, "Rückstand"},
                          Fall{"444444", "", 4, "Sofortbedarf"}, Fall{"555555", "", 5, ""},
                          Fall{"271010", "w", 6, "10.03.2027"}, Fall{"271010", "M", 7, "10.03.2027"},
                          Fall{"270310", "", 0, "10.03.2027"}}) {
        SCOPED_TRACE(f.datum);
        const int art = TDM_EDI_VDA::_Abruf_Typ(QLatin1String(f.datum), QLatin1String(f.typ));
        EXPECT_EQ(art, f.art);
        // The expected texts contain umlauts and are read as UTF-8, while the input codes are
        // plain ASCII and can go through QLatin1String.
        EXPECT_EQ(TDM_EDI_VDA::_Abruf_Typ_Text(art, tag), QString::fromUtf8(f.text));
    }
}

// The delivery address written into a call-off's order reaches the order's
// open windows.
TEST_F(VdaAbrufdaten, TheOrdersDeliveryAddressIsToldToItsWindows)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (4711, '20001', 'Abruf')"));
    // Stands in for an open order window. The subscription is bound to this object and collects
    // the number of each order reported as changed.
    QObject fenster;
    QList<int> gemeldet;
    aenderung::abonnieren<aenderung::Auftrag>(&fenster, [&](const aenderung::Auftrag& a, const TAenderung&) {
        gemeldet << a.AuftragNr;
    });
    ASSERT_TRUE(m_dm->_IN_Auftrag_LieferAdress(4711, QStringLiteral("Werk 2"), QStringLiteral("Halle"),
                                               QStringLiteral("Weg 1"), QStringLiteral("12345"), QStringLiteral("Ort"),
                                               QStringLiteral("D")));
    // The first text argument is the description and the second the name, so "Halle|Werk 2" would
    // come out reversed if the two columns were swapped.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFAD_NAME || '|' || LIEFAD_BEZEICHNUNG from AUFSTAMM where AUFTRAGNR = "
                                    "4711"))
                  .toString(),
              QStringLiteral("Halle|Werk 2"));
    // Comparing the whole list also catches a second notice for the same write, or one for another
    // order.
    EXPECT_EQ(gemeldet, QList<int>{4711});
}

TEST_F(VdaAbrufdaten, ScheduleLinesUnitsAddressesAndFolders)
{
    // Four lines of the same call-off, two of which must not come back: 000000 (kind 1) and 555555
    // (kind 5) are left out of the list. The backlog line and the dated line remain, in this
    // order.
    for (const auto& [nr, datum] : {std::pair{1, "333333"}, std::pair{2, "000000"}, std::pair{3, "270310"},
                                    std::pair{4, "555555"}})
        exec(QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                            "VDA_ABRUFDATUM, MV_ABRUFDATUM_VON) values (%1, 5, %1, 10, '%2', '2027-03-10')")
                 .arg(nr)
                 .arg(QLatin1String(datum)));
    const auto linien = m_dm->_Get_DelFor513_AR_Daten(5).wert();
    ASSERT_EQ(linien.size(), 2);
    EXPECT_EQ(linien[0].value(QStringLiteral("ABRUF_TEXT")).toString(), QStringLiteral("Rückstand"));
    // This is row 3, the plain date without a letter, and therefore kind 0.
    EXPECT_EQ(linien[1].value(QStringLiteral("MV_INT_ABRUF_TYP")).toInt(), 0);

    // The unit is found in spite of the blanks around it and the small letters. A blank unit
    // answers -1, which is a value and not an error.
    EXPECT_EQ(m_dm->_Get_EDI_VDA_MengEinh_Nr(QStringLiteral(" st ")).wert(), 1);
    EXPECT_EQ(m_dm->_Get_EDI_VDA_MengEinh_Nr(QStringLiteral("   ")).wert(), -1);
    EXPECT_EQ(m_dm->_Get_Kunde_LiefAdresse(QStringLiteral("20001"), QStringLiteral(" tor 1 ost"))->size(), 1);
    // A blank search text must find nothing, rather than match each address of the customer.
    EXPECT_TRUE(m_dm->_Get_Kunde_LiefAdresse(QStringLiteral("20001"), QStringLiteral(" "))->isEmpty());

    // a new folder confirmed unchanged keeps its presets
    m_dm->Verzeichnis_Bearbeiten = [](TVDA_Odette_Dir& e) {
        e.Verzeichnis = QStringLiteral("/srv/edi/xyz");
        return true;
    };
    // Nummer is not set, so this is stored as a new folder; the write test further down sets it to
    // change an existing row.
    TVDA_Odette_Dir neu;
    neu.KundenNr = QStringLiteral("20002");
    neu.Typ = QStringLiteral("A");
    ASSERT_TRUE(m_dm->_Edit_VDA_Odette_Dir(neu));
    const auto ordner = m_dm->_Get_VDA_Odette_Dir(QStringLiteral("20002")).wert();
    // The index access below needs this row, so the test ends here if the folder was not written.
    ASSERT_EQ(ordner.size(), 1);
    // Four columns are joined into one string, so a preset that is lost or lands in the wrong
    // column shows in a single comparison.
    EXPECT_EQ(ordner[0].value(QStringLiteral("TYP")).toString() + ordner[0].value(QStringLiteral("KLASSE")).toString()
                  + ordner[0].value(QStringLiteral("EXTENSION")).toString()
                  + ordner[0].value(QStringLiteral("EDI_FORMAT")).toString(),
              QStringLiteral("ELABLABVDA"));
    ASSERT_TRUE(m_dm->_Delete_VDA_Odette_Dir(ordner[0].value(QStringLiteral("NUMMER")).toInt()));
    EXPECT_TRUE(m_dm->_Get_VDA_Odette_Dir(QStringLiteral("20002"))->isEmpty());
    // The lookup text has one entry per line: the display text, a tab, the key and a line break.
    EXPECT_EQ(m_dm->_Get_Lookup_VDA_VERSANDART().wert(), QStringLiteral("Lkw\t1\r\n"));
    EXPECT_TRUE(berichte().isEmpty());
}

// A write the database refuses is answered with the error and its message;
// the module shows nothing and the row stays as it was.
TEST_F(VdaAbrufdaten, TheWritesAnswerTheDatabasesError)
{
    // The rows the four writes aim at. They have to exist before the loop, because its triggers
    // refuse inserts into these tables as well as updates.
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (4711, '20001', 'Abruf')"));
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_512 (NUMMER, NUMMER_511) values (7, 1)"));
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, KUNDENNR, TYP_NR) values (5, '20002', 1400)"));
    exec(QStringLiteral("create exception TEST_FEHLER 'gesperrt'"));
    // Confirms the folder unchanged, so that the edit gets past the dialog and reaches the refused
    // write.
    m_dm->Verzeichnis_Bearbeiten = [](TVDA_Odette_Dir&) { return true; };
    struct Fall {
        const char* tabelle;
        // Held as a function so that the write runs inside the loop, after the trigger for its
        // table has been created.
        std::function<TErgebnis<>()> schreiben;
        QString meldung;
        const char* unveraendert;  // a statement whose value stays 1
    };
    TVDA_Odette_Dir ordner;
    // The number of the stored row makes this an edit of folder 5 instead of a new folder.
    ordner.Nummer = 5;
    ordner.KundenNr = QStringLiteral("20002");
    const QList<Fall> faelle{
        {"AUFSTAMM",
         [&] {
             return m_dm->_IN_Auftrag_LieferAdress(4711, QStringLiteral("Werk 2"), QStringLiteral("Halle"), QString(),
                                                   QString(), QString(), QStringLiteral("D"));
         },
         QStringLiteral("Problem beim Speichern der Auftrag Lieferadresse:\r\nAuftrag -SatzNr.: 4711\r\n"),
         "select count(*) from AUFSTAMM where LIEFAD_NAME is null"},
        {"EDI_VDA_DELFOR_512", [&] { return m_dm->_MV_ArtikelNrEintragen(QStringLiteral("A-1"), 7); },
         QStringLiteral("Problem\r\n"), "select count(*) from EDI_VDA_DELFOR_512 where MV_ARTIKELNR is null"},
        {"EDI_VDA_ODETTE_DIR", [&] { return m_dm->_Edit_VDA_Odette_Dir(ordner); },
         QStringLiteral("Problem beim Schreiben der Verzeichnisdaten.\r\n"),
         "select count(*) from EDI_VDA_ODETTE_DIR where NUMMER = 5 and VERZEICHNIS is null"},
        {"EDI_VDA_ODETTE_DIR", [&] { return m_dm->_Delete_VDA_Odette_Dir(5); },
         QStringLiteral("Problem beim Löschen der Verzeichnisdaten.\r\n"),
         "select count(*) from EDI_VDA_ODETTE_DIR where NUMMER = 5 and SY_GELOESCHT = 'N'"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        // The triggers are not dropped between the cases, and EDI_VDA_ODETTE_DIR gets two of them,
        // so the counter keeps their names distinct. They fire on insert and update and not on
        // delete. The delete case still fails because deleting a folder marks its row through
        // SY_GELOESCHT, which is an update.
        exec(QStringLiteral("create trigger TEST_SPERRE_%1 for %2 before insert or update as begin exception "
                            "TEST_FEHLER; end")
                 .arg(++n)
                 .arg(QLatin1String(f.tabelle)));
        fehlerErwartet(f.schreiben(), f.meldung);
        // Each statement counts the row in its old state, so 1 means that nothing of the refused
        // write remained.
        EXPECT_EQ(anzahl(QLatin1String(f.unveraendert)), 1);
    }
}

// A read the database refuses is answered with the error, its message and
// statement; the module shows nothing.
TEST_F(VdaAbrufdaten, TheReadsAnswerTheDatabasesError)
{
    // The two tables need a row each, because the column added below fails when a row is read and
    // an empty table would give an empty result without an error.
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, KUNDENNR, TYP_NR) values (5, '20002', 1400)"));
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFDATUM) values "
                        "(1, 5, 1, '270310')"));
    struct Fall {
        const char* tabelle;
        // The two reads answer results of different content types. Reduced to their common base
        // they fit one table, and the base carries all that is checked here: kind, message and
        // detail.
        std::function<TErgebnisBasis()> lesen;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"EDI_VDA_ODETTE_DIR", [&] { return TErgebnisBasis(m_dm->_Get_VDA_Odette_Dir(QStringLiteral("20002"))); },
         QStringLiteral("Problem beim Ermitteln der Verzeichnisse VDA-Odette.\r\nselect * from EDI_VDA_ODETTE_DIR")},
        {"EDI_VDA_DELFOR_513_AR", [&] { return TErgebnisBasis(m_dm->_Get_DelFor513_AR_Daten(5)); },
         QStringLiteral("Problem beim Ermitteln der Daten.\r\nselect ar.* from EDI_VDA_DELFOR_513_AR")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        // The computed column casts a word to a number. Adding it succeeds, since the expression
        // is evaluated only when a row is fetched. Both reads select all columns of their table
        // and so run into the conversion error without any change to their statement.
        exec(QStringLiteral("alter table %1 add TEST_FEHLT computed by (cast('kein' as integer))")
                 .arg(QLatin1String(f.tabelle)));
        const TErgebnisBasis r = f.lesen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The message goes on with the statement that failed, so only its beginning is compared.
        EXPECT_TRUE(r.Meldung().startsWith(f.meldung)) << r.Meldung().toStdString();
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// A module without an editor (a service, no window) opens no dialog and no
// box: the folder is neither edited nor written.
TEST_F(VdaAbrufdaten, WithoutAnEditorAFolderIsNotEditedAndNoWindowOpens)
{
    QStringList fenster;
    // Notes the class name of a modal form that opens during the test. It has to stay alive until
    // the edit has been called.
    mv::vcl::ModalTreiber treiber([&fenster](mv::vcl::Form& f) { fenster << f.className(); });
    // The test rests on this: the module starts with no editor set, and an editor left in place
    // would make the checks below meaningless.
    ASSERT_FALSE(m_dm->Verzeichnis_Bearbeiten);
    TVDA_Odette_Dir neu;
    neu.KundenNr = QStringLiteral("20002");
    // Without an editor the answer is the same as for a cancelled dialog, not an error, so a
    // caller has no failure to show.
    EXPECT_EQ(m_dm->_Edit_VDA_Odette_Dir(neu).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_TRUE(m_dm->_Get_VDA_Odette_Dir(QStringLiteral("20002"))->isEmpty());
    EXPECT_TRUE(fenster.isEmpty()) << fenster.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('/')).toStdString();
}

// The quantity contracts of one customer order number: only the article's
// undelivered positions of contract orders of the customer, newest first;
// the single-position form finds one of them again.
TEST_F(VdaAbrufdaten, QuantityContractsOfACustomerOrderNumber)
{
    // Orders 700 and 701 fit. Each of the others misses on one point: 702 is another kind of
    // order, 703 belongs to another customer and 704 has another customer order number.
    for (const char* sql : {
             "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('20002', 'ANDERE', 'Andere')",
             "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR) values (700, 'Mengenkontrakt', '20001', "
             "'MK-1')",
             "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR) values (701, 'Mengenkontrakt', '20001', "
             "'MK-1')",
             "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR) values (702, 'Lieferplanauftrag', '20001', "
             "'MK-1')",
             "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR) values (703, 'Mengenkontrakt', '20002', "
             "'MK-1')",
             "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR) values (704, 'Mengenkontrakt', '20001', "
             "'MK-2')",
         })
        exec(QString::fromUtf8(sql));
    int nr = 0;
    // Within order 700, position 3 is already delivered and position 4 is another article. That
    // leaves 700-1, 700-2 and 701-1 of the eight rows. All have the same date, so the date cannot
    // decide their sequence.
    for (const auto& [auftrag, pos, artikel, geliefert] :
         {std::tuple{700, 1, "A-1", "N"}, std::tuple{700, 2, "A-1", "N"}, std::tuple{700, 3, "A-1", "J"},
          std::tuple{700, 4, "B-2", "N"}, std::tuple{701, 1, "A-1", "N"}, std::tuple{702, 1, "A-1", "N"},
          std::tuple{703, 1, "A-1", "N"}, std::tuple{704, 1, "A-1", "N"}})
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, LIEFERKZ, TERMIN) values (%1, %2, %3, 'A', '%4', 500, 2.5, 1, '%5', '2027-06-30')")
                 .arg(++nr)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QLatin1String(artikel), QLatin1String(geliefert)));
    const auto mk = m_dm->_Get_MK_Auftraege(QStringLiteral("20001"), QStringLiteral("A-1"), QStringLiteral("Mengenkontrakt"),
                                            QStringLiteral("N"), QStringLiteral("MK-1"))
                        .wert();
    QStringList gefunden;
    for (const QVariantMap& z : mk)
        gefunden << z.value(QStringLiteral("AUFTRAGNR")).toString() + QLatin1Char('-') + z.value(QStringLiteral("AUFPOS")).toString();
    // The highest order number comes first, and within an order the highest position.
    EXPECT_EQ(gefunden, (QStringList{QStringLiteral("701-1"), QStringLiteral("700-2"), QStringLiteral("700-1")}));
    ASSERT_FALSE(mk.isEmpty());
    EXPECT_EQ(mk[0].value(QStringLiteral("EINZELPREIS")).toDouble(), 2.5);

    // This form takes the order and position number and still returns the customer order number,
    // which is stored in AUFSTAMM and not with the position.
    const auto eine = m_dm->_Get_MK_Auftraege(700, 2).wert();
    ASSERT_EQ(eine.size(), 1);
    EXPECT_EQ(eine[0].value(QStringLiteral("BESTELLNR")).toString(), QStringLiteral("MK-1"));
    // A position that does not exist gives an empty list and not an error.
    EXPECT_TRUE(m_dm->_Get_MK_Auftraege(700, 9)->isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace mv::testing
