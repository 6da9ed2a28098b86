// The shipping-order module's life, the head and the open positions.
#include "shipping/versandauftrag/dataversandauftrag.h"

#include <QCoreApplication>
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/daten/zeilen.h"
#include "shipping/versandauftrag/intern.h"
#include "shipping/versandauftrag/kopfadresse.h"

using namespace datenzugriff;
using versandauftrag_intern::oderNull;
using versandauftrag_intern::prozedurAusgabe;
using versandauftrag_intern::versandauftragMelden;

// Sets up two transactions. ta_View serves the methods that only read, ta_Exec those that write,
// including the reads that must belong to the same unit as the writing.
T_dataVersandauftrag::T_dataVersandauftrag(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataVersandauftrag"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    // The first instance becomes the shared one that _DataVersandauftrag hands out; a further
    // instance works on its own and leaves the pointer alone.
    if (!_dataVersandauftrag)
        _dataVersandauftrag = this;
}

T_dataVersandauftrag::~T_dataVersandauftrag()
{
    // Only the registered instance clears the pointer, so destroying another one does not take the
    // shared module away. Afterwards the next call of _DataVersandauftrag creates a new one.
    if (_dataVersandauftrag == this)
        _dataVersandauftrag = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

// Creates the shared module on first use. The result of new is not stored here because the
// constructor enters the instance in _dataVersandauftrag itself. The application object is its
// parent and deletes it at the latest when it is destroyed itself.
T_dataVersandauftrag* _DataVersandauftrag()
{
    if (!_dataVersandauftrag)
        new T_dataVersandauftrag(QCoreApplication::instance());
    return _dataVersandauftrag;
}

// Draws an order number in a transaction of its own, which is committed before the number is
// returned. _Versandauftrag_Erzeugen does not need this call, as it draws its number itself.
int T_dataVersandauftrag::_Get_Versandauftrag_ID()
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int id = prozedurAusgabe(ta_Exec, QStringLiteral("SP_GEN_VERSANDAUF_ID"), {}, QStringLiteral("ID")).toInt();
    ta.festschreiben();
    return id;
}

// Draws the number, inserts the head and reports the new order in one transaction. The caller gets
// either the number of an order that was stored or the failure with its message.
TErgebnis<int> T_dataVersandauftrag::_Versandauftrag_Erzeugen(const TVersandauftragDaten& d)
{
    int Nummer = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Anlegen des Versandauftrages."),
        [&] {
            const int nr = prozedurAusgabe(ta_Exec, QStringLiteral("SP_GEN_VERSANDAUF_ID"), {}, QStringLiteral("ID")).toInt();
            // adressWerte supplies the values for the address placeholders from d, with NUMMER
            // handed in as an extra one. SY_GELOESCHT starts as 'N', the same value
            // _Set_Versandauftrag_Geloescht writes to take a deletion mark back.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into VERSANDAUF (NUMMER, SY_GELOESCHT, KUNDE_NUMMER, KUNDE_SUCHNAME, "
                                      "KUNDE_NAME, KUNDE_BEZEICHNUNG, KUNDE_STRASSE, KUNDE_PLZ_ORT, KUNDE_LIEFERANT, "
                                      "LIEFERUNG_ANREDE, LIEFERUNG_NAME, LIEFERUNG_BEZEICHNUNG, LIEFERUNG_STRASSE, "
                                      "LIEFERUNG_PLZ_ORT) values (:NUMMER, 'N', :KN, :KS, :KNA, :KB, :KST, :KPO, :KL, "
                                      ":LA, :LN, :LB, :LS, :LPO)"),
                       versandauftrag_kopf::adressWerte(d, {{QStringLiteral("NUMMER"), nr}}));
            // Reported through ta_Exec within the block, after the insert, so the report concerns
            // a row this transaction already sees.
            versandauftragMelden(ta_Exec, nr, TAenderung::Neu);
            Nummer = nr;
        });
    // Hands the failure on with its message; the 0 that Nummer may still hold at this point never
    // reaches the caller as an order number.
    if (!r)
        return r;
    return Nummer;
}

