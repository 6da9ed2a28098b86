// The enquiry service's module.
#include "quotations/anfrage/kundenanfragedm.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/angebotsanfang.h"
#include "quotations/angebot/dataangebot.h"

using namespace datenzugriff;

// The first module created becomes the shared _KundenanfrageDM; a further one leaves that pointer
// alone and works with its own ta_Exec.
TKundenanfrageDM::TKundenanfrageDM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("KundenanfrageDM"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    if (!_KundenanfrageDM)
        _KundenanfrageDM = this;
}

TKundenanfrageDM::~TKundenanfrageDM()
{
    // A module that is not the shared one must not clear the pointer, or the others would lose a
    // module that still exists.
    if (_KundenanfrageDM == this)
        _KundenanfrageDM = nullptr;
    // Done in the destructor body, before the QObject base deletes its children.
    transaktionAbschliessen(ta_Exec);
}

// Creates an empty enquiry head and returns its number. Texts start empty and the terms at 0, and
// the customer is '0', which _Angebot_Erzeugen reads as "no customer chosen yet".
TErgebnis<int> TKundenanfrageDM::_Insert_Kundenanfrage_Kopf()
{
    try {
        // Fetched before the transaction begins but inside the try, so an exception here also ends
        // as an error result and no head is written.
        const int gruppe = _dataGlobal->_Get_DMS_GruppenNummer();
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The number comes from a stored procedure and has to be known before the insert, as the
        // row, the change notice and the return value share it.
        auto p = prozedur(ta_Exec, QStringLiteral("KUNDANFRAGEKOPF_NEXTNUMMER"));
        p->execProc();
        const int nr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // HEUTE is bound once and fills both the enquiry date and the entry date. The login name
        // is cut to 30 characters.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDANFRAGENR, KUNDENNR, PROJEKTNR, "
                                  "ANSPRECHPARTNER, BEMERKUNG, ANFRAGEDATUM, USERNAME, ANFRAGEBESTAETIGUNG, ZAHLZIELNR, "
                                  "WAEHRUNGNR, VERSANDARTNR, LIEFERBEDNR, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, "
                                  "ZUSTAENDIG, ERFASSDATUM, DMS_GRUPPE_NR, BRIEF_ANREDE, VORSPANN, NACHSPANN) values "
                                  "(:NUMMER, '', '0', '', '', '', :HEUTE, :USERNAME, null, 0, 0, 0, 0, '', '', '', '', "
                                  "'', '', '', :HEUTE, :DMS_GRUPPE_NR, '', '', '')"),
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("HEUTE"), QDate::currentDate().startOfDay()},
                    {QStringLiteral("USERNAME"), Aktueller_Anmeldename.left(30)},
                    {QStringLiteral("DMS_GRUPPE_NR"), gruppe}});
        // The notice is given to the guard while the transaction is still open. If a statement
        // above throws, neither this line nor the commit is reached.
        ta.melden(aenderung::Anfrage{nr}, TAenderung::Neu);
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        // The error is built without a value and converts to TErgebnis<int>, so the caller gets no
        // number to work with.
        return TErgebnis<>::Fehler(
            QStringLiteral("Es ist ein Problem beim Erstellen einer Kundenanfrage aufgetreten."), e);
    }
}

// Appends an empty position to an enquiry. The result is the row's own NUMMER, which
// _ArtikelNr_Setzen and _Angebot_Erzeugen expect, and not the visible ANFRAGEPOS.
TErgebnis<int> TKundenanfrageDM::_Neue_Position(int AnfrageNr, const QDate& Abgabetermin)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("KUNDANFRAGEPOS__NEXTNUMMER"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // An enquiry with positions 1, 2 and 5 gets 6 next, so gaps are not filled. Without any
        // position coalesce gives 0 and the new one becomes 1.
        const int letzte = wert(ta_Exec,
                                QStringLiteral("select coalesce(max(kap.ANFRAGEPOS), 0) from KUNDANFRAGEPOS kap where "
                                               "kap.ANFRAGENR = :NR"),
                                {{QStringLiteral("NR"), AnfrageNr}})
                               .toInt();
        // The position starts as not calculated with price type 'A'; _ArtikelNr_Setzen replaces
        // both once it finds the article. An invalid date is stored as null.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, KALKULIERT, PREISART, "
                                  "ABGABETERMIN) values (:NUMMER, :NR, :POS, 'N', 'A', :TERMIN)"),
                   {{QStringLiteral("NUMMER"), nummer},
                    {QStringLiteral("NR"), AnfrageNr},
                    {QStringLiteral("POS"), letzte + 1},
                    {QStringLiteral("TERMIN"), Abgabetermin.isValid() ? QVariant(Abgabetermin.startOfDay()) : QVariant()}});
        // The notice names the enquiry and not the new row, since the position counts as a change
        // of its enquiry.
        ta.melden(aenderung::Anfrage{AnfrageNr});
        ta.festschreiben();
        return nummer;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen der Anfrageposition."), e);
    }
}

