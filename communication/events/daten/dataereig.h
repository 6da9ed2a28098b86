#pragma once
// T_dataEreig: the program-wide event engine (made at start, no database in
// the constructor). Code anywhere fires an event by name with named values
// (_Ereignis_Ausloesen); the engine finds or (after asking) creates its
// definition, registers the parameters of a new one and runs the active
// reactions whose conditions hold: a task for a user, a notice box, a log
// row, or a prefilled e-mail. Database triggers queue events per login in
// EREIGNISSE_IB; _Check_Ereignis_Interbase works off the login's queue.
//
// The engine asks and tells the user of the program that fires (whether an
// unknown event is to be made, a confirmation before a task, notices and
// the warnings of a faulty condition) through the hook the program installs
// at start (_Ansprache_Setzen): a question as a Rueckfrage, a notice as a
// Mitteilung of kind Rueckfrage (shown as an information), a warning as one
// of kind Abgelehnt (shown as a warning). Without it, as in a service
// without a screen, a question is declined and what it had to tell is kept
// in Meldungen.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "communication/events/daten/bedingungen.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// value type codes
enum TParamTyp : quint8 { PT_DatumZeit = 1, PT_Text = 2, PT_Ganzzahl = 4, PT_Gleitkomma = 8, PT_Blob = 16, PT_Sonstiges = 32 };

// one value handed to an event
struct TParamsUebergabe {
    QString Bez;
    QString Wert;
    quint8 Typ = PT_Sonstiges;
};

// one parameter definition (EREIGPARAM)
struct TParams {
    QString Herkunft;
    QString Feld;
    QString FeldBez;
    QString FeldTyp;
    bool FuerTermin = false;
    bool FuerEmpfaenger = false;
};
using TEreigParams = QList<TParams>;

// the e-mail of an e-mail reaction, its placeholders replaced; the user
// sends it from the window the program shows it in
struct TEreignisEMail {
    QString Ereignis;
    QString Empfaenger;
    QString Betreff;
    QString Text;
    QStringList Anhaenge;
};
using TEreignisEMailFenster = std::function<void(const TEreignisEMail&)>;

class T_dataEreig : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataEreig(QObject* owner = nullptr);
    ~T_dataEreig() override;

    // type names and codes ("tDate"/"tDateTime" 1, "tString" 2, "tInteger" 4,
    // "tFloat" 8, "tSonstiges" 32, any case); an unknown name keeps `Typ`
    static quint8 typAusName(const QString& Name, quint8 Typ);
    static QString typName(quint8 Typ);

    // Fires the event with the values: maps {Bez, Wert, Typ code}.
    Q_INVOKABLE void _Ereignis_Ausloesen(const QString& Ereignis, const QVariantList& Werte);
    void _Ereignis(const QString& Ereignis, const QList<TParamsUebergabe>& Werte);

    // Works off the login's queued events; true when there were any.
    Q_INVOKABLE int _Check_Ereignis_Interbase();
    // one queue slot as handed over (a float with its decimals, comma)
    static void _Param_Uebergabe_Setzen(const QString& Name, const QString& TypName, TParamsUebergabe& P,
                                        int Nachkomma, const QString& Wert);

    // the shared number of the five event tables
    int _Get_EreigDef_NextNummer();
    TEreigParams _Get_DBParams(int EreignisNr);
    void _Params_Eintragen(int EreignisNr, const QList<TParamsUebergabe>& Werte);

    // placeholders replaced by the values of the firing
    QString _Get_Param_Text(const QString& Text, const TEreigParams& Params, const QList<TParamsUebergabe>& Werte);
    QString _Get_Param_Text_Bedingung(const QString& Text, const TEreigParams& Params,
                                      const QList<TParamsUebergabe>& Werte);
    QDateTime _Get_Param_Termin(const QString& Bez, const TEreigParams& Params, const QList<TParamsUebergabe>& Werte);
    QString _Get_Param_Empfaenger(const QString& Text, const TEreigParams& Params,
                                  const QList<TParamsUebergabe>& Werte);
    bool _Bedingungen_erfuellt(const QString& Ereignis, int ReaktionNr, const QString& Modus,
                               const QList<TParamsUebergabe>& Werte, const TEreigParams& Params);

    // the hook that asks and tells the user (the program's, installed at
    // start); an empty one removes it
    static void _Ansprache_Setzen(TAnsprache Ansprache);
    // the window the e-mails of e-mail reactions are shown in (installed at
    // start); without one they stay in EMails
    static void _EMail_Fenster_Setzen(TEreignisEMailFenster Fenster);

    // Sends the e-mail through the default account of mail type "Ereignis"
    // (Warnungen: the attachments that are no readable file, left out);
    // without such an account it goes to the user's mail program as a
    // draft. A failure answers with the server's status.
    static TErgebnis<> _EMail_Senden(const TEreignisEMail& EMail, QStringList& Warnungen);

    // Deletes the entries of the event log with the numbers, in the caller's
    // transaction t (one statement, committed); the log windows are told
    // once committed.
    static TErgebnis<> _Protokoll_Loeschen(mv::db::Transaction* t, const QList<int>& Nummern);

    // the e-mails of the last firing that no window took
    QList<TEreignisEMail> EMails;

    // the notices and warnings of the last firing that no handler showed
    QStringList Meldungen;
    // the last error of the condition evaluator
    QString Fehlertext;
    // true while a queued event is fired
    bool Ereignis_Aus_Datenbank = false;

private:
    void reaktionen(int EreignisNr, const QString& Ereignis, const QList<TParamsUebergabe>& Werte,
                    const TEreigParams& Params);
    void protokoll(int EreignisNr, const QString& Ereignis, const QString& Text, const QList<TParamsUebergabe>& Werte,
                   const TEreigParams& Params);
    // a failure of the engine's work, which no window answers for: told
    // through the program's hook (_Ansprache_Setzen), else nobody
    void fehler(const QString& Meldung, const std::exception* e);
    // what the tasks answered when a reaction made or checked a task, told
    // the same way when it is not done
    void aufgabeMitteilen(const TErgebnisBasis& Ergebnis);
    // true on the user's yes to a question; notices and warnings go to the
    // user or Meldungen
    enum Anspracheart { Frage, Hinweis, Warnung };
    bool ansprechen(Anspracheart Art, const QString& Text);

    mv::db::Transaction* ta_Ereig = nullptr;
    mv::db::Transaction* ta_Nummer = nullptr;
    bool m_warteschlangeAktiv = false;
};
