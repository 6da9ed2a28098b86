/*
 * Turns the rows read through m_dms into a document tree kept as the flat list Tree, where each
 * row points to its parent by number. The build adds the global branch, then the own group's, then
 * the positions' if there are any, each from its own read, and last moves sub-documents below
 * their main document. The node methods fill one row each and pass it on to be numbered and
 * appended; the number they return is the parent for the next level. Icons are looked up once per
 * file extension and build.
 */
#include "documents/archive/daten/dokview.h"

#include <QFileInfo>
#include <QHash>

#include "documents/daten/tdmshell.h"

// Valid indexes run from 0 to 21, and 0 and 20 hold empty text, so an empty result can mean either
// a gap or a number out of range. The bound is written out by hand and must grow with the table:
// an entry 22 would not be reached while it says 21.
QString _DMS_GruppenTyp_Kz(int GruppenTyp)
{
    static const char* const kz[] = {"",
                                     "ARTIKEL_STAMM",
                                     "MATERIAL_STAMM",
                                     "KOSTENSTELLEN_STAMM",
                                     "KUNDEN_STAMM",
                                     "LIEFERANTEN_STAMM",
                                     "VORGANG_STAMM",
                                     "BESTELLUNG_ANFRAGE_STAMM",
                                     "VORKALKULATION_ARTIKEL_STAMM",
                                     "NACHKALKULATION_AUFTRAG_STAMM",
                                     "ANFRAGE_VON_KUNDE_STAMM",
                                     "ANGEBOT_KUNDE_STAMM",
                                     "LIEFERSCHEIN_AN_LIEFERANT_STAMM",
                                     "LIEFERSCHEIN_AN_KUNDE_STAMM",
                                     "KUNDEN_AUFTRAG_STAMM",
                                     "RECHNUNG_EINGANG_STAMM",
                                     "RECHNUNG_AUSGANG_STAMM",
                                     "ZAHLUNGEN_STAMM",
                                     "PERSONAL_STAMM",
                                     "FERTIGUNGSAUFTRAG_INTERN_STAMM",
                                     "",
                                     "ERSTMUSTERPRUEFBERICHT_STAMM"};
    return GruppenTyp >= 0 && GruppenTyp <= 21 ? QString::fromLatin1(kz[GruppenTyp]) : QString();
}

// Takes the row by value, so the number and the normalised type are set on the copy that goes into
// Tree. The upper-case type matters later: sub-documents are attached by testing for the ending
// "_DOKUMENT", and the export compares whole type names.
int TDMS_DokView_Basic::anhaengen(TDMSBaumZeile z)
{
    z.NUMMER_INTERN = ++m_naechste;
    z.TYP = z.TYP.trimmed().toUpper();
    Tree << z;
    return z.NUMMER_INTERN;
}

int TDMS_DokView_Basic::_Knoten_Gruppe(int Parent, const QString& Typ, const QDateTime& ErstelltAm, const QString& Name,
                                       const QString& GruppenKz, int GlobaleGruppe, int Gruppe, int Reihenfolge,
                                       int Nummer)
{
    TDMSBaumZeile z;
    z.NUMMER_INTERN_PARENT = Parent;
    z.TYP = Typ;
    z.ERSTELLT_AM = ErstelltAm;
    z.NAME = Name;
    z.DMS_GRUPPEN_KZ = GruppenKz;
    z.GLOBALE_GRUPPEN_NR = GlobaleGruppe;
    z.DMS_GRUPPEN_NR = Gruppe;
    z.DMS_GRUPPEN_REIHENFOLGE = Reihenfolge;
    z.NUMMER = Nummer;
    return anhaengen(z);
}

// The class number lands in NUMMER, the field that holds the document number in a document row.
// NUMMER is therefore only meaningful together with TYP.
int TDMS_DokView_Basic::_Knoten_Klasse(int Parent, const QString& Typ, const QDateTime& ErstelltAm,
                                       const QString& KlassenName, int Gruppe, int KlassenNr)
{
    return _Knoten_Gruppe(Parent, Typ, ErstelltAm, KlassenName, QString(), Gruppe, Gruppe, 0, KlassenNr);
}