// Looks up a delivery address by its own number and from there the customer it belongs to. Because
// of the outer join an address whose customer is missing still gives a row, with the customer
// columns null. Only the fields assigned below are written, so anything else in d keeps its value,
// and a refusal leaves d as it was.
TErgebnis<> T_dataVersandauftrag::_Get_KundenDaten(int LieferadresseNr, TVersandauftragDaten& d)
{
    // Declared outside the block so that the rows outlive the transaction, which is finished
    // before they are evaluated.
    QList<QVariantMap> zeilen;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        zeilen = lieferschein_intern::zeilenLesen(
            ta_View,
            QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.NAME, k.BEZEICHNUNG, k.STRASSE, k.LAND, k.PLZ, k.ORT, "
                           "k.LAND || ' ' || k.PLZ || ' ' ||k.ORT as PLZ_ORT, k.LIEFERANT, kl.ANREDE as LIEFAD_ANREDE, "
                           "kl.NAME as LIEFAD_NAME, kl.BEZEICHNUNG as LIEFAD_BEZEICHNUNG, kl.STRASSE as LIEFAD_STRASSE, "
                           "kl.LAND as LIEFAD_LAND, kl.PLZ as LIEFAD_PLZ, kl.ORT as LIEFAD_ORT, "
                           "kl.LAND || ' ' || kl.PLZ || ' ' || kl.ORT as LIEFAD_PLZ_ORT from KDLIEFAD kl "
                           "left outer join KUNDEN k on (k.KUNDENNR = kl.KUNDENNR) where (kl.NUMMER = :iKdLiefAdNr)"),
            {{QStringLiteral("iKdLiefAdNr"), LieferadresseNr}});
        ta.festschreiben();
    }
    // An address that is not found is a refusal with a text for the user, not a database failure.
    if (zeilen.isEmpty())
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Es konnten keine gültigen Kunden- und\r\nLieferadressdaten gefunden werden."));
    const QVariantMap& z = zeilen.first();
    auto t = [&](const char* f) { return versandauftrag_intern::text(z, f); };
    // The number goes through text: blanks are cut off, and a text that is no number becomes 0.
    d.KundeNummer = t("KUNDENNR").trimmed().toInt();
    d.KundeSuchname = t("SUCHNAME");
    d.KundeName = t("NAME");
    d.KundeBezeichnung = t("BEZEICHNUNG");
    d.KundeStrasse = t("STRASSE");
    d.KundePlzOrt = t("PLZ_ORT");
    d.KundeLand = t("LAND");
    d.KundePlz = t("PLZ");
    d.KundeOrt = t("ORT");
    d.KundeLieferant = t("LIEFERANT");
    d.LieferungAnrede = t("LIEFAD_ANREDE");
    d.LieferungName = t("LIEFAD_NAME");
    d.LieferungBezeichnung = t("LIEFAD_BEZEICHNUNG");
    d.LieferungStrasse = t("LIEFAD_STRASSE");
    d.LieferungPlzOrt = t("LIEFAD_PLZ_ORT");
    d.LieferungLand = t("LIEFAD_LAND");
    d.LieferungPlz = t("LIEFAD_PLZ");
    d.LieferungOrt = t("LIEFAD_ORT");
    return {};
}

// There are three outcomes: a failure with its message, false for an unknown number, and true with
// k filled. Orders marked as deleted are found too, since the query does not filter on
// SY_GELOESCHT. When nothing is found, k stays unchanged.
TErgebnis<bool> T_dataVersandauftrag::_Get_Versandauftrag(int Nummer, TVersandauftragKopf& k)
{
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Versandauftragsdaten."),
        [&] {
            const auto zeilen = lieferschein_intern::zeilenLesen(
                ta_View,
                QStringLiteral("select NUMMER, KUNDE_NUMMER, KUNDE_SUCHNAME, KUNDE_NAME, KUNDE_BEZEICHNUNG, "
                               "KUNDE_STRASSE, KUNDE_PLZ_ORT, KUNDE_LIEFERANT, LIEFERUNG_ANREDE, LIEFERUNG_NAME, "
                               "LIEFERUNG_BEZEICHNUNG, LIEFERUNG_STRASSE, LIEFERUNG_PLZ_ORT, SY_ERSTELLT_AM, "
                               "SY_ERSTELLT_VON, SY_GELOESCHT from VERSANDAUF where NUMMER = :NUMMER"),
                {{QStringLiteral("NUMMER"), Nummer}});
            // This return leaves only the block, not the method; gefunden stays false and the
            // transaction still ends in the normal way.
            if (zeilen.isEmpty())
                return;
            // The head is reset first, so a reused k keeps nothing of the order it held before.
            k = TVersandauftragKopf{};
            k.Nummer = Nummer;
            versandauftrag_kopf::adresseLesen(zeilen.first(), k);
            gefunden = true;
        });
    if (!r)
        return r;
    return gefunden;
}

