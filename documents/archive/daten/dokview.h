#pragma once
// The document tree of an archive window (TDMS_DokView_Basic): the global
// documents of the record's kind (its master groups), the documents of the
// record's own group and, where the window has positions, those of each
// position, as rows that point to their parents. The window turns the rows
// into its tree view.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "documents/archive/daten/dmsmodul.h"

// one row of the tree
struct TDMSBaumZeile {
    int NUMMER_INTERN = 0;
    int NUMMER_INTERN_PARENT = 0;
    QString TYP;   // GLOBAL_STAMM, GLOBAL_GRUPPE, GLOBAL_DOK_KLASSE, GLOBAL_DOKUMENT, GRUPPE_STAMM, GRUPPE_DOK_KLASSE,
                   // GRUPPE_DOKUMENT, POS_STAMM
    int NUMMER = 0;
    int DMS_GRUPPEN_REIHENFOLGE = 0;
    int DMS_GRUPPEN_NR = 0;
    QString DMS_GRUPPEN_KZ;
    int GLOBALE_GRUPPEN_NR = 0;
    QString NAME, DOK_KLASSE;
    QDateTime ERSTELLT_AM;
    int IMAGE_INDEX = 1;
    QString SUB_DIR;
    int VERSION_ZAEHLER = 0;
    QString ERSTELLT_NAME;
    bool GELOESCHT = false;
    QString GELOESCHT_NAME, GELOESCHT_AM;
    bool SUB_DOKUMENT = false;
    int SUB_HAUPT_DOKUMENT_NR = -1;
    QString AENDERUNGSINDEX;
};

// a position of the window's record with its own archive group
struct TDMSBaumPosition {
    int NUMMER_INTERN = 0;
    int POS_DMS_GRUPPE_NR = 0;
    QString POS_NR, POS_TEXT;
};

// the keys of the group kinds (0 none … 21; 20 has none)
QString _DMS_GruppenTyp_Kz(int GruppenTyp);

class TDMS_DokView_Basic {
public:
    explicit TDMS_DokView_Basic(TDM_DMS& Dms) : m_dms(Dms) {}

    int GroupKind = 0;
    QString GroupKindKey;
    QString OwnGroupText = QStringLiteral("-1");
    // the window's positions (none: no position branch)
    const QList<TDMSBaumPosition>* Positions = nullptr;

    // the rows (emptied by the window before a build)
    QList<TDMSBaumZeile> Tree;

    int _Knoten_Gruppe(int Parent, const QString& Typ, const QDateTime& ErstelltAm, const QString& Name,
                       const QString& GruppenKz, int GlobaleGruppe, int Gruppe, int Reihenfolge, int Nummer);
    int _Knoten_Klasse(int Parent, const QString& Typ, const QDateTime& ErstelltAm, const QString& KlassenName, int Gruppe,
                       int KlassenNr);
    // a row of the group documents' query
    int _Knoten_Dokument(int Parent, const QString& Typ, const TDMSZeile& z);
    // the tree of the master groups, the own group and the positions; a
    // group or document read that failed is the answer, with no tree left
    TErgebnis<> _Dokumentbaum_Aufbauen(bool NachKlassen, bool MitGeloeschten, const QString& GruppenBeschriftung);

private:
    int anhaengen(TDMSBaumZeile z);
    // the type icon of an archive file, asked once per extension and build
    int icon(const TDMSBaumZeile& z);
    TDM_DMS& m_dms;
    QHash<QString, int> m_icons;
    int m_naechste = 0;
};
