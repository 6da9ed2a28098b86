#pragma once
// T_dataMaterial: the program-wide material service (table MATSTAMM): units,
// prices and values, weights and format values, material costs of
// production positions, existence checks, copies and remnants, the
// material-group list. One program-wide instance (_dataMaterial).
//
// Every routine reports its database errors through the problem report and
// returns its failure value; _Material_Vorhanden passes an error on to the
// caller. The tree of material groups and the group counts belong to the
// basic data's group services.
#include <QMetaType>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}

// What a remnant is made of (T_dataMaterial._Rest_Erzeugen_Verbuchen); also
// what the remnant dialog "TFMaterialRest", opened by name, takes and hands
// back through its property "Rest" (NeueMaterialNr the remnant's number).
struct TMaterialRest {
    int QuellMaterialNr = 0;
    int AuftragNr = 0;
    double X = 0;
    double Y = 0;
    double Menge = 0;
    int AufPos = 0;
    QString AuftragsArt;  // "T" nesting job, "K" customer order
    int NeueMaterialNr = 0;  // 0: the next free number
    QString Bemerkung;
    int LagerortNr = 0;
    // the remnant's name; empty: "Rest" and the remark
    QString Bezeichnung;
    // set by _Rest_Vorschlagen: the source material has a Y format, so the
    // remnant needs one too
    bool YPflicht = false;
};
Q_DECLARE_METATYPE(TMaterialRest)

class T_dataMaterial : public QObject {
    Q_OBJECT
public:
    explicit T_dataMaterial(QObject* owner = nullptr);
    ~T_dataMaterial() override;

    TErgebnis<double> _MAT_GET_MINBESTAND(int MaterialNr);
    TErgebnis<double> _Mat_Get_Materialwert(int MaterialNr, double TeileProFormat, double EkPreis);
    Q_INVOKABLE QString _Mat_Get_Bezeichnung(int MaterialNr);
    // the applicable purchase price (the last row); no row: 0, 0, 1 and an
    // empty text; outputs unchanged on a Fehler
    TErgebnis<> _Mat_Get_EKPreis(int MaterialNr, int LiefNr, double Menge, double& Preis, double& Prozent,
                                 double& PreisMenge, QString& Bestelltext);
    TErgebnis<double> _Mat_Get_KalkEkPreis(int MaterialNr);
    TErgebnis<int> _MAT_GET_MEHNR(const QString& MaterialNr);
    TErgebnis<int> _MAT_GET_BESTELLMEHNR(const QString& MaterialNr);
    TErgebnis<QString> _Mat_Get_BestellMEH_Text(const QString& MaterialNr);
    TErgebnis<double> _Mat_Get_Best_ME_Faktor(const QString& MaterialNr);
    // target and actual material cost of a production position
    // (procedures of the production area)
    TErgebnis<double> _FERT_GET_MATERIALKOSTEN_SOLL(int AuftragNr, int AufPos);
    TErgebnis<double> _FERT_GET_MATERIALKOSTEN_IST(int AuftragNr, int AufPos);
    TErgebnis<double> _MAT_GET_GEWICHT(const QString& MaterialNr);
    // the material value by MAT_RECHNE_WERT; Fehler "Fehler beim Ermitteln
    // des Materialwertes des Materials " when the database failed
    TErgebnis<double> _Mat_rechne_Wert(int MengenEinheitMat, int MengenEinheitPreis, double X, double Y, double Z,
                                        double Preis, double MengeMat, double PreisMenge, double Faktor,
                                        double MgkZuschlag);
    // the parts a format holds (1 without material or when it is missing)
    TErgebnis<double> _Teile_Pro_Format(int MaterialNr, double Laenge, double Breite);
    TErgebnis<int> _GetWPZ_Status(int MaterialNr);
    TErgebnis<double> _Mat_Get_Formatwert_Ohne_MGK(int MaterialNr);
    TErgebnis<double> _Mat_Get_Formatwert_Ohne_MGK_Text(const QString& MaterialNr);
    TErgebnis<QString> _Get_Zusatzinfo(int MaterialNr);
    // "-1, 12, 17": the groups below the group, for an "in (...)" filter;
    // Fehler "Problem beim Ermitteln der Untergruppen der Materialgruppe."
    // when the database failed
    TErgebnis<QString> _Matgruppe_Untergruppen_Liste(int GruppenNr);

    // weight of a format in kg: X/1000 x Y/1000 x Z x specific weight (X, Y,
    // Z exactly 0 count as 1000, 1000, 1); 0 for a specific weight not above 0
    static double _Mat_Gewicht_Berechnen(double X, double Y, double Z, double SpezGewicht, double FormatFaktor = 0);
    // value of a format, rounded half away from zero to two decimals (X, Y
    // not above 0 count as 1000, Z as 1, a price quantity not above 0 as 1)
    static double _Mat_Formatpreis_Berechnen(double X, double Y, double Z, double Preis, double PreisMenge,
                                             double Faktor);

    // whether the material exists; errors reach the caller
    Q_INVOKABLE bool _Material_Vorhanden(int MaterialNr);
    // the same as an answer for the window: refused with "Das Material mit
    // der Materialnummer … konnte nicht ermittelt werden." when it is missing
    // (the text form: a number that is none counts as 0)
    TErgebnis<> _Material_Pruefen(int MaterialNr);
    TErgebnis<> _Material_Pruefen_Text(const QString& MaterialNr);
    // the number of the copy (told to the material windows), -1 when none
    // was made; refused when the material to copy is missing or the new
    // number is taken; Fehler "Problem beim Kopieren des Materials." when
    // the database failed
    TErgebnis<int> _Mat_Make_Kopie(int AltNr, int NeuNr);
    // The remnant as the remnant dialog starts with: the given values with
    // the next free number when none is given, the name ("Rest" and the
    // remark) and whether a Y format is needed. Refused when the source
    // material is missing; stopped when an error was reported.
    TErgebnis<TMaterialRest> _Rest_Vorschlagen(const TMaterialRest& Vorgabe);
    // Creates a remnant of a material and books its stock receipt through
    // the stock service. The remnant and its booking stand or fall together;
    // done when both were made. Refused when X, Y and quantity are all 0
    // (the window asks for them first), when the source material is
    // missing, the new number is taken or the stock service is not there for
    // a quantity to book; stopped when an error was reported.
    TErgebnis<> _Rest_Erzeugen_Verbuchen(const TMaterialRest& Rest);

    // The material under the number with the defaults of a new record
    // (no consignment, price unit and order factor 1, planned in the order,
    // active, the filing group, BENUTZER and today), committed and told.
    TErgebnis<> _Material_Anlegen(int MaterialNr);
    // the material deleted, committed and told
    TErgebnis<> _Material_Loeschen(int MaterialNr);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_View;
    // MATSTAMM_NEXTMATERIALNR for other areas (output NEXT_ID)
    mv::db::StoredProcedure* sprcMATSTAMM_NEXTMATERIALNR;
    // the source of the material-group picker
    mv::db::Query* qryMaterialgruppenAuswahl;
    mv::db::Query* qryMatGetEKPreis;

private:
    // one output of a procedure in a committed step of its own; a failure answered with the message
    TErgebnis<QVariant> exec(const QString& prozedur, const QVariantMap& eingaben, const QString& ausgabe,
                             const QString& meldung);
};

inline T_dataMaterial* _dataMaterial = nullptr;