// Stores the article number, then copies description and price type from the first table that
// knows it. True means the article was found. With false the number is stored all the same, while
// description, price type and KALKULIERT keep their former values.
TErgebnis<bool> TKundenanfrageDM::_ArtikelNr_Setzen(int PosNummer, const QString& ArtikelNr)
{
    // The trimmed uppercase form is both stored and searched for, so " ab-1 " is looked up as
    // "AB-1".
    const QString nr = ArtikelNr.trimmed().toUpper();
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update KUNDANFRAGEPOS set ARTIKELNR = :NR where NUMMER = :NUMMER"),
                   {{QStringLiteral("NR"), nr}, {QStringLiteral("NUMMER"), PosNummer}});
        bool gefunden = false;
        // the pre-calculation first, then the article master
        const struct {
            const char* sql;
            const char* kalkuliert;
        } quellen[] = {
            {"select vka.ARTIKELBEZ, vka.TYP from VKARTIKEL vka where vka.ARTIKELNR = :cArtikelNr", "J"},
            {"select a.ARTIKELBEZ, a.TYP from ARTIKEL a where a.ARTIKELNR = :cArtikelNr", "N"},
        };
        for (const auto& quelle : quellen) {
            auto q = abfrage(ta_Exec, QLatin1String(quelle.sql), {{QStringLiteral("cArtikelNr"), nr}});
            q->open();
            if (!q->eof()) {
                // Both values are copied out before the query is closed, because the update below
                // still needs them. Of the type the first character alone is kept.
                const QString bez = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
                const QString typ = q->fieldByName(QStringLiteral("TYP")).asString().trimmed().left(1);
                q->close();
                ausfuehren(ta_Exec,
                           QStringLiteral("update KUNDANFRAGEPOS set ARTIKELBEZEICHNUNG = :BEZ, PREISART = :TYP, "
                                          "KALKULIERT = :KALK where NUMMER = :NUMMER"),
                           {{QStringLiteral("BEZ"), bez},
                            {QStringLiteral("TYP"), typ},
                            {QStringLiteral("KALK"), QLatin1String(quelle.kalkuliert)},
                            {QStringLiteral("NUMMER"), PosNummer}});
                gefunden = true;
                // Without leaving the loop, a hit in the article master would overwrite the
                // pre-calculation's values and set 'N'.
                break;
            }
            q->close();
        }
        // Commits in both cases, so an unknown article number is kept as well.
        ta.festschreiben();
        return gefunden;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Artikels der Anfrageposition."), e);
    }
}

