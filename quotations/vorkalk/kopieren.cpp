// Copying and deleting VK articles and their rows, and filling a new one
// from the article master. A whole copy or delete is one transaction.
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "quotations/vorkalk/parameternamen.h"

using namespace datenzugriff;

namespace {

using vorkalk::kArtikelNr;

// Names each parameter after its column, so the value map given to the statement must be keyed by
// the column names. For VKSTUECK with POS and NUMMER it yields "insert into VKSTUECK (POS, NUMMER)
// values (:POS, :NUMMER)". Table and column names go into the text unbound and must come from the
// code, not from user input.
QString einfuegen(const QString& tabelle, const QStringList& spalten)
{
    QStringList parameter;
    for (const QString& s : spalten)
        parameter << QLatin1Char(':') + s;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabelle, spalten.join(QStringLiteral(", ")), parameter.join(QStringLiteral(", ")));
}

// copies the rows of `select` (old number bound) with a new NUMMER from
// `nummern` and ARTIKELNR / `schluessel` := the new number
void zeilenUebertragen(mv::db::Transaction* t, const QString& select, const QString& alt, const QString& tabelle,
                       const QStringList& spalten, const QString& nummern, const QString& schluessel,
                       const QString& neu, const QStringList& leer = {})
{
    // The rows are read completely and the query is closed before the first insert, because the
    // copies go into the same table the query reads from.
    auto q = abfrage(t, select, {{kArtikelNr, alt}});
    q->open();
    std::vector<QVariantMap> zeilen;
    for (; !q->eof(); q->next()) {
        QVariantMap w;
        // A column listed in `leer` stays in the insert but is bound as null; the rest take the
        // old row's value. Only the columns in `spalten` are carried over, even though the callers
        // select with a star.
        for (const QString& s : spalten)
            w.insert(s, leer.contains(s) ? QVariant() : q->fieldByName(s).value());
        zeilen.push_back(w);
    }
    q->close();
    // NUMMER and the key column are appended here, so `spalten` must not contain them; otherwise
    // the insert would name a column twice.
    QStringList alle = spalten;
    alle << QStringLiteral("NUMMER") << schluessel;
    for (QVariantMap& w : zeilen) {
        // One number is drawn per row, in the order the select returned the rows. The callers sort
        // by the old NUMMER, so the new numbers are handed out in the same sequence.
        auto p = prozedur(t, nummern);
        p->execProc();
        w.insert(QStringLiteral("NUMMER"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        w.insert(schluessel, neu);
        ausfuehren(t, einfuegen(tabelle, alle), w);
    }
}

} // namespace

// Checks that the source exists, lets the database procedure create the new head, then copies the
// dependent rows with zeilenKopieren and commits once at the end. The different results tell the
// caller what happened: Abgelehnt for a missing source, Abgebrochen when the procedure reports no
// copy, Fehler for an exception.
TErgebnis<> T_dataVorkalk::_VkArtikel_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu,
                                               int Gruppenmodus)
{
    if (!_VkArtikel_Existiert(ArtikelNrAlt))
        return TErgebnis<>::Abgelehnt(_Meldung_VkArtikel_Fehlt(ArtikelNrAlt));
    // The source's product group is looked up only in mode 1; in the other modes the procedure
    // receives -1 as the group number.
    const int gruppe = Gruppenmodus == 1 ? _VkArtikel_Get_Warengruppe(ArtikelNrAlt) : -1;
    try {
        // The guard lives inside the try block, so on an exception it is destroyed before the
        // handler below builds the error result. Each return ahead of festschreiben leaves the
        // copy uncommitted.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("VKARTIKEL_KOPIEREN"),
                          {{QStringLiteral("I_CARTIKELNR_NEU"), ArtikelNrNeu},
                           {QStringLiteral("I_CARTIKELNR_ALT"), ArtikelNrAlt},
                           {QStringLiteral("I_CKOPIE_VON_VKARTIKELNR"), ArtikelNrAlt},
                           {QStringLiteral("I_CKALKULATOR"), Aktueller_Anmeldename},
                           {QStringLiteral("I_IARTIKELGRUPPENR"), gruppe}});
        p->execProc();
        // Anything but "J" after trimming means that no head was created, so copying rows under
        // the new number would make no sense.
        if (p->paramByName(QStringLiteral("O_CVKARTIKEL_KOPIERT")).asString().trimmed() != QLatin1String("J"))
            return TErgebnis<>::Abgebrochen();
        // Lets go of the procedure statement before the row steps use the same transaction.
        p.reset();
        // a failed step: the guard rolls the head back
        if (const TErgebnis<> r = zeilenKopieren(ArtikelNrAlt, ArtikelNrNeu); !r)
            return r;
        // Head and rows become permanent together here; a further copy step has to run before this
        // line to belong to the same unit.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen des Vorkalkulationsartikels."), e);
    }
    // Set only after the commit, so a refused, aborted or failed copy doesn't touch it.
    Vk_Erzeugt = 1;
    return {};
}

