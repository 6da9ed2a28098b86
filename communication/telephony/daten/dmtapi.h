#pragma once
// TDM_TAPI: the telephony module (made at the main window's first show, no
// database in the constructor). Calls are placed as "tel:" addresses with
// the desktop's softphone; callers of incoming calls arrive as lines on a
// local socket (the site's bridge to its phone system writes them), are
// looked up in the phone directory TELEFONVERZEICHNIS and listed for the
// incoming-call window. Recent numbers and calls live for the program run.
//
// The socket's name is [TAPI_EINSTELLUNGEN] AnruferSocket of Haupt.ini
// (default "moltrevo-anrufer-" and the system user); the preferred line
// device is DefaultDevice there.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}
namespace mv::tel {
class CallerLineServer;
}

// one recently dialled number
struct TLetzteNummer {
    QString Telefonnummer;  // as handed over
    QString Rufnummer;      // cleaned
    QString Ansprechpartner;
    QString Firma;
    QDateTime Zeitpunkt;
};

// one incoming call
struct TAnruf {
    int Nummer = 0;
    QDateTime Zeitpunkt;
    QString Typ = QStringLiteral("-");
    QString Rufnummer;
    QString Kunde_Firmendaten;
    QString Kunde_Kontaktdaten;
    QString Lieferant_Firmendaten;
    QString Lieferant_Kontaktdaten;
    QString Kunden_Nummer;
    QString Lieferanten_Nummer;
};

// the latest documents of a caller that the incoming-call window opens
enum class TBelegArt { Angebot, Auftrag, Lieferschein, Rechnung, Anfrage, Bestellung, Eingangsrechnung };

// what the outgoing-call window shows of a number about to be dialled
struct TWahlAngaben {
    QString Anzeige;   // as handed over, without line breaks and tabs
    QString Rufnummer; // cleaned
    QString Geraet;    // the preferred line device
    QString Ansprechpartner;
    QString Firma;     // the company line
};

class TDM_TAPI : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_TAPI(QObject* owner = nullptr);
    ~TDM_TAPI() override;

    // digits kept, "+" as "00", the rest dropped; the text unchanged when no digit is left
    static QString _Rufnummer_Bereinigen(const QString& Nummer);
    // "name addition, postcode city" of the non-empty parts
    static QString _Firmenzeile(const QString& Firmenname, const QString& Namenszusatz, const QString& Plz,
                                const QString& Ort);
    // --- dialling -------------------------------------------------------------------------
    // prepares the number, remembers it and answers what the outgoing-call
    // window shows (the window side opens it: fenster/telefonwahl.h)
    TWahlAngaben _Wahl_Vorbereiten(const QString& Nummer, const QString& Ansprechpartner, const QString& Firmenname,
                                   const QString& Namenszusatz, const QString& Plz, const QString& Ort);
    // the number remembered as dialled now (one row per cleaned number)
    void _Nummer_Merken(const QString& Telefonnummer, const QString& Ansprechpartner, const QString& Firma);
    // newest first
    QList<TLetzteNummer> _Letzte_Nummern_Fuellen() const;
    // the number in international form (FORMAT_TELEFONNUMMER_INT); the
    // number as given when the database cannot convert it
    Q_INVOKABLE QString _Telefonnummer_International(const QString& Nummer);
    QString DefaultDevice;

    // --- incoming calls -------------------------------------------------------------------
    // a caller (empty: only the window): looked up, listed, then told
    // (signal anrufEingegangen: the window side shows the call window).
    // No window waits for the lookup: a failure is kept for the call window
    // (signal sucheOffen, then _Offene_Suche_Nehmen)
    void _Anruf_Eingang(const QString& Nummer);
    // the failed lookup of an incoming call not yet shown, once; done when
    // there is none
    TErgebnis<> _Offene_Suche_Nehmen();
    Q_INVOKABLE void _Eingehende_Anrufe_Anzeigen(const QString& Nummer) { _Anruf_Eingang(Nummer); }
    // looks the caller up and puts the call first in the list, with what
    // was found when a search failed (then the answer is its error)
    TErgebnis<> _Anrufer_Ermitteln(const QString& Nummer);
    const QList<TAnruf>& Anrufe() const { return m_anrufe; }
    void _Anruf_Entfernen(int Nummer);
    // the caller socket's full name; empty when it could not be opened
    QString Anrufer_Socket() const;

    // --- the caller's records ---------------------------------------------------------------
    // the number of the partner's latest document of the kind; refused with
    // the text of the kind when there is none
    TErgebnis<QString> _Letzter_Beleg(TBelegArt Art, const QString& PartnerNr);
    // the class of the window that shows a document of the kind (the call
    // window opens it: fenster/anruferbelege.h)
    static QString _Beleg_Klasse(TBelegArt Art);

signals:
    void anrufeGeaendert();
    // a call came in (or the incoming calls were asked for): the window
    // side opens the call window (fenster/anrufeingang.h)
    void anrufEingegangen();
    // an incoming call's lookup failed; the call window takes the answer
    void sucheOffen();

private:
    void leitungenOeffnen();

    mv::db::Transaction* ta_Tapi = nullptr;
    mv::tel::CallerLineServer* m_leitung = nullptr;
    QList<TLetzteNummer> m_nummern;
    QList<TAnruf> m_anrufe;
    int m_naechsterAnruf = 1;
    bool m_beschaeftigt = false;
    TErgebnis<> m_offeneSuche;
};
