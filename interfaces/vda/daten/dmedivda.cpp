// The call-off data of the EDI area.
#include "interfaces/vda/daten/dmedivda.h"

#include "core/data/aenderungen.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Reads and writes the call-off data through one transaction, IBTransTemp, which is created here
// and shared by the whole module. The reading routines build a statement with named values and
// hand it to lesen, which runs it in a guarded transaction and copies the result into maps, so a
// result stays usable after the query has closed. The writing routines use the same guard around
// ausfuehren and turn exceptions into a TErgebnis with a message. The numbers chain the reads: a
// 511 number finds the article rows, and their EVD513_NUMMER finds the schedule lines and the
// call-off text. Exchange folders go from the editor callback to the store and then to the change
// service.
TDM_EDI_VDA::TDM_EDI_VDA(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_EDI_VDA"));
    IBTransTemp = neueTransaktion(this, QStringLiteral("IBTransTemp"));
}

// The transaction is finished in the body because child objects are deleted only afterwards, when
// the QObject base is destroyed.
TDM_EDI_VDA::~TDM_EDI_VDA()
{
    transaktionAbschliessen(IBTransTemp);
}

// Special dates are tested before the date kind, so "222222" with kind "W" gives 2 and not 6. Both
// inputs are trimmed, and the date kind is compared without regard to case. Whatever matches
// nothing, blanks included, ends as 0.
int TDM_EDI_VDA::_Abruf_Typ(const QString& VdaDatum, const QString& DatumTyp)
{
    const QString d = VdaDatum.trimmed();
    // The order of this list is the numbering: the position plus 1 is the kind, so "333333" at
    // index 2 gives 3. Inserting or reordering entries would shift the kinds that _Abruf_Typ_Text
    // switches on.
    static const QStringList sonder{QStringLiteral("000000"), QStringLiteral("222222"), QStringLiteral("333333"),
                                    QStringLiteral("444444"), QStringLiteral("555555")};
    const int i = int(sonder.indexOf(d));
    if (i >= 0)
        return i + 1;
    if (DatumTyp.trimmed().toUpper() == QLatin1String("W"))
        return 6;
    if (DatumTyp.trimmed().toUpper() == QLatin1String("M"))
        return 7;
    return 0;
}