// Makes a quotation from an enquiry in two stages: the head is written and committed in ta_Exec,
// then the rows are added through T_dataAngebot. Returns the quotation number, 0 if the enquiry
// does not exist or has no customer, or an error if the standard texts or the head fail. Failed
// rows do not change the result and are found in Probleme alone.
TErgebnis<int> TKundenanfrageDM::_Angebot_Erzeugen(int AnfrageNr, const QList<int>& PosNummern,
                                                   QList<TErgebnis<>>* Probleme)
{
    T_dataAngebot* angebote = _dataAngebot;
    std::unique_ptr<T_dataAngebot> eigenes;
    // Without a shared quotation module a temporary one is used; eigenes keeps it alive until the
    // function returns.
    if (!angebote) {
        eigenes = std::make_unique<T_dataAngebot>();
        angebote = eigenes.get();
    }
    // Read before the transaction begins, so a failure ends the work before a quotation number is
    // drawn or anything is written.
    const TErgebnis<TVorUndNachspann> standardtexte = _Angebot_Standardtexte();
    if (!standardtexte)
        return standardtexte;
    const TVorUndNachspann& standard = *standardtexte;
    struct Position {
        int anfragePos = 0, mehnr = 0;
        QString artikelNr, preisart, bez;
        double menge = 0;
    };
    // Declared outside the try because the rows are built from these values after the head's
    // transaction has ended.
    QList<Position> positionen;
    QString kundenNr;
    int angebotNr = -1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        QVariantMap kopf;
        auto k = abfrage(ta_Exec, QStringLiteral("select kak.* from KUNDANFRAGEKOPF kak where kak.NUMMER = :NR"),
                         {{QStringLiteral("NR"), AnfrageNr}});
        k->open();
        // If the enquiry does not exist kopf stays empty, the customer number reads as empty text,
        // and the function leaves with 0 further down.
        if (!k->eof())
            for (const char* f : {"KUNDENNR", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ_ORT", "BEMERKUNG", "ANFRAGEDATUM",
                                  "ANSPRECHPARTNER", "KUNDANFRAGENR", "PROJEKTNR", "ZAHLZIELNR", "VERSANDARTNR",
                                  "LIEFERBEDNR"})
                kopf.insert(QLatin1String(f), k->fieldByName(QLatin1String(f)).value());
        k->close();
        // Refers to kopf itself and not to a copy, so it also sees the PLZ_ORT that is added
        // below.
        auto text = [&](const char* f) { return kopf.value(QLatin1String(f)).toString(); };
        kundenNr = text("KUNDENNR").trimmed();

        // the customer: PLZ_ORT when the head has none, and the terms
        QVariantMap kunde;
        auto kq = abfrage(ta_Exec, QStringLiteral("select k.* from KUNDEN k where k.KUNDENNR = :KD"),
                          {{QStringLiteral("KD"), kundenNr}});
        kq->open();
        if (!kq->eof())
            for (const char* f : {"LAND", "PLZ", "ORT", "ZAHLZIELNR", "VERSANDARTNR", "LIEFERBEDNR"})
                kunde.insert(QLatin1String(f), kq->fieldByName(QLatin1String(f)).value());
        kq->close();
        // LAND "D", PLZ "70173" and ORT "Stuttgart" give "D 70173 Stuttgart". The text is written
        // back to the enquiry and also put into kopf, from where the quotation head takes it.
        if (text("PLZ_ORT").trimmed().isEmpty() && !kunde.isEmpty()) {
            const QString plzOrt = kunde.value(QStringLiteral("LAND")).toString().trimmed() + QLatin1Char(' ')
                                   + kunde.value(QStringLiteral("PLZ")).toString().trimmed() + QLatin1Char(' ')
                                   + kunde.value(QStringLiteral("ORT")).toString().trimmed();
            ausfuehren(ta_Exec, QStringLiteral("update KUNDANFRAGEKOPF set PLZ_ORT = :PLZ_ORT where NUMMER = :NR"),
                       {{QStringLiteral("PLZ_ORT"), plzOrt}, {QStringLiteral("NR"), AnfrageNr}});
            kopf.insert(QStringLiteral("PLZ_ORT"), plzOrt);
        }
        // "0" is what a new head holds until a customer is chosen
        if (kundenNr.isEmpty() || kundenNr == QLatin1String("0")) {
            // Commits although no quotation is made, and leaves before a quotation number is
            // drawn.
            ta.festschreiben();
            return 0;
        }
        QVariantMap bedingungen;
        // The enquiry's own term wins over the customer's, and 0 counts as not set. Customer 3 and
        // enquiry 0 give 3, customer 3 and enquiry 5 give 5, and 0 remains when neither has one.
        for (const char* f : {"ZAHLZIELNR", "VERSANDARTNR", "LIEFERBEDNR"}) {
            int w = 0;
            if (kunde.value(QLatin1String(f)).toInt() >= 1)
                w = kunde.value(QLatin1String(f)).toInt();
            if (kopf.value(QLatin1String(f)).toInt() > 0)
                w = kopf.value(QLatin1String(f)).toInt();
            bedingungen.insert(QLatin1String(f), w);
        }
        angebotNr = _Angebot_Naechste_Nummer(ta_Exec);
        // ANFRAGENR of the quotation head receives the customer's enquiry number, KUNDANFRAGENR.
        // The internal AnfrageNr goes to the quotation rows instead, where the position search
        // joins on it.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, "
                                  "BEMERKUNG, STATUS, ANFRAGEDATUM, USERNAME, KUNDEANSPRECHPARTNER, ANFRAGENR, "
                                  "PROJEKTNR, ZAHLZIELNR, VERSANDARTNR, LIEFERBEDNR, VORSPANN, NACHSPANN, "
                                  "ERSTELLUNGSDATUM, NACHGEFRAGT) values (:ANGEBOTNR, :KUNDENNR, :NAME, :BEZEICHNUNG, "
                                  ":STRASSE, :PLZ_ORT, :BEMERKUNG, 0, :ANFRAGEDATUM, :USERNAME, :ANSPRECH, :ANFRAGENR, "
                                  ":PROJEKTNR, :ZAHLZIELNR, :VERSANDARTNR, :LIEFERBEDNR, :VORSPANN, :NACHSPANN, "
                                  ":HEUTE, 'N')"),
                   {{QStringLiteral("ANGEBOTNR"), angebotNr},
                    {QStringLiteral("KUNDENNR"), kundenNr},
                    {QStringLiteral("NAME"), text("NAME")},
                    {QStringLiteral("BEZEICHNUNG"), text("BEZEICHNUNG")},
                    {QStringLiteral("STRASSE"), text("STRASSE")},
                    {QStringLiteral("PLZ_ORT"), text("PLZ_ORT")},
                    {QStringLiteral("BEMERKUNG"), text("BEMERKUNG")},
                    {QStringLiteral("ANFRAGEDATUM"), kopf.value(QStringLiteral("ANFRAGEDATUM"))},
                    {QStringLiteral("USERNAME"), Aktueller_Anmeldename.left(30)},
                    {QStringLiteral("ANSPRECH"), text("ANSPRECHPARTNER")},
                    {QStringLiteral("ANFRAGENR"), text("KUNDANFRAGENR")},
                    {QStringLiteral("PROJEKTNR"), text("PROJEKTNR")},
                    {QStringLiteral("ZAHLZIELNR"), bedingungen.value(QStringLiteral("ZAHLZIELNR"))},
                    {QStringLiteral("VERSANDARTNR"), bedingungen.value(QStringLiteral("VERSANDARTNR"))},
                    {QStringLiteral("LIEFERBEDNR"), bedingungen.value(QStringLiteral("LIEFERBEDNR"))},
                    {QStringLiteral("VORSPANN"), standard.Vorspann},
                    {QStringLiteral("NACHSPANN"), standard.Nachspann},
                    {QStringLiteral("HEUTE"), QDate::currentDate().startOfDay()}});
        // the picked positions of this enquiry, in picking order
        for (int nummer : PosNummern) {
            // The second condition ties the row to this enquiry: a number from another enquiry, or
            // of a deleted position, is skipped without a message. A number listed twice gives two
            // entries.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select kap.* from KUNDANFRAGEPOS kap where kap.NUMMER = :NUMMER and "
                                            "kap.ANFRAGENR = :NR"),
                             {{QStringLiteral("NUMMER"), nummer}, {QStringLiteral("NR"), AnfrageNr}});
            q->open();
            // The values fill Position by place, so their order must follow the order of its
            // members.
            if (!q->eof())
                positionen.append({q->fieldByName(QStringLiteral("ANFRAGEPOS")).asInteger(),
                                   q->fieldByName(QStringLiteral("MEHNR")).asInteger(),
                                   q->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed(),
                                   q->fieldByName(QStringLiteral("PREISART")).asString().trimmed(),
                                   q->fieldByName(QStringLiteral("ARTIKELBEZEICHNUNG")).asString(),
                                   q->fieldByName(QStringLiteral("MENGE")).asDouble()});
            q->close();
        }
        ta.melden(aenderung::Angebot{angebotNr}, TAenderung::Neu);
        // From here on the quotation head stands, whatever happens to the rows. They are inserted
        // through angebote, which is not given ta_Exec.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen des Angebots aus der Kundenanfrage."), e);
    }
    // a row that failed is added to Probleme; the quotation stands with the
    // others
    const auto melden = [Probleme](const TErgebnis<>& r) {
        // With a null Probleme failures are dropped, so a caller that wants to show them has to
        // pass a list.
        if (!r && Probleme)
            Probleme->append(r);
    };
    for (const Position& p : positionen) {
        // the article's price rows; an article without any (a pre-calculation
        // article not yet in the master) still gets its row
        const TErgebnis<int> zeilen = angebote->_Stammartikel_Einfuegen(
            angebotNr, p.artikelNr, p.preisart, p.anfragePos, AnfrageNr, kundenNr, p.bez, p.menge);
        melden(zeilen);
        // A failed insertion counts as 0 here too, so the plain row is tried after an error as
        // well, and one position can add two entries to Probleme. The plain row goes behind the
        // last one: if that is 4, it becomes 5.
        if (zeilen.wertOder(0) == 0)
            melden(angebote->_Neue_AngebotPos(angebotNr, angebote->_Letzte_Pos(angebotNr) + 1, p.artikelNr, p.bez,
                                              p.menge, p.mehnr, 0, 1, 0, QString(),
                                              T_dataAngebot::_Positionsart(p.preisart), QString(),
                                              QStringLiteral("Preis"), AnfrageNr, p.anfragePos));
    }
    return angebotNr;
}

