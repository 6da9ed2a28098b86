// The article service: bill-of-materials positions, the part check, the
// structure of an article and the article of a new part.
#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;

namespace {

// the first column of the first row, read in a committed step of its own
TErgebnis<QVariant> einzelwertLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte,
                                    const QString& meldung)
{
    // A failed step leaves v untouched and comes back as the failure r, so a caller that tests the
    // result first never mistakes an empty QVariant for a value that was read.
    QVariant v;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(t), meldung, [&] { v = wert(t, sql, werte); },
                                                  TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return v;
}

} // namespace

// Asks the database whether SubArtikelNr occurs inside MainArtikelNr. The two numbers are not
// interchangeable: swapping them asks about the opposite direction of the structure. The bool in
// the result is the answer, while a failed call is the failure state of the result itself.
TErgebnis<bool> T_dataArtikel::_ART_ARTIKEL_IN_ARTIKEL(const QString& SubArtikelNr, const QString& MainArtikelNr)
{
    bool drin = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Prüfen der Stücklistenzusammsetzung."),
        [&] {
            auto p = prozedur(ta_Exec, QStringLiteral("ART_ARTIKEL_IN_ARTIKEL"),
                              {{QStringLiteral("SUBARTIKELNR"), SubArtikelNr},
                               {QStringLiteral("MAINARTIKELNR"), MainArtikelNr}});
            p->execProc();
            // The answer is an output parameter, so it can only be read after execProc. Just the
            // exact text "J" counts as yes; any other text leaves the answer at no.
            drin = p->paramByName(QStringLiteral("WERT")).asString() == QLatin1String("J");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return drin;
}

// Keeps an article from becoming part of itself, directly or through a lower level. It only checks
// and writes nothing, so the caller has to run it before adding or replacing a part. A refusal
// comes back as Abgelehnt with the text for the user, a failed database call as the failure of
// that call.
TErgebnis<> T_dataArtikel::_Stueckliste_Teil_Pruefen(const QString& ArtikelNr, const QString& TeilNr)
{
    // The direct case needs no database. Blanks at the ends and letter case are ignored, so "
    // ab-1" and "AB-1" count as the same article.
    if (TeilNr.trimmed().compare(ArtikelNr.trimmed(), Qt::CaseInsensitive) == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung: Artikel '") + ArtikelNr
                                      + QStringLiteral("' darf sich\r\nnicht selbst als Stücklistenteil enthalten.\r\nDer "
                                                       "Vorgang wird abgebrochen."));
    // The order of the arguments is deliberate: the question is whether the current article
    // already sits somewhere inside the part. If A is to receive B and B contains A, adding B
    // would close a circle A - B - A.
    const TErgebnis<bool> drin = _ART_ARTIKEL_IN_ARTIKEL(ArtikelNr, TeilNr);
    // Two different tests follow: !drin means the question could not be answered, *drin is the
    // answer. Testing only the result object would take every successful "no" for a hit.
    if (!drin)
        return drin;
    if (*drin)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das hinzuzufügende Stücklistenteil '") + TeilNr
                                      + QStringLiteral("' enthält den\r\naktuellen Artikel '") + ArtikelNr
                                      + QStringLiteral("' bereits als Unterteil.\r\nDer Vorgang wird abgebrochen."));
    return {};
}

// The number to propose for the next position of an article, worked out by a database procedure.
// _Artikel_Stueckliste_Get_MaxPos in contrast returns the highest number already in use. Nothing
// is reserved here; the position only exists once it is inserted.
TErgebnis<int> T_dataArtikel::_ART_STUECKLI_NEXTPOSNR(const QString& ArtikelNr)
{
    int pos = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der nächsten Stücklisten-Positionsnummer."),
        [&] {
            auto p = prozedur(ta_Exec, QStringLiteral("ART_STUECKLI_NEXTPOSNR"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}});
            p->execProc();
            pos = p->paramByName(QStringLiteral("WERT")).asInteger();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // A 0 from the procedure is turned into 1, so a caller is not offered 0 as a position; an
    // answer of 30 passes through as 30.
    return pos == 0 ? 1 : pos;
}