int TDMS_DokView_Basic::_Knoten_Dokument(int Parent, const QString& Typ, const TDMSZeile& d)
{
    TDMSBaumZeile z;
    z.NUMMER_INTERN_PARENT = Parent;
    z.TYP = Typ;
    z.NUMMER = d.value(QStringLiteral("NUMMER")).toInt();
    z.DMS_GRUPPEN_NR = z.GLOBALE_GRUPPEN_NR = d.value(QStringLiteral("DOK_GRUPPE_NUMMER")).toInt();
    z.NAME = d.value(QStringLiteral("DOK_NAME")).toString();
    z.DOK_KLASSE = d.value(QStringLiteral("DOK_KLASSE")).toString();
    z.ERSTELLT_AM = d.value(QStringLiteral("DOK_CREATE_TIME")).toDateTime();
    z.SUB_DIR = d.value(QStringLiteral("DOK_SUB_DIR")).toString();
    z.VERSION_ZAEHLER = d.value(QStringLiteral("VERSION_ZAEHLER")).toInt();
    z.ERSTELLT_NAME = d.value(QStringLiteral("ERSTELLT_NAME")).toString();
    // Only "J" counts as deleted, in either case and with blanks around it; null or other text
    // means not deleted.
    z.GELOESCHT = d.value(QStringLiteral("GELOESCHT")).toString().trimmed().toUpper() == QLatin1String("J");
    const QDateTime geloeschtAm = d.value(QStringLiteral("GELOESCHT_AM")).toDateTime();
    const QString am = geloeschtAm.isValid() ? geloeschtAm.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
    // 30.12.1899 is day zero of OLE dates, which stands for no date, so it is shown as empty like
    // an invalid one.
    z.GELOESCHT_AM = am == QLatin1String("30.12.1899 00:00") ? QString() : am;
    z.GELOESCHT_NAME = d.value(QStringLiteral("GELOESCHT_NAME")).toString();
    z.SUB_DOKUMENT = d.value(QStringLiteral("SUB_DOKUMENT")).toString().trimmed().toUpper() == QLatin1String("J");
    // Null becomes -1 because toInt() would give 0, which could not be told from a stored 0.
    const QVariant haupt = d.value(QStringLiteral("SUB_HAUPT_DOKUMENT_NR"));
    z.SUB_HAUPT_DOKUMENT_NR = haupt.isNull() ? -1 : haupt.toInt();
    z.AENDERUNGSINDEX = d.value(QStringLiteral("AENDERUNGSINDEX")).toString();
    // Must come after NAME, SUB_DIR and NUMMER are set, since the icon lookup builds the archive
    // path from them.
    z.IMAGE_INDEX = icon(z);
    return anhaengen(z);
}

// The first document of an extension decides the icon for the rest: after "a.pdf", "B.PDF" is
// served from m_icons without asking the shell. Names without an extension share one entry too.
// Without dm_Shell the result is 0 and nothing is cached.
int TDMS_DokView_Basic::icon(const TDMSBaumZeile& z)
{
    if (!dm_Shell)
        return 0;
    const QString endung = QFileInfo(z.NAME).suffix().toUpper();
    const auto it = m_icons.constFind(endung);
    if (it != m_icons.cend())
        return *it;
    const int i = dm_Shell->_Get_Icon_Index(
        m_dms._Get_Archiv_Dateipfad(z.SUB_DIR, QString::number(z.NUMMER) + QStringLiteral("__") + z.NAME), 0);
    m_icons.insert(endung, i);
    return i;
}