// Notes today as the day of confirmation, but just the first time: a repeated call finds the date
// set, changes no row and still succeeds.
TErgebnis<> TKundenanfrageDM::_Bestaetigung_Stempeln(int AnfrageNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The null condition protects the first date; without it a second confirmation would
        // overwrite it.
        ausfuehren(ta_Exec,
                   QStringLiteral("update KUNDANFRAGEKOPF set ANFRAGEBESTAETIGUNG = :HEUTE where NUMMER = :NR and "
                                  "ANFRAGEBESTAETIGUNG is null"),
                   {{QStringLiteral("HEUTE"), QDate::currentDate().startOfDay()}, {QStringLiteral("NR"), AnfrageNr}});
        ta.melden(aenderung::Anfrage{AnfrageNr});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Vermerken der Anfragebestätigung."), e);
    }
}

// Fills two lists separated by semicolons, field names in Felder and values in Werte, which belong
// together by place. True means the enquiry was found; false leaves both lists empty and Gruppe at
// 0.
TErgebnis<bool> TKundenanfrageDM::_DMS_Indexdaten(int AnfrageNr, const QString& Format, QString& Felder,
                                                  QString& Werte, int& Gruppe)
{
    // Cleared first, so values from an earlier call cannot be taken for those of an enquiry that
    // does not exist.
    Felder.clear();
    Werte.clear();
    Gruppe = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto k = abfrage(ta_Exec, QStringLiteral("select k.* from KUNDANFRAGEKOPF k where k.NUMMER = :NR"),
                         {{QStringLiteral("NR"), AnfrageNr}});
        k->open();
        if (k->eof()) {
            k->close();
            // Nothing was written; the commit just ends the transaction on this way out too.
            ta.festschreiben();
            return false;
        }
        // A missing date becomes an empty text and not a dropped entry, so the values behind it
        // keep their places.
        auto datum = [&](const char* f) {
            const QDateTime d = k->fieldByName(QLatin1String(f)).asDateTime();
            return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        };
        auto t = [&](const char* f) { return k->fieldByName(QLatin1String(f)).asString().trimmed(); };
        // name and description both go under NAME, as the archive's index definition has it
        Felder = QStringLiteral("ANFRAGE_NUMMER;KUNDEN_NUMMER;PROJEKT_NUMMER;ANFRAGE_NUMMER_KUNDE;ANFRAGE_DATUM;"
                                "ERFASSUNG_DATUM;NAME;NAME;AUSGABE_FORMAT");
        // Nine values for the nine names above, in the same order. A field added to one list must
        // be added to the other at the same place.
        Werte = QStringList{t("NUMMER"),         t("KUNDENNR"),        t("PROJEKTNR"),
                            t("KUNDANFRAGENR"),  datum("ANFRAGEDATUM"), datum("ERFASSDATUM"),
                            t("NAME"),           t("BEZEICHNUNG"),     Format}
                    .join(QLatin1Char(';'));
        // Read before the query is closed, like the values above, which t and datum fetch from the
        // open row.
        Gruppe = k->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
        k->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        // The commit can still throw after the lists were filled, so they are emptied again and an
        // error does not come with usable index data.
        Felder.clear();
        Werte.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Indexdaten der Kundenanfrage."), e);
    }
}

