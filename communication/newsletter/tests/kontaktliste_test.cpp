// The contact lists of customers and suppliers: the firm's address and its
// contact persons with their salutations, the filters (the group as a bound
// value), the order of the list, and a pool saved from it.
#include <gtest/gtest.h>

#include "communication/newsletter/daten/dataemail.h"
#include "communication/newsletter/daten/kontaktliste.h"
#include "core/data/testing/stammdatentest.h"

using namespace mv::testing;

namespace {

// Every test starts from the rows SetUp inserts. The lists are compared as text, one string per
// row, so that the order of the rows and each column are checked in one go.
class Kontaktliste : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into GRUPPE (KENNZEICH, BEZEICHNUNG) values ('A', 'A-Kunden')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, EMAIL, GRUPPE, AUFTRAGSSPERRE) values ('10010', "
                            "'MAIER', ' info@maier.de ', 'A', 'N')"));
        // ROTH has no group and is stopped for orders, which makes it the counterpart to MAIER in
        // each filter case.
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, EMAIL, GRUPPE, AUFTRAGSSPERRE) values ('10020', "
                            "'ROTH', 'roth@roth.de', null, 'J')"));
        // An address of blanks alone counts as none: OHNEMAIL turns up in no expected list.
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, EMAIL) values ('10030', 'OHNEMAIL', '  ')"));
        // Without a BRIEFANREDE the salutation is drawn from the name: "Herr Max Maier" comes out
        // as "Sehr geehrter Herr" and "Max Maier".
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, EMAIL, BRIEFANREDE) values (1, '10010', "
                            "'Herr Max Maier', 'max@maier.de', null)"));
        // An empty BRIEFANREDE counts like null. This name begins with neither Herr nor Frau, so
        // the neutral "Sehr geehrte/r Herr/Frau" is expected and the name stays whole.
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, EMAIL, BRIEFANREDE) values (2, '10010', "
                            "'Dr. Anna Roth', 'info@maier.de', '')"));
        // A stored BRIEFANREDE is taken as it stands, and the name then keeps its "Frau".
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, EMAIL, BRIEFANREDE) values (3, '10020', "
                            "'Frau Roth', 'f@roth.de', 'Liebe Frau Roth,')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, EMAIL, GESPERRT) values (70001, 'STAHL', "
                            "'stahl@x.de', 'J')"));
        exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, EMAIL) values (1, 70001, 'Hr. Otto Stahl', "
                            "'otto@x.de')"));
    }
    // Joins each row to Suchname|Anrede|Name|EMail; a firm's own row has no name and so shows two
    // bars in a row. A failed query also returns an empty list, but the expectation above has then
    // already failed the test.
    QStringList zeilen(const QString& sql, const QVariantMap& werte)
    {
        const TErgebnis<QList<TKontaktzeile>> r = _Kontaktliste_Fuellen(m_tr.get(), sql, werte);
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
        QStringList l;
        if (r)
            for (const TKontaktzeile& z : *r)
                l << z.Suchname + QLatin1Char('|') + z.Anrede + QLatin1Char('|') + z.Name + QLatin1Char('|') + z.EMail;
        return l;
    }
    // The builder returns the statement and fills w with the values bound in it, so the two have
    // to be passed on together.
    QStringList kunden(const TKundenkontaktFilter& f)
    {
        QVariantMap w;
        const QString sql = _Kundenkontakte_Abfrage(f, w);
        return zeilen(sql, w);
    }
};

TEST_F(Kontaktliste, CustomersAndTheirContactsComeWithSalutationsInOrder)
{
    TKundenkontaktFilter f;
    EXPECT_EQ(kunden(f), (QStringList{QStringLiteral("MAIER|Sehr geehrte Damen und Herren,||info@maier.de"),
                                      QStringLiteral("ROTH|Sehr geehrte Damen und Herren,||roth@roth.de")}));
    // The firm's own row comes before its contact persons, and these do not follow their NR:
    // number 2, Dr. Anna Roth, stands before number 1.
    f.MitAnsprechpartner = true;
    EXPECT_EQ(kunden(f),
              (QStringList{QStringLiteral("MAIER|Sehr geehrte Damen und Herren,||info@maier.de"),
                           // the same address once as firm and once for a contact person
                           QStringLiteral("MAIER|Sehr geehrte/r Herr/Frau|Dr. Anna Roth|info@maier.de"),
                           QStringLiteral("MAIER|Sehr geehrter Herr|Max Maier|max@maier.de"),
                           QStringLiteral("ROTH|Sehr geehrte Damen und Herren,||roth@roth.de"),
                           QStringLiteral("ROTH|Liebe Frau Roth,|Frau Roth|f@roth.de")}));
}