// Adds one position and returns its NUMMER, which the caller can use to address the row
// afterwards. Drawing the number, inserting the row and announcing the change belong to one step.
// The circle check of _Stueckliste_Teil_Pruefen is not made here and has to come first.
TErgebnis<int> T_dataArtikel::_Stueckliste_Position_Anlegen(const QString& ArtikelNr, int Pos, const QString& TeilNr,
                                                            double Menge, int Vorlauftage)
{
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Einfügen der Stücklistenposition."),
        [&] {
            TransaktionsWaechter ta(ta_Exec);
            // The number is fetched ahead of the insert rather than generated inside it, because
            // it is also the return value.
            nummer = naechsteNummer(ta_Exec, QStringLiteral("STUECK_A_NEXTNUMMER"));
            // An empty part number and a lead time of 0 or less are stored as NULL, not as '' or
            // 0. A lead time of 5 is written as 5, while 0 and -2 both become NULL.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values "
                                      "(:NUMMER, :ARTIKELNR, :POS, :UTEILNR, :UTEILMENGE, :VORLAUF)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("ARTIKELNR"), ArtikelNr},
                        {QStringLiteral("POS"), Pos},
                        {QStringLiteral("UTEILNR"), TeilNr.isEmpty() ? QVariant() : QVariant(TeilNr)},
                        {QStringLiteral("UTEILMENGE"), Menge},
                        {QStringLiteral("VORLAUF"), Vorlauftage > 0 ? QVariant(Vorlauftage) : QVariant()}});
            // The change is announced under the assembly's number, not the part's, since it is the
            // assembly whose structure has changed. It is handed to the guard before the commit,
            // as part of this transaction.
            ta.melden(aenderung::Artikel{ArtikelNr});
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

// Writes one material field of a part into its ARTIKEL row and creates that row first if the part
// has none. Feld picks the column, Wert is bound as it comes; its type and range are not checked
// here.
TErgebnis<> T_dataArtikel::_Stuecklistenteil_Material_Speichern(const QString& TeilNr, const QString& Feld,
                                                                  const QVariant& Wert)
{
    const QString meldung = QStringLiteral("Problem beim Speichern der Materialdaten zum Stücklistenteil.");
    // the column is named in the statement: only these
    static const QStringList felder = {QStringLiteral("MATERIALNR"), QStringLiteral("TEILEPROFORMAT"),
                                       QStringLiteral("TEILEMASS1"), QStringLiteral("TEILEMASS2"),
                                       QStringLiteral("STEGBREITE_MM")};
    // A column name cannot be a bound parameter, so it is put into the SQL text below and must
    // come from the list. The comparison is case-sensitive: "MATERIALNR" passes, "materialnr" ends
    // as a failure before any transaction begins.
    if (!felder.contains(Feld))
        return TErgebnis<>::Fehler(meldung, QStringLiteral("Unbekanntes Feld ") + Feld);
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), meldung,
        [&] {
            TransaktionsWaechter ta(ta_Exec);
            const int da = wert(ta_Exec, QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = :nr"),
                                {{QStringLiteral("nr"), TeilNr}})
                               .toInt();
            if (da == 0)
                // a part without article row gets one holding its material
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into ARTIKEL (ARTIKELNR, MATERIALNR, TEILEPROFORMAT) values (:nr, 0, 1)"),
                           {{QStringLiteral("nr"), TeilNr}});
            // This update runs for a new row as well. With Feld TEILEMASS1 and Wert 250, a part
            // without a row is first inserted with MATERIALNR 0 and TEILEPROFORMAT 1 and then gets
            // TEILEMASS1 250. If Feld is one of the two preset columns, the preset is overwritten.
            ausfuehren(ta_Exec, QStringLiteral("update ARTIKEL set %1 = :wert where ARTIKELNR = :nr").arg(Feld),
                       {{QStringLiteral("wert"), Wert}, {QStringLiteral("nr"), TeilNr}});
            // The count taken before the insert decides the kind of change, so listeners can tell
            // a row that has just appeared from one whose field was altered.
            ta.melden(aenderung::Artikel{TeilNr}, da == 0 ? TAenderung::Neu : TAenderung::Geaendert);
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Draws a position number in a local transaction and leaves ta_Exec alone. The return type is a
// plain int without room for a failure, so an exception from the database goes straight on to the
// caller.
int T_dataArtikel::_StueckA_Get_NextNummer()
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    return naechsteNummer(&t, QStringLiteral("STUECK_A_NEXTNUMMER"));
}

// The highest position number in use, or 0 when there is none. A blank article number is answered
// with 0 as a success without asking the database; an article without positions gives a NULL
// maximum, which toInt also turns into 0. With positions 10, 20 and 40 the answer is 40.
TErgebnis<int> T_dataArtikel::_Artikel_Stueckliste_Get_MaxPos(const QString& ArtikelNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return 0;
    const TErgebnis<QVariant> v = einzelwertLesen(
        ta_Query, QStringLiteral("select max(s.POS) as MAX_STUECKLI_POS from STUECK_A s where (s.ARTIKELNR = :cOberteileNr)"),
        {{QStringLiteral("cOberteileNr"), ArtikelNr}}, QStringLiteral("Problem beim Ermitteln der Stücklistenpositionsnummer."));
    if (!v)
        return v;
    return v->toInt();
}