// Runs the steps through member pointers in the listed order and returns the first failure, so the
// steps after it don't start. A new kind of dependent row needs its own step in this list, with
// the same two-number signature. The caller holds the transaction and decides about the commit.
TErgebnis<> T_dataVorkalk::zeilenKopieren(const QString& alt, const QString& neu)
{
    using Schritt = TErgebnis<> (T_dataVorkalk::*)(const QString&, const QString&);
    for (Schritt schritt : {&T_dataVorkalk::_Arbeitsplan_Kopieren, &T_dataVorkalk::_Stueckliste_Kopieren,
                            &T_dataVorkalk::_Einzelkosten_Kopieren, &T_dataVorkalk::_Zuschlaege_Kopieren,
                            &T_dataVorkalk::_Auftragskosten_Kopieren, &T_dataVorkalk::_Einmalkosten_Kopieren,
                            &T_dataVorkalk::_Grafik_Kopieren})
        if (const TErgebnis<> r = (this->*schritt)(alt, neu); !r)
            return r;
    return {};
}

// Copies the operations with their stored times, rates and values; nothing is recalculated, so the
// copy shows the same ARBWERT and RUESTWERT as the source. A column added to VKARBEIT is lost in
// the copy until it is added to the list below.
TErgebnis<> T_dataVorkalk::_Arbeitsplan_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu)
{
    // Trimmed and upper-cased, so " j " also counts as yes. With any other text PROGWERKZEUG is
    // copied as null, while the operation itself is still copied.
    const QString wahl = _dataGlobal->VkArtikel_ProgWerkzeug_Kopieren.trimmed().toUpper();
    const bool programm = wahl == QLatin1String("J");
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Kopieren des Arbeitsplans."), [&] {
                               zeilenUebertragen(
                                   ta_Exec,
                                   QStringLiteral("select va.* from VKARBEIT va where (va.ARTIKELNR = :cArtikelNr) "
                                                  "order by va.NUMMER"),
                                   ArtikelNrAlt, QStringLiteral("VKARBEIT"),
                                   QStringLiteral("AGPOS ANZAHL KOSTST ARBGANG RZEIT EZEIT ARBWERT RUESTWERT "
                                                  "STDSATZ_RK STDSATZ_EK PROGWERKZEUG")
                                       .split(QLatin1Char(' ')),
                                   QStringLiteral("VKARBEIT_NEXTNUMMER"), QStringLiteral("ARTIKELNR"), ArtikelNrNeu,
                                   programm ? QStringList() : QStringList{QStringLiteral("PROGWERKZEUG")});
                           });
}

// UTEILNR is taken over unchanged, so the copy refers to the same parts as the source; the parts
// themselves are not duplicated. Their stored weight and costs come along as they stand.
TErgebnis<> T_dataVorkalk::_Stueckliste_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Kopieren der Stückliste."), [&] {
                               zeilenUebertragen(
                                   ta_Exec,
                                   QStringLiteral("select st.* from VKSTUECK st where (st.ARTIKELNR = :cArtikelNr) "
                                                  "order by st.NUMMER"),
                                   ArtikelNrAlt, QStringLiteral("VKSTUECK"),
                                   QStringLiteral("POS UTEILKZ UTEILNR UTEILMENGE GEWICHT SELBSTKOSTEN MATKOSTEN "
                                                  "FERTKOSTEN")
                                       .split(QLatin1Char(' ')),
                                   QStringLiteral("VKSTUECK_NEXTNUMMER"), QStringLiteral("ARTIKELNR"), ArtikelNrNeu);
                           });
}

