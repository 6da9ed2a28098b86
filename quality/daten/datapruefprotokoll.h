#pragma once
// The inspection protocols: the masters (PRUEFPROTOKOLL_STAMM, printable
// forms named by a report of the report file "Prüfprotokolle.rav") and the
// inspection plan of an article: the protocols attached to it
// (PRUEFPROTOKOLL_KOPF, each with its own copy of the master's texts) and
// their positions (PRUEFPROTOKOLL_DETAILS). The windows of the masters and
// of the article's plan work through it; each change is committed by
// itself. Each routine answers (core/data/ergebnis.h); the window shows the
// answer.
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TPruefprotokoll {
    int SatzNummer = 0;
    int PruefprotokollNummer = 0;
    QString Bezeichnung, Protokollgruppe, Report, Reportprojekt;
    bool DruckenFA = false;
    QString Vorspanntext, Nachspanntext;
};

// a protocol attached to an article, with the master's description
struct TPruefplanKopf {
    int SatzNummer = 0;
    int PruefprotokollNummer = 0;
    QString ArtikelNummer, Bezeichnung;
    bool DruckenFA = false;
    QString Vorspanntext, Nachspanntext;
};

struct TPruefplanPosition {
    int SatzNummer = 0;
    int KopfSatzNummer = 0;
    int Pos = 0;
    int Anzahl = 0;
    QString Bezeichnung, Sollmass, Bemerkung;
    // nothing typed in: such a new position is not stored
    bool leer() const
    {
        return Anzahl == 0 && Bezeichnung.trimmed().isEmpty() && Sollmass.trimmed().isEmpty()
            && Bemerkung.trimmed().isEmpty();
    }
};

class T_dataPruefprotokoll : public QObject {
    Q_OBJECT
public:
    explicit T_dataPruefprotokoll(QObject* owner = nullptr);

    // the report file of every protocol: the report folder's "Prüfprotokolle.rav"
    static QString Reportprojekt();

    // --- masters ------------------------------------------------------------------
    // the masters whose number begins with NummerFilter and whose
    // description holds BezeichnungFilter (any case); by number
    TErgebnis<QList<TPruefprotokoll>> Protokolle(const QString& NummerFilter = QString(),
                                                 const QString& BezeichnungFilter = QString());
    // a new master, stored at once with its numbers, the report "Standard"
    // of the report file and "N"; its SATZNUMMER
    TErgebnis<int> Protokoll_Neu();
    // description, report, print flag and texts; the report file is always
    // the report folder's
    TErgebnis<> Protokoll_Speichern(const TPruefprotokoll& Protokoll);
    // the master only; copies attached to articles stay
    TErgebnis<> Protokoll_Loeschen(int SatzNummer);

    // --- the inspection plan of an article -------------------------------------------
    TErgebnis<QList<TPruefplanKopf>> Kopfzeilen(const QString& ArtikelNr);
    // attaches the masters (SATZNUMMER) in their order, each with a copy of
    // its texts and print flag; a master the article has already is skipped.
    // The headers made.
    TErgebnis<int> Protokolle_Zuordnen(const QString& ArtikelNr, const QList<int>& StammSatznummern);
    TErgebnis<> Kopf_Speichern(const TPruefplanKopf& Kopf);
    // switches "print with the production order" of a header
    TErgebnis<> Kopf_Drucken_Umschalten(int KopfSatzNummer);
    // the header with its positions, together
    TErgebnis<> Kopf_Entfernen(int KopfSatzNummer);

    TErgebnis<QList<TPruefplanPosition>> Positionen(int KopfSatzNummer);
    // a new position, numbered one above the highest of its header; an
    // empty one is not stored (0). Its SATZNUMMER.
    TErgebnis<int> Position_Neu(const TPruefplanPosition& Position);
    TErgebnis<> Position_Speichern(const TPruefplanPosition& Position);
    TErgebnis<> Position_Loeschen(int SatzNummer);
    TErgebnis<> Positionen_Loeschen(int KopfSatzNummer);

    mv::db::Transaction* ta_Lokal;
};
