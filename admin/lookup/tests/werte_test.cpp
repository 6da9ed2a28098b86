// Single values read through the caches and the uncached unit names.
#include "fixture.h"

// Reads the flag that says whether a state closes its case. An unknown number such as 99 answers
// "N", so it never closes one by accident.
TEST_F(LookupTest, CaseStateCloses)
{
    exec(QStringLiteral("insert into VORGANG_STATUS (NUMMER, STATUS, VORGANG_ERLEDIGT_SETZEN) values (1, 'offen', 'N')"));
    exec(QStringLiteral("insert into VORGANG_STATUS (NUMMER, STATUS, VORGANG_ERLEDIGT_SETZEN) values (2, 'fertig', 'J')"));
    EXPECT_EQ(m_lu->_Get_Vorgang_Status_ErledigtSetzen(2), QStringLiteral("J"));
    EXPECT_EQ(m_lu->_Get_Vorgang_Status_ErledigtSetzen(1), QStringLiteral("N"));
    EXPECT_EQ(m_lu->_Get_Vorgang_Status_ErledigtSetzen(99), QStringLiteral("N"));
}

// For an unknown number the text is not touched: after number 4 it still shows "m²" from number 3.
// A caller that reuses a variable must therefore preset it.
TEST_F(LookupTest, UnitTextKeepsTheTextForAnUnknownNumber)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (3, 'm²')"));
    QString text = QStringLiteral("vorher");
    m_lu->_Get_Mengeneinheit_Text(3, text);
    EXPECT_EQ(text, QStringLiteral("m²"));
    m_lu->_Get_Mengeneinheit_Text(4, text);
    EXPECT_EQ(text, QStringLiteral("m²"));
}

// An assignment is found by partner type, partner number and output area, after trimming and
// upper-casing: " k " and "lieferschein_pos " reach the row stored under 'K' and
// 'LIEFERSCHEIN_POS'.
TEST_F(LookupTest, BarcodeAssignmentByTrimmedUpperCasedKeys)
{
    exec(QStringLiteral("insert into BARCODE_SYMBOLOGY (NUMMER, BARCODE_SYMBOLOGY, BARCODE_NAME) "
                        "values (1, 'BARCODE_PDF417', 'PDF 417')"));
    exec(QStringLiteral("insert into BARCODE_ZUORDNUNG (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR, "
                        "AUSGABE_BEREICH, BARCODE_SYMBOLOGY, BARCODE_GENERATOR_NAME, BARCODE_HOEHE) "
                        "values (1, 'K', '10001', 'LIEFERSCHEIN_POS', 'BARCODE_PDF417', 'KORVEL_PRAWD_001', 30)"));
    TBarcodeZuordnung z;
    // Preset to a height that is neither the stored 30 nor the default 50, so it shows that the
    // hit fills the field.
    z.Hoehe = 7;
    ASSERT_TRUE(m_lu->_Get_Barcode_Zuordnung(QStringLiteral(" k "), QStringLiteral("10001"),
                                             QStringLiteral("lieferschein_pos "), z));
    EXPECT_EQ(z.GeneratorName, QStringLiteral("KORVEL_PRAWD_001"));
    EXPECT_EQ(z.Symbology, QStringLiteral("BARCODE_PDF417"));
    EXPECT_EQ(z.SymbologyName, QStringLiteral("PDF 417"));
    EXPECT_EQ(z.Hoehe, 30);

    // A miss must reset the result. Without that, the generator name and the height of 30 from the
    // hit above would pass for this area's own.
    EXPECT_FALSE(m_lu->_Get_Barcode_Zuordnung(QStringLiteral("K"), QStringLiteral("10001"),
                                              QStringLiteral("LIEFERSCHEIN_KOPF"), z));
    EXPECT_TRUE(z.GeneratorName.isEmpty());
    EXPECT_EQ(z.Hoehe, 50);

    // a renamed barcode type reaches the assignment cache
    exec(QStringLiteral("update BARCODE_SYMBOLOGY set BARCODE_NAME = 'PDF-417' where NUMMER = 1"));
    // The type's name is held together with the assignment, so changing only the type table must
    // make this cache reload as well.
    ASSERT_TRUE(m_lu->_Get_Barcode_Zuordnung(QStringLiteral("K"), QStringLiteral("10001"),
                                             QStringLiteral("LIEFERSCHEIN_POS"), z));
    EXPECT_EQ(z.SymbologyName, QStringLiteral("PDF-417"));
}

// Looks up the name a partner uses for a unit and keeps an empty answer apart from a failed one.
TEST_F(LookupTest, PartnersOwnUnitName)
{
    exec(QStringLiteral("insert into MENGEINH_KUND_LIEF (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR, "
                        "NUMMER_MENG_EINH, MENG_EINH) values (1, 'K', '10001', 3, ' PCS ')"));
    // This row matches partner and unit 4 but has the number 0, and such a row must not be found.
    exec(QStringLiteral("insert into MENGEINH_KUND_LIEF (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR, "
                        "NUMMER_MENG_EINH, MENG_EINH) values (0, 'K', '10001', 4, 'nie')"));
    // wertOder returns this only if there is no value. An empty string below therefore means that
    // the lookup worked and found nothing.
    const QString nie = QStringLiteral("?");
    EXPECT_EQ(m_lu->_Get_KundLief_Mengeneinheit(QStringLiteral(" k"), QStringLiteral("10001"), 3).wertOder(nie),
              QStringLiteral("PCS"));
    EXPECT_EQ(m_lu->_Get_KundLief_Mengeneinheit(QStringLiteral("K"), QStringLiteral("10001"), 4).wertOder(nie), QString());
    EXPECT_EQ(m_lu->_Get_KundLief_Mengeneinheit(QStringLiteral(" "), QStringLiteral("10001"), 3).wertOder(nie), QString());
    // a quote in the number is a value, not SQL
    EXPECT_EQ(m_lu->_Get_KundLief_Mengeneinheit(QStringLiteral("K"), QStringLiteral("1' or 1=1"), 3).wertOder(nie),
              QString());
    EXPECT_TRUE(berichte().isEmpty());

    // a table that cannot be read answers the fault, nothing is shown
    m_lu.reset();
    exec(QStringLiteral("alter table MENGEINH_KUND_LIEF drop MENG_EINH"));
    // A new cache object meets the changed table from the start. _dataLookUp must be set again, as
    // it still points to the destroyed one.
    m_lu = std::make_unique<T_dataLookUp>();
    _dataLookUp = m_lu.get();
    const TErgebnis<QString> r = m_lu->_Get_KundLief_Mengeneinheit(QStringLiteral("K"), QStringLiteral("10001"), 3);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der kunden- / lieferantenspezifischen Mengeneinheiten."));
    EXPECT_TRUE(berichte().isEmpty());
}
