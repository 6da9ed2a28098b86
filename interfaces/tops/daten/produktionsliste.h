#pragma once
// The production list per work centre: the open operations of a work centre
// or work-centre group with their parts, sheet material and customer
// orders, filtered by the list's fields (every value bound), and the part
// measure read from a GEO file.
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace tops {

struct TProduktionslisteFilter {
    int KostenstGruppe = 0;  // 0: none
    QString Kostenstelle;
    enum Tops { Egal, Fehlt, Erstellt } TopsStatus = Egal;
    QString TopsVon;
    QString TopsBis;
    QDate TerminVon;
    QDate TerminBis;
    QString AuftragNr;
    QString MaterialNr;
    QString KundenNr;
    int MaterialGruppe = 0;  // 0: none
    QString TrumpfIdent;
    // the order by the sort panel's choice (the list's own texts); empty:
    // work centre, date, material
    QString Reihenfolge;
};

// The statement with its values; false without a work centre and without a
// work-centre group (nothing to list).
bool _Produktionsliste_Sql(const TProduktionslisteFilter& Filter, QString& Sql, QVariantMap& Werte);

// "X x Y" of a part, each with two decimals, from its GEO file (the sixth
// line's first two numbers); empty when the file has none
QString _Teilemass(const QString& GeoFile);

// Opens a part's GEO file with the desktop's handler. Only an existing file
// named ".geo" is handed over, and it is opened, never run; false otherwise.
bool _GeoDatei_Oeffnen(const QString& GeoFile);

} // namespace tops
