#pragma once
// The material deliveries booked at goods receipt (LIEFBEST, kind "M") over
// a period, summed per material: delivered quantity, quantity × weight and
// quantity × format price (0 where the material has none), and the tree of
// material groups that holds exactly the groups with deliveries and their
// ancestors, with a row "<keine Materialgruppe>" for materials without one.
//
//   QDateTime von, bis;  TMaterialLieferungen::Zeitraum({}, {}, heute, von, bis);
//   auto l = TMaterialLieferungen::Ermitteln(t, von, bis);
//   auto g = TMaterialLieferungen::Gruppen_Laden(t, l);
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

namespace mv::db {
class Transaction;
}

struct TMaterialLieferung {
    int MaterialNr = 0;
    QString Bezeichnung;
    QString Werkstoff;
    double FormatX = 0;
    double FormatY = 0;
    double FormatZ = 0;
    int GruppenNr = -1; // -1: no material group
    QString Gruppe;     // its name, or "<keine Materialgruppe>"
    double Liefermenge = 0;
    double Gewicht = 0;
    double Wert = 0;
};

struct TMaterialgruppenKnoten {
    QString Bezeichnung;
    QString Id;     // MATGRUPP.NUMMER, "-1" for the row without group
    QString PrevId; // the parent's number, empty for a top group
    bool LieferungVorhanden = false;
};

class TMaterialLieferungen {
public:
    static QString KeineGruppe() { return QStringLiteral("<keine Materialgruppe>"); }
    // an empty from-date is today − 30 days, an empty to-date today; from
    // 00:00:00 to 23:59:59
    static void Zeitraum(const QDate& Von, const QDate& Bis, const QDate& Heute, QDateTime& DatumVon,
                         QDateTime& DatumBis);
    // the summed deliveries of the period, by group name and material number
    static QList<TMaterialLieferung> Ermitteln(mv::db::Transaction* T, const QDateTime& DatumVon,
                                              const QDateTime& DatumBis);
    // the material groups that have deliveries in the list, with their
    // ancestors, in group-number order
    static QList<TMaterialgruppenKnoten> Gruppen_Laden(mv::db::Transaction* T, const QList<TMaterialLieferung>& Lieferungen);
    // the ids of the group and every group below it in the tree
    static QSet<QString> Teilbaum(const QList<TMaterialgruppenKnoten>& Knoten, const QString& Id);
    // shown when nothing is chosen or its group is chosen
    static bool Sichtbar(const TMaterialLieferung& L, const QSet<QString>& Gewaehlt);
    // a quantity, weight or value as the grid holds it: two decimals
    static double Zwei(double Wert);
};
