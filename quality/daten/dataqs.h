#pragma once
// T_dataQS: the program-wide service of the quality reports (QS_MELDUNG, a
// report in the structure of an 8D report). It creates reports for a
// context (a supplier, customer, material, article, or a position of a
// purchase document or customer order), finds the newest report of a
// document position, counts them and deletes a report.
//
// The context kind decides a new report's origin: 0 none and 1 free give
// "I" (internal), 2 supplier, 3 material and 6 purchase position "L" (to a
// supplier), 4 customer, 5 article and 7 order position "K" (from a
// customer). Creation answers the new number, or Fehler when nothing was
// stored (a number text that is no number, a description that could not be
// read, a database error); lookups and counts answer (core/data/ergebnis.h)
// and the window shows the answer. Other areas reach it through the
// interface IQualitaetsberichte (core/schnittstellen).
#include <QObject>
#include <QString>
#include <QVariant>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// context kinds of reports and report lists
enum TQSKontext {
    QS_Kontext_Keiner = 0,
    QS_Kontext_Frei = 1,
    QS_Kontext_Lieferant = 2,
    QS_Kontext_Material = 3,
    QS_Kontext_Kunde = 4,
    QS_Kontext_Artikel = 5,
    QS_Kontext_Bestellposition = 6,
    QS_Kontext_Auftragsposition = 7
};

// what a report is created from; empty texts are no reference
struct TQSMeldungNeu {
    int Art = QS_Kontext_Keiner;
    QString LiefNr, KundenNr, MaterialNr, ArtikelNr, BestNr, BestPos, AuftragNr, AuftragPos;
    // "A" article, "M" material, empty: none
    QString TeileArt, TeileNr, TeileBezeichnung;
    // complaint data (order positions only): the reason's GRUNDNR (none
    // when below 1) and the texts
    int Grund = -1;
    QString Problem, Ursache, Sofort, Geplant, Umgesetzt;
};

class T_dataQS : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataQS(QObject* owner = nullptr);
    ~T_dataQS() override;

    // "K", "L" or "I" by the context kind
    static QString Herkunft(int Art);

    TErgebnis<int> _QS_Meldung_Neu(int Art, const QString& LiefNr, const QString& KundenNr, const QString& MaterialNr,
                                    const QString& ArtikelNr, const QString& BestNr, const QString& AuftragNr);
    TErgebnis<int> _QS_Meldung_Neu_Beleg(int Art, const QString& PartnerNr, const QString& TeileArt,
                                          const QString& TeileNr, const QString& BelegNr, const QString& BelegPos,
                                          int Grund, const QString& Problem, const QString& Ursache,
                                          const QString& Sofort, const QString& Geplant, const QString& Umgesetzt);
    TErgebnis<int> _QS_Meldung_Neu_Beleg(int Art, const QString& KundenNr, int AufPos, int AuftragNr,
                                          const QString& ArtikelNr, const QString& PreisArt);
    TErgebnis<int> _QS_Meldung_Neu_Beleg(int Art, int LiefNr, int BestNr, int BestPos, const QString& TeileNr,
                                          const QString& Kennzeichen);
    // the newest report of a document position (kinds 6 and 7): its number,
    // 0 when there is none
    TErgebnis<int> _QS_Meldung_Get_Satznummer(int Art, const QString& BelegNr, const QString& BelegPos);
    // the reports of a document position whose origin fits the kind
    TErgebnis<int> _Get_Anzahl_QS_Meldungen_Beleg(int Art, int BelegNr, int BelegPos);
    TErgebnis<> _QS_Meldung_Loeschen(int Nummer);

    // "MatBezeich, MatWerkSt, MSTFormat" of a material, CR LF as blanks
    TErgebnis<QString> _Get_Materialbezeichnung(const QString& MaterialNr);
    // the article's description, CR LF as blanks, at most 200 characters
    TErgebnis<QString> _Get_Artikelbezeichnung(const QString& ArtikelNr);
    // the article's whole description as stored
    TErgebnis<QString> _Get_Artikelbezeichnung_Ganz(const QString& ArtikelNr);
    // the report form's reference checks: the supplier's and the customer's
    // name (numbers only when whole numbers), whether an order or purchase
    // document exists; empty or false when not found
    TErgebnis<QString> _Get_Lieferantenname(const QString& LiefNr);
    TErgebnis<QString> _Get_Kundenname(const QString& KundenNr);
    TErgebnis<bool> _Auftrag_Vorhanden(const QString& AuftragNr);
    TErgebnis<bool> _Bestellung_Vorhanden(const QString& BestNr);
    TErgebnis<bool> _QS_Meldung_Vorhanden(int Nummer);

    // stores the report; its number or -1
    TErgebnis<int> Anlegen(const TQSMeldungNeu& Meldung);

    mv::db::Transaction* IBTransaction_lokal;

private:
    // the first column of the row one bound key finds (null when none)
    TErgebnis<QVariant> nachschlagen(const QString& Meldung, const QString& Sql, const QVariant& Schluessel);
    // whether it finds one; the first column as text
    TErgebnis<bool> vorhanden(const QString& Meldung, const QString& Sql, const QVariant& Schluessel);
    TErgebnis<QString> name(const QString& Meldung, const QString& Sql, const QVariant& Schluessel);
};

inline T_dataQS* _dataQS = nullptr;
