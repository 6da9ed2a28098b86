#pragma once
// What the VDA despatch advice and the VDA invoice share: the build runs in
// one transaction of its own (a failing record rolls the whole message
// back), records are written with UPDATE OR INSERT over their columns, the
// next transmission number is drawn under a lock per kind and receiver, and
// the export list EDI_VDA_MV_EXPORT with its history and deletion mark.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class QTreeWidget;

namespace mv::db {
class Transaction;
}

namespace vdabeleg {

// the one-character text that stands for an empty VDA field
inline const QString Blank = QStringLiteral(" ");

// the record handed to the export list
struct TEDI_VDA_OUT {
    int Nummer_Edi_Out = 0;
    QString Empfaenger_Nr;
    int Beleg_Nr = 0;
};

// one entry of the export history
struct TVDA_Historie {
    QString Vorgang;      // the type's text, " * " before it when deleted
    int NeuNummer = 0;    // the transfer number the EDI service put into the head record
    QDate DatumAusgang;
    QString Status;
    QDateTime ErstelltAm;
    int NummerEdiOut = 0; // the head record
    int TypNr = 0;
    int StatusNr = 0;
    QString Geloescht;
};

// a new number from the procedure SP_GEN_<Tabelle>_ID
int neueNummer(mv::db::Transaction* t, const QString& Tabelle);
// UPDATE OR INSERT of one record (the keys are its columns, NUMMER among them)
void satzSchreiben(mv::db::Transaction* t, const QString& Tabelle, const QVariantMap& Werte);
// Locks the kind's row of the receiver for the rest of the transaction and
// gives the highest transmission number the head table holds for it (0 when
// none): the old number; the new one is that + 1.
int uebertragungsnrSperren(mv::db::Transaction* t, const QString& Art, const QString& Empfaenger,
                           const QString& KopfTabelle, const QString& EmpfaengerSpalte);
// the export-list row (type 1200 with the shipping order, 1300 with the invoice)
void exportSchreiben(mv::db::Transaction* t, const TEDI_VDA_OUT& Satz, int TypNr);
// the export history of a shipping order or invoice, newest first
QList<TVDA_Historie> historieLesen(mv::db::Transaction* t, bool Rechnung, int BelegNr, bool MitGeloeschten);
// the list view as the print dialog shows it: caption and eight sub-items
void historieFuellen(QTreeWidget* Liste, const QList<TVDA_Historie>& Zeilen);
// marks the export entries of a head record (of the type: despatch advices
// and invoices draw their head numbers apart) deleted; the number of rows
int exportLoeschen(mv::db::Transaction* t, int NummerEdiOut, int TypNr);
// a date as VDA writes it ("yymmdd") and a time ("hhmm")
QString vdaDatum(const QDate& Datum);
QString vdaZeit(const QTime& Zeit);
// the value times the factor as a whole number (half away from zero)
qint64 ganzzahl(double Wert, int Faktor);

} // namespace vdabeleg
