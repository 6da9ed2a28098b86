#pragma once
// IQualitaetsberichte: the quality reports and first article inspection
// reports other areas make and find; owned by quality.
#include <QDate>
#include <QString>

#include "core/data/ergebnis.h"

class QWidget;

// The values a new first article inspection report of a customer order
// position starts with.
struct TErstmusterVorbelegung {
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString BestellNr;  // the customer's order number of the position
    QString ArtikelNr;
    QString ArtikelBez;
    QString KundeNummer;
    QString KundeName;
    QString KundeBezeichnung;
    QString KundeStrasse;
    QString KundePlzOrt;
    QString ArtikelNrFremd;  // the customer's article number
    bool Erstmusterpruefbericht = true;
    bool Erstbemusterung = true;
    bool Nachbemusterung = false;
    bool Neuteil = false;
    bool PruefberichtSonstigeMuster = false;
    bool AnlagenFunktionspruefung = false;
    bool AnlagenMasspruefung = true;
    bool AnlagenSonstiges = false;
    QString ChargenNr;
    double Mustergewicht = 0;
    int AnzahlMuster = 1;
    QString Pruefvorschrift;
    QString Aenderungsnummer;
    QDate StandDatum;
    QString EmpbVersion;
};

class IQualitaetsberichte {
public:
    static constexpr const char* Name = "IQualitaetsberichte";
    virtual ~IQualitaetsberichte() = default;

    // The kinds of a report's context (Art): 2 supplier, 3 material,
    // 4 customer, 5 article, 6 purchase position, 7 order position.

    // A new report for a context; the numbers as texts, empty ones name
    // nothing. The report's number, Fehler when nothing was stored.
    virtual TErgebnis<int> Meldung_Neu(int Art, const QString& LiefNr, const QString& KundenNr, const QString& MaterialNr,
                            const QString& ArtikelNr, const QString& BestNr, const QString& AuftragNr) = 0;
    // A new report of a customer order position (the part as an article or
    // material by PreisArt "A"/"M"); its number, Fehler when nothing was
    // stored.
    virtual TErgebnis<int> Meldung_Neu_Auftragsposition(int Art, const QString& KundenNr, int AufPos, int AuftragNr,
                                             const QString& ArtikelNr, const QString& PreisArt) = 0;
    // A new report of a purchase position (Kennzeichen "A"/"M" of the part);
    // its number, Fehler when nothing was stored.
    virtual TErgebnis<int> Meldung_Neu_Bestellposition(int Art, int LiefNr, int BestNr, int BestPos, const QString& TeileNr,
                                            const QString& Kennzeichen) = 0;
    // The quality report overview on the reports of a document position
    // (kinds 6 and 7), shown; what went wrong is told to the user.
    virtual void Berichte_Der_Position_Zeigen(int Art, int BelegNr, int BelegPos) = 0;
    // the newest report of a document position (kinds 6 and 7): its number,
    // 0 when there is none; the error when it could not be read
    virtual TErgebnis<int> Meldung_Satznummer(int Art, const QString& BelegNr, const QString& BelegPos) = 0;

    // the first article inspection reports of an order position
    virtual int Erstmusterberichte_Anzahl(int AuftragNr, int AuftragPos) = 0;
    // Writes the delivery note and its position into the first article
    // inspection reports of the list ("(7,9)"); the error when it failed.
    virtual TErgebnis<> Erstmusterberichte_Lieferschein_Setzen(const QString& Nummernliste, int LieferscheinNr,
                                                        int LieferscheinPos) = 0;
    // A new first article inspection report with these values (none: a
    // blank one), shown in its window (owned by Owner).
    virtual void Erstmusterbericht_Neu(const TErstmusterVorbelegung* Werte, QWidget* Owner) = 0;
};