// Inserts a position without returning its NUMMER, which the generator supplies inside the
// statement itself. Use _Stueckliste_Position_Anlegen when the number is needed. The two also
// store the lead time differently: here 0 is written as 0, there it becomes NULL.
TErgebnis<> T_dataArtikel::_Artikel_Stueckliste_Position_Einfuegen(const QString& OberteilNr, const QString& TeilNr,
                                                                   int Pos, double Menge, int Vorlauftage)
{
    // A blank assembly or part number is no database failure but an aborted action, so nothing is
    // written and the result is Abgebrochen.
    if (OberteilNr.trimmed().isEmpty() || TeilNr.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    return aendern(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values "
                                  "(gen_id(G_AUTO_INC_STUECK_A, 1), :cOberteileNr, :iPos, :cUTeilNr, :dUTeilMenge, "
                                  ":iVorlauftage)"),
                   {{QStringLiteral("cOberteileNr"), OberteilNr},
                    {QStringLiteral("iPos"), Pos},
                    {QStringLiteral("cUTeilNr"), TeilNr},
                    {QStringLiteral("dUTeilMenge"), Menge},
                    {QStringLiteral("iVorlauftage"), Vorlauftage}},
                   QStringLiteral("Problem beim Einfügen der Stücklistenposition."));
}

// Overwrites part, position, quantity and lead time together. A caller that wants to change one of
// them must pass the current values of the other three, or they are lost.
TErgebnis<> T_dataArtikel::_Artikel_Stueckliste_Position_Aendern(int Nummer, const QString& TeilNr, int Pos, double Menge,
                                                                 int Vorlauftage)
{
    // Numbers below 1 stand for no stored row. The call then succeeds without doing anything, so
    // success alone does not prove that a row was changed.
    if (Nummer < 1)
        return {};
    return aendern(QStringLiteral("update STUECK_A s set s.UTEILNR = :cUTeilNr, s.POS = :iPos, s.UTEILMENGE = "
                                  ":dUTeilMenge, s.VORLAUF = :iVorlauftage where (s.NUMMER = :iNummer)"),
                   {{QStringLiteral("cUTeilNr"), TeilNr},
                    {QStringLiteral("iPos"), Pos},
                    {QStringLiteral("dUTeilMenge"), Menge},
                    {QStringLiteral("iVorlauftage"), Vorlauftage},
                    {QStringLiteral("iNummer"), Nummer}},
                   QStringLiteral("Problem beim Ändern der Stücklistenposition."));
}

// Removes a single position by its NUMMER, not by its POS. Zero and negative numbers are accepted
// as nothing to do and count as success.
TErgebnis<> T_dataArtikel::_Artikel_Stueckliste_Position_Loeschen(int Nummer)
{
    if (Nummer <= 0)
        return {};
    return aendern(QStringLiteral("delete from STUECK_A s where (s.NUMMER = :iNummer)"), {{QStringLiteral("iNummer"), Nummer}},
                   QStringLiteral("Problem beim Löschen der Stücklistenposition."));
}

// Removes the positions below an article, that is, the rows where it is the assembly. Rows in
// which it is used as a part of other articles stay, because UTEILNR is not looked at.
TErgebnis<> T_dataArtikel::_LoescheStueckListeZuArtikel(const QString& ArtikelNr)
{
    // The number is raised to upper case for the comparison, so "alt" finds the rows stored under
    // 'ALT'. The message keeps the spelling the caller passed.
    return aendern(QStringLiteral("delete from Stueck_a sta where sta.artikelnr =:artikelnr"),
                   {{QStringLiteral("artikelnr"), ArtikelNr.toUpper()}},
                   QStringLiteral("Fehler beim Löschen der Stückliste zum Artikel \"") + ArtikelNr
                       + QStringLiteral("\" aus Stueck_a."));
}

// Copies the positions of AltNr to NeuNr in a new transaction, with the work done by a database
// procedure. Both numbers go to it exactly as given, without the change to upper case made in
// _LoescheStueckListeZuArtikel.
TErgebnis<> T_dataArtikel::_StuecklisteKopieren(const QString& AltNr, const QString& NeuNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ART_STUECKLI_KOPIEREN"),
                          {{QStringLiteral("CARTIKELNRALT"), AltNr}, {QStringLiteral("CARTIKELNRNEU"), NeuNr}});
        p->execProc();
        // Reached only when the procedure ran through; an exception skips the commit and is turned
        // into a failure naming both articles.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Kopieren der Stückliste von Artikel \"") + AltNr
                                       + QStringLiteral("\" nach Artikel \"") + NeuNr + QStringLiteral("\"."),
                                   e);
    }
    return {};
}