// Only sets or clears the mark, 'J' or 'N'; the order and its positions stay in the database, so
// the step can be taken back by calling it with false.
TErgebnis<> T_dataVersandauftrag::_Set_Versandauftrag_Geloescht(int Nummer, bool Geloescht)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Setzen/Zurücksetzen der 'Gelöscht'-Markierung des Versandauftrags."),
                           [&] {
                               ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUF set SY_GELOESCHT = :G where NUMMER = :N"),
                                          {{QStringLiteral("G"), Geloescht ? QStringLiteral("J") : QStringLiteral("N")},
                                           {QStringLiteral("N"), Nummer}});
                               // Reported after the update and in the same transaction, without a
                               // kind of change, whereas a newly created order is reported as Neu.
                               versandauftragMelden(ta_Exec, Nummer);
                           });
}

// An order without open positions gives an empty list and is no failure. Rows whose OFFENE_MENGE
// has reached 0 are included, as the query does not look at the quantity. The sorting keeps the
// lines of one delivery note together.
TErgebnis<QList<QVariantMap>> T_dataVersandauftrag::_Get_OffenePositionen(int Versandauftrag)
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der offenen Positionen."), [&] {
                        zeilen = lieferschein_intern::zeilenLesen(
                            ta_View,
                            QStringLiteral("select NUMMER, VERSANDAUFTRAG_NUMMER, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, "
                                           "AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTELLNR, MENGE, "
                                           "OFFENE_MENGE, GEWICHT from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = :N "
                                           "order by LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, AUFTRAGPOS"),
                            {{QStringLiteral("N"), Versandauftrag}});
                    });
    if (!r)
        return r;
    return zeilen;
}

// The row's own NUMMER is drawn by the generator inside the insert and is not returned. A caller
// who wants to change or delete the position later takes it from _Get_OffenePositionen. Menge and
// OffeneMenge are stored as given, without being compared with each other.
TErgebnis<> T_dataVersandauftrag::_OPos_Erzeugen(int Versandauftrag, const QString& ArtikelNr, const QString& ArtikelBez,
                                          const QString& Aenderungsindex, int AuftragNr, int AuftragPos,
                                          int LieferscheinNr, int LieferscheinPos, const QString& BestellNr,
                                          double Menge, double OffeneMenge, double Gewicht)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Erzeugen der offenen Position."), [&] {
            // The article text is cut to 200 characters, the same length _Lieferschein_Hinzufuegen
            // cuts to in its select.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into VERSANDAUF_OFFEN (NUMMER, VERSANDAUFTRAG_NUMMER, ARTIKELNR, ARTIKELBEZ, "
                                      "AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTELLNR, "
                                      "MENGE, OFFENE_MENGE, GEWICHT) values (gen_id(GEN_VERSANDAUF_OFFEN_ID, 1), :V, :A, "
                                      ":B, :I, :AN, :AP, :LN, :LP, :BN, :M, :OM, :G)"),
                       {{QStringLiteral("V"), Versandauftrag},
                        {QStringLiteral("A"), ArtikelNr},
                        {QStringLiteral("B"), ArtikelBez.left(200)},
                        {QStringLiteral("I"), Aenderungsindex},
                        {QStringLiteral("AN"), oderNull(AuftragNr)},
                        {QStringLiteral("AP"), oderNull(AuftragPos)},
                        {QStringLiteral("LN"), oderNull(LieferscheinNr)},
                        {QStringLiteral("LP"), oderNull(LieferscheinPos)},
                        {QStringLiteral("BN"), BestellNr},
                        {QStringLiteral("M"), Menge},
                        {QStringLiteral("OM"), OffeneMenge},
                        {QStringLiteral("G"), Gewicht}});
        });
}

// Menge replaces the open quantity, it is not subtracted from it. With 100 open and 30 packed the
// caller has to pass 70.
TErgebnis<> T_dataVersandauftrag::_OPos_Update_OffeneMenge(int OffenePosition, double Menge)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Ändern der offenen Menge in offener Position."), [&] {
                               ausfuehren(ta_Exec,
                                          QStringLiteral("update VERSANDAUF_OFFEN set OFFENE_MENGE = :M where NUMMER = :N"),
                                          {{QStringLiteral("M"), Menge}, {QStringLiteral("N"), OffenePosition}});
                           });
}

