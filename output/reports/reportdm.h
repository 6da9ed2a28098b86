#pragma once
// TReportDM: the data module of the letterhead layouts (REPORTLAYOUT) and
// their assignment to customers (REPORTLAYOUT_REFERENZ). One program-wide
// instance, created by the first layout window and kept until the program
// ends. Every routine runs one statement in the module's own short
// transaction and reports its errors through the core's error report.
//
// The standard layout (STANDARD "J") defines everything but the footer for
// every layout: after each save the texts, the two header pictures, the logo
// and the header position of every layout are set to the standard layout's
// (Do_UpdateReportLayout_Abgleich). Without a standard layout nothing is
// copied, so no layout loses its texts or pictures.
#include <QObject>
#include <QString>
#include <QVariant>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class Statement;
class Transaction;
}

// What the layout window saves of one layout.
struct TReportLayoutWerte {
    int Nummer = 0;
    QString Bezeichnung;
    QString KopfPfad, KopfPfad2, LogoPfad, FussPfad;
    // null (invalid) when the field is empty
    QVariant TopKopfgrafik, HeightKopfgrafik, TopFussgrafik;
    QString Fensterbrieftext, InfotextOben, InfotextUnten, Grussformel;
};

class TReportDM : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TReportDM")
public:
    explicit TReportDM(QObject* owner = nullptr);
    ~TReportDM() override;

    // Each answers Fehler with its message ("Es ist ein Problem beim …
    // aufgetretten.") when the statement fails (rolled back).
    // a copy of the standard layout named "[Bezeichnung]"; 0 when there is
    // no standard layout to copy
    TErgebnis<int> Do_InsertIntoReportLayout();
    TErgebnis<> Do_DeleteReportLayout(int Nummer);
    // the new assignment's number
    TErgebnis<int> Do_InsertIntoReportLayout_Referenz(int Kundennummer, int Layoutnummer);
    TErgebnis<> Do_DeleteReportLayout_Referenz(int Nummer);
    TErgebnis<> Do_UpdateReportLayout_Abgleich();
    // the window's save of one layout (name, pictures, positions, texts)
    TErgebnis<> Do_UpdateReportLayout(const TReportLayoutWerte& Werte);

    // the two lists; the caller takes the rows over and closes them
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qryUebersicht;
    mv::db::Query* qryKunden;
    mv::db::Statement* sqlAusfuehren;

private:
    void binden();
    // runs the statement in a short transaction; Fehler with `Meldung`
    TErgebnis<> ausfuehren(const QString& Meldung, const QString& Sql, const QVariantMap& Parameter,
                           QVariant* Ergebnis = nullptr);
};

// the one instance (nullptr until the first layout window)
inline TReportDM* ReportDM = nullptr;
