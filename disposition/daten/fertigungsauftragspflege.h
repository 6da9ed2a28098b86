#pragma once
// The rules of the production order window without the window: creating and
// deleting heads, adding, changing and deleting positions, and reading a
// head with its positions and their production status. Every change is one
// short committed step of its own transaction; refusals come back as the
// text the window shows.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// One position row as the window shows it.
struct TFertigungsposition {
    int Nummer = 0;
    int AuftragNr = 0;
    int Pos = 0;
    double Menge = 0;
    int MehNr = 0;
    QString TeileNr;
    QString Bezeichnung;
    QString Aenderungsindex;
    QDateTime Termin;
    QString ErlKz;
    double Fertigmenge = 0;
    QString Info;
    int TeileID = 0;
    int OberAuftragNr = 0;
    int OberAuftragPos = 0;
    QString OberAuftragArt;
    QDateTime Druckdatum;
    int Prioritaet = 0;
    int Planstatus = 0;
    QString Kunde;
    QString KennzeichenFertigung;
    // the first purchase document of the position (0 none)
    int Belege = 0;
    // production status: 9 for a done position, else the status procedure's code
    int Status = 0;
};

// The head of a production order.
struct TFertigungskopf {
    int AuftragNr = 0;
    QString Benutzer;
    QDateTime Datum;
    QString Zustaendig;
    QString Bemerkung;
    bool Material = false;
    bool Werkzeug = false;
    bool Pruefmittel = false;
    int DMS_Gruppe_Nr = 0;
};

class TFertigungsauftragPflege {
public:
    // without a transaction the service works in one of its own
    explicit TFertigungsauftragPflege(mv::db::Transaction* Transaktion = nullptr);
    ~TFertigungsauftragPflege();

    // the typed text as an order number; false and "<text> ist keine
    // gültige Nummer!" when it is none (an empty text is no number either,
    // with an empty message)
    static bool _Nummer_Lesen(const QString& Text, int& Nummer, QString& Meldung);

    // --- heads -------------------------------------------------------------------------
    // The steps below that answer a TErgebnis give a failed database step as
    // the answer (Fehler: the message with the database's text); the window
    // shows it under "TFLagerAuf._Neu()", "TFLagerAuf._Kopf_Speichern()",
    // "TFLagerAuf.Positionen_Lesen()", "TFLagerAuf._Artikel_Hinzu()",
    // "TFLagerAuf.QLAufposMENGEChange()" (the quantity) and
    // "TFLagerAuf.Positionen_Speichern()" (any other column).
    // a new head numbered by LAUFSTM_NEXTAUFTRAGNR with today, the login name
    // and a document-archive group; its number
    TErgebnis<int> _Neu();
    bool _Vorhanden(int AuftragNr);
    bool _Kopf_Lesen(int AuftragNr, TFertigungskopf& Kopf);
    // "Zuständig", "Info" and the three flags
    TErgebnis<> _Kopf_Speichern(const TFertigungskopf& Kopf);
    // navigation in number order: 0 first, 1 previous, 2 next, 3 last; 0
    // when there is none (the current number when it has no neighbour)
    int _Blaettern(int AuftragNr, int Richtung);
    // false and the message when the head keeps positions or the delete failed
    bool _Kopf_Loeschen(int AuftragNr, QString& Meldung);

    // --- positions ---------------------------------------------------------------------
    // the positions shown for the order (only those whose part is an article)
    TErgebnis<QList<TFertigungsposition>> _Positionen(int AuftragNr);
    bool _Position_Lesen(int Nummer, TFertigungsposition& Position);
    // appends the article as the highest position plus 1 (ERLKZ "N",
    // FERTIGMENGE 0, description, unit and change index from the article);
    // the new row's NUMMER, or -1 with the message
    TErgebnis<int> _Artikel_Hinzu(int AuftragNr, const QString& ArtikelNr, QString& Meldung);
    // A new quantity: refused once the disposition has begun (status above
    // 0); otherwise ERLKZ "J" when the finished quantity lies above it
    // (equal stays "N") and then every operation of the position done.
    TErgebnis<bool> _Menge_Aendern(int Nummer, double Menge, QString& Meldung);
    // One column typed in the grid (POS, AENDERUNGSINDEX, BEZEICHNUNG, TERMIN,
    // PRIORITAET, PLANSTATUS, INFO, OBERAUFTRAGNR, OBERAUFTRAGPOS,
    // OBERAUFTRAGART, KUNDE, ERLKZ; MENGE goes to _Menge_Aendern). A done
    // position accepts only PRIORITAET and PLANSTATUS ("Ändern nicht mehr
    // möglich."); a position number that requisitions point at stays. The
    // finished quantity, part number and tree link are never written here.
    TErgebnis<bool> _Feld_Aendern(int Nummer, const QString& Feld, const QVariant& Wert, QString& Meldung);
    // Why the position cannot be deleted (empty: it can); the number of
    // requisitions that point at it.
    QString _Loeschen_Pruefen(int Nummer, int& Anforderungen);
    // Deletes the position; requisitions that pointed at it stay open and
    // lose their link (ERLEDIGT "N", UNTERAUFNR/UNTERAUFPOS -1), in the same
    // step. False and the message when it must stay.
    bool _Position_Loeschen(int Nummer, QString& Meldung);
    // KUNDE := the search name of the customer of the position's customer
    // order (kind "K" only); false when there is none
    TErgebnis<bool> _Kunde_Ermitteln(int Nummer);

    // every operation of a done position done (KOSTRES.ERLEDIGT "J"); false
    // when the position is not done
    bool _Arbeitsgaenge_Erledigen(int Nummer);
    // the display names of the users, for "Zuständig"
    QStringList _Zustaendige();
    // the print date of the positions (their NUMMER) whose papers were
    // printed, in one transaction; the error as the answer
    TErgebnis<> _Druckdatum_Setzen(const QList<int>& Nummern, const QDateTime& Gedruckt);

private:
    mv::db::Transaction* m_ta;
    std::unique_ptr<mv::db::Transaction> m_eigene;
};
