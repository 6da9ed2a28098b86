// T_dataLookUp: the pick-list texts and lists built from the caches.
#include <QComboBox>

#include "admin/lookup/datalookup.h"
#include "admin/lookup/intern.h"
#include "core/memtable/ibmemtable.h"
#include "core/memtable/memtable.h"
#include "platform/text/format.h"

using namespace lookup_intern;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLeerMinusEins = QStringLiteral("\t-1\r\n");
const QString kLeer = QStringLiteral("\t\r\n");

QString feld(TqvMemTable* t, const char* name)
{
    return t->fieldByName(QString::fromLatin1(name)).asString();
}

// a "text TAB value" line of two fields of the current row
std::function<bool(QString&)> paar(TqvMemTable* t, const char* text, const char* wert)
{
    // Only pointers are captured, so both names must outlive the returned function; the callers
    // pass string literals. The fields are read when the function runs, that is from the row the
    // table stands on then.
    return [t, text, wert](QString& zeile) {
        zeile = feld(t, text) + kTab + feld(t, wert);
        return true;
    };
}

// the rows of a table from the first, controls off meanwhile
class Durchlauf {
public:
    // The destructor switches the controls back on, also when a line function throws in the middle
    // of the loop.
    explicit Durchlauf(TqvMemTable* t) : m_t(t) { m_t->disableControls(); }
    ~Durchlauf() { m_t->enableControls(); }

private:
    TqvMemTable* m_t;
};

} // namespace

// Runs the line function once per row, with the table standing on that row. Returning false leaves
// the row out of the result, which also lets a caller use this as a plain row loop. A missing or
// closed table gives an empty list.
QStringList T_dataLookUp::zeilen(Cache& c, const Zeile& zeile)
{
    QStringList ergebnis;
    TqvMemTable* t = c.tabelle;
    if (!t || !t->active())
        return ergebnis;
    Durchlauf d(t);
    for (t->first(); !t->eof(); t->next()) {
        QString z;
        if (zeile(z))
            ergebnis << z;
    }
    return ergebnis;
}

int T_dataLookUp::textListe(Cache& c, QString& Text, bool MitLeer, const QString& Leer, int Version,
                            const Zeile& zeile)
{
    // a counter that cannot be read leaves the caller's list as it is
    const std::optional<int> z = zaehler(c);
    // Both versions must match the counter. With counter 7 and cache 7, a caller at 7 keeps its
    // text, while a caller at 5 gets it built anew. Flags, modes and separators are not part of
    // this test, so a caller that changes them must pass a version the cache does not hold.
    if (!z || (*z == c.version && Version == c.version))
        return Version;
    aktualisieren(c);
    if (c.ibTabelle)
        ladeIBSpeicher(c);
    // Trimming comes before the empty entry is put in front. In the other order the bare line
    // break of the price units would be cut off, and with an empty table "\t-1\r\n" would lose its
    // line end. The trim also takes blanks from the start of the first line and the end of the
    // last.
    QString text = beschneiden(zeilen(c, zeile).join(kCrLf));
    if (MitLeer)
        text.prepend(Leer);
    Text = text;
    return c.version;
}

int T_dataLookUp::_Get_Vorgang_Status_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cVorgangStatus];
    return textListe(c, Text, MitLeer, kLeerMinusEins, Version, paar(c.tabelle, "STATUS", "NUMMER"));
}

int T_dataLookUp::_Get_Vorgang_Typ_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cVorgangTyp];
    return textListe(c, Text, MitLeer, kLeerMinusEins, Version, paar(c.tabelle, "TYP", "NUMMER"));
}

int T_dataLookUp::_Get_Vorgang_Typ_Erfassung_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cVorgangTypErfassung];
    return textListe(c, Text, MitLeer, kLeerMinusEins, Version, paar(c.tabelle, "TYP_ERFASSUNG", "NUMMER"));
}

int T_dataLookUp::_Get_UserDaten_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cUserDaten];
    return textListe(c, Text, MitLeer, kLeerMinusEins, Version, paar(c.tabelle, "NAME", "NUMMER"));
}

int T_dataLookUp::_Get_Reportobjekte_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cReportobjekte];
    return textListe(c, Text, MitLeer, kLeerMinusEins, Version, paar(c.tabelle, "REPORT_TEXT", "NUMMER"));
}

int T_dataLookUp::_Get_Barcode_Typen_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cBarcodeTypen];
    return textListe(c, Text, MitLeer, kLeer, Version, paar(c.tabelle, "BARCODE_NAME", "BARCODE_SYMBOLOGY"));
}