// Kinds 2 to 4 ignore the date altogether. Kinds 0, 6 and 7 fall to the default, so week and month
// lines show the date passed in and not a week or month name; an invalid date gives an empty text.
QString TDM_EDI_VDA::_Abruf_Typ_Text(int Typ, const QDateTime& Datum)
{
    switch (Typ) {
    case 2: return QStringLiteral("Kein Bedarf");
    case 3: return QStringLiteral("Rückstand");
    case 4: return QStringLiteral("Sofortbedarf");
    case 1:
    case 5: return QString();
    default: return Datum.isValid() ? Datum.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
}

// Common path of the reading routines. Finding no row is a success with an empty list; only an
// exception gives an error, so callers have to test the two cases separately.
TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::lesen(const QString& Text, const QString& Sql, const QVariantMap& Werte)
{
    QList<QVariantMap> zeilen;
    try {
        // The guard lives inside the try block, so it is already destroyed when the catch branch
        // builds the error. The commit at the end of the block is reached only after the last row
        // was copied.
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(IBTransTemp, Sql, Werte);
        for (q->open(); !q->eof(); q->next()) {
            QVariantMap z;
            // The upper-case name is the map key, so a statement may be written in lower case and
            // callers still look up upper-case names. Two columns of the same name would collapse
            // into one entry with the later value, which is why joined statements need aliases for
            // equal names.
            for (int i = 0; i < q->fieldCount(); ++i)
                z.insert(q->field(i).fieldName().toUpper(), q->field(i).value());
            zeilen << z;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The message carries the statement but not its bound values; a caller that wants those
        // shown has to put them into Text.
        return TErgebnis<>::Fehler(Text + QStringLiteral("\r\n") + Sql, e);
    }
    return zeilen;
}

// An unknown number gives an empty list, not an error.
TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_DelFor511_Daten(int Nummer511)
{
    return lesen(QStringLiteral("Problem beim Ermitteln der Daten."),
                 QStringLiteral("select * from EDI_VDA_DELFOR_511 where NUMMER = :n"), {{QStringLiteral("n"), Nummer511}});
}

TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_DelFor512_Daten(int Nummer511)
{
    return lesen(QStringLiteral("Problem beim Ermitteln der Daten."),
                 QStringLiteral("select d.*, a.ARTIKELNR, a.ARTIKELBEZ, a.MEHNR, a.AENDINDEX, k.KUNDENNR, k.SUCHNAME, "
                                "k.LAND, k.VERSANDTERMIN, e.NUMMER as EVD513_NUMMER, e.VDA_ERFDATLETZTEING, "
                                "e.MV_ERFDATLETZTEING, e.VDA_LIEFNRLETZTEING, e.MV_LIEFDATLETZTEING, "
                                "e.VDA_MENGELETZTEING, e.VDA_EINGFORTZAHL, p.VDA_SACHNRKDPACK, p.VDA_SACHNRLIEFPACK, "
                                "p.VDA_FASSUNGSVERM from EDI_VDA_DELFOR_512 d left outer join ARTIKEL a on (a.ARTIKELNR "
                                "= d.MV_ARTIKELNR) left outer join KUNDEN k on (k.KUNDENNR = d.MV_KUNDENNR) left outer "
                                "join EDI_VDA_DELFOR_513 e on (e.NUMMER_512 = d.NUMMER) left outer join "
                                "EDI_VDA_DELFOR_517 p on (p.NUMMER_513 = e.NUMMER) where d.NUMMER_511 > 0 and "
                                "d.NUMMER_511 = :n order by d.NUMMER"),
                 {{QStringLiteral("n"), Nummer511}});
}

TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_DelFor513_AR_Daten(int Nummer513)
{
    // The coalesce keeps lines whose VDA_ABRUFDATUM is null: null compared with "not in" is
    // neither true nor false, and the row would drop out of the result.
    const TErgebnis<QList<QVariantMap>> r =
        lesen(QStringLiteral("Problem beim Ermitteln der Daten."),
              QStringLiteral("select ar.* from EDI_VDA_DELFOR_513_AR ar where ar.NUMMER > 0 and ar.NUMMER_513 = :n and "
                             "coalesce(ar.VDA_ABRUFDATUM, '') not in ('000000', '555555') order by ar.VDA_NUMMER_FLD"),
              {{QStringLiteral("n"), Nummer513}});
    if (!r)
        return r;
    // The rows are copied because the result is const, and the loop below then changes them in
    // place through a reference.
    QList<QVariantMap> zeilen = *r;
    for (QVariantMap& z : zeilen) {
        // The kind is worked out from the raw VDA date, whereas the text uses the converted
        // MV_ABRUFDATUM_VON. A line of kind 3 therefore reads "Rückstand" whatever that column
        // holds, and a line of kind 0, 6 or 7 without a valid start date gets an empty text.
        const int typ = _Abruf_Typ(z.value(QStringLiteral("VDA_ABRUFDATUM")).toString(),
                                   z.value(QStringLiteral("MV_DATUM_TYP")).toString());
        z.insert(QStringLiteral("MV_INT_ABRUF_TYP"), typ);
        z.insert(QStringLiteral("ABRUF_TEXT"),
                 _Abruf_Typ_Text(typ, z.value(QStringLiteral("MV_ABRUFDATUM_VON")).toDateTime()));
        // Start values of the working columns: an ordinary row, not yet paired with an order
        // position, with status 1. They are set here so that the rows have these keys before any
        // coverage is worked out; insert replaces a value already present.
        z.insert(QStringLiteral("SATZART_INTERN"), QStringLiteral("A"));
        z.insert(QStringLiteral("DECKUNG_NR"), 0);
        z.insert(QStringLiteral("STATUS"), 1);
    }
    return zeilen;
}

// Only the text with the lowest NUMMER is returned.
TErgebnis<QString> TDM_EDI_VDA::_Get_DelFor518_Daten(int Nummer513)
{
    const auto z = lesen(QStringLiteral("Problem beim Ermitteln der Liefer- Abruf- Texte."),
                         QStringLiteral("select first(1) MV_LIEFABRUFTEXT from EDI_VDA_DELFOR_518 where NUMMER_513 = :n "
                                        "order by NUMMER"),
                         {{QStringLiteral("n"), Nummer513}});
    // The failed list result is converted to the text result, so the message from lesen reaches
    // the caller unchanged.
    if (!z)
        return z;
    // value(0) on an empty list gives an empty map and so an empty text, which makes a call-off
    // without texts a normal answer; first() would not be allowed on an empty list.
    return z->value(0).value(QStringLiteral("MV_LIEFABRUFTEXT")).toString();
}

// LIEFERPLAN_DECKUNG is evaluated for each position with that position's keys, and the left join
// on (1 = 1) keeps the position when the procedure returns no row. FERTIGUNGSMENGE_TEIL counts
// null as 0: an ordered 100 with 30 allotted gives 70, and with a null allotment 100. The order by
// TERMIN delivers the positions by date, with order and position number settling equal dates.
TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_ForCast_Daten(const QString& KundenNr, const QString& ArtikelNr)
{
    return lesen(QStringLiteral("Problem beim Ermitteln der Daten."),
                 QStringLiteral("select ap.NUMMER as AUFPOS_NUMMER, ap.AUFTRAGNR, ap.AUFPOS, ap.PREISART, ap.BMENGE, "
                                "ap.ARTIKELBEZ, ap.ARTIKELNR, ap.TERMIN, ap.EINZELPREIS, ap.SUMME, ap.LIEFMENGE, "
                                "ap.INTERNERTERMIN, ap.MEHNR, coalesce(ap.BMENGE, 0) - coalesce(ap.ZUTEILUNGSMENGE, 0) as "
                                "FERTIGUNGSMENGE_TEIL, a.BESTELLNR, a.PROJEKTNR, a.AUFTRAGTYP, a.VERSANDTERMIN, "
                                "k.KUNDENNR, k.SUCHNAME, d.RDECKUNGSMENGE, d.RDECKUNG_MIT_LAGER, "
                                "d.RDECKUNG_MIT_LAGERAUFTRAG, d.RDECKUNG_STATUS from AUFSTAMM a join AUFPOS ap on "
                                "(ap.AUFTRAGNR = a.AUFTRAGNR) left outer join KUNDEN k on (k.KUNDENNR = a.KUNDENUM) left "
                                "outer join LIEFERPLAN_DECKUNG(ap.AUFTRAGNR, ap.AUFPOS) d on (1 = 1) where a.KUNDENUM = "
                                ":k and ap.ARTIKELNR = :a and a.AUFTRAGTYP = 'Lieferplanauftrag' order by ap.TERMIN, "
                                "ap.AUFTRAGNR, ap.AUFPOS"),
                 {{QStringLiteral("k"), KundenNr.trimmed()}, {QStringLiteral("a"), ArtikelNr.trimmed()}});
}

namespace {

// Column list and joins shared by both _Get_MK_Auftraege forms, so their rows have the same
// columns. The text ends right after the join condition; whatever is appended must start with a
// blank.
const QString kMkSpalten = QStringLiteral(
    "select a.AUFTRAGNR, a.BESTELLNR, a.PROJEKTNR, a.ZAHLZIELNR, a.LIEFERBEDNR, a.VERSANDARTNR, a.WAEHRUNGNR, "
    "a.RAAUFTRAGNR, a.RALAUFZEITVON, a.RALAUFZEITBIS, a.BESTDATUM, ap.AUFPOS, ap.BMENGE, ap.TERMIN, ap.EINZELPREIS, "
    "ap.LIEFMENGE, ap.PREISART, ap.RABATT, ap.SKONTOFAEHIG, ap.MEHNR, ap.PREISSATZNR, ap.PREISMENGE, ap.WERTART from "
    "AUFSTAMM a join AUFPOS ap on (ap.AUFTRAGNR = a.AUFTRAGNR)");
const QString kMkText = QStringLiteral("Problem beim Ermitteln der MK-Auftragsdaten.");

} // namespace

// Builds the statement without running it. Werte is replaced as a whole, so earlier entries are
// lost, and its keys must match the placeholders in the text. The values are bound as passed,
// without trimming. Sorting by order and then position number, both descending, puts the highest
// numbers first.
QString TDM_EDI_VDA::_MK_Auftraege_Sql(const QString& KundenNr, const QString& ArtikelNr, const QString& Auftragsart,
                                       const QString& Geliefert, const QString& BestellNr, QVariantMap& Werte)
{
    Werte = {{QStringLiteral("artikelnr"), ArtikelNr}, {QStringLiteral("kundennr"), KundenNr},
             {QStringLiteral("auftragtyp"), Auftragsart}, {QStringLiteral("lieferkz"), Geliefert},
             {QStringLiteral("bestellnr"), BestellNr}};
    return kMkSpalten
           + QStringLiteral(" where ap.ARTIKELNR = :artikelnr and a.KUNDENUM = :kundennr and a.AUFTRAGTYP = :auftragtyp "
                            "and ap.LIEFERKZ = :lieferkz and a.BESTELLNR = :bestellnr order by a.AUFTRAGNR desc, "
                            "ap.AUFPOS desc");
}

TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_MK_Auftraege(const QString& KundenNr, const QString& ArtikelNr,
                                                  const QString& Auftragsart, const QString& Geliefert,
                                                  const QString& BestellNr)
{
    QVariantMap werte;
    const QString sql = _MK_Auftraege_Sql(KundenNr, ArtikelNr, Auftragsart, Geliefert, BestellNr, werte);
    return lesen(kMkText, sql, werte);
}

// Selects by order and position alone, without checking customer, order kind or delivered flag as
// the other form does.
TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_MK_Auftraege(int AuftragNr, int AufPos)
{
    return lesen(kMkText,
                 kMkSpalten + QStringLiteral(" where ap.AUFTRAGNR = :auftragnr and ap.AUFPOS = :aufpos"),
                 {{QStringLiteral("auftragnr"), AuftragNr}, {QStringLiteral("aufpos"), AufPos}});
}

TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_Kunde_LiefAdresse(const QString& KundenNr, const QString& Abladestelle)
{
    // A blank customer or unloading point is answered with an empty, successful list before the
    // database is touched, so callers see the same result as for an address that was not found.
    if (KundenNr.trimmed().isEmpty() || Abladestelle.trimmed().isEmpty())
        return QList<QVariantMap>();
    // The unloading point is compared trimmed and in upper case on both sides, so " Tor 3" finds
    // "TOR 3". At most one address comes back.
    return lesen(QStringLiteral("Problem beim Ermitteln der Lieferadresse."),
                 QStringLiteral("select first(1) kl.nummer, kl.kurzbezeichnung, kl.kundennr, kl.name, kl.bezeichnung, "
                                "kl.strasse, kl.land, kl.plz, kl.ort from kdliefad kl where kl.kundennr = :kundennr and "
                                "trim(upper(kl.kurzbezeichnung)) = trim(upper(:kurzbezeichnung))"),
                 {{QStringLiteral("kundennr"), KundenNr.trimmed()}, {QStringLiteral("kurzbezeichnung"), Abladestelle}});
}

// The three search values go into the error text because lesen adds only the statement with its
// placeholders. Packaging and article are compared without regard to case, the customer number as
// it stands, and rows marked deleted are left out.
TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_Ladungstraeger_Zuordnung(const QString& Packmittel, const QString& KundenNr,
                                                              const QString& TeileNr)
{
    return lesen(QStringLiteral("Problem beim Ermitteln der Ladungsträgerzuordnung:\r\nVDA Packmittel Kunde: ") + Packmittel
                     + QStringLiteral("\r\nKunden-Nr: ") + KundenNr + QStringLiteral("\r\nArtikel-Nr: ") + TeileNr,
                 QStringLiteral("select lt.FUELLMENGE, lt.BESCHREIBUNG, lt.VDA_PACKMITTEL_KUNDE, pa.BEZEICHNUNG from "
                                "LADUNGSTRAEGER lt left outer join PALETTENART pa on (pa.NUMMER = lt.PALETTENART_NUMMER) "
                                "where lt.KUNDNR = :k and lt.TEILEART = 'A' and lt.SY_GELOESCHT = 'N' and "
                                "upper(lt.VDA_PACKMITTEL_KUNDE) = upper(:p) and upper(lt.TEILENR) = upper(:t)"),
                 {{QStringLiteral("k"), KundenNr.trimmed()}, {QStringLiteral("p"), Packmittel.trimmed()},
                  {QStringLiteral("t"), TeileNr.trimmed()}});
}

// The test for SY_GELOESCHT = 'N' is what hides folders after _Delete_VDA_Odette_Dir, which sets
// the flag to 'J' and leaves the row in the table.
TErgebnis<QList<QVariantMap>> TDM_EDI_VDA::_Get_VDA_Odette_Dir(const QString& KundenNr)
{
    return lesen(QStringLiteral("Problem beim Ermitteln der Verzeichnisse VDA-Odette."),
                 QStringLiteral("select * from EDI_VDA_ODETTE_DIR where NUMMER > 0 and SY_GELOESCHT = 'N' and KUNDENNR = "
                                ":k order by TYP, KLASSE"),
                 {{QStringLiteral("k"), KundenNr.trimmed()}});
}

// The code is trimmed and put in upper case before it is passed to the database procedure, so " st
// " and "ST" ask the same question. An empty code and an answer without rows both give -1; a
// failed query stays an error and must not be read as "no unit".
TErgebnis<int> TDM_EDI_VDA::_Get_EDI_VDA_MengEinh_Nr(const QString& VdaEinheit)
{
    const QString e = VdaEinheit.trimmed().toUpper();
    if (e.isEmpty())
        return -1;
    const auto z = lesen(QStringLiteral("Problem beim Ermitteln der Satznummer zur EDI-VDA-Mengeneinheit."),
                         QStringLiteral("select O_IMENGEINH_NR from EDI_VDA_GET_MENGEINH_NR(:e)"),
                         {{QStringLiteral("e"), e}});
    if (!z)
        return z;
    return z->isEmpty() ? -1 : z->first().value(QStringLiteral("O_IMENGEINH_NR")).toInt();
}

// All six address columns are written together, so an empty argument overwrites what the order
// had. The address is stored in the order itself and does not change the customer's address list.
TErgebnis<> TDM_EDI_VDA::_IN_Auftrag_LieferAdress(int AuftragNr, const QString& Bezeichnung, const QString& Name,
                                                  const QString& Strasse, const QString& Plz, const QString& Ort,
                                                  const QString& Land)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp,
                   QStringLiteral("update AUFSTAMM set LIEFAD_NAME = :name, LIEFAD_STRASSE = :strasse, LIEFAD_PLZ = "
                                  ":plz, LIEFAD_ORT = :ort, LIEFAD_LAND = :land, LIEFAD_BEZEICHNUNG = :bez where "
                                  "AUFTRAGNR = :nr"),
                   {{QStringLiteral("name"), Name}, {QStringLiteral("strasse"), Strasse}, {QStringLiteral("plz"), Plz},
                    {QStringLiteral("ort"), Ort}, {QStringLiteral("land"), Land}, {QStringLiteral("bez"), Bezeichnung},
                    {QStringLiteral("nr"), AuftragNr}});
        // Reached only when the update did not throw, so a failed statement reports no change. The
        // report goes through the guard and has to be given before the commit, while the
        // transaction is still open.
        ta.melden(aenderung::Auftrag{AuftragNr}, TAenderung::Geaendert, this);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Auftrag Lieferadresse:\r\nAuftrag -SatzNr.: ")
                                       + QString::number(AuftragNr) + QStringLiteral("\r\n"),
                                   e);
    }
    return {};
}