namespace {

// grey text on the window colour, highlighted normally when selected
void grau(mv::comp::TwowDBGridDataLink& link, const QString& spalte)
{
    link.SetCellColors(spalte, mv::comp::clWindow, mv::comp::clGray, 0);
}

} // namespace

// Replaces the contents of the grid with the whole structure of an article, one row per occurrence
// reported by the database, and then links the rows to a tree. The rows arrive flat, each naming
// its parent in OBERTEILENR. A missing grid gives Abgebrochen. The column names set here must
// exist under the same names in the grid.
TErgebnis<> T_dataArtikel::_Artikel_StuecklisteStruktur_Ermitteln(const QString& ArtikelNr, mv::comp::TwowDBGrid* Grid)
{
    if (!Grid)
        return TErgebnis<>::Abgebrochen();
    Grid->Clear();
    Grid->BeginUpdate();
    mv::comp::TwowDBGridDataLink& link = Grid->DataLink();
    TErgebnis<> ergebnis;
    std::unique_ptr<mv::db::Query> q;
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        // The top row has no parent and so no quantity from a position; the query gives it 1.0.
        // Material and production costs are added in the query, so 12.50 and 7.50 arrive as
        // HERSTELLKOSTEN 20.00.
        q = abfrage(
            ta_Query,
            QStringLiteral(
                "select s.O_INUMMER as NUMMER, s.O_CTEILENR as TEILENR, s.O_CTYP as TEILEART, s.O_CTEILEBEZ as TEILEBEZ, "
                "s.O_COBERTEILENR as OBERTEILENR, iif(s.O_COBERTEILENR = '', 1.0, s.O_DMENGE) as MENGE, "
                "s.O_IVORLAUFTAGE as VORLAUFTAGE, s.O_IPOS as POS, s.O_CAENDERUNGSINDEX as AENDERUNGSINDEX, "
                "s.O_DMATERIAL as MATERIALKOSTEN, s.O_DFERTIGUNG as FERTIGUNGSKOSTEN, "
                "s.O_DMATERIAL + s.O_DFERTIGUNG as HERSTELLKOSTEN "
                // the costs of all rows from one walk of the structure
                "from ART_STUECKLI_KOSTEN(:cArtikelNr) s"),
            {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            link.Append();
            link.SetAsString(QStringLiteral("NUMMER"), q->fieldByName(QStringLiteral("NUMMER")).asString());
            link.SetAsString(QStringLiteral("TEILENR"), q->fieldByName(QStringLiteral("TEILENR")).asString());
            link.SetAsString(QStringLiteral("TEILEBEZ"), q->fieldByName(QStringLiteral("TEILEBEZ")).asString());
            link.SetAsString(QStringLiteral("AENDERUNGSINDEX"), q->fieldByName(QStringLiteral("AENDERUNGSINDEX")).asString());
            // The type is trimmed once and used twice, as the key of the row's image and for the
            // comparison with "|" below, which padding blanks would make fail.
            const QString typ = q->fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
            link.SetAsString(QStringLiteral("IMAGEINDEX"), typ);
            link.SetAsString(QStringLiteral("POS"), q->fieldByName(QStringLiteral("POS")).asString());
            link.SetAsString(QStringLiteral("OBERTEILENR"), q->fieldByName(QStringLiteral("OBERTEILENR")).asString());
            // Both tree columns start empty. They are named to CreateTreeIDs after the loop,
            // together with the part and parent numbers from which the links are made.
            link.SetAsString(QStringLiteral("ID"), QString());
            link.SetAsString(QStringLiteral("PREVID"), QString());
            link.SetCellSelectedColors(QStringLiteral("TEILENR"), mv::comp::clHighlight, mv::comp::clHighlightText,
                                       mv::comp::fsBold);
            if (typ == QLatin1String("|"))
                grau(link, QStringLiteral("TEILENR"));
            // The query and the grid use the same names for these five columns, so one loop reads,
            // writes and colours them.
            for (const char* spalte : {"MENGE", "VORLAUFTAGE", "MATERIALKOSTEN", "FERTIGUNGSKOSTEN", "HERSTELLKOSTEN"}) {
                const double wert = q->fieldByName(QLatin1String(spalte)).asDouble();
                link.SetAsFloat(QLatin1String(spalte), wert);
                // Only an exact zero is greyed: 0 fades into the background, 0.01 keeps the normal
                // colour.
                if (wert == 0)
                    grau(link, QLatin1String(spalte));
            }
        }
        // The cursor is closed while its transaction is still open, ahead of the commit that ends
        // it.
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The failure is kept instead of returned at once, because the rows already appended still
        // go through the tree step and the EndUpdate that belongs to BeginUpdate.
        ergebnis = TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Stücklistenstruktur."), e);
    }
    // a broken structure raises here, to the caller
    link.CreateTreeIDs(QStringLiteral("ID"), QStringLiteral("PREVID"), QStringLiteral("TEILENR"),
                       QStringLiteral("OBERTEILENR"));
    Grid->EndUpdate();
    Grid->FullExpand();
    return ergebnis;
}

