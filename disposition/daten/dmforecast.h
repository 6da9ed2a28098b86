#pragma once
// TDM_ForeCast: the forecast settings of parts (FORECAST_STAMM: planning
// and fixing horizon in days) and the forecast measures (FORECAST_MASSNAHMEN)
// that the call-off handling logs for every change it applies to a
// delivery-schedule order. One program-wide instance, created by the main
// window. Every write is its own short transaction; errors are reported
// and leave the tables unchanged. A part has at most one settings row:
// settings added for a part that has them update its row.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TForeCastStamm {
    int Nummer = 0;
    QString TeileArt;
    QString TeileNr;
    int Planungshorizont = 0;
    int Fixierungshorizont = 0;
    QString Artikelbez;  // plain text, in the article list only
};

class TDM_ForeCast : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_ForeCast(QObject* owner = nullptr);
    ~TDM_ForeCast() override;

    // articles with settings, all or the one whose number equals the
    // filter (upper-cased, no wildcards)
    QList<TForeCastStamm> _ForeCast_Stamm_Artikel(const QString& Filter);
    // the part whose settings _ForeCast_Daten_Laden reads
    Q_INVOKABLE void _ForeCast_Daten_Vorbereiten(const QString& TeileArt, const QString& TeileNr);
    QList<TForeCastStamm> _ForeCast_Daten_Laden();
    // the settings dialog for the part, inserted or updated; done when
    // saved, Abgebrochen when the dialog was cancelled
    TErgebnis<> _ForeCast_Artikel_Einstellen(const QString& TeileArt, const QString& TeileNr,
                                             const QString& Bezeichnung);
    // Mode 0 insert, 1 update (both through the dialog), 3 delete. Done when
    // a row was written or deleted, Abgebrochen when nothing was picked or
    // the dialog cancelled. A delete not yet confirmed answers the question
    // (Rueckfrage) and deletes nothing; the window asks and calls again
    // with LoeschenBestaetigt.
    TErgebnis<> _ForeCast_Stamm_IUD(int Modus, int& Nummer, const QString& Bezeichnung, const QString& TeileNr,
                                    const QString& TeileArt, bool LoeschenBestaetigt = false);
    // Logs one measure. Quantities and dates come as texts ("12,5",
    // "31.12.2027"); an empty quantity is 0, an empty date none.
    TErgebnis<> _ForeCast_Massnahme_Insert(int NummerEdiVdaDelfor513Ar, int AuftragNr, const QString& Erledigt,
                                           int MassnahmeTyp, const QString& MengeNeu, const QString& MengeAlt,
                                           const QString& TerminNeu, const QString& TerminAlt, int AufPos);
    // writes the row (Nummer -1: a new one, or the part's existing row);
    // the row's number
    TErgebnis<int> _ForeCast_Stamm_Schreiben(int Nummer, const QString& TeileArt, const QString& TeileNr, int Planungshorizont,
                                             int Fixierungshorizont);

    using TEinstellung =
        std::function<int(const QString& TeileNr, const QString& Bezeichnung, int& Planung, int& Fixierung)>;
    // the settings dialog (the modal result); unset: the one the forecast
    // windows installed (_Fenster_Setzen); tests put their own answer here
    TEinstellung Einstellung_Bearbeiten;
    // the article pick (false: nothing picked)
    std::function<bool(QString& ArtikelNr, QString& Name)> Artikel_Waehlen;

    mv::db::Transaction* IBTransTemp;

    // What the forecast windows install at start: the settings dialog.
    // Without (a service without a screen) no settings are written.
    static void _Fenster_Setzen(TEinstellung Dialog);

private:
    QString m_vorbereitetArt;
    QString m_vorbereitetNr;
};

inline TDM_ForeCast* DM_ForeCast = nullptr;