// The shared copy for the four cost groups below. `Bedingung` is pasted into the SQL behind "and",
// so it has to be constant text and must bring its own parentheses: an unbracketed "KOSTENART =
// 'PK' or KOSTENART = 'WK'" would bind looser than the "and" and pull in WK lines of other
// articles.
TErgebnis<> T_dataVorkalk::kostenKopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu,
                                          const QString& Bedingung)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Kopieren der Einzelkosten."), [&] {
                               zeilenUebertragen(
                                   ta_Exec,
                                   QStringLiteral("select vkak.* from VKARTIKELKOSTEN vkak where (vkak.ARTIKELNR = "
                                                  ":cArtikelNr) and ")
                                       + Bedingung + QStringLiteral(" order by vkak.NUMMER"),
                                   ArtikelNrAlt, QStringLiteral("VKARTIKELKOSTEN"),
                                   QStringLiteral("KOSTENBEZEICHNUNG KOSTENART WERT ERFORDERLICH PLUSMINUS EINHEIT "
                                                  "BEZUG EDITIERBAR STANDARDKOSTEN ANZEIGEIMANGEBOT ZUSATZARTIKELNR")
                                       .split(QLatin1Char(' ')),
                                   QStringLiteral("VKARTIKELKOSTEN_NEXTNUMMER"), QStringLiteral("ARTIKELNR"),
                                   ArtikelNrNeu);
                           });
}

// The four groups FK/MK, Z, RK and PK/WK don't overlap, so no cost line is copied twice when
// zeilenKopieren runs them one after the other. A new KOSTENART has to be added to one of them to
// be copied at all.
TErgebnis<> T_dataVorkalk::_Einzelkosten_Kopieren(const QString& a, const QString& n)
{
    return kostenKopieren(a, n, QStringLiteral("((vkak.KOSTENART = 'FK') or (vkak.KOSTENART = 'MK'))"));
}
// Percentage and reference of a surcharge are copied as stored; the amount it stands for is worked
// out again whenever the costs of the new article are summed.
TErgebnis<> T_dataVorkalk::_Zuschlaege_Kopieren(const QString& a, const QString& n)
{
    return kostenKopieren(a, n, QStringLiteral("(vkak.KOSTENART = 'Z')"));
}
TErgebnis<> T_dataVorkalk::_Auftragskosten_Kopieren(const QString& a, const QString& n)
{
    return kostenKopieren(a, n, QStringLiteral("(vkak.KOSTENART = 'RK')"));
}
TErgebnis<> T_dataVorkalk::_Einmalkosten_Kopieren(const QString& a, const QString& n)
{
    return kostenKopieren(a, n, QStringLiteral("(vkak.KOSTENART = 'PK' or vkak.KOSTENART = 'WK')"));
}

// Documents hang on SATZID instead of ARTIKELNR, hence the different key column. DATEINAME and
// DATEIPFAD are copied as they are, so old and new article point to the same file and no file is
// duplicated here.
TErgebnis<> T_dataVorkalk::_Grafik_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Kopieren der Grafiken des kalkulierten Artikels."), [&] {
            zeilenUebertragen(ta_Exec,
                              QStringLiteral("select * from DOKUMENTE where SATZID = :cArtikelNr and DOKUID = "
                                             "'Artikel' order by NUMMER"),
                              ArtikelNrAlt, QStringLiteral("DOKUMENTE"),
                              QStringLiteral("FORMULARNR RUBRIKNR DOKUID DOKUBEZ DATEINAME DATEIPFAD TYP BEARBEITER "
                                             "DATUMABLAGE DOKUARTNR POS HINWEISTEXT DRUCKEN_FA REPORTDATEI REPORTNAME")
                                  .split(QLatin1Char(' ')),
                              QStringLiteral("DOKUMENTE_NEXTNUMMER"), QStringLiteral("SATZID"), ArtikelNrNeu);
        });
}

// --- deleting ------------------------------------------------------------------------

