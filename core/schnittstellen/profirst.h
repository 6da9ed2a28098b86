#pragma once
// IProFirst: the material link to the CAM product's database, for the
// material master and the material groups; owned by the ProFirst link.
#include <QDateTime>
#include <QString>

#include "core/data/ergebnis.h"

// a material as the CAM product takes it
struct TProFirstMaterial {
    int MaterialNr = 0;
    // the CAM product's base material (the material type number)
    int IDMaterial = 0;
    // the grade (MATWERKST), stored with its first 20 characters
    QString Code;
    double Dicke = 0;
    double Preis = 0;
    // the price date; invalid or empty: today
    QDateTime Preisdatum;

    // the material of a record of MATSTAMM (a query or data set positioned on it)
    template <class Satz>
    static TProFirstMaterial Aus_Materialsatz(const Satz& s)
    {
        TProFirstMaterial m;
        m.MaterialNr = s.fieldByName(QStringLiteral("MATERIALNR")).asInteger();
        m.IDMaterial = s.fieldByName(QStringLiteral("PROFIRSTIDMATERIAL")).asInteger();
        m.Code = s.fieldByName(QStringLiteral("MATWERKST")).asString();
        m.Dicke = s.fieldByName(QStringLiteral("FORMATZ")).asFloat();
        m.Preis = s.fieldByName(QStringLiteral("KALKEKPREIS")).asFloat();
        const auto& datum = s.fieldByName(QStringLiteral("PREISDATUM"));
        if (!datum.isNull())
            m.Preisdatum = datum.asDateTime();
        return m;
    }
};

class IProFirst {
public:
    static constexpr const char* Name = "IProFirst";
    virtual ~IProFirst() = default;

    // The material's type, thickness and price written into the CAM
    // database in one transaction there (a failed step leaves nothing of
    // it); the connection closed afterwards when Schliessen. Not done: a
    // Fehler with the message and what the database said.
    virtual TErgebnis<> Material_Uebernehmen(const TProFirstMaterial& Material, bool Schliessen) = 0;
    // the connection closed (after a run of several materials)
    virtual void Verbindung_Schliessen() = 0;
};
