// The pick-list texts of the lookup cache and their versions.
#include <QComboBox>
#include <functional>

#include "core/memtable/memtable.h"
#include "platform/db/query.h"
#include "fixture.h"

namespace {

// One pick-list routine with the rows it needs and the two texts it must produce. In those texts
// CR LF separates the entries, and where an entry has a key, a tab separates it from the shown
// text.
struct Fall {
    const char* routine;
    QStringList zeilen;  // rows inserted first
    // Brings the differing signatures of the list routines to one form, filling the text and
    // returning the version. The currency and payment-term routines have no switch for the empty
    // entry, so their lambdas drop mitLeer and both expected texts are equal.
    std::function<int(T_dataLookUp&, QString&, bool mitLeer, int version)> aufruf;
    QString ohneLeer;
    QString mitLeer;
};

} // namespace

// Runs every list routine through the same three calls: a stale copy without the empty entry, a
// stale copy with it, and a current copy. The version returned by the first call is what the other
// two are measured against.
TEST_F(LookupTest, PickListTextsPerRoutine)
{
    // The rows are chosen so that each list shows its filter and its order. Of the four case
    // states, number 3 is marked deleted and number 0 is left out, which leaves "erledigt" before
    // "offen". The report 'Rechnung' has 'N' in MIT_DOKUMENTE_KOMBINIEREN and is missing too.
    // Price units sort by value, giving 0,5 then 1 then 100, while order kinds follow REIHENFOLGE,
    // so 'Muster' (1) precedes 'Standard' (2). The empty entry differs by list: a tab with -1, a
    // bare tab, or just an empty line where entries have no key.
    const QList<Fall> faelle = {
        {"_Get_Vorgang_Status_Liste",
         {"insert into VORGANG_STATUS (NUMMER, STATUS, GELOESCHT, VORGANG_ERLEDIGT_SETZEN) values (1, 'offen', 'N', 'N')",
          "insert into VORGANG_STATUS (NUMMER, STATUS, GELOESCHT, VORGANG_ERLEDIGT_SETZEN) values (2, 'erledigt', 'N', 'J')",
          "insert into VORGANG_STATUS (NUMMER, STATUS, GELOESCHT) values (3, 'alt', 'J')",
          "insert into VORGANG_STATUS (NUMMER, STATUS, GELOESCHT) values (0, 'kein', 'N')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Vorgang_Status_Liste(t, m, v); },
         "erledigt\t2\r\noffen\t1", "\t-1\r\nerledigt\t2\r\noffen\t1"},
        {"_Get_Vorgang_Typ_Liste",
         {"insert into VORGANG_TYP (NUMMER, TYP) values (4, 'Reklamation')",
          "insert into VORGANG_TYP (NUMMER, TYP) values (5, 'Anfrage')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Vorgang_Typ_Liste(t, m, v); },
         "Anfrage\t5\r\nReklamation\t4", "\t-1\r\nAnfrage\t5\r\nReklamation\t4"},
        {"_Get_Vorgang_Typ_Erfassung_Liste",
         {"insert into VORGANG_TYP_ERFASSUNG (NUMMER, TYP_ERFASSUNG) values (7, 'E-Mail')",
          "insert into VORGANG_TYP_ERFASSUNG (NUMMER, TYP_ERFASSUNG, GELOESCHT) values (8, 'Fax', 'J')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Vorgang_Typ_Erfassung_Liste(t, m, v); },
         "E-Mail\t7", "\t-1\r\nE-Mail\t7"},
        {"_Get_UserDaten_Liste",
         {"insert into USERDATEN (NUMMER, NAME, USERNAME) values (11, 'Meier', 'MEIER')",
          "insert into USERDATEN (NUMMER, NAME, USERNAME) values (12, 'Abel', 'ABEL')",
          "insert into USERDATEN (NUMMER, NAME, USERNAME) values (13, null, 'OHNE')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_UserDaten_Liste(t, m, v); },
         "Abel\t12\r\nMeier\t11", "\t-1\r\nAbel\t12\r\nMeier\t11"},
        {"_Get_Reportobjekte_Liste",
         {"insert into REPORTOBJEKTE (NUMMER, REPORTNAME, REPORT, REPORTDATEI, MIT_DOKUMENTE_KOMBINIEREN) "
          "values (3, 'Lieferschein', 'LS', 'Lief.rav', 'J')",
          "insert into REPORTOBJEKTE (NUMMER, REPORTNAME, REPORT, REPORTDATEI, MIT_DOKUMENTE_KOMBINIEREN) "
          "values (4, 'Rechnung', 'RE', 'Rech.rav', 'N')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Reportobjekte_Liste(t, m, v); },
         "Lieferschein     [LS -> Lief.rav]\t3", "\t-1\r\nLieferschein     [LS -> Lief.rav]\t3"},
        {"_Get_Barcode_Typen_Liste",
         {"insert into BARCODE_SYMBOLOGY (NUMMER, BARCODE_SYMBOLOGY, BARCODE_NAME) values (1, 'BARCODE_QRCODE', 'QR-Code')",
          "insert into BARCODE_SYMBOLOGY (NUMMER, BARCODE_SYMBOLOGY, BARCODE_NAME) values (2, 'BARCODE_CODE128', 'Code 128')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Barcode_Typen_Liste(t, m, v); },
         "Code 128\tBARCODE_CODE128\r\nQR-Code\tBARCODE_QRCODE", "\t\r\nCode 128\tBARCODE_CODE128\r\nQR-Code\tBARCODE_QRCODE"},
        {"_Get_Belegarten_Liste",
         {"insert into BELEGUNGSART (NUMMER, BEZEICHNUNG) values (1, 'Produktion')",
          "insert into BELEGUNGSART (NUMMER, BEZEICHNUNG) values (2, 'Rüsten')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Belegarten_Liste(t, m, v); },
         "Produktion\t1\r\nRüsten\t2", "\t\r\nProduktion\t1\r\nRüsten\t2"},
        {"_Get_LandTyp_Liste",
         {"insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (1, 'Inland', 'I')",
          "insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (2, 'EG', 'E')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_LandTyp_Liste(t, m, v); },
         "EG\t2\r\nInland\t1", "\t\r\nEG\t2\r\nInland\t1"},
        {"_Get_Edi_Vda_Praeferenz_Liste",
         {"insert into EDI_VDA_LOOK_PRAEF (NUMMER, BEZEICHNUNG, PRAEFERENZ_STATUS) values (2, 'ohne', '0')",
          "insert into EDI_VDA_LOOK_PRAEF (NUMMER, BEZEICHNUNG, PRAEFERENZ_STATUS) values (1, 'EU', '1')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Edi_Vda_Praeferenz_Liste(t, m, v); },
         "EU\t1\r\nohne\t2", "\t\r\nEU\t1\r\nohne\t2"},
        {"_Get_Palettenarten_Liste",
         {"insert into PALETTENART (NUMMER, BEZEICHNUNG, LADUNGSTRAEGER_TYP) values (1, 'Gitterbox', ' M ')",
          "insert into PALETTENART (NUMMER, BEZEICHNUNG, LADUNGSTRAEGER_TYP) values (2, 'Deckel', '')",
          "insert into PALETTENART (NUMMER, BEZEICHNUNG) values (3, 'Euro')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Palettenarten_Liste(t, m, v); },
         "Deckel\t2\r\nEuro\t3\r\nGitterbox   [M]\t1", "\t\r\nDeckel\t2\r\nEuro\t3\r\nGitterbox   [M]\t1"},
        {"_Get_Auftragstypen_Liste",
         {"delete from AUFTRAGSTYP",  // the kinds every database starts with
          "insert into AUFTRAGSTYP (NUMMER, BEZEICHNUNG, REIHENFOLGE) values (1, 'Standard', 2)",
          "insert into AUFTRAGSTYP (NUMMER, BEZEICHNUNG, REIHENFOLGE) values (2, 'Muster', 1)",
          "insert into AUFTRAGSTYP (NUMMER, BEZEICHNUNG, REIHENFOLGE) values (0, 'keiner', 0)"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Auftragstypen_Liste(t, m, v); },
         "Muster\r\nStandard", "\t\r\nMuster\r\nStandard"},
        {"_Get_Preiseinheiten_Liste",
         {"insert into PREISEIN (PREIS_EINH) values (100)", "insert into PREISEIN (PREIS_EINH) values (1)",
          "insert into PREISEIN (PREIS_EINH) values (0.5)"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Preiseinheiten_Liste(t, m, v); },
         "0,5\r\n1\r\n100", "\r\n0,5\r\n1\r\n100"},
        {"_Get_Waehrungen_Liste",
         {"insert into WAEHRUNG (NUMMER, KZ, BEZEICHNUNG) values (2, 'USD', 'Dollar')",
          "insert into WAEHRUNG (NUMMER, KZ, BEZEICHNUNG) values (1, 'EUR', 'Euro')"},
         [](T_dataLookUp& l, QString& t, bool, int v) { return l._Get_Waehrungen_Liste(t, v); },
         "EUR\t1\r\nUSD\t2", "EUR\t1\r\nUSD\t2"},
        {"_Get_Zahlungsziele_Liste",
         {"insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (1, '30 Tage netto')",
          "insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (2, '14 Tage 2 % Skonto')"},
         [](T_dataLookUp& l, QString& t, bool, int v) { return l._Get_Zahlungsziele_Liste(t, v); },
         "14 Tage 2 % Skonto\t2\r\n30 Tage netto\t1", "14 Tage 2 % Skonto\t2\r\n30 Tage netto\t1"},
        {"_Get_Mengeneinheiten_Liste",
         {"insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')",
          "insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Mengeneinheiten_Liste(t, m, v); },
         "Stk\t1\r\nkg\t2", "\t\r\nStk\t1\r\nkg\t2"},
        {"_Get_Personal_Liste (Nachname, Vorname)",
         {"insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 101, 'Berg', 'Anna')",
          "insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (2, 102, 'Adam ', null)"},
         [](T_dataLookUp& l, QString& t, bool m, int v) {
             // Mode 3 puts the last name first and joins the first name with the separator, so row
             // 1 reads "Berg, Anna". Adam has no first name and therefore gets no dangling comma,
             // and the blank stored after his name is gone. The key is PERSNR (101, 102), not NR.
             return l._Get_Personal_Liste(t, m, 3, QStringLiteral(", "), v);
         },
         "Adam\t102\r\nBerg, Anna\t101", "\t-1\r\nAdam\t102\r\nBerg, Anna\t101"},
        {"_Get_Sprache_Laender_Liste",
         {"insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG) values (1, 'EN', 'Englisch')",
          "insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG, SY_GELOESCHT) values (2, 'FR', 'Französisch', 'J')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_Sprache_Laender_Liste(t, false, m, v); },
         "Englisch\tEN", "\t\r\nEnglisch\tEN"},
        {"_Get_EKFibuKonten_Liste",
         {"insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 3400, 'EK-Kosten ')",
          "insert into KONTEN (NUMMER, KONTONR, TYP) values (2, 3800, 'EK-NEBENKOSTEN')",
          "insert into KONTEN (NUMMER, KONTONR, TYP) values (3, 3300, 'EK-KOSTEN')",
          "insert into KONTEN (NUMMER, KONTONR, TYP) values (4, 8400, 'VK-ERLOES')"},
         [](T_dataLookUp& l, QString& t, bool m, int v) { return l._Get_EKFibuKonten_Liste(t, m, false, v); },
         "3300\r\n3400\r\n3800", "\r\n3300\r\n3400\r\n3800"},
    };
    // All rows of all cases go in before the first list is read. The version compared within a
    // case can then not be moved by the inserts of a later one.
    for (const Fall& f : faelle) {
        for (const QString& sql : f.zeilen)
            exec(sql);
    }
    // Each case starts from the same cache object, so the lists are also shown to live side by
    // side without disturbing one another.
    for (const Fall& f : faelle) {
        // Adds the routine's name to any failure below, as the expectations share the same lines
        // for all cases.
        SCOPED_TRACE(f.routine);
        // The old content must vanish completely: a routine that appended to the text instead of
        // replacing it would leave "alt" at the front.
        QString ohne = QStringLiteral("alt");
        // The caller passes the version its copy has. Real versions are above zero, as checked
        // below, so -1 is never current and forces the text to be delivered.
        const int version = f.aufruf(*m_lu, ohne, false, -1);
        EXPECT_EQ(ohne, f.ohneLeer);
        EXPECT_GT(version, 0);
        // a caller with a stale copy gets the text again, with the empty entry
        QString mit = QStringLiteral("alt");
        // Nothing changed in between, so the version must be the same. The empty entry belongs to
        // the call and not to the version: a caller who switches mitLeer while passing a current
        // version would keep its old text.
        EXPECT_EQ(f.aufruf(*m_lu, mit, true, -1), version);
        EXPECT_EQ(mit, f.mitLeer);
        // a current caller keeps its text exactly
        QString unveraendert = QStringLiteral(" wie übergeben ");
        // Passing the version just received marks the copy as current. The text has blanks at both
        // ends, so even a mere trim by the routine would be noticed, and mitLeer is true to show
        // that no empty entry is added either.
        EXPECT_EQ(f.aufruf(*m_lu, unveraendert, true, version), version);
        EXPECT_EQ(unveraendert, QStringLiteral(" wie übergeben "));
    }
    // GoogleTest evaluates the streamed part only when the expectation fails, so first() is not
    // called on an empty list.
    EXPECT_TRUE(berichte().isEmpty()) << berichte().first().fehler.toStdString();
}

// Follows one unit through load, a write without effect and a real change, with the caller's text
// as the witness: it is replaced only when the version it passes no longer matches.
TEST_F(LookupTest, AChangedUnitReloadsTheCacheAnUnchangedOneDoesNot)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH, MENG_EINH_ISO) values (1, 'Stk', 'PCE')"));
    QString text;
    // v1 is the version that belongs to this copy; the calls below hand it back to ask whether
    // anything is newer.
    const int v1 = m_lu->_Get_Mengeneinheiten_Liste(text, false, -1);
    EXPECT_EQ(text, QStringLiteral("Stk\t1"));

    // the row written with the values it has: no reload, the caller's copy stays
    exec(QStringLiteral("update MENGEINH set MENG_EINH = 'Stk' where NUMMER = 1"));
    // A text the routine could not have produced, so that keeping it proves nothing was delivered,
    // which an equal list text would not show.
    QString kopie = QStringLiteral("meine Kopie");
    EXPECT_EQ(m_lu->_Get_Mengeneinheiten_Liste(kopie, false, v1), v1);
    EXPECT_EQ(kopie, QStringLiteral("meine Kopie"));
    // The cache itself must still stand at v1. The returned version alone would not tell whether
    // it was reloaded in the meantime.
    EXPECT_EQ(m_lu->_Cache_Version(QStringLiteral("MENGEINH")), v1);

    // a changed row: the counter moves, the cache reloads, the caller gets the new text
    exec(QStringLiteral("update MENGEINH set MENG_EINH = 'Stück' where NUMMER = 1"));
    // Hands over v1 once more, which is now outdated, so the same call that left the text alone
    // before has to replace it.
    const int v2 = m_lu->_Get_Mengeneinheiten_Liste(kopie, false, v1);
    // Only a difference counts here: the caller compares versions for equality and needs no
    // particular step between them.
    EXPECT_NE(v2, v1);
    EXPECT_EQ(m_lu->_Cache_Version(QStringLiteral("MENGEINH")), v2);
    EXPECT_EQ(kopie, QStringLiteral("Stück\t1"));
    QString einheit;
    // The single-value lookup has to show the new name as well, so the list and the lookup by
    // number cannot drift apart after a reload.
    m_lu->_Get_Mengeneinheit_Text(1, einheit);
    EXPECT_EQ(einheit, QStringLiteral("Stück"));
}

// Checks the starting point of the counting: with no counter row for the key, the first list call
// creates it and still delivers the list.
TEST_F(LookupTest, FirstCallCreatesTheCounterAndLoadsWithVersionOne)
{
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (1, 'sofort')"));
    // The insert above may have left a change row that counts towards the version. With these rows
    // removed, the newly created counter reads exactly 1.
    exec(QStringLiteral("delete from UPDATE_STATUS_AENDERUNG"));
    QString text;
    EXPECT_EQ(m_lu->_Get_Zahlungsziele_Liste(text, -1), 1);
    EXPECT_EQ(text, QStringLiteral("sofort\t1"));
}

// Compares how each mode builds the shown text from the same two people, one with blanks around
// the first name and one with an empty first name.
TEST_F(LookupTest, PersonnelModesAndSeparator)
{
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Roth', ' Eva ')"));
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (2, 8, 'Zuse', '')"));
    struct Modus {
        int modus;
        QString text;
    };
    // Mode 1 shows last names, mode 2 first names, modes 3 and 4 both in either order, and mode 5
    // stands for an unknown mode that yields an empty list. For ' Eva ' mode 2 keeps the trailing
    // blank ("Eva "), while modes 3 and 4 trim both sides and give "Roth / Eva" and "Eva / Roth".
    // Zuse appears without a separator in modes 3 and 4, and in mode 2 she keeps her line with an
    // empty text and her key 8.
    const Modus modi[] = {{1, "Roth\t7\r\nZuse\t8"},
                          {2, "Eva \t7\r\n\t8"},
                          {3, "Roth / Eva\t7\r\nZuse\t8"},
                          {4, "Eva / Roth\t7\r\nZuse\t8"},
                          {5, ""}};
    for (const Modus& m : modi) {
        // Preset so that mode 5 is seen to clear the text; starting from an empty string, doing
        // nothing would pass too.
        QString text = QStringLiteral("alt");
        m_lu->_Get_Personal_Liste(text, false, m.modus, QStringLiteral(" / "), -1);
        // Streams the mode number, as the loop gives all modes the same line in a failure.
        EXPECT_EQ(text, m.text) << m.modus;
    }
}

// The German entry comes from the second argument and not from the table, which holds only English
// here. It goes before the table's rows, and the empty entry goes before it.
TEST_F(LookupTest, LanguagesWithGermanAndEmptyEntry)
{
    exec(QStringLiteral("insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG) values (1, 'EN', 'Englisch')"));
    QString text;
    m_lu->_Get_Sprache_Laender_Liste(text, true, true, -1);
    EXPECT_EQ(text, QStringLiteral("\t\r\nDeutsch\tDE\r\nEnglisch\tEN"));
    // Same text variable and again -1: the list is built anew from the arguments of this call, so
    // the empty entry of the previous one is gone.
    m_lu->_Get_Sprache_Laender_Liste(text, true, false, -1);
    EXPECT_EQ(text, QStringLiteral("Deutsch\tDE\r\nEnglisch\tEN"));
}

// Covers the two optional lines of the purchase account list and then the check of a typed account
// against that list.
TEST_F(LookupTest, PurchaseAccountsWithZeroAndEmptyLine)
{
    exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 3400, 'EK-KOSTEN')"));
    QString text;
    // The second argument adds the empty line, the third the line "0". With both set the order is
    // empty, 0, then the accounts.
    m_lu->_Get_EKFibuKonten_Liste(text, true, true, -1);
    EXPECT_EQ(text, QStringLiteral("\r\n0\r\n3400"));
    m_lu->_Get_EKFibuKonten_Liste(text, false, true, -1);
    EXPECT_EQ(text, QStringLiteral("0\r\n3400"));

    // The list text from the call above is passed in as the accounts to check against. Blanks
    // around the typed number do not matter: " 3400 " matches the line "3400".
    EXPECT_TRUE(m_lu->_Check_EKKonto(text, QStringLiteral(" 3400 ")).ok());
    // Blank input is accepted although this list was built without the empty line, so a field may
    // be left unfilled.
    EXPECT_TRUE(m_lu->_Check_EKKonto(text, QStringLiteral("  ")).ok());
    // an account not in the list: the question for the window, no box here
    const TErgebnis<> r = m_lu->_Check_EKKonto(text, QStringLiteral("9999"));
    // The result is neither a success nor a fault but a question, which leaves the decision and
    // the display to the caller.
    EXPECT_EQ(r.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Das von Ihnen eingetragene EK-Konto \"9999\" ist nicht gültig. "
                                          "Möchten Sie Ihre Eingabe dennoch übernehmen?"));
    // m_boxen stands for the scripted message boxes of the fixture; a count of zero shows that the
    // check itself asked nobody.
    EXPECT_EQ(m_boxen->count(), 0);
}

// Checks two forms of one list: lines in a string list and objects in a combo box. Both must
// report the same version.
TEST_F(LookupTest, ArticleTypesAsLinesAndAsObjects)
{
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (1, 'K', 'Kaufteil')"));
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (2, 'E', 'Einzelteil')"));
    // The old entry shows whether the list is cleared before it is filled.
    QStringList liste{QStringLiteral("alt")};
    const int version = m_lu->_Get_Artikeltypen_Liste(&liste, -1);
    // Ordered by description, not by number: 'Einzelteil' has number 2 but comes first. The key
    // behind the tab is the type letter.
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Einzelteil\tE"), QStringLiteral("Kaufteil\tK")}));
    QStringList aktuell{QStringLiteral("bleibt")};
    EXPECT_EQ(m_lu->_Get_Artikeltypen_Liste(&aktuell, version), version);
    EXPECT_EQ(aktuell, QStringList{QStringLiteral("bleibt")});
    // A null list is allowed and still answers the version, so a caller can ask for it without
    // fetching anything.
    EXPECT_EQ(m_lu->_Get_Artikeltypen_Liste(nullptr, -1), version);

    // A widget needs a running QApplication, so the test program has to provide one before this
    // test runs.
    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    int v = -1;
    // Here the version is passed by reference and updated by the call instead of being returned.
    // Mode 2 appends 'Material' (M) and 'Fertigungsteil' (A) behind the sorted table rows, which
    // makes 2 + 2 = 4 entries; the preset "alt" must be gone.
    m_lu->_Get_Artikeltypen_Objekte(v, &box, 2);
    EXPECT_EQ(v, version);
    // Stops the test on a wrong count, as the checks by index below would only add misleading
    // failures.
    ASSERT_EQ(box.count(), 4);
    const QStringList texte{box.itemText(0), box.itemText(1), box.itemText(2), box.itemText(3)};
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Einzelteil"), QStringLiteral("Kaufteil"), QStringLiteral("Material"),
                                  QStringLiteral("Fertigungsteil")}));
    // The type letter is read from the object stored with the entry. value() returns a default
    // object if another type was stored, so this also checks the stored type.
    EXPECT_EQ(box.itemData(0).value<TArtikeltypObjekt>().Artikeltyp, QStringLiteral("E"));
    EXPECT_EQ(box.itemData(2).value<TArtikeltypObjekt>().Artikeltyp, QStringLiteral("M"));
    EXPECT_EQ(box.itemData(3).value<TArtikeltypObjekt>().Artikeltyp, QStringLiteral("A"));
    // mode 1 without the two built-in entries
    v = -1;
    // The box still holds the four entries of mode 2. Setting v back to -1 asks for a refill, and
    // a count of two shows that the old entries were removed first.
    m_lu->_Get_Artikeltypen_Objekte(v, &box, 1);
    EXPECT_EQ(box.count(), 2);
}

// Three customers go in and two must arrive: number '0' is left out. The later insert 'Adler' must
// come first, which shows the order by search name.
TEST_F(LookupTest, CustomerListCopiedIntoTheCallersTable)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, PLZ, ORT, DEBITORNR, AKTIV) "
                        "values ('10002', 'Zander', '12345', 'Berlin ', '10002', 'J')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, PLZ, ORT, DEBITORNR) "
                        "values ('10001', 'Adler', '80331', 'München', 'AB12')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('0', 'Intern')"));
    // The table is handed over without fields and unopened; the call has to set it up, which
    // active() confirms below.
    TqvMemTable tabelle;
    int version = -1;
    m_lu->_Get_Kundenliste_Komplett(version, &tabelle);
    EXPECT_GT(version, 0);
    ASSERT_TRUE(tabelle.active());
    ASSERT_EQ(tabelle.recordCount(), 2);
    tabelle.first();
    EXPECT_EQ(tabelle.fieldByName(QStringLiteral("SUCHNAME")).asString(), QStringLiteral("Adler"));
    // The customer number is delivered twice, as a number and as text in KUNDENNR_STR, although
    // the database is given text.
    EXPECT_EQ(tabelle.fieldByName(QStringLiteral("KUNDENNR")).asInteger(), 10001);
    EXPECT_EQ(tabelle.fieldByName(QStringLiteral("KUNDENNR_STR")).asString(), QStringLiteral("10001"));
    // a debtor number with letters does not fit the number column: left empty
    EXPECT_TRUE(tabelle.fieldByName(QStringLiteral("DEBITORNR")).isNull());
    tabelle.next();
    // Joined from '12345' and 'Berlin ' with one blank between them, and without the blank that is
    // stored after the city.
    EXPECT_EQ(tabelle.fieldByName(QStringLiteral("PLZ_ORT")).asString(), QStringLiteral("12345 Berlin"));
    EXPECT_EQ(tabelle.fieldByName(QStringLiteral("DEBITORNR")).asInteger(), 10002);

    // a current caller's table stays as it is
    tabelle.emptyDataSet();
    // The version is now current. Had the call copied the rows again, the emptied table would hold
    // two.
    m_lu->_Get_Kundenliste_Komplett(version, &tabelle);
    EXPECT_EQ(tabelle.recordCount(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// Drives a load into a database error and follows the fault: it is kept in the cache object,
// fetched once by the caller, and must not leave the module's transaction open.
TEST_F(LookupTest, AKindListThatCannotBeLoadedIsReportedAndEndsItsTransaction)
{
    // the numbering of the kinds reads the table too: it is given a body
    // without it first, so that the table can go
    exec(QStringLiteral("create or alter procedure BELEGUNGSART_NEXTNUMMER returns (NEXT_ID integer) "
                        "as begin NEXT_ID = 0; suspend; end"));
    exec(QStringLiteral("drop table BELEGUNGSART"));
    QString text;
    // The version -5 can match no counter, so the call has to try the load from the missing table.
    m_lu->_Get_Belegarten_Liste(text, false, -5);
    // kept for the window that fills the list, nothing shown meanwhile
    EXPECT_TRUE(berichte().isEmpty());
    const QList<TBenanntesErgebnis> fehler = m_lu->_Ladefehler_Abholen();
    // Stops here if nothing was collected, because first() must not be called on an empty list.
    ASSERT_EQ(fehler.size(), 1);
    // The fault carries the name of the internal loading step and not that of the list routine the
    // caller used.
    EXPECT_EQ(fehler.first().Routine, QStringLiteral("T_dataLookUp._Get_Belegarten_Intern"));
    EXPECT_EQ(fehler.first().Ergebnis.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.first().Ergebnis.Meldung(), QStringLiteral("Fehler beim Ermitteln der Belegarten."));
    EXPECT_FALSE(fehler.first().Ergebnis.Detail().isEmpty());
    // taken once
    EXPECT_TRUE(m_lu->_Ladefehler_Abholen().isEmpty());
    // rolled back and ended, not left running
    EXPECT_FALSE(m_lu->ta_Temp->active());
}

// Separates two kinds of failure: here the tables can be read and only the version query fails.
// Without a version nobody knows what is current, so each call must hand back what it was given.
TEST_F(LookupTest, ACounterThatCannotBeReadLeavesTheCallersListsAsTheyAre)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    exec(QStringLiteral("insert into VORGANG_STATUS (NUMMER, STATUS) values (1, 'offen')"));
    QString einheiten;
    // Both lists are loaded while the counter still works, which provides real versions for the
    // cases marked as current.
    const int einheitenVersion = m_lu->_Get_Mengeneinheiten_Liste(einheiten, false, -5);
    QString status;
    const int statusVersion = m_lu->_Get_Vorgang_Status_Liste(status, false, -5);
    ASSERT_EQ(einheiten, QStringLiteral("Stk\t1"));
    ASSERT_EQ(status, QStringLiteral("offen\t1"));
    // Makes the cached unit list outdated on purpose. A call that reloaded despite the failed
    // counter would now deliver 'kg' too and be noticed.
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    // no counter can be read any more
    m_lu->qry_UpdateStatus->setSql(QStringLiteral("select WERT from KEIN_ZAEHLER where OBJEKT = :cObjekt"));

    // a caller's list and version stay as they were, whether its copy is
    // current or not; a list never taken is not filled with nothing
    struct Liste {
        const char* name;
        std::function<int(QString&)> aufruf;
        int version;
    };
    // The lambdas hold references to the versions above, which is fine as they run inside this
    // test. The fourth case also asks for the empty entry, which must not be added on failure, and
    // the last one uses a list that was not loaded before.
    const Liste faelle[] = {
        {"Mengeneinheiten, aktuell", [&](QString& t) { return m_lu->_Get_Mengeneinheiten_Liste(t, false, einheitenVersion); }, einheitenVersion},
        {"Mengeneinheiten, veraltet", [&](QString& t) { return m_lu->_Get_Mengeneinheiten_Liste(t, false, -5); }, -5},
        {"Vorgangsstatus, aktuell", [&](QString& t) { return m_lu->_Get_Vorgang_Status_Liste(t, false, statusVersion); }, statusVersion},
        {"Vorgangsstatus, veraltet", [&](QString& t) { return m_lu->_Get_Vorgang_Status_Liste(t, true, -5); }, -5},
        {"Zahlungsziele, nie geladen", [&](QString& t) { return m_lu->_Get_Zahlungsziele_Liste(t, -5); }, -5},
    };
    for (const Liste& f : faelle) {
        SCOPED_TRACE(f.name);
        QString text = QStringLiteral("wie übergeben");
        EXPECT_EQ(f.aufruf(text), f.version);
        EXPECT_EQ(text, QStringLiteral("wie übergeben"));
        // Fetching empties the collection, so a size of one in each round counts the fault of this
        // call alone.
        const QList<TBenanntesErgebnis> fehler = m_lu->_Ladefehler_Abholen();
        ASSERT_EQ(fehler.size(), 1);
        // All five cases name the shared counter read, whichever list was asked for.
        EXPECT_EQ(fehler.first().Routine, QStringLiteral("T_dataLookUp._Get_UpdateStatus()"));
        EXPECT_EQ(fehler.first().Ergebnis.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(fehler.first().Ergebnis.Meldung(), QStringLiteral("Fehler beim Ermitteln des Update-Status."));
    }
    // the caches keep what they held
    QString text;
    // This text starts empty, so "Stk" can only come from the cache that was loaded before the
    // query was broken.
    m_lu->_Get_Mengeneinheit_Text(1, text);
    EXPECT_EQ(text, QStringLiteral("Stk"));
    EXPECT_TRUE(berichte().isEmpty());
}