TErgebnis<> T_dataVorkalk::_VK_Artikel_Loeschen(const QString& ArtikelNr)
{
    const QString meldung = QStringLiteral("Fehler beim Löschen des Vorkalkulationsartikels.");
    // All deletes share one action, so an exception in a later statement reaches the same
    // transaction handling as one in the first, under one message.
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] {
                               const QVariantMap w{{kArtikelNr, ArtikelNr}};
                               // The table names come from this fixed list and may therefore be
                               // placed in the statement text; the article number is bound.
                               for (const char* t : {"VKARBEIT", "VKSTUECK", "VKARTIKELKOSTEN", "VKARTIKELPREISE"})
                                   ausfuehren(ta_Exec,
                                              QStringLiteral("delete from %1 where ARTIKELNR = :cArtikelNr")
                                                  .arg(QLatin1String(t)),
                                              w);
                               // prices under the number belong to the master article when it exists
                               const bool stamm =
                                   wert(ta_Exec, QStringLiteral("select 1 from ARTIKEL where ARTIKELNR = :cArtikelNr"), w)
                                       .isValid();
                               // The check runs in the same transaction as the deletes. Without a
                               // master article nobody else holds the number, and its prices go
                               // along with the pre-calculation.
                               if (!stamm) {
                                   ausfuehren(ta_Exec, QStringLiteral("delete from PREISE where ARTIKELNR = :cArtikelNr"), w);
                                   // Only rows of TYP 'P' are removed; purchase prices of another
                                   // type under this number stay.
                                   ausfuehren(ta_Exec,
                                              QStringLiteral("delete from PREISE_EK where ARTIKELNR = :cArtikelNr and "
                                                             "TYP = 'P'"),
                                              w);
                               }
                               ausfuehren(ta_Exec,
                                          QStringLiteral("delete from DOKUMENTE where SATZID = :cArtikelNr and DOKUID = "
                                                         "'Artikel'"),
                                          w);
                               // The head goes last, after the rows that carry its number, so that
                               // a foreign key on the head would not block the delete.
                               ausfuehren(ta_Exec, QStringLiteral("delete from VKARTIKEL where ARTIKELNR = :cArtikelNr"), w);
                           });
}

// Removes the operations only. The set-up and production costs already stored in cost lines and
// head stay until _Kalkulation_Rechnen reads the operations again.
TErgebnis<> T_dataVorkalk::_VkArtikel_Arbeitsplan_Loeschen(const QString& ArtikelNr)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Löschen des Arbeitsplans von VK-Artikel '%1'.").arg(ArtikelNr),
                           [&] {
                               ausfuehren(ta_Exec,
                                          QStringLiteral("delete from VKARBEIT vka where (vka.ARTIKELNR = :cArtikelNr)"),
                                          {{kArtikelNr, ArtikelNr}});
                           });
}

// The row is found by NUMMER alone, without a check of the article it belongs to, so the caller
// must pass a number from the same table. `tabelle` becomes part of the SQL text and has to be a
// constant, as it is in the callers below.
TErgebnis<> T_dataVorkalk::zeileLoeschen(const QString& tabelle, int Nummer, const QString& meldung)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] {
        ausfuehren(ta_Exec, QStringLiteral("delete from %1 where NUMMER = :NUMMER").arg(tabelle),
                   {{QStringLiteral("NUMMER"), Nummer}});
    });
}