// Returns the article number as stored, or an empty text when there is no such article. The number
// is compared as passed, without trimming; a database error is kept apart from "not found".
TErgebnis<QString> TDM_EDI_VDA::_Get_ArtikelVorhanden(const QString& ArtikelNr)
{
    const auto z = lesen(QStringLiteral("Problem."),
                         QStringLiteral("select ARTIKELNR from ARTIKEL where ARTIKELNR = :a"),
                         {{QStringLiteral("a"), ArtikelNr}});
    if (!z)
        return z;
    return z->value(0).value(QStringLiteral("ARTIKELNR")).toString();
}

// Sets only MV_ARTIKELNR of the one 512 row. _Get_DelFor512_Daten joins the article master on this
// column, so article name and unit appear in its rows at the next read. No change is reported from
// here.
TErgebnis<> TDM_EDI_VDA::_MV_ArtikelNrEintragen(const QString& ArtikelNr, int Nummer512)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, QStringLiteral("update EDI_VDA_DELFOR_512 set MV_ARTIKELNR = :a where NUMMER = :n"),
                   {{QStringLiteral("a"), ArtikelNr}, {QStringLiteral("n"), Nummer512}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem\r\n"), e);
    }
}

// The part after the tab is the value to store, so "EDIFACT (ALT)" stands for EDI. The values are
// in upper case, matching the conversion done when a folder is edited or stored. The last line has
// no CR LF.
QString TDM_EDI_VDA::_Get_EDI_Formate()
{
    return QStringLiteral("VDA\tVDA\r\nVDA (XML)\tVDA_XML\r\nEDIFACT\tEDIFACT\r\nEDIFACT (ALT)\tEDI\r\nXML (Wexlund)\tXML_WEXLUND");
}