// The type of an article as text. A blank number gives an empty string as a success without a
// query, and a NULL in TYP is turned into an empty string by the statement. An empty answer is
// therefore no sign of a failure; that is told by the result.
TErgebnis<QString> T_dataArtikel::_Artikel_Get_Typ(const QString& ArtikelNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return QString();
    const TErgebnis<QVariant> v = einzelwertLesen(
        ta_Query, QStringLiteral("select coalesce(a.TYP, '') as TYP from ARTIKEL a where (a.ARTIKELNR = :cArtikelNr)"),
        {{QStringLiteral("cArtikelNr"), ArtikelNr}}, QStringLiteral("Problem beim Ermitteln des Artikeltyps."));
    if (!v)
        return v;
    return v->toString();
}

// Creates the ARTIKEL row for a new part in a transaction of its own, apart from ta_Exec and
// ta_Query. The row gets a number from _Artikel_Get_NextNummer and the login name as PERSKZ; the
// other columns come from the parameters unchanged. Whether ArtikelNr is already taken is not
// asked beforehand.
TErgebnis<> T_dataArtikel::_StueckA_Artikel_Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung,
                                              const QString& Aendindex, const QString& Lagerteil, const QString& Typ,
                                              const QString& Memotext, double TeileProFormat, double FaktorBestMe,
                                              int MehNr, const QString& Rabattfaehig,
                                              const QString& MinBestUnterschreitung, const QString& Herstellernummern,
                                              double Jahresplanmenge)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    try {
        // Binding stands inside the try, so a failure to bind is also answered with a Fehler
        // result and not with an exception.
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        // Without a number there is nothing to insert. The early return passes on that failure
        // with its own message, and the guard is left without a commit.
        const TErgebnis<int> nummer = _Artikel_Get_NextNummer();
        if (!nummer)
            return nummer;
        ausfuehren(&t,
                   QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, AENDINDEX, LAGERTEIL, "
                                  "TEILEPROFORMAT, TYP, PERSKZ, MEMOTEXT, MEHNR, FAKTOR_BESTME, RABATTFAEHIG, "
                                  "MINBESTAND_UNTERSCHREITUNG, HERSTELLERNUMMERN, JAHRESPLANMENGE) values (:NUMMER, "
                                  ":ARTIKELNR, :ARTIKELBEZ, :AENDINDEX, :LAGERTEIL, :TEILEPROFORMAT, :TYP, :PERSKZ, "
                                  ":MEMOTEXT, :MEHNR, :FAKTOR_BESTME, :RABATTFAEHIG, :MINBESTAND_UNTERSCHREITUNG, "
                                  ":HERSTELLERNUMMERN, :JAHRESPLANMENGE)"),
                   {{QStringLiteral("NUMMER"), *nummer},
                    {QStringLiteral("ARTIKELNR"), ArtikelNr},
                    {QStringLiteral("ARTIKELBEZ"), Bezeichnung},
                    {QStringLiteral("AENDINDEX"), Aendindex},
                    {QStringLiteral("LAGERTEIL"), Lagerteil},
                    {QStringLiteral("TEILEPROFORMAT"), TeileProFormat},
                    {QStringLiteral("TYP"), Typ},
                    {QStringLiteral("PERSKZ"), Anmeldename},
                    {QStringLiteral("MEMOTEXT"), Memotext},
                    {QStringLiteral("MEHNR"), MehNr},
                    {QStringLiteral("FAKTOR_BESTME"), FaktorBestMe},
                    {QStringLiteral("RABATTFAEHIG"), Rabattfaehig},
                    {QStringLiteral("MINBESTAND_UNTERSCHREITUNG"), MinBestUnterschreitung},
                    {QStringLiteral("HERSTELLERNUMMERN"), Herstellernummern},
                    {QStringLiteral("JAHRESPLANMENGE"), Jahresplanmenge}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim ANlegen des Artikels für die Stückliste."), e);
    }
}