// The head's sums still contain the deleted line afterwards; _Kosten_Summieren or
// _Kalkulation_Rechnen brings them up to date.
TErgebnis<> T_dataVorkalk::_Artikelkosten_Loeschen(int Nummer)
{
    return zeileLoeschen(QStringLiteral("VKARTIKELKOSTEN"), Nummer,
                         QStringLiteral("Problem beim Löschen eines Artikelkosten-Datensatzes."));
}
// ARBWERT and RUESTWERT of the deleted operation leave the calculation with the next run of
// _Kalkulation_Rechnen, which sums whatever operations are left.
TErgebnis<> T_dataVorkalk::_VKArtikel_Arbeitsgang_Loeschen(int Nummer)
{
    return zeileLoeschen(QStringLiteral("VKARBEIT"), Nummer,
                         QStringLiteral("Problem beim Löschen eines Arbeitsgangs."));
}
// Costs and weight of the part drop out at the next calculation. After the last part is gone, that
// calculation no longer writes GEWICHT, so the head keeps the weight it had.
TErgebnis<> T_dataVorkalk::_VKArtikel_StueckliTeil_Loeschen(int Nummer)
{
    return zeileLoeschen(QStringLiteral("VKSTUECK"), Nummer,
                         QStringLiteral("Problem beim Löschen eines Stücklistenteils."));
}
// Works on VKARTIKELPREISE, the table that belongs to the pre-calculation alone, unlike the two
// price deletes that follow.
TErgebnis<> T_dataVorkalk::_VKArtikel_Staffelpreis_Loeschen(int Nummer)
{
    return zeileLoeschen(QStringLiteral("VKARTIKELPREISE"), Nummer,
                         QStringLiteral("Problem beim Löschen des selektierten Staffelpreises."));
}
// PREISE is shared with the article master under the same article number, so this removes the
// price there as well.
TErgebnis<> T_dataVorkalk::_VKArtikel_Verkaufspreis_Loeschen(int Nummer)
{
    return zeileLoeschen(QStringLiteral("PREISE"), Nummer,
                         QStringLiteral("Problem beim Löschen des selektierten Verkaufspreises."));
}
// Deletes by NUMMER whatever the TYP of the row, while deleting a whole article is limited to TYP
// 'P'.
TErgebnis<> T_dataVorkalk::_EkPreis_Loeschen(int Nummer)
{
    return zeileLoeschen(QStringLiteral("PREISE_EK"), Nummer,
                         QStringLiteral("Problem beim Löschen eines Einkaufspreis-Datensatzes."));
}

// --- filling from the article master ---------------------------------------------------

bool T_dataVorkalk::_Zeiteinheit_Sekunden() const
{
    // Anything but "Sekunden" in either case, and also a missing _dataGlobal, means minutes. The
    // answer decides how EZEIT is stored when filling from the master and how it is read when an
    // operation is valued, so both places must ask this method.
    return _dataGlobal && _dataGlobal->VORKALK_FZEIT_EINHEIT.trimmed().compare(QStringLiteral("Sekunden"),
                                                                               Qt::CaseInsensitive) == 0;
}