// OffenePosition is the row's own NUMMER, not the position number on a delivery note or an order,
// which can occur in several rows.
TErgebnis<> T_dataVersandauftrag::_OPos_Loeschen(int OffenePosition)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Löschen der offenen Position."), [&] {
                               ausfuehren(ta_Exec, QStringLiteral("delete from VERSANDAUF_OFFEN where NUMMER = :N"),
                                          {{QStringLiteral("N"), OffenePosition}});
                           });
}

// Leaves the updating of one delivery-note position to the stored procedure and returns its
// answer. The transaction is committed whichever answer came back.
bool T_dataVersandauftrag::_OPos_Aktualisieren(int Versandauftrag, int LieferscheinNr, int LieferscheinPos)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const QString antwort = prozedurAusgabe(ta_Exec, QStringLiteral("VERSANDAUF_UPDATE_OPOS"),
                                            {{QStringLiteral("I_IVERSANDAUFTRAGNR"), Versandauftrag},
                                             {QStringLiteral("I_ILIEFERSCHEINNR"), LieferscheinNr},
                                             {QStringLiteral("I_ILIEFERSCHEINPOS"), LieferscheinPos}},
                                            QStringLiteral("O_COPOS_AKTUALISIERT"))
                                .toString()
                                .trimmed();
    ta.festschreiben();
    // Only 'J' counts as updated; an empty answer or any other text gives false. The blanks were
    // cut off above, so padding does not disturb the comparison.
    return antwort == QLatin1String("J");
}

// Pairs two comma-separated lists by place: "12,12" with "1,3" updates positions 1 and 3 of
// delivery note 12. Each pair runs in its own transaction, so pairs already done stay done if a
// later one fails. The returned value is the answer to the last pair, and false when there was no
// pair.
bool T_dataVersandauftrag::_OPos_Aktualisieren_Liste(int Versandauftrag, const QString& Lieferscheine,
                                                     const QString& Positionen)
{
    // Empty parts are dropped before pairing. A gap in just one of the lists would therefore shift
    // all pairs after it, so both must be filled without gaps.
    const QStringList ls = Lieferscheine.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList pos = Positionen.split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool antwort = false;
    // Stops at the end of the shorter list; entries left over in the other one are ignored.
    for (qsizetype i = 0; i < ls.size() && i < pos.size(); ++i)
        antwort = _OPos_Aktualisieren(Versandauftrag, ls[i].trimmed().toInt(), pos[i].trimmed().toInt());
    return antwort;
}

