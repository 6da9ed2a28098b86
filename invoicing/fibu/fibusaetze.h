#pragma once
// The records of the GDI-FiBu, Lexware and RHV hand-over files over plain
// data: one invoice with its booking groups in, the text out.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace fibu {

// An invoice as the GDI-FiBu, Lexware and RHV records need it. Outgoing
// invoices: Partner is the customer (DEBITORNR, SUCHNAME, BEZEICHNUNG ...),
// Name the invoice's NAME; supplier invoices: the supplier's values.
struct FibuBeleg {
    QString RechNr;
    QString Art; // RECHGUTKZ ("R", "G")
    QDate Datum; // DRUCKDATUM or DATUM; invalid = none
    double Gesamt = 0; // gross
    QString Name;
    QString PartnerNr; // debtor or creditor number
    QString Suchname;
    QString Bezeichnung;
    QString Strasse;
    QString Ort; // "LAND PLZ ORT" or "LAND PLZ_ORT"
    QString Landkennzeichen;
    QString Telefon;
    QString Fax;
    QString ZahlzielNr;
    QString ZahlzielCode; // "1", or the payment terms' accounting number
};

// one booking group: account (0 = none), tax rate and net sum (GDI-FiBu,
// Lexware) or gross sum and tax code (RHV)
struct FibuGruppe {
    int Konto = 0;
    double Steuer = 0;
    double Betrag = 0;
    QString SteuerCode;
};

// "1234.50", "-100.01": two decimals, a point, no thousands separator
QString betragPunkt(double wert);

// GDI-FiBu: the head lines of the file
QStringList gdiKopf();
// GDI-FiBu: the block of an outgoing (`eingang` false) or supplier invoice;
// the groups with a net sum of 0 write no line; `heute` stands in for a
// missing date where the record needs one
QStringList gdiBlock(const FibuBeleg& b, const QList<FibuGruppe>& gruppen, bool eingang, const QDate& heute);
// the rounding difference of the groups and the index of the group that
// takes it (-1: none)
double gdiDifferenz(double gesamt, const QList<FibuGruppe>& gruppen, int* traeger);

// Lexware: the header line and the rows of one outgoing invoice
QString lexwareKopf();
QStringList lexwareZeilen(const FibuBeleg& b, const QList<FibuGruppe>& gruppen, const QDate& heute);

// RHV: one fixed record of Debi.txt (80 characters when the parts fit)
QString rhvSatz(const FibuBeleg& b, const FibuGruppe& g);

} // namespace fibu
