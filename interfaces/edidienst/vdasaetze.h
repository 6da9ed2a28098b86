#pragma once
// The 128-character records of the VDA files the EDI service writes (4913
// despatch advice, 4906 invoice) and reads (4905 call-off): each record
// type is a list of fields of fixed width over the columns of its staging
// table. Texts are left-aligned and filled with blanks, numbers
// right-aligned and filled with zeros (quantities and weights as whole
// numbers), every record is filled with blanks to 128 characters.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace edidienst {

struct TVdaFeld {
    const char* Spalte;  // column of the staging table; empty: a gap of blanks
    int Breite;
    bool Zahl;
};

// the fields of a record type after its type and version ("711" ... "819",
// "511" ... "519"); empty for an unknown type
const QList<TVdaFeld>& vdaFelder(const QString& Satzart);
// the version column of a record type ("VDA_VERSION_711")
QString vdaVersionsspalte(const QString& Satzart);

// one record of the type from a row of its staging table (column names upper case)
QString vdaSatz(const QString& Satzart, const QVariantMap& Zeile);
// the columns of a record read back; its type in "SATZART", its version in "VERSION"
QVariantMap vdaLesen(const QString& Satz);

} // namespace edidienst
