#pragma once
// T_dataEreig: the program-wide event engine (made at start, no database in
// the constructor). Code anywhere fires an event by name with named values
// (_Ereignis_Ausloesen); the engine finds or (after the user's yes) creates its
// definition, registers the parameters of a new one and runs the active
// reactions whose conditions hold: a task for a user, a notice, a log
// row, or a prefilled e-mail. Database triggers queue events per login in
// EREIGNISSE_IB; _Check_Ereignis_Interbase works off the login's queue.
//
// The engine neither asks nor tells: a firing answers what it leaves for
// the user (TEreignisLauf): its notices, warnings and failures, the
// decisions only the user takes (whether an unknown event is to be made, a
// task or an e-mail of a reaction that asks first) and the e-mails to show.
// The caller shows them with no transaction open and hands each yes back
// (_Frage_Bestaetigt); a caller without a screen leaves the questions,
// which declines them.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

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

// a decision the user takes after a firing, with what the engine needs to
// carry out the yes
struct TEreignisFrage {
    enum Frageart { Anlegen, Aufgabe, EMail };
    Frageart Art = Anlegen;
    // the question, as the user reads it
    QString Text;
    // Anlegen: the unknown event, the values it was fired with and whether it
    // came from the database's queue
    QString Ereignis;
    QList<TParamsUebergabe> Werte;
    bool AusDatenbank = false;
    // Aufgabe: the task's values (T_dataAufg::_Aufgabe_Neu)
    QVariantMap AufgabeWerte;
    // EMail: the e-mail to show
    TEreignisEMail Mail;
};

// what a firing (or a pass over the queue) leaves for the user
struct TEreignisLauf {
    // in order: a notice as a Rueckfrage (shown as an information), the
    // warning of a faulty condition as Abgelehnt, a failure as Fehler
    QList<TErgebnis<>> Mitteilungen;
    // the questions to ask, each yes handed to _Frage_Bestaetigt
    QList<TEreignisFrage> Fragen;
    // the e-mails of e-mail reactions, to be shown in their window
    QList<TEreignisEMail> EMails;
    // a pass over the queue: whether it fired any event
    bool Gefeuert = false;

    void anhaengen(const TEreignisLauf& Weiterer);
    bool leer() const { return Mitteilungen.isEmpty() && Fragen.isEmpty() && EMails.isEmpty(); }
};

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
    Q_INVOKABLE TEreignisLauf _Ereignis_Ausloesen(const QString& Ereignis, const QVariantList& Werte);
    // An unknown event is made only with Anlegen (the user's yes to the
    // question the firing without it answers).
    TEreignisLauf _Ereignis(const QString& Ereignis, const QList<TParamsUebergabe>& Werte, bool Anlegen = false);
    // Carries out what the user said yes to: makes the event and fires it,
    // makes the task, or hands the e-mail on to be shown.
    TEreignisLauf _Frage_Bestaetigt(const TEreignisFrage& Frage);

    // Works off the login's queued events (Gefeuert: there were any).
    Q_INVOKABLE TEreignisLauf _Check_Ereignis_Interbase();
    // one queue slot as handed over (a float with its decimals, comma)
    static void _Param_Uebergabe_Setzen(const QString& Name, const QString& TypName, TParamsUebergabe& P,
                                        int Nachkomma, const QString& Wert);

    // the shared number of the five event tables
    int _Get_EreigDef_NextNummer();
    TErgebnis<TEreigParams> _Get_DBParams(int EreignisNr);
    TErgebnis<> _Params_Eintragen(int EreignisNr, const QList<TParamsUebergabe>& Werte);

    // placeholders replaced by the values of the firing
    QString _Get_Param_Text(const QString& Text, const TEreigParams& Params, const QList<TParamsUebergabe>& Werte);
    QString _Get_Param_Text_Bedingung(const QString& Text, const TEreigParams& Params,
                                      const QList<TParamsUebergabe>& Werte);
    QDateTime _Get_Param_Termin(const QString& Bez, const TEreigParams& Params, const QList<TParamsUebergabe>& Werte);
    QString _Get_Param_Empfaenger(const QString& Text, const TEreigParams& Params,
                                  const QList<TParamsUebergabe>& Werte);
    bool _Bedingungen_erfuellt(const QString& Ereignis, int ReaktionNr, const QString& Modus,
                               const QList<TParamsUebergabe>& Werte, const TEreigParams& Params,
                               TEreignisLauf& Lauf);

    // Sends the e-mail through the default account of mail type "Ereignis"
    // (Warnungen: the attachments that are no readable file, left out);
    // without such an account it goes to the user's mail program as a
    // draft. A failure answers with the server's status.
    static TErgebnis<> _EMail_Senden(const TEreignisEMail& EMail, QStringList& Warnungen);

    // Deletes the entries of the event log with the numbers, in the caller's
    // transaction t (one statement, committed); the log windows are told
    // once committed.
    static TErgebnis<> _Protokoll_Loeschen(mv::db::Transaction* t, const QList<int>& Nummern);

    // the last error of the condition evaluator
    QString Fehlertext;
    // true while a queued event is fired
    bool Ereignis_Aus_Datenbank = false;

private:
    void reaktionen(int EreignisNr, const QString& Ereignis, const QList<TParamsUebergabe>& Werte,
                    const TEreigParams& Params, TEreignisLauf& Lauf);
    void protokoll(int EreignisNr, const QString& Ereignis, const QString& Text, const QList<TParamsUebergabe>& Werte,
                   const TEreigParams& Params);
    // the task of a reaction made; what the tasks answered that is not done
    // goes to the run as a failure
    void aufgabeAnlegen(const QVariantMap& Aufgabe, TEreignisLauf& Lauf);

    mv::db::Transaction* ta_Ereig = nullptr;
    mv::db::Transaction* ta_Nummer = nullptr;
    bool m_warteschlangeAktiv = false;
};