// Builds one line per row, the last one also ending in CR LF. With the key, a row with SCHLUESSEL
// "S", BEZEICHNUNG "Serie" and NUMMER 3 becomes "S = Serie", a tab and 3; without it the line
// starts at "Serie". The statement must therefore supply NUMMER and BEZEICHNUNG, and SCHLUESSEL
// when MitSchluessel is true.
TErgebnis<QString> TDM_EDI_VDA::liste(const QString& Sql, bool MitSchluessel)
{
    const auto zeilen = lesen(QStringLiteral("Problem beim Ermitteln der VDA Transportmittel - Texte."), Sql, {});
    if (!zeilen)
        return zeilen;
    QString text;
    // The parentheses around the conditional are needed: + binds tighter than ?:, so without them
    // the name and number would belong to the second branch only.
    for (const QVariantMap& z : *zeilen)
        text += (MitSchluessel ? z.value(QStringLiteral("SCHLUESSEL")).toString() + QStringLiteral(" = ") : QString())
            + z.value(QStringLiteral("BEZEICHNUNG")).toString() + QLatin1Char('\t')
            + z.value(QStringLiteral("NUMMER")).toString() + QStringLiteral("\r\n");
    return text;
}

TErgebnis<QString> TDM_EDI_VDA::_Get_Lookup_VDA_TRANSPORTMITTEL()
{
    return liste(QStringLiteral("select NUMMER, BEZEICHNUNG from EDI_VDA_LOOK_TMS order by NUMMER"), false);
}