namespace {

// the documents of a table by group number, in the table's order
QHash<int, QList<const TDMSZeile*>> nachGruppe(const TDMSZeilen& d)
{
    // The lists hold pointers into d, so d must outlive the result and must not be changed while
    // it is in use.
    QHash<int, QList<const TDMSZeile*>> h;
    for (const TDMSZeile& z : d)
        h[z.value(QStringLiteral("DOK_GRUPPE_NUMMER")).toInt()] << &z;
    return h;
}

// Empty parts are dropped, so a line break at the end of the text adds no entry: "A\r\nB\r\n"
// gives two.
QStringList zeilenListe(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

TErgebnis<> TDMS_DokView_Basic::_Dokumentbaum_Aufbauen(bool NachKlassen, bool MitGeloeschten,
                                                       const QString& GruppenBeschriftung)
{
    // a read that failed leaves no tree: a branch without its documents would look complete
    const auto gescheitert = [this](const TErgebnis<>& r) {
        Tree.clear();
        return r;
    };
    const QDateTime jetzt = QDateTime::currentDateTime();
    m_icons.clear();
    // Parent 0 marks a top node; the global, own and position branches each start with one. The -1
    // values say that the node itself stands for no group and no number.
    const int wurzel = _Knoten_Gruppe(0, QStringLiteral("GLOBAL_STAMM"), jetzt, QStringLiteral("Globale Dokumente"),
                                      QString(), -1, -1, 0, -1);
    // a group's documents below a node, by class when asked (a class only where the group has some)
    const auto gruppeFuellen = [&](int knoten, int gruppe, const QList<const TDMSZeile*>& dokumente,
                                   const QStringList& klassenNamen, const QStringList& klassenNummern,
                                   const QString& klassenTyp, const QString& dokTyp, bool jedeKlasse) {
        // Without classes the documents hang directly below the node, and the class lists and
        // jedeKlasse play no part.
        if (!NachKlassen) {
            for (const TDMSZeile* d : dokumente)
                _Knoten_Dokument(knoten, dokTyp, *d);
            return;
        }
        // Names and numbers are paired by position, and a document is matched to its class by
        // exact text, case included. With classes A and B and documents only in A, B gets a node
        // only if jedeKlasse is set.
        for (qsizetype i = 0; i < klassenNamen.size(); ++i) {
            QList<const TDMSZeile*> der;
            for (const TDMSZeile* d : dokumente)
                if (d->value(QStringLiteral("DOK_KLASSE")).toString() == klassenNamen[i])
                    der << d;
            if (der.isEmpty() && !jedeKlasse)
                continue;
            // value(i) gives an empty text past the end of the list, so a class without a number
            // gets 0 instead of an access out of range.
            const int k = _Knoten_Klasse(knoten, klassenTyp, jetzt, klassenNamen[i], gruppe,
                                         klassenNummern.value(i).toInt());
            for (const TDMSZeile* d : der)
                _Knoten_Dokument(k, dokTyp, *d);
        }
    };

    TDMSZeilen gruppen;
    // With a blank key no groups are read, the document read below is skipped as well, and the
    // global branch stays as a bare top node.
    if (!GroupKindKey.trimmed().isEmpty()) {
        const TErgebnis<> r = m_dms._Get_Stamm_GruppenListe(GroupKindKey, gruppen);
        if (!r)
            return gescheitert(r);
    }
    // The numbers are joined to a list such as "12,15", so one read fetches the documents of all
    // groups; nachGruppe then deals them out again.
    QStringList nummern;
    for (const TDMSZeile& g : gruppen)
        nummern << QString::number(g.value(QStringLiteral("DMS_GRUPPE_NR")).toInt());
    TDMSZeilen d;
    QString klassenNr, klassenNamen;
    if (!gruppen.isEmpty()) {
        const TErgebnis<> r = m_dms._Get_Dokumente_From_DMS_Gruppe(nummern.join(QLatin1Char(',')), d, klassenNr,
                                                                   klassenNamen, MitGeloeschten);
        if (!r)
            return gescheitert(r);
    }
    {
        // The block ends the life of h before d is cleared further down, so no pointer to a
        // removed row is left. A group without documents finds an empty list here but still gets
        // its node.
        const auto h = nachGruppe(d);
        for (const TDMSZeile& g : gruppen) {
            const int nr = g.value(QStringLiteral("DMS_GRUPPE_NR")).toInt();
            const int knoten = _Knoten_Gruppe(wurzel, QStringLiteral("GLOBAL_GRUPPE"),
                                              g.value(QStringLiteral("ERSTELLT_AM")).toDateTime(),
                                              g.value(QStringLiteral("BEZEICHNUNG")).toString(),
                                              g.value(QStringLiteral("DMS_GRUPPEN_KZ")).toString(), nr, nr,
                                              g.value(QStringLiteral("REIHENFOLGE")).toInt(),
                                              g.value(QStringLiteral("NUMMER")).toInt());
            gruppeFuellen(knoten, nr, h.value(nr), zeilenListe(klassenNamen), zeilenListe(klassenNr),
                          QStringLiteral("GLOBAL_DOK_KLASSE"), QStringLiteral("GLOBAL_DOKUMENT"), false);
        }
    }

    // toInt() gives 0 on failure, so the flag is needed to turn text that is no single number into
    // -1. The number only labels the nodes; the read below gets OwnGroupText as it stands.
    bool zahl = false;
    int eigene = OwnGroupText.trimmed().toInt(&zahl);
    if (!zahl)
        eigene = -1;
    d.clear();
    {
        const TErgebnis<> r =
            m_dms._Get_Dokumente_From_DMS_Gruppe(OwnGroupText, d, klassenNr, klassenNamen, MitGeloeschten);
        if (!r)
            return gescheitert(r);
    }
    const int eigen = _Knoten_Gruppe(0, QStringLiteral("GRUPPE_STAMM"), jetzt,
                                     GruppenBeschriftung.isEmpty() ? QStringLiteral("Gruppen-Dokumente")
                                                                   : GruppenBeschriftung,
                                     QString(), eigene, eigene, 0, -1);
    {
        // Unlike the other branches this one isn't split by group: whatever the read returned goes
        // below the one node. Classes without documents are shown here as well.
        QList<const TDMSZeile*> alle;
        for (const TDMSZeile& z : d)
            alle << &z;
        gruppeFuellen(eigen, eigene, alle, zeilenListe(klassenNamen), zeilenListe(klassenNr),
                      QStringLiteral("GRUPPE_DOK_KLASSE"), QStringLiteral("GRUPPE_DOKUMENT"), true);
    }

    // Positions is optional: when it is null, the tree has no position branch.
    if (Positions) {
        const int posWurzel = _Knoten_Gruppe(0, QStringLiteral("POS_STAMM"), jetzt, QStringLiteral("Positionen"),
                                             QString(), -1, -1, 0, -1);
        QStringList posGruppen;
        for (const TDMSBaumPosition& p : *Positions)
            posGruppen << QString::number(p.POS_DMS_GRUPPE_NR);
        TDMSZeilen e;
        const TErgebnis<> r = m_dms._Get_Dokumente_From_DMS_Gruppe(posGruppen.join(QLatin1Char(',')), e, klassenNr,
                                                                   klassenNamen, MitGeloeschten);
        if (!r)
            return gescheitert(r);
        const auto h = nachGruppe(e);
        // Two positions with the same group number each get their own node and their own rows for
        // the same documents, since h is looked up by group and not used up.
        for (const TDMSBaumPosition& p : *Positions) {
            const int knoten = _Knoten_Gruppe(posWurzel, QStringLiteral("GRUPPE_STAMM"), jetzt,
                                              QStringLiteral("Pos. ") + p.POS_NR + QStringLiteral("  -  ") + p.POS_TEXT,
                                              QString(), p.POS_DMS_GRUPPE_NR, p.POS_DMS_GRUPPE_NR, 0, p.NUMMER_INTERN);
            gruppeFuellen(knoten, p.POS_DMS_GRUPPE_NR, h.value(p.POS_DMS_GRUPPE_NR), zeilenListe(klassenNamen),
                          zeilenListe(klassenNr), QStringLiteral("GRUPPE_DOK_KLASSE"), QStringLiteral("GRUPPE_DOKUMENT"),
                          false);
        }
    }

    // sub-documents hang below their main document (looked up among the document rows)
    QHash<int, int> hauptZeile;
    // A document can have several rows, for example below two positions; the first in Tree order
    // is taken as its place. Only document rows are entered, because a class or group node may
    // carry the same NUMMER.
    for (const TDMSBaumZeile& z : std::as_const(Tree))
        if (z.TYP.endsWith(QLatin1String("_DOKUMENT")) && !hauptZeile.contains(z.NUMMER))
            hauptZeile.insert(z.NUMMER, z.NUMMER_INTERN);
    // Runs after all branches are built, as a sub-document may come before its main document. If
    // main document 50 is row 7, a sub-document naming 50 gets parent 7. Only the parent number
    // changes, not the position in Tree, so a child can precede its parent there. A sub-document
    // whose main document has no row stays where it was.
    for (TDMSBaumZeile& z : Tree)
        if (z.SUB_DOKUMENT && hauptZeile.contains(z.SUB_HAUPT_DOKUMENT_NR))
            z.NUMMER_INTERN_PARENT = hauptZeile.value(z.SUB_HAUPT_DOKUMENT_NR);
    return {};
}