// Offers each position of a delivery note to the order and counts how many were refused. Reading
// and adding share ta_Exec, so the note is taken over as one unit: a failure at the third position
// does not leave the first two behind. A refused position is no failure, the loop goes on with the
// next.
TErgebnis<TLieferscheinHinzufuegen> T_dataVersandauftrag::_Lieferschein_Hinzufuegen(int Versandauftrag,
                                                                                 int LieferscheinNr)
{
    int positionen = 0, abgelehnt = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Übernehmen der Lieferscheinposition in Versandauftrag."), [&] {
            // Set to 0 inside the block as well, so the counts belong to this run of the block
            // alone.
            positionen = abgelehnt = 0;
            // The outer join keeps positions whose article is not in ARTIKEL; their weight is null
            // and is passed on as 0. A missing article text becomes an empty one.
            const auto zeilen = lieferschein_intern::zeilenLesen(
                ta_Exec,
                QStringLiteral("select lp.ARTIKELNR, substring(coalesce(lp.ARTIKELBEZEICHNUNG, '') from 1 for 200) as "
                               "ARTIKELBEZEICHNUNG, lp.LIEFERSCHEINNR, lp.LIEFERSCHEINPOS, lp.AUFTRAGNR, lp.POS, "
                               "lp.BESTELLNR, lp.LMENGE, a.GEWICHT, lp.AENDERINDEX from LIEFPOS lp "
                               "left outer join ARTIKEL a on (a.ARTIKELNR = lp.ARTIKELNR) "
                               "where (lp.LIEFERSCHEINNR = :iLieferscheinNr) order by lp.LIEFERSCHEINNR, lp.LIEFERSCHEINPOS"),
                {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
            for (const QVariantMap& z : zeilen) {
                ++positionen;
                // Used both as quantity and as open quantity below, since nothing of a newly added
                // position has been packed yet.
                const double menge = z.value(QStringLiteral("LMENGE")).toDouble();
                const QString antwort =
                    prozedurAusgabe(ta_Exec, QStringLiteral("VERSANDAUF_ADD_LIEFPOS"),
                                    {{QStringLiteral("I_IVERSANDAUFTRAGNR"), Versandauftrag},
                                     {QStringLiteral("I_ILIEFERSCHEINNR"), z.value(QStringLiteral("LIEFERSCHEINNR"))},
                                     {QStringLiteral("I_ILIEFERSCHEINPOS"), z.value(QStringLiteral("LIEFERSCHEINPOS"))},
                                     {QStringLiteral("I_IAUFTRAGNR"), z.value(QStringLiteral("AUFTRAGNR"))},
                                     {QStringLiteral("I_IAUFTRAGPOS"), z.value(QStringLiteral("POS"))},
                                     {QStringLiteral("I_CBESTELLNR"), z.value(QStringLiteral("BESTELLNR"))},
                                     {QStringLiteral("I_CARTIKELNR"), z.value(QStringLiteral("ARTIKELNR"))},
                                     {QStringLiteral("I_CARTIKELBEZ"), z.value(QStringLiteral("ARTIKELBEZEICHNUNG"))},
                                     {QStringLiteral("I_CAENDERUNGSINDEX"), z.value(QStringLiteral("AENDERINDEX"))},
                                     {QStringLiteral("I_DMENGE"), menge},
                                     {QStringLiteral("I_DOFFENE_MENGE"), menge},
                                     {QStringLiteral("I_DGEWICHT"), z.value(QStringLiteral("GEWICHT")).toDouble()}},
                                    QStringLiteral("O_CLIEFPOS_ADDED"))
                        .toString()
                        .trimmed();
                // Only an explicit 'N' counts as refused. This is the opposite way round from
                // _OPos_Aktualisieren, where only 'J' counts as done.
                if (antwort == QLatin1String("N"))
                    ++abgelehnt;
            }
            // One report for the whole note after the loop, not one per position. It is also sent
            // when every position was refused or the note has none.
            versandauftragMelden(ta_Exec, Versandauftrag);
        });
    if (!r)
        return r;
    // The counts are handed out only after success. A note of five positions with two already
    // present gives Positionen 5 and Abgelehnt 2, from which _Hinzufuegen_Meldung makes the text
    // for the user.
    TLieferscheinHinzufuegen e;
    e.Positionen = positionen;
    e.Abgelehnt = abgelehnt;
    return e;
}

// Turns the counts into the user's message without touching the database. Of five positions, 0
// refused gives an empty text and so nothing to show, 2 refused names the number, 5 refused says
// that none was taken over.
QString T_dataVersandauftrag::_Hinzufuegen_Meldung(int LieferscheinNr, const TLieferscheinHinzufuegen& e)
{
    const QString nr = QString::number(LieferscheinNr);
    // Has to come before the next test: a note without positions has 0 and 0, and 0 >= 0 would
    // otherwise report that all positions were already there.
    if (e.Abgelehnt <= 0)
        return QString();
    if (e.Abgelehnt >= e.Positionen)
        return QStringLiteral("Es wurde keine Position von Lieferschein ") + nr + QStringLiteral(" übernommen,") +
               QStringLiteral("\r\n") + QStringLiteral("da ") +
               QStringLiteral("bereits alle Positionen in den offenen Positionen enthalten sind.");
    return QStringLiteral("Es wurde(n) ") + QString::number(e.Abgelehnt) + QStringLiteral(" Position(en) von Lieferschein ") +
           nr + QStringLiteral(" nicht übernommen,") + QStringLiteral("\r\n") +
           QStringLiteral("da diese bereits in den offenen ") + QStringLiteral("Positionen enthalten ist (sind).");
}