TErgebnis<QString> TDM_EDI_VDA::_Get_Lookup_VDA_VERSANDART()
{
    return liste(QStringLiteral("select NUMMER, BEZEICHNUNG from EDI_VDA_LOOK_VAS order by NUMMER"), false);
}

TErgebnis<QString> TDM_EDI_VDA::_Get_Lookup_VDA_LKW_ART()
{
    return liste(QStringLiteral("select NUMMER, BEZEICHNUNG from EDI_VDA_LOOK_LAS order by NUMMER"), false);
}

// The alias SCHLUESSEL is required, since liste looks the key up under that name and not under the
// column's own.
TErgebnis<QString> TDM_EDI_VDA::_Get_Lookup_VDA_VERWENDUNGSSCHLUESSE()
{
    return liste(QStringLiteral("select NUMMER, BEZEICHNUNG, VERWENDUNGSSCHLUESSEL as SCHLUESSEL from EDI_VDA_LOOK_VWS "
                                "order by NUMMER"),
                 true);
}

// Eintrag is taken by value, so neither the defaults nor the edits reach the caller's copy. No
// transaction is opened until the editor has returned.
TErgebnis<> TDM_EDI_VDA::_Edit_VDA_Odette_Dir(TVDA_Odette_Dir Eintrag)
{
    Eintrag.EdiFormat = Eintrag.EdiFormat.trimmed().toUpper();
    // For a new folder only the customer number survives; other values the caller filled in are
    // replaced by the defaults of the struct, including the format normalised just above.
    if (Eintrag.Nummer < 1) {
        const QString kunde = Eintrag.KundenNr;
        Eintrag = TVDA_Odette_Dir();
        Eintrag.KundenNr = kunde;
    }
    // An unset std::function throws when called, so it is tested first. The editor changes Eintrag
    // through the reference, and the store below writes those edited values.
    if (!Verzeichnis_Bearbeiten || !Verzeichnis_Bearbeiten(Eintrag))
        return TErgebnis<>::Abgebrochen();
    return _VDA_Odette_Dir_Speichern(Eintrag);
}