TEST_F(Kontaktliste, TheFiltersNarrowTheList)
{
    // Fields a case does not name keep their defaults, so contact persons stay out. The group "-1"
    // stands for customers without a group. ROTH's null group matches neither "A" nor "everything
    // but A", which is why that third case is empty.
    const struct {
        const char* fall;
        TKundenkontaktFilter filter;
        QStringList suchnamen;
    } faelle[] = {
        {"ohne Auftragssperre", {.OhneAuftragssperre = true}, {QStringLiteral("MAIER")}},
        {"Gruppe A", {.GruppeGewaehlt = true, .Gruppe = QStringLiteral("A")}, {QStringLiteral("MAIER")}},
        {"alle außer A", {.GruppeGewaehlt = true, .Gruppe = QStringLiteral("A"), .AlleAusserGruppe = true}, {}},
        {"ohne Angabe", {.GruppeGewaehlt = true, .Gruppe = QStringLiteral("-1")}, {QStringLiteral("ROTH")}},
        {"mit einer Gruppe",
         {.GruppeGewaehlt = true, .Gruppe = QStringLiteral("-1"), .AlleAusserGruppe = true},
         {QStringLiteral("MAIER")}},
        {"a quote in the group stays a value", {.GruppeGewaehlt = true, .Gruppe = QStringLiteral("A' or 1=1 --")}, {}},
    };
    for (const auto& f : faelle) {
        QStringList s;
        // Section 0 is the text before the first bar, the Suchname.
        for (const QString& z : kunden(f.filter))
            s << z.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(s, f.suchnamen) << f.fall;
    }
}

TEST_F(Kontaktliste, SuppliersAlwaysBringTheirContactsAndAPoolIsSavedFromTheList)
{
    EXPECT_EQ(zeilen(_Lieferantenkontakte_Abfrage(false), {}),
              (QStringList{QStringLiteral("STAHL|Sehr geehrte Damen und Herren,||stahl@x.de"),
                           QStringLiteral("STAHL|Sehr geehrter Herr|Otto Stahl|otto@x.de")}));
    // Leaving out the blocked firm takes its contact person along, so nothing remains.
    EXPECT_TRUE(zeilen(_Lieferantenkontakte_Abfrage(true), {}).isEmpty());

    T_dataEMail email;
    const TEMailPool pool{QStringLiteral("Lieferanten"), QString(), QString(), QString()};
    // An empty list is refused with a message in the result; no exception is expected.
    EXPECT_EQ(_Kontaktpool_Speichern(email, pool, {}).Meldung(),
              QStringLiteral("Speichern nicht möglich:\r\nEs sind keine Kontakte in der Liste vorhanden.\r\nBitte ändern "
                             "Sie gegebenenfalls Ihre Filtereinstellungen."));
    const TErgebnis<QList<TKontaktzeile>> liste = _Kontaktliste_Fuellen(m_tr.get(), _Lieferantenkontakte_Abfrage(false), {});
    QStringList fehler;
    const TErgebnis<int> nr = _Kontaktpool_Speichern(email, pool, *liste, &fehler);
    // The pool number is read from the result below, so the test must not go on without it.
    ASSERT_TRUE(nr.ok());
    EXPECT_TRUE(fehler.isEmpty());
    // The inner select sorts by NUMMER, so the rows are joined in the order they were saved. The
    // firm's row gives "//" because its NAME is stored as an empty text; a null would make the
    // whole expression null and the row would drop out.
    EXPECT_EQ(scalar(QStringLiteral("select list(ANREDE || '/' || NAME || '/' || SUCHNAME, ';') from (select * from "
                                    "EMAIL_ADRESSEN where POOLNUMMER = %1 order by NUMMER)")
                         .arg(*nr))
                  .toString(),
              QStringLiteral("Sehr geehrte Damen und Herren,//STAHL;Sehr geehrter Herr/Otto Stahl/STAHL"));
}

} // namespace