int T_dataLookUp::_Get_Belegarten_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cBelegarten];
    const std::optional<int> z = zaehler(c);
    // Only the caller's version is compared with the counter here; unlike in textListe, the
    // version of the cache plays no part in the decision.
    if (!z || Version == *z)
        return Version;
    _Get_Belegarten_Intern();
    QString text = beschneiden(zeilen(c, paar(c.tabelle, "BEZEICHNUNG", "NUMMER")).join(kCrLf));
    if (MitLeer)
        text.prepend(kLeer);
    Text = text;
    return c.version;
}

int T_dataLookUp::_Get_LandTyp_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cLandTyp];
    return textListe(c, Text, MitLeer, kLeer, Version, paar(c.tabelle, "TYP", "NUMMER"));
}

int T_dataLookUp::_Get_Edi_Vda_Praeferenz_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cEdiVdaPraeferenz];
    return textListe(c, Text, MitLeer, kLeer, Version, paar(c.tabelle, "BEZEICHNUNG", "NUMMER"));
}

int T_dataLookUp::_Get_Palettenarten_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cPalettenarten];
    TqvMemTable* t = c.tabelle;
    return textListe(c, Text, MitLeer, kLeer, Version, [t](QString& zeile) {
        zeile = feld(t, "BEZEICHNUNG");
        // A type of blanks only counts as none. For example "Euro", " EP " and number 3 give "Euro
        // [EP]", TAB, "3"; without a type the line is "Euro", TAB, "3".
        const QString ladungstraeger = feld(t, "LADUNGSTRAEGER_TYP").trimmed();
        if (!ladungstraeger.isEmpty())
            zeile += QStringLiteral("   [") + ladungstraeger + QLatin1Char(']');
        zeile += kTab + feld(t, "NUMMER");
        return true;
    });
}

int T_dataLookUp::_Get_Auftragstypen_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cAuftragstypen];
    TqvMemTable* t = c.tabelle;
    return textListe(c, Text, MitLeer, kLeer, Version, [t](QString& zeile) {
        zeile = feld(t, "BEZEICHNUNG");
        return true;
    });
}

int T_dataLookUp::_Get_Preiseinheiten_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cPreiseinheiten];
    TqvMemTable* t = c.tabelle;
    // The lines carry no TAB and no separate value, so the empty entry is a bare line break too.
    return textListe(c, Text, MitLeer, kCrLf, Version, [t](QString& zeile) {
        zeile = mv::text::floatToStr(t->fieldByName(QStringLiteral("PREIS_EINH")).asDouble());
        return true;
    });
}

int T_dataLookUp::_Get_Waehrungen_Liste(QString& Text, int Version)
{
    Cache& c = m_caches[cWaehrungen];
    return textListe(c, Text, false, QString(), Version, paar(c.tabelle, "KZ", "NUMMER"));
}

int T_dataLookUp::_Get_Zahlungsziele_Liste(QString& Text, int Version)
{
    Cache& c = m_caches[cZahlungsziele];
    return textListe(c, Text, false, QString(), Version, paar(c.tabelle, "BEZEICHNUNG", "NUMMER"));
}

int T_dataLookUp::_Get_Mengeneinheiten_Liste(QString& Text, bool MitLeer, int Version)
{
    Cache& c = m_caches[cMengeneinheiten];
    // The refresh comes before the comparison, so the caller's version is measured against the
    // state just loaded. If it fails, the caller gets its own version back and will ask again with
    // it next time.
    if (!aktualisieren(c))
        return Version;
    if (Version != c.version) {
        QString text = zeilen(c, paar(c.tabelle, "MENG_EINH", "NUMMER")).join(kCrLf);
        if (MitLeer)
            text.prepend(kLeer);
        Text = text;
    }
    return c.version;
}

int T_dataLookUp::_Get_EKFibuKonten_Liste(QString& Text, bool MitLeerzeile, bool MitNull, int Version)
{
    Cache& c = m_caches[cKonten];
    TqvMemTable* t = c.tabelle;
    // textListe puts a single string in front, so the order is fixed here: with both flags the
    // text starts "\r\n0\r\n", the blank line before the zero. MitLeer can be passed as true
    // throughout, because with neither flag set there is nothing to prepend.
    QString vorne;
    if (MitLeerzeile)
        vorne += kCrLf;
    if (MitNull)
        vorne += QStringLiteral("0\r\n");
    return textListe(c, Text, true, vorne, Version, [t](QString& zeile) {
        zeile = feld(t, "KONTONR");
        return true;
    });
}