// Removes an enquiry with its positions and tasks in one transaction. An unknown number deletes
// nothing and still counts as success. No statement here touches quotations already made from the
// enquiry.
TErgebnis<> TKundenanfrageDM::_Anfrage_Loeschen(int AnfrageNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap nr{{QStringLiteral("NR"), AnfrageNr}};
        // Positions go before their head, so at no step does a position refer to a head that is
        // already gone.
        ausfuehren(ta_Exec, QStringLiteral("Delete from KUNDANFRAGEPOS where ANFRAGENR = :NR"), nr);
        ausfuehren(ta_Exec, QStringLiteral("delete from KUNDANFRAGEKOPF where NUMMER = :NR"), nr);
        // Tasks hold the enquiry number as text, hence the conversion: enquiry 42 is searched for
        // as "42". BETREFF_KZ must match as well, since the same text may stand in tasks about
        // something else.
        ausfuehren(ta_Exec, QStringLiteral("delete from AUFGABEN where BETREFF_KZ = 11 and BETREFF_TEXT = :TEXT"),
                   {{QStringLiteral("TEXT"), QString::number(AnfrageNr)}});
        // Announced as deleted, unlike the notices for a new position or a confirmation, which
        // name no kind of change.
        ta.melden(aenderung::Anfrage{AnfrageNr}, TAenderung::Geloescht);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Kundenanfrage."), e);
    }
}