// Overwrites the head of an existing pre-calculation with the master's data and adds the master's
// operations. The result has three outcomes: an error, false when the master has no such article,
// and true when the data was taken. Operations already present are not removed, so an article that
// has some keeps them beside the new ones.
TErgebnis<bool> T_dataVorkalk::_VkArtikel_Aus_Stamm(const QString& ArtikelNr)
{
    // EZEIT of the master is in minutes; 1.5 minutes are stored as 90 when the pre-calculation
    // counts in seconds.
    const double faktor = _Zeiteinheit_Sekunden() ? 60.0 : 1.0;
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Übernehmen der Artikeldaten aus dem Artikelstamm."), [&] {
            const QVariantMap w{{kArtikelNr, ArtikelNr}};
            auto a = abfrage(ta_Exec,
                             QStringLiteral("select ARTIKELNR, ARTIKELBEZ, MEMOTEXT, ARTBESCHR, KUNDENNR, GEWICHT, "
                                            "MATERIALNR, TEILEPROFORMAT, TEILEMASS1, TEILEMASS2, TEILEMASS3, MEHNR, "
                                            "RABATTGRUPPE, GRUPPENNR, RABATTFAEHIG, EXTERNE_KALKULATION_PFAD, TYP "
                                            "from Artikel where ARTIKELNR=:cArtikelNr"),
                             w);
            a->open();
            // Leaves only the lambda: nothing has been written yet, the action ends normally and
            // the method returns false.
            if (a->eof())
                return;
            gefunden = true;
            // Starts from the map with the article number, because the update below needs that
            // parameter in its where clause.
            QVariantMap k = w;
            auto f = [&](const char* n) { return a->fieldByName(QLatin1String(n)).value(); };
            // Cuts the name to 2000 characters, so a longer text in the master does not go into
            // the update at full length.
            k.insert(QStringLiteral("ARTIKELBEZ"), a->fieldByName(QStringLiteral("ARTIKELBEZ")).asString().left(2000));
            // These columns have the same name in both tables; the ones that are named differently
            // are mapped one by one after the loop, such as MEMOTEXT to BEMERKUNG.
            for (const char* n : {"MEHNR", "TYP", "GEWICHT", "MATERIALNR", "TEILEPROFORMAT", "TEILEMASS1", "TEILEMASS2",
                                  "TEILEMASS3", "RABATTFAEHIG", "EXTERNE_KALKULATION_PFAD"})
                k.insert(QLatin1String(n), f(n));
            k.insert(QStringLiteral("BEMERKUNG"), f("MEMOTEXT"));
            k.insert(QStringLiteral("BESCHREIBUNG"), f("ARTBESCHR"));
            k.insert(QStringLiteral("ARTKUNDE"), f("KUNDENNR"));
            k.insert(QStringLiteral("RABATTGRUPPENR"), f("RABATTGRUPPE"));
            k.insert(QStringLiteral("ARTIKELGRUPPENR"), f("GRUPPENNR"));
            a->close();
            // An update, not an insert: the VKARTIKEL row has to exist before this method is
            // called.
            ausfuehren(ta_Exec,
                       QStringLiteral("update VKARTIKEL set ARTIKELBEZ = :ARTIKELBEZ, MEHNR = :MEHNR, TYP = :TYP, "
                                      "BEMERKUNG = :BEMERKUNG, BESCHREIBUNG = :BESCHREIBUNG, ARTKUNDE = :ARTKUNDE, "
                                      "GEWICHT = :GEWICHT, MATERIALNR = :MATERIALNR, TEILEPROFORMAT = :TEILEPROFORMAT, "
                                      "TEILEMASS1 = :TEILEMASS1, TEILEMASS2 = :TEILEMASS2, TEILEMASS3 = :TEILEMASS3, "
                                      "RABATTGRUPPENR = :RABATTGRUPPENR, ARTIKELGRUPPENR = :ARTIKELGRUPPENR, "
                                      "RABATTFAEHIG = :RABATTFAEHIG, EXTERNE_KALKULATION_PFAD = "
                                      ":EXTERNE_KALKULATION_PFAD where ARTIKELNR = :cArtikelNr"),
                       k);
            // The inner join supplies the rates of the cost centre. An operation whose KOSTST has
            // no row in Kostenst does not appear in the result and is not taken over.
            auto ag = abfrage(ta_Exec,
                              QStringLiteral("select A.AGPOS, A.ANZAHL, A.ARBGANG, A.ARTIKELNR, A.EZEIT, A.GEOFILE, "
                                             "A.KOSTST, A.PROGWERKZEUG, A.RZEIT, K.kstdsatz, k.kgemkost, "
                                             "k.ruestkosten_vorgabe from ARBEIT_A A join Kostenst K on "
                                             "(K.kostenstnr=a.kostst) where A.ARTIKELNR=:cArtikelNr order by A.AGPOS, "
                                             "A.NUMMER"),
                              w);
            ag->open();
            std::vector<QVariantMap> zeilen;
            for (; !ag->eof(); ag->next()) {
                auto d = [&](const char* n) { return ag->fieldByName(QLatin1String(n)).asDouble(); };
                const double satz = d("KSTDSATZ");
                // KGEMKOST is a percentage of the hourly rate, and the resulting amount is added
                // to both rates. With a rate of 50, 20 % and a set-up rate of 40 the overhead is
                // 10, which gives 60 for production and 50 for set-up.
                const double gem = d("KGEMKOST") * satz / 100;
                const double stdsatzEk = satz + gem;
                const double stdsatzRk = d("RUESTKOSTEN_VORGABE") + gem;
                const double ezeit = d("EZEIT");
                QVariantMap z;
                z.insert(QStringLiteral("ARTIKELNR"), ArtikelNr);
                z.insert(QStringLiteral("AGPOS"), ag->fieldByName(QStringLiteral("AGPOS")).value());
                z.insert(QStringLiteral("ANZAHL"), ag->fieldByName(QStringLiteral("ANZAHL")).value());
                z.insert(QStringLiteral("KOSTST"), ag->fieldByName(QStringLiteral("KOSTST")).value());
                z.insert(QStringLiteral("ARBGANG"), ag->fieldByName(QStringLiteral("ARBGANG")).value());
                z.insert(QStringLiteral("RZEIT"), d("RZEIT"));
                // minutes of the master become seconds when the pre-calculation counts in seconds
                z.insert(QStringLiteral("EZEIT"), ezeit * faktor);
                z.insert(QStringLiteral("STDSATZ_RK"), stdsatzRk);
                z.insert(QStringLiteral("STDSATZ_EK"), stdsatzEk);
                // The rates are per hour and the times in minutes: 30 minutes of set-up at 50 give
                // 25.
                z.insert(QStringLiteral("RUESTWERT"), d("RZEIT") * (stdsatzRk / 60));
                // Uses the master's minutes and not the EZEIT stored above, which may already be
                // in seconds and would make the value 60 times too large.
                z.insert(QStringLiteral("ARBWERT"), ezeit * (stdsatzEk / 60));
                z.insert(QStringLiteral("PROGWERKZEUG"), ag->fieldByName(QStringLiteral("PROGWERKZEUG")).value());
                zeilen.push_back(z);
            }
            ag->close();
            // Numbers are drawn and rows written only after the reading query has been closed.
            for (QVariantMap& z : zeilen) {
                auto p = prozedur(ta_Exec, QStringLiteral("VKARBEIT_NEXTNUMMER"));
                p->execProc();
                z.insert(QStringLiteral("NUMMER"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
                // The columns are taken from the map's own keys, so column list and bound values
                // can't drift apart; a new field needs just one more insert into `z` above.
                ausfuehren(ta_Exec, einfuegen(QStringLiteral("VKARBEIT"), z.keys()), z);
            }
        });
    if (!r)
        return r;
    return gefunden;
}