int T_dataLookUp::_Get_Sprache_Laender_Liste(QString& Text, bool MitDeutsch, bool MitLeer, int Version)
{
    Cache& c = m_caches[cSpracheLaender];
    // Same composition as for the purchase accounts: with both flags the empty entry comes first,
    // then "Deutsch", then the rows of the table.
    QString vorne;
    if (MitLeer)
        vorne += kLeer;
    if (MitDeutsch)
        vorne += QStringLiteral("Deutsch\tDE\r\n");
    return textListe(c, Text, true, vorne, Version, paar(c.tabelle, "BEZEICHNUNG", "SPRACHE_KZ"));
}

int T_dataLookUp::_Get_Personal_Liste(QString& Text, bool MitLeer, int Modus, const QString& Trenner, int Version)
{
    Cache& c = m_caches[cPersonal];
    TqvMemTable* t = c.tabelle;
    // Trenner can be captured by reference because textListe calls the function only before it
    // returns.
    return textListe(c, Text, MitLeer, kLeerMinusEins, Version, [t, Modus, &Trenner](QString& zeile) {
        const QString nachname = feld(t, "NACHNAME");
        const QString vorname = feld(t, "VORNAME");
        auto verbinden = [&Trenner](const QString& a, const QString& b) {
            const QString x = a.trimmed();
            const QString y = b.trimmed();
            // With the separator ", " the names "Meier" and "Jan" give "Meier, Jan"; if one of
            // them is blank, the other stands alone without a separator.
            return (!x.isEmpty() && !y.isEmpty()) ? x + Trenner + y : x + y;
        };
        switch (Modus) {
        case 1:
            zeile = nachname;
            break;
        case 2:
            zeile = vorname;
            break;
        case 3:
            zeile = verbinden(nachname, vorname);
            break;
        case 4:
            zeile = verbinden(vorname, nachname);
            break;
        default:
            // An unknown mode drops each row, so the text ends up with the empty entry at most.
            return false;
        }
        zeile += kTab + feld(t, "PERSNR");
        return true;
    });
}

int T_dataLookUp::_Get_Artikeltypen_Liste(QStringList* Liste, int Version)
{
    Cache& c = m_caches[cArtikeltyp];
    _Get_Artikeltypen_Intern();
    // The cache is refreshed even without a list, so a caller can pass null just to learn the
    // current version.
    if (Liste && Version != c.version) {
        Liste->clear();
        Liste->append(zeilen(c, paar(c.tabelle, "ARTIKELBEZEICHNUNG", "ARTIKELTYP")));
    }
    return c.version;
}

void T_dataLookUp::_Get_Artikeltypen_Objekte(int& Version, QComboBox* Liste, int Modus)
{
    Cache& c = m_caches[cArtikeltyp];
    _Get_Artikeltypen_Intern();
    // Without a box Version stays as it was, so a later call with a box still fills it.
    if (!Liste)
        return;
    if (Version != c.version) {
        TqvMemTable* t = c.tabelle;
        Liste->clear();
        // Used as a loop over the rows: the entries go straight into the box, and returning false
        // keeps the unused result list empty.
        zeilen(c, [t, Liste](QString&) {
            Liste->addItem(feld(t, "ARTIKELBEZEICHNUNG"),
                           QVariant::fromValue(TArtikeltypObjekt{feld(t, "ARTIKELTYP")}));
            return false;
        });
        // These two do not come from the table. They are added only together with a refill, so a
        // box that is already current does not collect them twice.
        if (Modus == 2) {
            Liste->addItem(QStringLiteral("Material"), QVariant::fromValue(TArtikeltypObjekt{QStringLiteral("M")}));
            Liste->addItem(QStringLiteral("Fertigungsteil"),
                           QVariant::fromValue(TArtikeltypObjekt{QStringLiteral("A")}));
        }
    }
    Version = c.version;
}

void T_dataLookUp::_Get_Kundenliste_Komplett(int& Version, mv::db::MemoryDataSet* Tabelle)
{
    Cache& c = m_caches[cKunden];
    _Get_Kundenliste_Komplett_Intern();
    // Tested after the refresh, so a change to the table since the caller's last call shows up as
    // a different version.
    if (!Tabelle || Version == c.version)
        return;
    if (!Tabelle->active()) {
        // Field definitions can be taken over only while the table is still closed. A caller that
        // brings its own keeps them and gets just the columns whose names match.
        if (Tabelle->fieldDefs().empty())
            Tabelle->copyFieldDefs(*c.tabelle);
        Tabelle->open();
    }
    // kopiereZeilen appends, so the old rows have to go first. If the cache is not open, the
    // caller is left with an open, empty table.
    Tabelle->emptyDataSet();
    if (c.tabelle->active())
        kopiereZeilen(*c.tabelle, *Tabelle, true);
    Version = c.version;
}
