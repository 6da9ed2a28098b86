#pragma once
// What the VDA despatch advice and the VDA invoice share: the build runs in
// one transaction of its own (a failing record rolls the whole message
// back) with its statements prepared once, records are inserted over their
// columns with numbers drawn in blocks, the
// next transmission number is drawn under a lock per kind and receiver, and
// the export list EDI_VDA_MV_EXPORT with its history and deletion mark.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class QTreeWidget;

namespace mv::db {
class Query;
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

// The statements of a message module's builds, run in its transaction:
// each text is prepared on its first use and kept while the module lives,
// so a message of many positions, and the next message, prepare nothing
// again. Blocks of record numbers are kept for one build only.
class TBelegLauf {
public:
    explicit TBelegLauf(mv::db::Transaction* t);
    ~TBelegLauf();
    TBelegLauf(const TBelegLauf&) = delete;
    TBelegLauf& operator=(const TBelegLauf&) = delete;

    // starts a build: the number blocks of the last one are dropped
    void neuerBeleg();

    // the rows of a select as maps of upper-case column names
    QList<QVariantMap> zeilen(const QString& sql, const QVariantMap& werte = {});
    // runs a select and hands each row to jeZeile (fields by position)
    void durchlaufen(const QString& sql, const QVariantMap& werte,
                     const std::function<void(const mv::db::Query&)>& jeZeile);
    // the first column of the first row (invalid when none)
    QVariant wert(const QString& sql, const QVariantMap& werte = {});
    // runs a statement without rows; the number of rows it changed
    int ausfuehren(const QString& sql, const QVariantMap& werte = {});

    // Keeps the given count of numbers of each table for this build, each
    // block drawn in one step of the table's generator GEN_<Tabelle>_ID, all
    // blocks in one statement (its text the same for the same tables,
    // whatever the counts). A block the table already holds a number of is
    // left unused and that table's numbers come one by one.
    void nummernVorhalten(const QList<QPair<QString, int>>& Tabellen);
    // a new number: from the kept block, else from the procedure SP_GEN_<Tabelle>_ID
    int neueNummer(const QString& Tabelle);
    // the insert of one record: its columns (NUMMER among them) with their values
    using TSpalten = std::initializer_list<std::pair<const char*, QVariant>>;
    void satzSchreiben(const QString& Tabelle, TSpalten Werte);
    // Locks the kind's row of the receiver for the rest of the transaction and
    // gives the highest transmission number the head table holds for it (0 when
    // none): the old number; the new one is that + 1.
    int uebertragungsnrSperren(const QString& Art, const QString& Empfaenger, const QString& KopfTabelle,
                               const QString& EmpfaengerSpalte);
    // the export-list row (type 1200 with the shipping order, 1300 with the invoice)
    void exportSchreiben(const TEDI_VDA_OUT& Satz, int TypNr);

private:
    mv::db::Query& anweisung(const QString& sql, const QVariantMap& werte);

    mv::db::Transaction* m_t;
    std::map<QString, std::unique_ptr<mv::db::Query>> m_anweisungen;
    std::map<QString, std::pair<qint64, qint64>> m_vorrat;  // next and last kept number by table
    std::map<QString, std::pair<QList<const char*>, QString>> m_einfuegen;  // columns and insert by table
};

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