// Compares the address on a delivery note with the given one; all four parts must match exactly,
// including upper and lower case. The four texts have the same type and come in the order name,
// place, street, description, so the compiler does not notice a swap. An unknown note gives false,
// not a failure.
TErgebnis<bool> T_dataVersandauftrag::_Gleiche_Lieferadresse(int LieferscheinNr, const QString& Name,
                                                             const QString& PlzOrt, const QString& Strasse,
                                                             const QString& Bezeichnung)
{
    bool gleich = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Lieferadressdaten."), [&] {
                        const auto zeilen = lieferschein_intern::zeilenLesen(
                            ta_View,
                            QStringLiteral("select NAME, BEZEICHNUNG, STRASSE, PLZ_ORT from LIEFKOPF where LIEFSCHNR = :N"),
                            {{QStringLiteral("N"), LieferscheinNr}});
                        if (zeilen.isEmpty())
                            return;
                        const QVariantMap& z = zeilen.first();
                        // Only the database side is trimmed. The caller must pass its texts
                        // without surrounding blanks, or equal addresses count as different.
                        auto t = [&](const char* f) { return versandauftrag_intern::text(z, f).trimmed(); };
                        gleich = t("NAME") == Name && t("BEZEICHNUNG") == Bezeichnung && t("STRASSE") == Strasse &&
                                 t("PLZ_ORT") == PlzOrt;
                    });
    if (!r)
        return r;
    return gleich;
}

// Fills the order data from a delivery note. The delivery address is the one written on the note
// itself, while _Get_KundenDaten takes it from the customer's stored addresses. Returns false for
// an unknown note and then leaves d untouched.
bool T_dataVersandauftrag::_Daten_Aus_Lieferschein(int LieferscheinNr, TVersandauftragDaten& d)
{
    QList<QVariantMap> zeilen;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // Both tables have columns such as NAME and STRASSE, so the customer's get the prefix K_
        // to stay apart in the row map. The left join keeps a note whose customer no longer
        // exists.
        zeilen = lieferschein_intern::zeilenLesen(
            ta_View,
            QStringLiteral("select l.KUNDENR, k.SUCHNAME, k.NAME as K_NAME, k.BEZEICHNUNG as K_BEZEICHNUNG, k.STRASSE as "
                           "K_STRASSE, k.PLZ_ORT as K_PLZ_ORT, k.LAND as K_LAND, k.PLZ as K_PLZ, k.ORT as K_ORT, k.LIEFERANT, "
                           "l.ANREDE, l.NAME, l.BEZEICHNUNG, l.STRASSE, l.PLZ_ORT, l.LAND, l.PLZ, l.ORT from LIEFKOPF l "
                           "left join KUNDEN k on k.KUNDENNR = l.KUNDENR where l.LIEFSCHNR = :N"),
            {{QStringLiteral("N"), LieferscheinNr}});
        ta.festschreiben();
    }
    if (zeilen.isEmpty())
        return false;
    const QVariantMap& z = zeilen.first();
    auto t = [&](const char* f) { return versandauftrag_intern::text(z, f); };
    // Emptied only after a row was found, so nothing of an earlier content of d mixes with the new
    // data.
    d = TVersandauftragDaten{};
    // Taken from the note and not from KUNDEN, so the number is there even when the customer's row
    // is missing.
    d.KundeNummer = t("KUNDENR").trimmed().toInt();
    d.KundeSuchname = t("SUCHNAME");
    d.KundeName = t("K_NAME");
    d.KundeBezeichnung = t("K_BEZEICHNUNG");
    d.KundeStrasse = t("K_STRASSE");
    d.KundePlzOrt = t("K_PLZ_ORT");
    d.KundeLand = t("K_LAND");
    d.KundePlz = t("K_PLZ");
    d.KundeOrt = t("K_ORT");
    d.KundeLieferant = t("LIEFERANT");
    d.LieferungAnrede = t("ANREDE");
    d.LieferungName = t("NAME");
    d.LieferungBezeichnung = t("BEZEICHNUNG");
    d.LieferungStrasse = t("STRASSE");
    d.LieferungPlzOrt = t("PLZ_ORT");
    d.LieferungLand = t("LAND");
    d.LieferungPlz = t("PLZ");
    d.LieferungOrt = t("ORT");
    return true;
}

// Tells whether at least one row in VERSANDAUF_SPEDAUF refers to the order. The count always gives
// one row, 0 when there is none, so no separate case for an empty result is needed.
bool T_dataVersandauftrag::_Speditionsauftrag_Vorhanden(int Versandauftrag)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const bool da = wert(ta_View, QStringLiteral("select count(*) from VERSANDAUF_SPEDAUF where VERSANDAUF_NUMMER = :N"),
                         {{QStringLiteral("N"), Versandauftrag}})
                        .toInt() > 0;
    ta.festschreiben();
    return da;
}