// --- taking into the article master -------------------------------------------------------

TErgebnis<> T_dataVorkalk::inStamm(const QString& meldung, const QString& prozedurName, const QVariantMap& werte,
                                   int& Status)
{
    // Cleared first, so a failure doesn't leave the value of an earlier call. As 0 may also come
    // from the procedure, the caller has to check the result before reading Status.
    Status = 0;
    // Runs on ta_Lokal in a new transaction that commits at its end, apart from the work on
    // ta_Exec. Changes still open there are not part of it and should be committed before.
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), meldung, [&] {
        auto p = prozedur(ta_Lokal, prozedurName, werte);
        p->execProc();
        Status = p->paramByName(QStringLiteral("STATUS")).asInteger();
    }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// The three methods from here on only name procedure, message and parameters; the rules for taking
// over the data lie in the database. Each call commits on its own, so an article already taken
// over stays in the master if the operations or the parts list fail afterwards.
TErgebnis<> T_dataVorkalk::_VK_Artikel_In_Stamm(const QString& ArtikelNr, const QString& Typ,
                                                const QString& Lagerteil, int Modus, int& Status)
{
    return inStamm(QStringLiteral("Stammartikel erzeugen: Problem beim Übernehmen der Artikeldaten."),
                   QStringLiteral("VORKALK_ARTIKEL_IN_STAMM"),
                   {{QStringLiteral("CARTIKELNR"), ArtikelNr},
                    {QStringLiteral("CTYP"), Typ},
                    {QStringLiteral("CLAGERTEIL"), Lagerteil},
                    {QStringLiteral("IMODUS"), Modus}},
                   Status);
}

// `Modus` is handed on unread, as is the Status that comes back; their meaning is set by the
// procedure.
TErgebnis<> T_dataVorkalk::_VK_Arbeitsplan_In_Stamm(const QString& ArtikelNr, int Modus, int& Status)
{
    return inStamm(QStringLiteral("Stammartikel erzeugen: Problem beim Übernehmen des Arbeitsplans."),
                   QStringLiteral("VORKALK_ARBEITSPLAN_IN_STAMM"),
                   {{QStringLiteral("CARTIKELNR"), ArtikelNr}, {QStringLiteral("IMODUS"), Modus}}, Status);
}

// Takes only the number and the mode, like the operations; type and stock flag are passed with the
// article alone.
TErgebnis<> T_dataVorkalk::_VK_Stueckliste_In_Stamm(const QString& ArtikelNr, int Modus, int& Status)
{
    return inStamm(QStringLiteral("Stammartikel erzeugen: Problem beim Übernehmen der Stückliste."),
                   QStringLiteral("VORKALK_STUECKLI_IN_STAMM"),
                   {{QStringLiteral("CARTIKELNR"), ArtikelNr}, {QStringLiteral("IMODUS"), Modus}}, Status);
}
