#pragma once
// The invoices of the invoice picker: a filtered list of RECHKOPF with the
// customer's search name, the paid sum and the kind text. Every filter
// value is bound as a parameter.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

struct TRechListFilter {
    int RechNr = 0;          // 0: any
    QString KundenNr;        // empty: any
    // 0 all, 1 invoices and pro-forma, 2 invoices, 3 pro-forma, 4 correction,
    // 5 internal, 6 templates
    int Art = 0;
    int Offen = 2;           // 0 open, 1 paid, 2 either
    QDate AbDruckdatum;      // printed on or after (unprinted always), invalid: any
    QString BestellNr;       // starting with
    QString ArtikelNr;       // an invoice with a row of exactly this article
    bool MitStorno = false;
    bool OhneVorlagen = false;
};

// the rows newest number first (fields RECHNR, RECHGUTKZ, KUNDENNR, GESAMT,
// NETTOSUMME, DRUCKDATUM, ZIELDATUM, ERLEDIGT, MWST, STORNO, BESTELLNR,
// NAME, ZAHLUNG, BERART); database errors are raised
QList<QVariantMap> _Rechnungen_Ermitteln(const TRechListFilter& f);
