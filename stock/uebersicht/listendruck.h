#pragma once
// Printing a stock list: the rows' movement numbers are handed to the
// report projects under a new print id (TEMP_DRUCK) while the print dialog
// prepares a report, with "iDRUCKID" and the caller's further parameters,
// and are deleted again when the dialog ends. One per window.
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class TRavePrintDialog;

class TLagerListendruck : public QObject {
public:
    explicit TLagerListendruck(QObject* fenster);
    // runs the print dialog with the reports ("name;tag" lines); Sichten
    // replaces the SQL of data views by name (a statement that reads the
    // print id's rows itself); false (the user was told) when the print
    // services are missing
    bool Drucken(const QStringList& Berichte, const QStringList& Nummern, const QVariantMap& Parameter = {},
                 const QHash<QString, QString>& Sichten = {});

    TRavePrintDialog* RPD = nullptr;
    int DruckID = 0;

private:
    QStringList m_nummern;
    QVariantMap m_parameter;
    QHash<QString, QString> m_sichten;
};