// One statement serves new and existing folders: a row with the same NUMMER is updated, otherwise
// one is inserted. SY_GELOESCHT is not among the columns, so an update leaves the flag alone and a
// new row takes whatever the table gives it.
TErgebnis<> TDM_EDI_VDA::_VDA_Odette_Dir_Speichern(const TVDA_Odette_Dir& Eintrag)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp,
                   QStringLiteral("update or insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, EDI_FORMAT, "
                                  "KUNDENNR, VERZEICHNIS, TYP_NR, EDI_NUMMER, EDI_VERSANDART) values (:nummer, :typ, "
                                  ":klasse, :extension, :format, :kunde, :verzeichnis, :typ_nr, :edi_nummer, "
                                  ":versandart) matching (NUMMER)"),
                   {{QStringLiteral("nummer"), Eintrag.Nummer < 1 ? QVariant() : QVariant(Eintrag.Nummer)},
                    {QStringLiteral("typ"), Eintrag.Typ},
                    {QStringLiteral("klasse"), Eintrag.Klasse},
                    {QStringLiteral("extension"), Eintrag.Extension.trimmed().toUpper()},
                    {QStringLiteral("format"), Eintrag.EdiFormat.trimmed().toUpper()},
                    {QStringLiteral("kunde"), Eintrag.KundenNr.trimmed()},
                    {QStringLiteral("verzeichnis"), Eintrag.Verzeichnis.trimmed()},
                    {QStringLiteral("typ_nr"), Eintrag.TypNr},
                    {QStringLiteral("edi_nummer"), Eintrag.EdiNummer.trimmed().toUpper()},
                    {QStringLiteral("versandart"), Eintrag.EdiVersandart.trimmed().toUpper()}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Schreiben der Verzeichnisdaten.\r\n"), e);
    }
    // Reported after the commit and outside the try block, so a failed write returns earlier
    // without a report and receivers that read again find the stored data. New folders are
    // reported as Geaendert too.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VDA_ODETTE_DIR"), Eintrag.KundenNr, TAenderung::Geaendert,
                                        this);
    return {};
}

TErgebnis<> TDM_EDI_VDA::_Delete_VDA_Odette_Dir(int Nummer)
{
    // Numbers below 1 stand for a folder that was never stored, so there is nothing to mark, and
    // neither a write nor a report takes place.
    if (Nummer < 1)
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, QStringLiteral("update EDI_VDA_ODETTE_DIR set SY_GELOESCHT = 'J' where (NUMMER = :n)"),
                   {{QStringLiteral("n"), Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Verzeichnisdaten.\r\n"), e);
    }
    // Only the folder's number is known here, so the report goes out without a customer number,
    // unlike the one after storing.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VDA_ODETTE_DIR"), QString(), TAenderung::Geloescht, this);
    return {};
}
